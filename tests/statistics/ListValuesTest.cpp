#include "statistics/ListValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace statistics {
namespace {

struct ReadCase {
    std::string name;
    std::u16string text;
    char16_t separator;
    std::vector<double> values;
    std::size_t leftOut;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadListValuesTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadListValuesTest, ReadsNumbersAndCountsTheRest) {
    const ReadCase& c = GetParam();
    const ListValues list = ReadListValues(c.text, c.separator);
    EXPECT_EQ(list.values, c.values);
    EXPECT_EQ(list.leftOut, c.leftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadListValuesTest,
    testing::Values(
        ReadCase{"empty", u"", u',', {}, 0},
        ReadCase{"as listed, comma",
                 u"0,25\n-0,3\n1\n-1\n1,23E-5\n",
                 u',',
                 {0.25, -0.3, 1, -1, 1.23e-5},
                 0},
        ReadCase{"as listed, point", u"0.25\n-5E-5\n", u'.', {0.25, -5e-5}, 0},
        ReadCase{"no final line break", u"0,5\n0,75", u',', {0.5, 0.75}, 0},
        ReadCase{"a stray word", u"0,5\nслово\n0,75\n", u',', {0.5, 0.75}, 1},
        ReadCase{"blank lines are not counted", u"\n0,5\n   \n\n", u',', {0.5}, 0},
        ReadCase{"blanks around a value", u"  0,5\t\r\n", u',', {0.5}, 0},
        ReadCase{"the other separator", u"0.5\n0,5\n", u',', {0.5}, 1},
        ReadCase{"comma where a point is used", u"0,5\n", u'.', {}, 1},
        ReadCase{"half a number", u"0,5x\n1,2,3\n--1\n+0,5\n,\n", u',', {}, 5},
        ReadCase{"not finite", u"inf\nnan\n1E999\n", u',', {}, 3},
        ReadCase{"outside [-1, 1] still reads", u"2,5\n-40\n", u',', {2.5, -40}, 0},
        ReadCase{"a long list of one line", std::u16string(100000, u'7') + u"\n", u',', {}, 1},
        // What a text document holds between and within its lines, and its no-break space.
        ReadCase{"a document's separators",
                 u"0,5\u20290,25\u2028\u00a0-1\u00a0\ufdd00,75\ufdd1\u2029",
                 u',',
                 {0.5, 0.25, -1, 0.75},
                 0},
        ReadCase{"a no-break space within a number", u"1\u00a0000\n", u',', {}, 1},
        ReadCase{"a separator beyond ASCII", u"0\u066b5\n0,5\n\u066b\n", u'\u066b', {0.5}, 2},
        ReadCase{"a point or a digit beyond ASCII", u"0,5\u0660\n\uff10,5\n", u',', {}, 2},
        ReadCase{"the fast reading's limits",
                 u"9007199254740993\n-0,0000000000000000000001\n0001,5\n5,\n-0\n",
                 u',',
                 {9007199254740992.0, -1e-22, 1.5, 5, -0.0},
                 0}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        return "case" + std::to_string(info.index);
    });

// Numbers as the list writes them, and digits around them, read as from_chars reads their UTF-8
// text with a point: the same double to the last bit, or refused by both.
TEST(ReadListValuesTest, ReadsWhatFromCharsReads) {
    std::mt19937_64 engine(2029);
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_real_distribution<double> spread(-1, 1);
    std::uniform_int_distribution<int> shape(0, 3);
    for (int trial = 0; trial < 200000; ++trial) {
        std::string number;
        switch (shape(engine)) {
        case 0: { // shortest round trip
            char text[64];
            number.assign(text, std::to_chars(text, text + sizeof text, spread(engine)).ptr);
            break;
        }
        case 1: { // fifteen significant digits, as listed
            char text[64];
            number.assign(text, std::to_chars(text, text + sizeof text, spread(engine),
                                              std::chars_format::general, 15)
                                    .ptr);
            break;
        }
        default: { // any digits either side of the point, of any length
            if (shape(engine) == 0)
                number.push_back('-');
            const int before = length(engine) - 1;
            const int after = length(engine) - 1;
            for (int i = 0; i < before; ++i)
                number.push_back(static_cast<char>('0' + digit(engine)));
            if (after > 0 || shape(engine) == 0)
                number.push_back('.');
            for (int i = 0; i < after; ++i)
                number.push_back(static_cast<char>('0' + digit(engine)));
        }
        }
        double expected = 0;
        const char* end = number.data() + number.size();
        const auto [stop, error] = std::from_chars(number.data(), end, expected);
        const bool reads = error == std::errc() && stop == end && std::isfinite(expected);
        std::u16string text(number.begin(), number.end());
        std::replace(text.begin(), text.end(), u'.', u',');
        const ListValues list = ReadListValues(text, u',');
        ASSERT_EQ(list.values.size(), reads ? 1u : 0u) << number;
        if (reads) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(list.values[0]),
                      std::bit_cast<std::uint64_t>(expected))
                << number;
        }
    }
}

} // namespace
} // namespace statistics
