#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sampling {

// The three Russian forms a noun takes after a number: one ("1 значение", also 21, 101), few
// ("2 значения", also 3, 4, 22) and many ("5 значений", also 0, 11 to 14, 111). UTF-8.
struct NounForms {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

inline constexpr NounForms kValues{"значение", "значения", "значений"};

// "500 значений": the number, then the form of the noun that goes with it.
std::string CountOf(std::int64_t count, const NounForms& noun);

} // namespace sampling
