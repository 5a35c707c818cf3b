#include "sampling/NumberText.h"
#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"
#include "tests/sampling/ReferenceNumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace sampling {
namespace {

struct LineCase {
    double value;
    std::string_view separator;
    std::string_view expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    char value[40];
    std::snprintf(value, sizeof value, "%.17g", c.value);
    *os << value << " with " << testing::PrintToString(std::string(c.separator)) << " -> "
        << testing::PrintToString(std::string(c.expected));
}

class NumberLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(NumberLineTest, WritesTheLine) {
    const LineCase& c = GetParam();
    EXPECT_EQ(NumberLine(c.value, c.separator), c.expected);
}

// Expected texts were worked out with Python's Decimal from the exact binary value of each
// double, independently of this library.
INSTANTIATE_TEST_SUITE_P(
    ListedValues, NumberLineTest,
    testing::Values(LineCase{0.0, ",", "0"}, LineCase{-0.0, ",", "0"}, LineCase{0.25, ",", "0,25"},
                    LineCase{-0.3, ",", "-0,3"}, LineCase{0.3, ",", "0,3"}, LineCase{1.0, ",", "1"},
                    LineCase{-1.0, ",", "-1"}, LineCase{0.5, ",", "0,5"},
                    LineCase{0.1 + 0.2, ",", "0,3"}, LineCase{1.0 / 3.0, ",", "0,333333333333333"},
                    LineCase{-2.0 / 3.0, ",", "-0,666666666666667"}, LineCase{0.001, ",", "0,001"},
                    LineCase{0.0001, ",", "0,0001"}, LineCase{0.000123, ",", "0,000123"},
                    LineCase{0.0000123, ",", "1,23E-5"}, LineCase{-0.00005, ",", "-5E-5"},
                    LineCase{0.00001, ",", "1E-5"}, LineCase{9.99e-5, ",", "9,99E-5"},
                    LineCase{9.99999999999994e-5, ",", "9,99999999999994E-5"},
                    LineCase{-2.5e-10, ",", "-2,5E-10"},
                    LineCase{0.123456789012345678, ",", "0,123456789012346"},
                    LineCase{0.00012345678901234567, ",", "0,000123456789012346"},
                    LineCase{0.00099999999999999, ",", "0,00099999999999999"}));

// Digits 16 to 18 of these are 499 with more behind them: the 18-digit rounding turns them
// into 500, and only then does the cut to 15 digits round up.
INSTANTIATE_TEST_SUITE_P(
    RoundingInTwoSteps, NumberLineTest,
    testing::Values(LineCase{0.5361380600824045, ",", "0,536138060082405"},
                    LineCase{0.4145058940073445, ",", "0,414505894007345"},
                    // ...2294999 becomes ...2295 and then ...230: the trailing zero goes.
                    LineCase{0.1272035841692295, ",", "0,12720358416923"},
                    // Digit 19 below 5 keeps 499, so the cut rounds down.
                    LineCase{0.9066622848699335, ",", "0,906662284869933"},
                    LineCase{0.4746125669919955, ",", "0,474612566991995"}));

// A carry through a row of nines ends as a single 1 with the exponent raised, which can move a
// value from the scientific to the fixed form.
INSTANTIATE_TEST_SUITE_P(CarryThroughNines, NumberLineTest,
                         testing::Values(LineCase{0x1.fffffffffffffp-1, ",", "1"},
                                         LineCase{-0x1.fffffffffffffp-1, ",", "-1"},
                                         LineCase{0.9999999999999996, ",", "1"},
                                         LineCase{0.9999999999999994, ",", "0,999999999999999"},
                                         LineCase{9.999999999999995e-5, ",", "0,0001"},
                                         LineCase{0.0009999999999999996, ",", "0,001"},
                                         LineCase{99999999999999.98, ",", "100000000000000"},
                                         LineCase{999999999999999.5, ",", "1E15"}));

INSTANTIATE_TEST_SUITE_P(
    AnyFiniteDouble, NumberLineTest,
    testing::Values(
        LineCase{123.5, ",", "123,5"}, LineCase{100.0, ",", "100"},
        LineCase{1234567.0, ",", "1234567"}, LineCase{12345678901234.5, ",", "12345678901234,5"},
        LineCase{123456789012345.6, ",", "123456789012346"}, LineCase{1e14, ",", "100000000000000"},
        LineCase{999999999999999.0, ",", "999999999999999"},
        LineCase{999999999999999.4, ",", "999999999999999"}, LineCase{1e15, ",", "1E15"},
        LineCase{1e16, ",", "1E16"}, LineCase{9999999999999998.0, ",", "1E16"},
        LineCase{9007199254740992.0, ",", "9,00719925474099E15"},
        LineCase{123456789012345678.0, ",", "1,23456789012346E17"},
        LineCase{9223372036854775808.0, ",", "9,22337203685478E18"}, LineCase{1e21, ",", "1E21"},
        LineCase{1e22, ",", "1E22"}, LineCase{1e300, ",", "1E300"}, LineCase{-1e300, ",", "-1E300"},
        LineCase{1.7976931348623157e308, ",", "1,79769313486232E308"},
        LineCase{0x1p-27, ",", "7,45058059692383E-9"}, LineCase{1e-100, ",", "1E-100"},
        LineCase{1.5e-300, ",", "1,5E-300"},
        LineCase{2.2250738585072014e-308, ",", "2,2250738585072E-308"},
        LineCase{5e-324, ",", "4,94065645841247E-324"},
        LineCase{1.5e-323, ",", "1,48219693752374E-323"}));

INSTANTIATE_TEST_SUITE_P(Separators, NumberLineTest,
                         testing::Values(LineCase{0.25, ".", "0.25"},
                                         LineCase{-0.9999999999999999, ".", "-1"},
                                         LineCase{-0.000123, "\xD9\xAB",
                                                  "-0\xD9\xAB"
                                                  "000123"},
                                         LineCase{1.23e-5, "\xD9\xAB",
                                                  "1\xD9\xAB"
                                                  "23E-5"},
                                         LineCase{123.5, "\xE2\x80\xA4",
                                                  "123\xE2\x80\xA4"
                                                  "5"},
                                         LineCase{-1234567.0, "\xD9\xAB", "-1234567"},
                                         LineCase{1e-5, "\xD9\xAB", "1E-5"}));

TEST(NumberLine, AppendKeepsWhatTheStringHeld) {
    std::string text = "0,5\r\n";
    AppendNumberLine(text, -0.0000123, ",");
    text += "\r\n";
    AppendNumberLine(text, 0.25, ",");
    EXPECT_EQ(text, "0,5\r\n-1,23E-5\r\n0,25");
}

void ExpectAgreement(double value, int& failures) {
    const std::string line = NumberLine(value, ",");
    std::string reference = "0";
    if (value != 0.0) {
        const reference::RoundedDecimal decimal = reference::Round(value);
        if (!decimal.exact && ++failures <= 10)
            ADD_FAILURE() << "the reference expansion of " << value << " is not exact";
        reference = reference::Line(decimal, ",");
    }
    if (line != reference && ++failures <= 10) {
        char exact[48];
        std::snprintf(exact, sizeof exact, "%a", value);
        ADD_FAILURE() << exact << ": " << line << " instead of " << reference;
    }
}

TEST(NumberLine, AgreesWithTheLibraryExpansionOnRandomDoubles) {
    std::mt19937_64 random(20240611u);
    int failures = 0;

    // The values the program lists: its own deviates, mostly within [-1, 1].
    Generator generator{0x5EEDu};
    for (int i = 0; i < 300000; ++i)
        ExpectAgreement(DrawValue(generator), failures);

    // Every magnitude, with the digits wherever the binary significand puts them.
    std::uniform_real_distribution<double> decades(-30.0, 30.0);
    for (int i = 0; i < 300000; ++i) {
        const double scale = std::pow(10.0, decades(random));
        const auto bits = std::bit_cast<std::uint64_t>(scale) ^ (random() & 0xFFFFFFFFFull);
        ExpectAgreement(std::bit_cast<double>(bits), failures);
    }

    // Any bit pattern that is a finite double, subnormals included.
    for (int i = 0; i < 200000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            ExpectAgreement(value, failures);
    }

    // Powers of ten and their neighbours, where the decimal exponent changes.
    for (int e = -320; e <= 308; ++e) {
        const double power = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
        double value = power;
        for (int step = 0; step < 4; ++step)
            value = std::nextafter(value, 0.0);
        for (int step = 0; step < 9; ++step) {
            ExpectAgreement(value, failures);
            ExpectAgreement(-value, failures);
            value = std::nextafter(value, std::numeric_limits<double>::infinity());
        }
    }

    EXPECT_EQ(failures, 0);
}

// A list's maker uses ListedValue in place of reading the list's text back, so the two must agree
// to the bit: the C library reads each line here, in the C locale's "." form.
TEST(ListedValue, IsWhatTheLineReadsAs) {
    std::mt19937_64 random(20261214u);
    int failures = 0;
    const auto expectReadsAs = [&failures](double value) {
        const std::string line = NumberLine(value, ".");
        const double read = std::strtod(line.c_str(), nullptr);
        const double listed = ListedValue(value);
        if (std::bit_cast<std::uint64_t>(listed) != std::bit_cast<std::uint64_t>(read) &&
            ++failures <= 10)
            ADD_FAILURE() << line << " reads as " << read << ", not " << listed;
    };

    Generator generator{0x5EEDu};
    for (int i = 0; i < 300000; ++i)
        expectReadsAs(DrawValue(generator));
    // Either side of 10^-7 and 10^22, where exact powers of ten run out.
    std::uniform_real_distribution<double> decades(-30.0, 30.0);
    for (int i = 0; i < 300000; ++i)
        expectReadsAs(std::pow(10.0, decades(random)) * (random() % 2 ? -1 : 1));
    for (int i = 0; i < 100000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            expectReadsAs(value);
    }
    for (const double value :
         {0.0, -0.0, 1.0, -1.0, 0x1.fffffffffffffp-1, 5e-324, 1e-7, 1e22, 1.7976931348623157e308})
        expectReadsAs(value);
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace sampling
