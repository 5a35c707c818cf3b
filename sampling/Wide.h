#pragma once

#include <cstdint>

// 128-bit unsigned arithmetic from 64-bit words, for the program's own extended type and its log.
// The words are numbers, not bytes, so nothing here depends on byte order. Where the compiler has
// a 128-bit integer the full product and the wide division use it; the plain routes beside them
// give the same results (tests/sampling/WideTest.cpp holds them to each other) and are what a
// platform without one, such as 32-bit ARM, runs.
namespace sampling::wide {

struct Uint128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(Uint128, Uint128) = default;
};

constexpr bool Less(Uint128 a, Uint128 b) {
    return a.high < b.high || (a.high == b.high && a.low < b.low);
}

constexpr Uint128 Add(Uint128 a, Uint128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

constexpr Uint128 Subtract(Uint128 a, Uint128 b) {
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

// Shifts by 0 to 127 places.
constexpr Uint128 ShiftLeft(Uint128 a, int places) {
    if (places == 0)
        return a;
    if (places >= 64)
        return {a.low << (places - 64), 0};
    return {(a.high << places) | (a.low >> (64 - places)), a.low << places};
}

constexpr Uint128 ShiftRight(Uint128 a, int places) {
    if (places == 0)
        return a;
    if (places >= 64)
        return {0, a.high >> (places - 64)};
    return {a.high >> places, (a.low >> places) | (a.high << (64 - places))};
}

constexpr int LeadingZeros64(std::uint64_t x) {
    int count = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 63; bit != 0 && (x & bit) == 0; bit >>= 1)
        ++count;
    return count;
}

// The exact product, from 32-bit halves.
constexpr Uint128 MultiplyPlain(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (high * 2^64 + low) / divisor and its remainder, for high < divisor (so the quotient fits in
// 64 bits), one bit at a time.
constexpr std::uint64_t DividePlain(Uint128 dividend, std::uint64_t divisor,
                                    std::uint64_t& remainder) {
    std::uint64_t rest = dividend.high;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (rest >> 63) != 0;
        rest = (rest << 1) | ((dividend.low >> bit) & 1u);
        quotient <<= 1;
        if (carry || rest >= divisor) {
            rest -= divisor;
            quotient |= 1u;
        }
    }
    remainder = rest;
    return quotient;
}

#if defined(__SIZEOF_INT128__)
inline constexpr bool kHasInt128 = true;
#else
inline constexpr bool kHasInt128 = false;
#endif

constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return MultiplyPlain(a, b);
#endif
}

constexpr std::uint64_t Divide(Uint128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 n =
        (static_cast<unsigned __int128>(dividend.high) << 64) | dividend.low;
    remainder = static_cast<std::uint64_t>(n % divisor);
    return static_cast<std::uint64_t>(n / divisor);
#else
    return DividePlain(dividend, divisor, remainder);
#endif
}

// floor(a * b / 2^128) less at most 2: the two low partial products' carries are dropped.
constexpr Uint128 MultiplyHigh(Uint128 a, Uint128 b) {
    const Uint128 top = Multiply(a.high, b.high);
    const std::uint64_t cross1 = Multiply(a.high, b.low).high;
    const std::uint64_t cross2 = Multiply(a.low, b.high).high;
    return Add(Add(top, {0, cross1}), {0, cross2});
}

// floor(a * b / 2^64) less at most 1, for a product below 2^192 whose top is wanted in 128 bits:
// the caller makes sure a * b < 2^192.
constexpr Uint128 MultiplyHigh64(Uint128 a, std::uint64_t b) {
    const Uint128 high = Multiply(a.high, b);
    const std::uint64_t low = Multiply(a.low, b).high;
    return Add(high, {0, low});
}

} // namespace sampling::wide
