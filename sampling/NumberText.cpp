#include "NumberText.h"

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

namespace sampling {

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ull;

// The magnitude as its 18 significant decimal digits, rounded to nearest: a value
// digits18 * 10^(exponent10 - 17) with digits18 in [10^17, 10^18).
struct Decimal18 {
    std::uint64_t digits18;
    int exponent10;
};

// The fast route needs a 128-bit integer; where the compiler has none (32-bit ARM) every value
// takes the C library's route, which gives the same digits.
#if defined(__SIZEOF_INT128__)

using u128 = unsigned __int128;

constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ull;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ull;

// 5^k for k = 0..27, the largest power of five below 2^64.
constexpr int kMaxFivePower = 27;
constexpr auto kFivePowers = [] {
    struct Table {
        std::uint64_t value[kMaxFivePower + 1];
    } table{};
    std::uint64_t p = 1;
    for (int k = 0; k <= kMaxFivePower; ++k) {
        table.value[k] = p;
        p *= 5;
    }
    return table;
}();

constexpr u128 TenPower(int k) {
    u128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// floor(m * 2^binaryExponent * 10^k) and whether the discarded rest is below, at or above one
// half. Works in 128-bit integers and gives up (returns false) where they would not hold the
// exact value; the caller then takes the slow path.
bool ScaledFloor(std::uint64_t m, int binaryExponent, int k, std::uint64_t& floorValue,
                 int& restVsHalf) {
    if (k >= 0) {
        if (k > kMaxFivePower)
            return false;
        // m * 10^k * 2^e = (m * 5^k) * 2^(e + k); m < 2^53 and 5^27 < 2^63, so the product fits.
        const u128 product = static_cast<u128>(m) * kFivePowers.value[k];
        const int shift = binaryExponent + k;
        if (shift >= 0) {
            if (shift >= 64 || (product >> (64 - shift)) != 0)
                return false;
            floorValue = static_cast<std::uint64_t>(product << shift);
            restVsHalf = -1;
            return true;
        }
        const int right = -shift;
        if (right >= 128)
            return false;
        const u128 whole = product >> right;
        if (whole >> 64)
            return false;
        const u128 rest = product - (whole << right);
        const u128 half = static_cast<u128>(1) << (right - 1);
        floorValue = static_cast<std::uint64_t>(whole);
        restVsHalf = rest < half ? -1 : (rest == half ? 0 : 1);
        return true;
    }
    // Magnitudes of 10^18 and more: an integer divided by a power of ten, both within 128 bits.
    if (binaryExponent < 0 || binaryExponent > 74 || -k > 38)
        return false;
    const u128 numerator = static_cast<u128>(m) << binaryExponent;
    const u128 denominator = TenPower(-k);
    const u128 whole = numerator / denominator;
    if (whole >> 64)
        return false;
    const u128 rest = numerator - whole * denominator;
    floorValue = static_cast<std::uint64_t>(whole);
    const u128 twiceRest = rest * 2; // rest < 10^38 < 2^127
    restVsHalf = twiceRest < denominator ? -1 : (twiceRest == denominator ? 0 : 1);
    return true;
}

std::uint64_t RoundToNearest(std::uint64_t floorValue, int restVsHalf) {
    if (restVsHalf > 0 || (restVsHalf == 0 && (floorValue & 1u)))
        return floorValue + 1;
    return floorValue;
}

// Exact integer route for normal doubles whose 18 digits can be formed in 128-bit arithmetic;
// this covers every value the program lists apart from the very smallest.
bool FastDecimal18(double magnitude, Decimal18& result) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biasedExponent = static_cast<int>(bits >> 52);
    if (biasedExponent == 0 || biasedExponent == 0x7FF)
        return false;
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int binaryExponent = biasedExponent - 1075;
    const int log2Floor = biasedExponent - 1023;
    // floor(log2Floor * log10(2)); the decimal exponent is this or one more.
    int exponent10 = (log2Floor * 78913) >> 18;

    std::uint64_t floorValue = 0;
    int restVsHalf = 0;
    if (!ScaledFloor(m, binaryExponent, 17 - exponent10, floorValue, restVsHalf))
        return false;
    if (floorValue >= kTen18) {
        ++exponent10;
        if (!ScaledFloor(m, binaryExponent, 17 - exponent10, floorValue, restVsHalf))
            return false;
    }
    std::uint64_t digits18 = RoundToNearest(floorValue, restVsHalf);
    if (digits18 == kTen18) {
        digits18 = kTen17;
        ++exponent10;
    }
    result = {digits18, exponent10};
    return true;
}

#else

bool FastDecimal18(double, Decimal18&) {
    return false;
}

#endif

// Any finite magnitude: the C library's correctly rounded conversion of the exact value. It rounds
// in the floating-point unit's current direction, on x86 the x87's control word's, which nothing
// in the program sets: to nearest for the call, and the caller's state, x87 and SSE alike, back
// after it.
Decimal18 SlowDecimal18(double magnitude) {
    char text[64];
    std::fenv_t caller;
    std::fegetenv(&caller);
    std::fesetround(FE_TONEAREST);
    std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(magnitude));
    std::fesetenv(&caller);
    // "d<point>ddddddddddddddddde<exponent>"; the point is whatever the C locale says, possibly
    // several bytes, so only the digits are picked out.
    std::uint64_t digits18 = 0;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits18 = digits18 * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return {digits18, std::atoi(p + 1)};
}

constexpr auto kDigitPairs = [] {
    struct Table {
        char text[200];
    } table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = static_cast<char>('0' + i / 10);
        table.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

// value < 10^15, written with leading zeros; two halves in 32-bit arithmetic, two digits a step.
void WriteFifteenDigits(char* out, std::uint64_t value) {
    auto high = static_cast<std::uint32_t>(value / 100'000'000u); // 7 digits
    auto low = static_cast<std::uint32_t>(value % 100'000'000u);  // 8 digits
    for (int i = 13; i >= 7; i -= 2) {
        std::memcpy(out + i, kDigitPairs.text + 2 * (low % 100u), 2);
        low /= 100u;
    }
    for (int i = 5; i >= 1; i -= 2) {
        std::memcpy(out + i, kDigitPairs.text + 2 * (high % 100u), 2);
        high /= 100u;
    }
    out[0] = static_cast<char>('0' + high);
}

// Zero, NaN and the infinities have texts of their own; false for any other value.
bool AppendSpecialValue(std::string& out, double value) {
    if (value == 0.0)
        out.push_back('0');
    else if (std::isnan(value))
        out.append("NAN");
    else if (std::isinf(value))
        out.append(std::signbit(value) ? "-INF" : "INF");
    else
        return false;
    return true;
}

// The magnitude cut to at most 15 significant digits with trailing zeros dropped:
// 0.digits x 10^exponent.
struct SignificantDigits {
    char text[16];
    int count;
    int exponent;
};

// The magnitude rounded to 15 significant digits: digits15 x 10^(exponent - 15), with digits15
// in [10^14, 10^15).
struct Decimal15 {
    std::uint64_t digits15;
    int exponent;
};

Decimal15 RoundToFifteen(double magnitude) {
    Decimal18 decimal;
    if (!FastDecimal18(magnitude, decimal))
        decimal = SlowDecimal18(magnitude);

    // Only the 16th digit decides the cut to 15, after the 18-digit rounding above.
    Decimal15 result{decimal.digits18 / 1000, decimal.exponent10 + 1};
    if (decimal.digits18 % 1000 >= 500)
        ++result.digits15;
    if (result.digits15 == kTen15) {
        result.digits15 = kTen15 / 10;
        ++result.exponent;
    }
    return result;
}

SignificantDigits FifteenDigits(double magnitude) {
    const Decimal15 decimal = RoundToFifteen(magnitude);
    SignificantDigits result{{}, 15, decimal.exponent};
    WriteFifteenDigits(result.text, decimal.digits15);
    while (result.count > 1 && result.text[result.count - 1] == '0')
        --result.count;
    return result;
}

char* Put(char* p, const char* text, std::size_t size) {
    if (size != 0) // an empty separator may carry a null pointer, which memcpy must not see
        std::memcpy(p, text, size);
    return p + size;
}

char* PutZeros(char* p, int count) {
    for (int i = 0; i < count; ++i)
        *p++ = '0';
    return p;
}

// "0,000123", "100", "123,45": the digits around the separator, padded with zeros.
char* WriteFixed(char* p, const SignificantDigits& d, std::string_view separator) {
    const auto count = static_cast<std::size_t>(d.count);
    if (d.exponent <= 0) {
        *p++ = '0';
        p = Put(p, separator.data(), separator.size());
        p = PutZeros(p, -d.exponent);
        return Put(p, d.text, count);
    }
    if (d.count <= d.exponent)
        return PutZeros(Put(p, d.text, count), d.exponent - d.count);
    const auto whole = static_cast<std::size_t>(d.exponent);
    p = Put(p, d.text, whole);
    p = Put(p, separator.data(), separator.size());
    return Put(p, d.text + whole, count - whole);
}

// "1,23E-5", "1E15": one digit, the rest after the separator, the power of ten.
char* WriteScientific(char* p, const SignificantDigits& d, std::string_view separator) {
    *p++ = d.text[0];
    if (d.count > 1) {
        p = Put(p, separator.data(), separator.size());
        p = Put(p, d.text + 1, static_cast<std::size_t>(d.count - 1));
    }
    *p++ = 'E';
    return std::to_chars(p, p + 8, d.exponent - 1).ptr;
}

} // namespace

void AppendNumberLine(std::string& out, double value, std::string_view separator) {
    if (AppendSpecialValue(out, value))
        return;
    const SignificantDigits digits = FifteenDigits(std::fabs(value));

    // Written straight into out, sized once for the longest line, so that a caller that reserved
    // room pays no allocation per line.
    const std::size_t start = out.size();
    out.resize(start + 32 + separator.size());
    char* p = out.data() + start;
    if (std::signbit(value))
        *p++ = '-';
    const bool fixed = digits.exponent >= -3 && digits.exponent <= 15;
    p = fixed ? WriteFixed(p, digits, separator) : WriteScientific(p, digits, separator);
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string NumberLine(double value, std::string_view separator) {
    std::string line;
    AppendNumberLine(line, value, separator);
    return line;
}

double ListedValue(double value) {
    if (value == 0.0)
        return 0.0;
    if (!std::isfinite(value))
        return value;
    const Decimal15 decimal = RoundToFifteen(std::fabs(value));
    // Fifteen digits are below 2^53, and so are exact as a double, as is every power of ten up to
    // 10^22: one multiplication or division by one is then correctly rounded (Clinger's fast
    // path). That covers every magnitude from 10^-7 to 10^22.
    constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kLargestExactPower = static_cast<int>(std::size(kExactPowers)) - 1;
    const int scale = decimal.exponent - 15;
    double magnitude = 0;
    if (std::abs(scale) <= kLargestExactPower) {
        const auto digits = static_cast<double>(decimal.digits15);
        const double power = kExactPowers[std::abs(scale)];
        magnitude = scale < 0 ? digits / power : digits * power;
    } else {
        // Near the largest double the rounding can go beyond it; the line then reads as infinity.
        const std::string line = NumberLine(std::fabs(value), ".");
        if (std::from_chars(line.data(), line.data() + line.size(), magnitude).ec ==
            std::errc::result_out_of_range)
            magnitude = std::numeric_limits<double>::infinity();
    }
    return std::signbit(value) ? -magnitude : magnitude;
}

std::vector<double> ListedValues(std::span<const double> values) {
    std::vector<double> listed;
    listed.reserve(values.size());
    for (const double value : values)
        listed.push_back(ListedValue(value));
    return listed;
}

std::string ListText(std::span<const double> values, std::string_view separator) {
    std::string text;
    // Room for the whole list at once: a line of a value in [-1, 1], its break included, is at
    // most 22 bytes with a one-byte separator, and the last line briefly takes the 32 bytes and
    // separator that AppendNumberLine writes into.
    text.reserve(values.size() * (24 + separator.size()) + 32);
    for (const double value : values) {
        AppendNumberLine(text, value, separator);
        text += '\n';
    }
    return text;
}

} // namespace sampling
