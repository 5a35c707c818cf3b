// Input: eight bytes give the bit pattern of the value, the next byte picks the separator, and
// any further bytes are text already in the buffer that AppendNumberLine must leave alone.
//
// The reference works on the exact decimal expansion of the value (glibc prints every digit of
// a long double when asked for enough of them) and rounds it as digit strings: to 18 digits,
// nearest, then to 15 digits on the 16th digit.
#include "sampling/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// U+066B ARABIC DECIMAL SEPARATOR and U+2396 DECIMAL SEPARATOR KEY SYMBOL stand for the
// separators of more than one byte.
constexpr std::array<std::string_view, 4> kSeparators = {",", ".", "\xD9\xAB", "\xE2\x8E\x96"};

// A double has at most 767 significant decimal digits; more than that comes out as zeros.
constexpr int kExactDigits = 780;

// Value = 0.digits x 10^exponent, first digit non-zero, no trailing zeros.
struct Decimal {
    std::string digits;
    int exponent;
};

// Adds one unit in the last place; a carry out of the first digit leaves "100...0" and true.
bool Increment(std::string& digits) {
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

[[noreturn]] void Fail(double value, std::string_view separator, const std::string& what) {
    std::fprintf(stderr, "value %a (%.17g), separator \"%.*s\": %s\n", value, value,
                 static_cast<int>(separator.size()), separator.data(), what.c_str());
    std::abort();
}

Decimal Reference(double magnitude) {
    char text[kExactDigits + 32];
    std::snprintf(text, sizeof text, "%.*Le", kExactDigits, static_cast<long double>(magnitude));
    std::string all;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            all.push_back(*p);
    }
    if (all.find_first_not_of('0', all.size() - 10) != std::string::npos)
        Fail(magnitude, "", std::string("the reference expansion is not exact: ") + text);
    int exponent = std::atoi(p + 1) + 1;

    std::string digits18 = all.substr(0, 18);
    const std::string_view rest = std::string_view(all).substr(18);
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) !=
                                                                   std::string_view::npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    const bool lastOdd = (digits18.back() - '0') % 2 == 1;
    if ((aboveHalf || (half && lastOdd)) && Increment(digits18))
        ++exponent;

    std::string digits15 = digits18.substr(0, 15);
    if (digits18[15] >= '5' && Increment(digits15))
        ++exponent;
    digits15.erase(digits15.find_last_not_of('0') + 1);
    return {digits15, exponent};
}

std::string ExpectedLine(bool negative, const Decimal& d, std::string_view separator) {
    const auto count = static_cast<int>(d.digits.size());
    std::string line = negative ? "-" : "";
    if (d.exponent < -3 || d.exponent > 15) {
        line += d.digits[0];
        if (count > 1)
            line.append(separator).append(d.digits, 1);
        return line + "E" + std::to_string(d.exponent - 1);
    }
    if (d.exponent <= 0)
        return line.append("0").append(separator).append(-d.exponent, '0') + d.digits;
    line.append(d.digits, 0, static_cast<std::size_t>(std::min(count, d.exponent)));
    if (count <= d.exponent)
        return line.append(d.exponent - count, '0');
    return line.append(separator).append(d.digits, d.exponent);
}

// Checks the shape of the line on its own terms, so that a failure names the broken rule:
// returns what is wrong, or an empty string.
std::string FormProblem(std::string_view line, std::string_view separator, int exponent) {
    std::string_view body = line;
    if (!body.empty() && body.front() == '-')
        body.remove_prefix(1);
    const std::size_t e = body.find('E');
    const bool scientific = exponent < -3 || exponent > 15;
    if (scientific != (e != std::string_view::npos))
        return scientific ? "fixed form where scientific is due"
                          : "scientific form where fixed is due";
    const std::string_view number = body.substr(0, e);
    const std::size_t at = number.find(separator);
    if (at != std::string_view::npos) {
        const std::string_view fraction = number.substr(at + separator.size());
        if (fraction.empty() || fraction.back() == '0')
            return "trailing zero or empty fraction after the separator";
    }
    if (scientific) {
        std::string_view power = body.substr(e + 1);
        if (!power.empty() && power.front() == '-')
            power.remove_prefix(1);
        if (power.empty() || power.front() == '0' ||
            power.find_first_not_of("0123456789") != std::string_view::npos)
            return "exponent not written in as few digits as needed";
        if (at != std::string_view::npos && at != 1)
            return "scientific form with more than one digit before the separator";
    }
    return {};
}

long double ReadBack(std::string text, std::string_view separator) {
    const std::size_t at = text.find(separator);
    if (at != std::string::npos)
        text.replace(at, separator.size(), ".");
    char* end = nullptr;
    const long double value = std::strtold(text.c_str(), &end);
    return *end == '\0' ? value : NAN;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const std::string_view separator = kSeparators[size > 8 ? data[8] % kSeparators.size() : 0];
    const std::string prefix(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 9),
                             reinterpret_cast<const char*>(data) + size);

    const std::string line = sampling::NumberLine(value, separator);
    if (value == 0.0) {
        if (line != "0")
            Fail(value, separator, "got \"" + line + "\", expected \"0\"");
    } else {
        const bool negative = std::signbit(value);
        const Decimal d = Reference(std::fabs(value));
        const std::string expected = ExpectedLine(negative, d, separator);
        const std::string problem = FormProblem(line, separator, d.exponent);
        if (!problem.empty())
            Fail(value, separator,
                 problem + ": got \"" + line + "\", expected \"" + expected + "\"");
        const std::string rounded =
            (negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
        if (!(ReadBack(line, separator) == std::strtold(rounded.c_str(), nullptr)))
            Fail(value, separator,
                 "reads back as a different number: got \"" + line + "\", rounded " + rounded);
        if (line != expected)
            Fail(value, separator, "got \"" + line + "\", expected \"" + expected + "\"");
    }

    std::string appended = prefix;
    sampling::AppendNumberLine(appended, value, separator);
    if (appended != prefix + line)
        Fail(value, separator,
             "AppendNumberLine disturbed the text before it or wrote another line");
    return 0;
}
