#pragma once

#include <cstdint>

// 128-bit unsigned arithmetic from 64-bit words, for the program's own extended type and its log:
// products, and the integer division and square root with their remainders. The words are
// numbers, not bytes, so nothing here depends on byte order. Where the compiler has a 128-bit
// integer the full product uses it (one instruction on amd64, arm64 and s390x), and the
// division the divisor's reciprocal, by the compiler's division; the plain routes beside them
// give the same results (tests/sampling/WideTest.cpp holds them to each other and to the exact
// steps) and are what a platform without one, such as i386 and 32-bit ARM, runs.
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

// A number in two's complement.
constexpr bool IsNegative(Uint128 a) {
    return (a.high >> 63) != 0;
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

// The exact product, from 32-bit halves.
constexpr Uint128 MultiplyPlain(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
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

// The estimates that start the square root and the plain division. Only the path depends on how
// they round, never the result: exact remainders decide, and an estimate that misses (a
// floating-point unit set to a short precision) falls back to the exact steps. A word goes through
// the signed conversion, which amd64 has as one instruction, where the unsigned one branches on
// the top bit; its last bit is lost to it, far below the estimates' error.
inline double WordEstimate(std::uint64_t word) {
    return static_cast<double>(static_cast<std::int64_t>(word >> 1)) * 2.0;
}

inline double Estimate(Uint128 a) {
    return WordEstimate(a.high) * 0x1p64 + WordEstimate(a.low);
}

// floor(√radicand) and radicand - root², for radicand in [2^126, 2^128), so that the root lies
// in [2^63, 2^64): one bit at a time.
constexpr std::uint64_t SquareRootBySteps(Uint128 radicand, Uint128& rest) {
    rest = radicand;
    Uint128 root{};
    for (Uint128 bit{std::uint64_t{1} << 62, 0}; !(bit == Uint128{}); bit = ShiftRight(bit, 2)) {
        const Uint128 trial = Add(root, bit);
        if (!Less(rest, trial)) {
            rest = Subtract(rest, trial);
            root = Add(ShiftRight(root, 1), bit);
        } else {
            root = ShiftRight(root, 1);
        }
    }
    return root.low;
}

// The same from a double estimate of the root, within 2^14 of it: taken 2^16 below, its exact
// remainder r = radicand - root² is at least 0 and below 2^82, and root + r / (2·root), toward
// zero, is the integer root but where that quotient lies within 2^-30 of a whole number; there one
// step of one follows, and where that does not land, the steps above.
inline std::uint64_t SquareRoot(Uint128 radicand, double estimate, Uint128& rest) {
    // The estimate less 2^16, as 2^63 and a difference that one signed conversion takes.
    const double offset = estimate - (0x1p63 + 0x1p16);
    if (!(offset > -0x1p61 && offset < 0x1p63))
        return SquareRootBySteps(radicand, rest);
    std::uint64_t root =
        (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
    Uint128 r = Subtract(radicand, Multiply(root, root));
    if ((r.high >> 18) != 0) // below 0 or at least 2^82
        return SquareRootBySteps(radicand, rest);
    // r / (2·root) as (r / 2^19) · (2^18 / estimate): below 2^19, so one signed conversion each
    // way.
    const auto top = static_cast<std::int64_t>((r.high << 45) | (r.low >> 19));
    root += static_cast<std::uint64_t>(
        static_cast<std::int64_t>(static_cast<double>(top) * (0x1p18 / estimate)));
    r = Subtract(radicand, Multiply(root, root));
    // root is the integer root when 0 <= r <= 2·root: (root ± 1)² = root² ± 2·root + 1.
    const Uint128 twice{root >> 63, root << 1};
    if (!IsNegative(r) && !Less(twice, r)) {
        rest = r;
        return root;
    }
    if (IsNegative(r)) {
        r = Add(Add(r, {0, root}), {0, root - 1});
        --root;
    } else {
        r = Subtract(Subtract(r, {0, root}), {0, root + 1});
        ++root;
    }
    if (IsNegative(r) || Less(Uint128{root >> 63, root << 1}, r))
        return SquareRootBySteps(radicand, rest);
    rest = r;
    return root;
}

// (high * 2^64 + low) / divisor and its remainder, for high < divisor (so the quotient fits in
// 64 bits), one bit at a time.
constexpr std::uint64_t DivideBySteps(Uint128 dividend, std::uint64_t divisor,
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

// The same for a divisor of at least 2^63, from a double estimate of the quotient, within 2^14 of
// it: taken 2^16 below, its exact remainder is at least 0 and below 2^81, and corrected once more
// from doubles it gives the quotient but where that lies within 2^-30 of a whole number; there
// steps of one follow, and where two do not land, the steps above.
inline std::uint64_t DividePlain(Uint128 dividend, std::uint64_t divisor, double estimate,
                                 std::uint64_t& remainder) {
    if (!(estimate >= 0x1p16 && estimate < 0x1p64))
        return DivideBySteps(dividend, divisor, remainder);
    std::uint64_t quotient =
        estimate - 0x1p16 < 0x1p63
            ? static_cast<std::uint64_t>(estimate - 0x1p16)
            : (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(estimate - 0x1p16 - 0x1p63);
    Uint128 rest = Subtract(dividend, Multiply(quotient, divisor));
    if ((rest.high >> 17) != 0) // below 0 or at least 2^81
        return DivideBySteps(dividend, divisor, remainder);
    const auto top = static_cast<std::int64_t>((rest.high << 46) | (rest.low >> 18));
    const double step = static_cast<double>(top) * (0x1p18 / WordEstimate(divisor));
    if (!(step >= 0 && step < 0x1p20))
        return DivideBySteps(dividend, divisor, remainder);
    quotient += static_cast<std::uint64_t>(step);
    rest = Subtract(dividend, Multiply(quotient, divisor));
    for (int steps = 0; steps < 2 && IsNegative(rest); ++steps) {
        --quotient;
        rest = Add(rest, {0, divisor});
    }
    for (int steps = 0; steps < 2 && !IsNegative(rest) && !Less(rest, {0, divisor}); ++steps) {
        ++quotient;
        rest = Subtract(rest, {0, divisor});
    }
    if (IsNegative(rest) || !Less(rest, {0, divisor}))
        return DivideBySteps(dividend, divisor, remainder);
    remainder = rest.low;
    return quotient;
}

inline std::uint64_t DividePlain(Uint128 dividend, std::uint64_t divisor,
                                 std::uint64_t& remainder) {
    return DividePlain(dividend, divisor, Estimate(dividend) / WordEstimate(divisor), remainder);
}

#if defined(__SIZEOF_INT128__)
// floor((2^128 - 1) / divisor) - 2^64 for a divisor of at least 2^63: its reciprocal, by the
// compiler's 128-bit division (on amd64 a call of a few instructions around the processor's own
// 128-by-64-bit division). It takes only the divisor, so it is worked out beside whatever makes the
// dividend.
inline std::uint64_t Reciprocal(std::uint64_t divisor) {
    const unsigned __int128 n =
        (static_cast<unsigned __int128>(~divisor) << 64) | ~std::uint64_t{0};
    return static_cast<std::uint64_t>(n / divisor);
}

// (high * 2^64 + low) / divisor and its remainder, for a divisor of at least 2^63 and high below
// it, from the divisor's reciprocal: a product, a correction without a branch, and a rare one
// (Möller and Granlund, "Improved division by invariant integers", 2011).
inline std::uint64_t DivideByReciprocal(Uint128 dividend, std::uint64_t divisor,
                                        std::uint64_t reciprocal, std::uint64_t& remainder) {
    const Uint128 estimate = Add(Multiply(reciprocal, dividend.high), dividend);
    std::uint64_t quotient = estimate.high + 1;
    std::uint64_t rest = dividend.low - quotient * divisor;
    const std::uint64_t over = std::uint64_t{0} - static_cast<std::uint64_t>(rest > estimate.low);
    quotient += over;
    rest += over & divisor;
    if (rest >= divisor) {
        ++quotient;
        rest -= divisor;
    }
    remainder = rest;
    return quotient;
}
#endif

// The division the program takes, for a divisor of at least 2^63 and high below it: by the
// reciprocal where the compiler has a 128-bit integer, from doubles elsewhere.
inline std::uint64_t Divide(Uint128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
    return DivideByReciprocal(dividend, divisor, Reciprocal(divisor), remainder);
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
