#include "Sorting.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace statistics {

namespace {

constexpr int kDigitBits = 8;
constexpr int kDigits = 64 / kDigitBits;
constexpr std::size_t kDigitValues = std::size_t{1} << kDigitBits;

// The bits of a double as an unsigned number in the same order: a positive value's sign bit set,
// every bit of a negative value flipped.
std::uint64_t OrderKey(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double FromOrderKey(std::uint64_t key) {
    return std::bit_cast<double>((key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

std::size_t Digit(std::uint64_t key, int digit) {
    return static_cast<std::size_t>((key >> (digit * kDigitBits)) & (kDigitValues - 1));
}

} // namespace

void SortAscending(std::vector<double>& values) {
    std::vector<std::uint64_t> keys(values.size());
    std::array<std::array<std::size_t, kDigitValues>, kDigits> counts{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        keys[i] = OrderKey(values[i]);
        for (int digit = 0; digit < kDigits; ++digit)
            ++counts[digit][Digit(keys[i], digit)];
    }
    // Least significant digit first; a digit all keys share changes no order and is passed over.
    std::vector<std::uint64_t> sorted(values.size());
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<std::size_t, kDigitValues>& starts = counts[digit];
        if (starts[Digit(keys.empty() ? 0 : keys.front(), digit)] == keys.size())
            continue;
        std::size_t start = 0;
        for (std::size_t& count : starts)
            start += std::exchange(count, start);
        for (const std::uint64_t key : keys)
            sorted[starts[Digit(key, digit)]++] = key;
        keys.swap(sorted);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = FromOrderKey(keys[i]);
}

} // namespace statistics
