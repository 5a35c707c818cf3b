#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The press that made the main window's list: the generator state the clock gave it and the
// count it listed. The command line writes the same list from these two.
struct PressedList {
    std::uint32_t seed = 0;
    std::int32_t count = 0;
    // The values as the list's text reads back, so that they need not be read from it again.
    std::shared_ptr<const std::vector<double>> values;
};

// The generator state as the command line takes it: "0x1A2B3C4D", all eight digits.
QString SeedText(std::uint32_t seed);

// The command that writes the same list: "Project1 --count 500 --seed 0x1A2B3C4D".
QString ListCommand(const PressedList& list);
