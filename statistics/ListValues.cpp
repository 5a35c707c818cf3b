#include "ListValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace statistics {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u00a0';
}

// A line feed, and what a text document writes between its blocks and lines and around frames.
bool EndsLine(char16_t c) {
    return c == u'\n' || c == u'\u2029' || c == u'\u2028' || c == u'\ufdd0' || c == u'\ufdd1';
}

std::u16string_view Trimmed(std::u16string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

struct PlainNumber {
    double value;
    const char16_t* stop;
};

// The list's own numbers, "-0,256738222753885" and the like, without from_chars: digits that fit
// in 53 bits, divided by a power of ten that a double holds exactly, are one correctly rounded
// division, the same double from_chars reads (Clinger's fast path). The number starts at the
// first character and is read up to the first character that cannot continue it; anything else
// is not read here.
std::optional<PlainNumber> ReadPlainNumber(const char16_t* at, const char16_t* end,
                                           char16_t separator) {
    static constexpr std::array<double, 23> kPowersOfTen = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::ptrdiff_t kMostDigits = 19; // below 2^64 whatever they are
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    const bool negative = at != end && *at == u'-';
    if (negative)
        ++at;
    std::uint64_t digits = 0;
    const char16_t* const integer = at;
    for (unsigned digit = 0; at != end && (digit = *at - u'0') <= 9; ++at)
        digits = digits * 10 + digit;
    if (at == integer)
        return std::nullopt;
    std::ptrdiff_t count = at - integer;
    std::ptrdiff_t decimals = 0;
    if (at != end && *at == separator) {
        const char16_t* const fraction = ++at;
        for (unsigned digit = 0; at != end && (digit = *at - u'0') <= 9; ++at)
            digits = digits * 10 + digit;
        decimals = at - fraction;
        count += decimals;
        if (decimals == 0)
            return std::nullopt;
    }
    if (count > kMostDigits || digits > kExactLimit ||
        decimals >= static_cast<std::ptrdiff_t>(kPowersOfTen.size()))
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return PlainNumber{negative ? -value : value, at};
}

// Any other number from_chars reads, with the line's separator as its point. A line holding a
// point while the list's separator is something else is not a number of this list, so it is
// refused rather than read; no number holds a character beyond ASCII.
std::optional<double> ReadNumber(std::u16string_view line, char16_t separator,
                                 std::string& scratch) {
    const char16_t* const end = line.data() + line.size();
    if (const auto plain = ReadPlainNumber(line.data(), end, separator);
        plain && plain->stop == end)
        return plain->value;
    scratch.clear();
    bool separatorSeen = false;
    for (const char16_t c : line) {
        if (c == u'.' && separator != u'.')
            return std::nullopt;
        if (c == separator && !separatorSeen) {
            separatorSeen = true;
            scratch.push_back('.');
        } else if (c < 0x80) {
            scratch.push_back(static_cast<char>(c));
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    const char* const last = scratch.data() + scratch.size();
    const auto [stop, error] = std::from_chars(scratch.data(), last, value);
    if (error != std::errc() || stop != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

ListValues ReadListValues(std::u16string_view text, char16_t separator) {
    ListValues list;
    std::string scratch;
    const char16_t* at = text.data();
    const char16_t* const end = at + text.size();
    while (at != end) {
        // A line as the list writes it, read in one pass.
        if (const auto plain = ReadPlainNumber(at, end, separator);
            plain && (plain->stop == end || EndsLine(*plain->stop))) {
            list.values.push_back(plain->value);
            at = plain->stop == end ? end : plain->stop + 1;
            continue;
        }
        const char16_t* const lineEnd = std::find_if(at, end, EndsLine);
        const std::u16string_view line = Trimmed({at, static_cast<std::size_t>(lineEnd - at)});
        at = lineEnd == end ? end : lineEnd + 1;
        if (line.empty())
            continue;
        if (const std::optional<double> value = ReadNumber(line, separator, scratch))
            list.values.push_back(*value);
        else
            ++list.leftOut;
    }
    return list;
}

} // namespace statistics
