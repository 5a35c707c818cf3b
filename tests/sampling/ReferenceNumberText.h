#pragma once

// The number line worked out by another route than sampling/NumberText.cpp, for its test and its
// fuzzer. The digits come from the C library's exact decimal expansion of the value (glibc
// prints every digit of a long double when asked for enough of them), rounded as digit strings:
// to 18 digits, nearest with ties to even, then to 15 on the 16th digit. The layout comes from
// printf's own fixed and scientific conversions of that rounded decimal; only the count of
// places after the point and the spelling of the exponent are worked out here.
//
// printf writes the point of the C library's numeric locale, which these programs leave at "C".

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// |value| = 0.digits x 10^exponent, first digit non-zero, no trailing zeros. `exact` is false
// when the expansion did not reach the value's last digit, and nothing here can be trusted.
struct RoundedDecimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool exact = true;
};

// Adds one unit in the last place; a carry out of the first digit leaves "100...0" and true.
inline bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.front() = '1';
    return true;
}

// A finite, non-zero value.
inline RoundedDecimal Round(double value) {
    RoundedDecimal d;
    d.negative = std::signbit(value);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // The expansion ends at the value's last binary place 2^lowestBit, which takes -lowestBit
    // places after the point; counted from the leading digit at 10^decimalPower that is about
    // decimalPower + 1 - lowestBit digits. Ten more show that it has ended.
    const int lowestBit = std::max(std::ilogb(value) - 52, -1074);
    const int decimalPower = static_cast<int>(std::floor(std::log10(magnitude)));
    const int places = 10 + decimalPower + 1 + std::max(0, -lowestBit);
    std::vector<char> text(static_cast<std::size_t>(places) + 32);
    std::snprintf(text.data(), text.size(), "%.*Le", places, magnitude);
    std::string all;
    const char* p = text.data();
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            all.push_back(*p);
    }
    d.exact = all.find_first_not_of('0', all.size() - 10) == std::string::npos;
    d.exponent = std::atoi(p + 1) + 1;

    std::string digits18 = all.substr(0, 18);
    const std::string_view rest = std::string_view(all).substr(18);
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                   std::string_view::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    const bool lastOdd = (digits18.back() - '0') % 2 == 1;
    if ((aboveHalf || (half && lastOdd)) && Increment(digits18))
        ++d.exponent;

    d.digits = digits18.substr(0, 15);
    if (digits18[15] >= '5' && Increment(d.digits))
        ++d.exponent;
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

inline bool Scientific(const RoundedDecimal& d) {
    return d.exponent < -3 || d.exponent > 15;
}

// The rounded decimal read back into a long double, which holds any 15-digit decimal closely
// enough that printing it to those digits gives them back (a double already does).
inline long double Value(const RoundedDecimal& d) {
    const std::string decimal =
        (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    return std::strtold(decimal.c_str(), nullptr);
}

inline std::string Line(const RoundedDecimal& d, std::string_view separator) {
    const auto count = static_cast<int>(d.digits.size());
    char text[64];
    std::string line;
    if (Scientific(d)) {
        // "-1.23E-05": the exponent loses its "+" and its leading zeros.
        std::snprintf(text, sizeof text, "%.*LE", count - 1, Value(d));
        line = text;
        const std::size_t e = line.find('E');
        const int power = std::atoi(line.c_str() + e + 1);
        line.resize(e + 1);
        line += std::to_string(power);
    } else {
        // As many places after the point as digits lie after it.
        std::snprintf(text, sizeof text, "%.*Lf", std::max(0, count - d.exponent), Value(d));
        line = text;
    }
    const std::size_t point = line.find('.');
    if (point != std::string::npos)
        line.replace(point, 1, separator);
    return line;
}

} // namespace reference
