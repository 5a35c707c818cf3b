#include "Sorting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace statistics {

namespace {

// The bits of a double as an unsigned number in the same order: a positive value's sign bit set,
// every bit of a negative value flipped. Sorting these puts −0 before +0.
std::uint64_t OrderKey(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double FromOrderKey(std::uint64_t key) {
    return std::bit_cast<double>((key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

constexpr std::ptrdiff_t kInsertionSortUpTo = 16;

void SortBucket(std::uint64_t* begin, std::uint64_t* end) {
    if (end - begin > kInsertionSortUpTo) {
        std::sort(begin, end);
        return;
    }
    for (std::uint64_t* next = begin + 1; next < end; ++next) {
        const std::uint64_t key = *next;
        std::uint64_t* at = next;
        for (; at != begin && *(at - 1) > key; --at)
            *at = *(at - 1);
        *at = key;
    }
}

} // namespace

void SortAscending(std::vector<double>& values) {
    if (values.size() < 2)
        return;
    const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
    const double low = *least;
    const double scale = static_cast<double>(values.size()) / (*greatest - low);
    // A span too wide for a double, or too narrow to divide, leaves one bucket. Rounding keeps
    // (x − low)·scale in order with x, so the buckets are.
    const std::size_t buckets = std::isfinite(scale) && scale > 0 ? values.size() : 1;
    const auto bucketOf = [&](double x) {
        return buckets == 1 ? 0
                            : std::min(buckets - 1, static_cast<std::size_t>((x - low) * scale));
    };
    // ends[b] is where bucket b ends once its values are dealt, and where b + 1 starts.
    std::vector<std::size_t> ends(buckets + 1, 0);
    for (const double x : values)
        ++ends[bucketOf(x) + 1];
    for (std::size_t b = 1; b <= buckets; ++b)
        ends[b] += ends[b - 1];
    std::vector<std::uint64_t> keys(values.size());
    for (const double x : values)
        keys[ends[bucketOf(x)]++] = OrderKey(x);
    std::size_t begin = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        SortBucket(keys.data() + begin, keys.data() + ends[b]);
        begin = ends[b];
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = FromOrderKey(keys[i]);
}

} // namespace statistics
