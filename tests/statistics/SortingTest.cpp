#include "statistics/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace statistics {
namespace {

std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits;
    for (const double x : values)
        bits.push_back(std::bit_cast<std::uint64_t>(x));
    return bits;
}

// Against std::sort, bit for bit: values of every sign and size, ties, both zeros (−0 first,
// where std::sort leaves them in any order), spans too wide and too narrow to divide, values
// bunched together, and a long list of the listed law's values.
TEST(SortAscendingTest, SameOrderAsStdSort) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    std::vector<std::vector<double>> lists = {
        {},
        {0.5},
        {3, -2, 1, -0.25, 0.25, 1e-300, -1e300, kMax, -kMax, kTiny, -kTiny, 2, 2, -2},
        {0.0, -0.0, 0.0, -1, 1, -0.0},
        {2 * kTiny, kTiny, -kTiny},
    };
    std::mt19937_64 engine(17289);
    // Most values bunched within a hair of each other, far from the rest.
    std::uniform_real_distribution<double> hair(0, 1e-9);
    std::vector<double>& bunched = lists.emplace_back(std::vector<double>{1e6, -1e6});
    for (int i = 0; i < 1000; ++i)
        bunched.push_back(hair(engine));
    std::normal_distribution<double> normal(0.0, 0.3);
    std::vector<double>& listed = lists.emplace_back();
    for (int i = 0; i < 17289; ++i)
        listed.push_back(normal(engine));
    listed.push_back(listed[100]);
    for (std::vector<double> values : lists) {
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end());
        // std::sort leaves equal zeros in any order; ours puts −0 first.
        std::stable_partition(expected.begin(), expected.end(),
                              [](double x) { return x < 0 || (x == 0 && std::signbit(x)); });
        SortAscending(values);
        EXPECT_EQ(Bits(values), Bits(expected)) << values.size() << " values";
    }
}

} // namespace
} // namespace statistics
