#include "sampling/CountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace sampling {
namespace {

// A default no row reads as a number, so a fault that returns 0 or the default by accident shows.
constexpr std::int32_t kDefault = -424242;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct CountCase {
    std::string_view text;
    std::int32_t expected;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text)) << " -> " << c.expected;
}

class CountTextTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountTextTest, ReadsTheCount) {
    const CountCase& c = GetParam();
    EXPECT_EQ(TextToIntDefault(c.text, kDefault), c.expected);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Decimal, CountTextTest,
    testing::Values(CountCase{"0", 0}, CountCase{"-0", 0}, CountCase{" 5", 5},
                    CountCase{"   42", 42}, CountCase{"+5", 5}, CountCase{"007", 7},
                    CountCase{"-3", -3}, CountCase{" -3", -3}, CountCase{"2147483647", kMax},
                    CountCase{"-2147483648", kMin}, CountCase{"00000000000000002147483647", kMax},
                    CountCase{"-00000000002147483648", kMin}, CountCase{"2147483648", kDefault},
                    CountCase{"-2147483649", kDefault}, CountCase{"4294967296", kDefault},
                    CountCase{"4294967301", kDefault},
                    CountCase{"99999999999999999999999", kDefault}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, CountTextTest,
    testing::Values(CountCase{"$A", 10}, CountCase{"$a", 10}, CountCase{"x10", 16},
                    CountCase{"X1f", 31}, CountCase{"0x10", 16}, CountCase{"0X10", 16},
                    CountCase{" $7FFFFFFF", kMax}, CountCase{"$80000000", kMin},
                    CountCase{"$FFFFFFFF", -1}, CountCase{"$ffffffff", -1},
                    CountCase{"$00000000A", 10}, CountCase{"0x00000000FFFFFFFE", -2},
                    CountCase{"-$A", -10}, CountCase{"-0x10", -16}, CountCase{"+x10", 16},
                    CountCase{"-$FFFFFFFF", 1}, CountCase{"-$80000000", kMin},
                    CountCase{"$100000000", kDefault}, CountCase{"$1000000000", kDefault},
                    CountCase{"0x0100000000", kDefault}));

INSTANTIATE_TEST_SUITE_P(
    Unreadable, CountTextTest,
    testing::Values(
        CountCase{"", kDefault}, CountCase{" ", kDefault}, CountCase{"    ", kDefault},
        CountCase{"abc", kDefault}, CountCase{"5 ", kDefault}, CountCase{"5\t", kDefault},
        CountCase{"\t5", kDefault}, CountCase{"+", kDefault}, CountCase{"-", kDefault},
        CountCase{" -", kDefault}, CountCase{"1.5", kDefault}, CountCase{"1,5", kDefault},
        CountCase{"1e3", kDefault}, CountCase{"- 5", kDefault}, CountCase{"+-5", kDefault},
        CountCase{"--5", kDefault}, CountCase{"5-", kDefault}, CountCase{"$", kDefault},
        CountCase{"x", kDefault}, CountCase{"0x", kDefault}, CountCase{"-$", kDefault},
        CountCase{"$ A", kDefault}, CountCase{"$-5", kDefault}, CountCase{"$G", kDefault},
        CountCase{"0x1G", kDefault}, CountCase{"00x5", kDefault}, CountCase{"0$5", kDefault},
        CountCase{"$$5", kDefault}, CountCase{"0xx5", kDefault}, CountCase{"A", kDefault},
        CountCase{"5\0"sv, kDefault},
        CountCase{"\xC2\xA0"
                  "5",
                  kDefault},
        CountCase{"\xEF\xBC\x95", kDefault}, CountCase{"\xD9\xA3", kDefault}));

TEST(CountText, UnreadableTextGivesTheCallersDefault) {
    EXPECT_EQ(TextToIntDefault("abc", 0), 0);
    EXPECT_EQ(TextToIntDefault("abc", 17), 17);
    EXPECT_EQ(TextToIntDefault("17", 0), 17);
}

} // namespace
} // namespace sampling
