// The whole input is the count text. Two references judge it, each built differently from the
// reader under test: a character-class state machine with wide accumulation, and (for short
// texts) a regular expression with the standard library's own number conversion.
#include "sampling/CountText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

enum class State { Lead, Signed, Zero, Prefixed, Decimal, Hex, Rejected };

// Large enough for any 32-bit text, small enough that one more digit cannot overflow.
constexpr __int128 kSaturated = static_cast<__int128>(1) << 80;

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const unsigned lower = c | 0x20u;
    return lower >= 'a' && lower <= 'f' ? static_cast<int>(lower - 'a') + 10 : -1;
}

std::optional<std::int32_t> MachineReference(std::string_view text) {
    State state = State::Lead;
    __int128 sign = 1;
    __int128 value = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool decimalDigit = c >= '0' && c <= '9';
        const bool hexPrefix = c == '$' || c == 'x' || c == 'X';
        switch (state) {
        case State::Lead:
        case State::Signed:
            if (state == State::Lead && c == ' ')
                break;
            if (state == State::Lead && (c == '+' || c == '-')) {
                sign = c == '-' ? -1 : 1;
                state = State::Signed;
            } else if (c == '0') {
                state = State::Zero;
            } else if (decimalDigit) {
                value = c - '0';
                state = State::Decimal;
            } else if (hexPrefix) {
                state = State::Prefixed;
            } else {
                state = State::Rejected;
            }
            break;
        case State::Zero:
            if (c == 'x' || c == 'X')
                state = State::Prefixed;
            else if (decimalDigit) {
                value = c - '0';
                state = State::Decimal;
            } else
                state = State::Rejected;
            break;
        case State::Decimal:
            if (decimalDigit)
                value = value * 10 + (c - '0');
            else
                state = State::Rejected;
            break;
        case State::Prefixed:
        case State::Hex:
            if (HexValue(c) >= 0) {
                value = value * 16 + HexValue(c);
                state = State::Hex;
            } else {
                state = State::Rejected;
            }
            break;
        case State::Rejected:
            break;
        }
        if (value > kSaturated)
            value = kSaturated;
    }

    if (state == State::Zero)
        return 0;
    if (state == State::Decimal) {
        const __int128 signedValue = sign * value;
        if (signedValue < INT32_MIN || signedValue > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(signedValue);
    }
    if (state == State::Hex) {
        if (value > UINT32_MAX)
            return std::nullopt;
        // Negation and reading as signed happen on the 32-bit pattern: modulo 2^32.
        const auto pattern = static_cast<std::uint32_t>(static_cast<std::uint64_t>(sign * value));
        return static_cast<std::int32_t>(pattern);
    }
    return std::nullopt;
}

std::optional<std::int32_t> PatternReference(std::string_view text) {
    static const std::regex kForm("^ *([+-]?)(?:([0-9]+)|(?:\\$|[xX]|0[xX])([0-9A-Fa-f]+))$");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(text.begin(), text.end(), match, kForm))
        return std::nullopt;
    const bool negative = match.str(1) == "-";
    const bool decimal = match[2].matched;
    std::string digits = decimal ? match.str(2) : match.str(3);
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return 0;
    if (decimal) {
        if (digits.size() > 10)
            return std::nullopt;
        const long long magnitude = std::stoll(digits);
        const long long value = negative ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (digits.size() > 8)
        return std::nullopt;
    const auto magnitude = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(ch);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

std::string Describe(const std::optional<std::int32_t>& reading) {
    return reading ? std::to_string(*reading) : std::string("no number");
}

[[noreturn]] void Fail(std::string_view text, const std::string& what) {
    std::fprintf(stderr, "count text \"%s\" (%zu bytes): %s\n", Escaped(text).c_str(), text.size(),
                 what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = MachineReference(text);

    // std::regex recurses per character; long texts would only measure its stack.
    if (size <= 64) {
        const std::optional<std::int32_t> other = PatternReference(text);
        if (other != expected)
            Fail(text, "the references disagree: machine " + Describe(expected) + ", pattern " +
                           Describe(other));
    }

    // A default equal to the true value would hide a reading that fell back to the default.
    for (const std::int32_t defaultValue : {0, 12345, -1, INT32_MIN}) {
        const std::int32_t got = sampling::TextToIntDefault(text, defaultValue);
        const std::int32_t want = expected.value_or(defaultValue);
        if (got != want)
            Fail(text, "default " + std::to_string(defaultValue) + ": got " + std::to_string(got) +
                           ", expected " + std::to_string(want) + " (" + Describe(expected) + ")");
    }
    return 0;
}
