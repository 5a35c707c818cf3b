#include "NaturalLog.h"

#include "NaturalLogTables.h"

#include <bit>
#include <cassert>

namespace sampling {

namespace {

using wide::Uint128;
namespace t = log_tables;

constexpr Uint128 FromWords(t::Words w) {
    return {w.high, w.low};
}

using Approximation = MinusLogApproximation;

// -ln(m) for m = 1 - δ, δ = d · 2^-64 with 0 < d < 2^44: δ · (1 + δ/2 + δ²/3 + … + δ^6/7), whose
// first left-out term is below 2^-140 of the sum. The coefficients' and products' truncations
// leave the significand within 5 units of its last place; the bound says 16.
Approximation MinusLogNearOne(std::uint64_t d) {
    // h = 1/2 + δ(1/3 + δ(1/4 + δ(1/5 + δ(1/6 + δ/7)))), each coefficient · 2^128.
    Uint128 h = FromWords(t::kReciprocal128[7]);
    for (int k = 6; k >= 2; --k)
        h = wide::Add(FromWords(t::kReciprocal128[k]), wide::MultiplyHigh64(h, d));
    // g = 1 + δ·h, with 127 places after the point.
    const Uint128 g = wide::Add(Uint128{std::uint64_t{1} << 63, 0},
                                wide::ShiftRight(wide::MultiplyHigh64(h, d), 1));
    // d · g, 192 bits: its top 128 bits, normalised.
    const Uint128 high = wide::Multiply(g.high, d);
    const Uint128 low = wide::Multiply(g.low, d);
    // product = high · 2^64 + low, with 191 places after the point
    Uint128 top = wide::Add(high, {0, low.high});
    std::uint64_t bottom = low.low;
    // Normalised: d · g is at least g > 2^127, so at most 64 places of shift.
    const int shift = top.high != 0 ? std::countl_zero(top.high) : 64;
    if (shift == 64)
        top = {top.low, bottom};
    else if (shift > 0)
        top = {(top.high << shift) | (top.low >> (64 - shift)),
               (top.low << shift) | (bottom >> (64 - shift))};
    return {top, 64 - 191 - shift, 16}; // 191 places after the point before the shift
}

// -ln(s) for s = n · 2^-62 at most 1 - 2^-20, in fixed point with 122 places after the point.
Approximation MinusLogAwayFromOne(std::uint64_t n, int leadingZeros) {
    // s = m · 2^-e with m = M / 2^64 in [1/2, 1), M holding n's bits from the top.
    const std::uint64_t mantissa = n << leadingZeros;
    const int e = leadingZeros - 2;
    // m · r1 = 1 + t1, exactly, with 73 places after the point.
    const int i =
        static_cast<int>((mantissa >> (63 - t::kFirstBits)) & ((1u << t::kFirstBits) - 1));
    const Uint128 m1 = wide::Multiply(mantissa, t::kFirstFactor[i]);
    constexpr int kPlaces1 = 64 + t::kFirstScale;
    // 1 + t1 < 2^74, so the index is floor(t1 · 2^13) from the bits below 2^73.
    const auto j = static_cast<int>(
        wide::ShiftRight(wide::Subtract(m1, wide::ShiftLeft(Uint128{0, 1}, kPlaces1)),
                         kPlaces1 - t::kSecondIndexScale)
            .low);
    // (1 + t1) · r2 = 1 + t, exactly, with 95 places; m1 < 2^74 and R2 <= 2^22.
    const std::uint64_t r2 = t::kSecondFactor[j];
    const Uint128 m2 = wide::Add(wide::Multiply(m1.low, r2), Uint128{m1.high * r2, 0});
    constexpr int kPlaces2 = kPlaces1 + t::kSecondScale;
    const Uint128 tFixed95 = wide::Subtract(m2, wide::ShiftLeft(Uint128{0, 1}, kPlaces2));
    // t · 2^128, below 2^115.1.
    const Uint128 tt = wide::ShiftLeft(tFixed95, 128 - kPlaces2);

    // log1p(t) = t - t²/2 + t³·c, c = 1/3 - t/4 + t²·p, p = 1/5 - t/6 + t²/7 - t³/8 + t⁴/9; the
    // first term left out, t^10/10, is below 2^-129.
    const std::uint64_t t64 = tt.high; // t · 2^64, truncated
    std::uint64_t p = t::kReciprocal64[9];
    for (int k = 8; k >= 5; --k)
        p = t::kReciprocal64[k] - wide::Multiply(t64, p).high;
    const Uint128 t2 = wide::MultiplyHigh(tt, tt);
    const Uint128 c =
        wide::Add(wide::Subtract(FromWords(t::kReciprocal128[3]), wide::ShiftRight(tt, 2)),
                  wide::MultiplyHigh64(t2, p));
    const Uint128 t3 = wide::MultiplyHigh(t2, tt);
    const Uint128 log1p =
        wide::Add(wide::Subtract(tt, wide::ShiftRight(t2, 1)), wide::MultiplyHigh(t3, c));

    // -ln s = e·ln 2 + ln r1 - (-ln r2) - log1p(t), each of the four at least 0.
    constexpr int kDrop = 128 - t::kSumFractionBits;
    const Uint128 sum =
        wide::Subtract(wide::Add(FromWords(t::kLn2Multiples[e]), FromWords(t::kFirstLog[i])),
                       wide::Add(FromWords(t::kSecondLog[j]), wide::ShiftRight(log1p, kDrop)));
    // Normalised: here 1 - s is at least 2^-20, so -ln s > 2^-20 + 2^-41 and the sum, with 122
    // places after the point, lies above 2^102: at most 25 places of shift.
    const int shift = std::countl_zero(sum.high);
    assert(shift <= 25);
    // Error: three table entries within 1/2 each, the series within about 2^-126 and its shift
    // within 1: below 4 units of 2^-122 before the shift.
    return {wide::ShiftLeft(sum, shift), -t::kSumFractionBits - shift, std::uint64_t{4} << shift};
}

} // namespace

MinusLogApproximation ApproximateMinusLogOfSquareSum(std::uint64_t n) {
    const int leadingZeros = std::countl_zero(n);
    // n · 2^-62 = 1 - d · 2^-64 with d = 2^64 - 4n, when n has 62 bits.
    const std::uint64_t d = leadingZeros == 2 ? (0 - (n << 2)) : 0;
    return (leadingZeros == 2 && d < (std::uint64_t{1} << 44))
               ? MinusLogNearOne(d)
               : MinusLogAwayFromOne(n, leadingZeros);
}

Extended LogOfSquareSum(std::uint64_t n) {
    const MinusLogApproximation a = ApproximateMinusLogOfSquareSum(n);
    // The top word rounded on the low one, to nearest with ties to even. The proof over every pair
    // the generator gives (tools/prove-deviate.cpp) shows that the exact log rounds the same way.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    std::uint64_t significand = a.significand.high;
    std::int32_t exponent = a.exponent + 64;
    significand += static_cast<std::uint64_t>((a.significand.low > kHalf) |
                                              ((a.significand.low == kHalf) & (significand & 1u)));
    if (significand == 0) {
        significand = kHalf;
        ++exponent;
    }
    return {true, exponent, significand};
}

} // namespace sampling
