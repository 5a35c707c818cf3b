#pragma once

#include "RunScan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sampling {

// All runs of at least minLength listable deviates in the generator's cycle, for each pair
// alignment (indexed by the seed's low bit), ordered by start index; with the longest run of
// each alignment, the largest count the redraw process can ever list for such a seed.
struct RunTable {
    std::int32_t minLength = 0;
    std::array<std::vector<LongRun>, 2> runs;
    std::array<std::int32_t, 2> longest{};
    friend bool operator==(const RunTable&, const RunTable&) = default;
};

RunTable MakeRunTable(std::int32_t minLength, std::vector<LongRun> evenRuns,
                      std::vector<LongRun> oddRuns);

// A compact form: a checked header, then per alignment the start gaps and the lengths above
// minLength as variable-length integers.
std::vector<std::uint8_t> EncodeRunTable(const RunTable& table);
// Nothing when the bytes are damaged or inconsistent.
std::optional<RunTable> DecodeRunTable(std::span<const std::uint8_t> bytes);

// The table built into the library, decoded and checked on first use; throws
// std::runtime_error when the built-in bytes are damaged.
const RunTable& BuiltInRunTable();
std::span<const std::uint8_t> BuiltInRunTableBytes();

// The first run of at least `count` deviates met going round the cycle from `index` (a run
// starting at `index` included), or nullptr when none is that long.
const LongRun* FirstRunFrom(const std::vector<LongRun>& runs, std::uint32_t index,
                            std::int32_t count);

} // namespace sampling
