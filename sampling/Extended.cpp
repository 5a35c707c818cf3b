#include "Extended.h"

#include "Wide.h"

#include <bit>
#include <cassert>
#include <cmath>

namespace sampling {

namespace {

using wide::Uint128;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// significand + (rest / 2^64) rounded to nearest, ties to even; a carry out of the top bit
// renormalises.
Extended Round(bool negative, std::int32_t exponent, std::uint64_t significand,
               std::uint64_t rest) {
    // Added rather than branched on (the bitwise operators evaluate both sides): the rest is as
    // likely above one half as below.
    significand +=
        static_cast<std::uint64_t>((rest > kHalf) | ((rest == kHalf) & (significand & 1u)));
    if (significand == 0) {
        significand = kHalf;
        ++exponent;
    }
    return {negative, exponent, significand};
}

using wide::WordEstimate;

// A 128-bit significand whose top bit is set, rounded to its top 64 bits.
Extended Round128(bool negative, std::int32_t exponent, Uint128 wideSignificand) {
    return Round(negative, exponent + 64, wideSignificand.high, wideSignificand.low);
}

} // namespace

Extended operator*(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.IsZero() || b.IsZero())
        return {negative, 0, 0};
    const Uint128 product = wide::Multiply(a.significand, b.significand);
    // The product lies in [2^126, 2^128): one place of shift or none, without a branch, since
    // either is as likely.
    const auto shift = static_cast<int>(1 - (product.high >> 63));
    const Uint128 normalised{(product.high << shift) | ((product.low >> 63) & (shift & 1u)),
                             product.low << shift};
    return Round128(negative, a.exponent + b.exponent - shift, normalised);
}

namespace {

// 2^e for the exponents of a double's normal range, from its bits.
double PowerOfTwo(int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

Extended Divide(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.IsZero())
        return {negative, 0, 0};
    // A quotient in [2^63, 2^64): a's significand over 2^64 when it is below b's, else over 2^63.
    // Chosen without a branch, since either is as likely.
    const bool smaller = a.significand < b.significand;
    const std::uint64_t notSmaller = smaller ? 0u : 1u;
    const Uint128 dividend{a.significand >> notSmaller,
                           (a.significand << 63) & (std::uint64_t{0} - notSmaller)};
    const std::uint64_t divisor = b.significand;
    const std::int32_t exponent =
        a.exponent - b.exponent - 64 + static_cast<std::int32_t>(notSmaller);
    std::uint64_t remainder = 0;
    std::uint64_t quotient = wide::Divide(dividend, divisor, remainder);
    // The remainder against half the divisor decides; it is never exactly half of an odd
    // divisor's, and a tie is rounded to even as any other.
    const std::uint64_t other = divisor - remainder;
    quotient +=
        static_cast<std::uint64_t>((remainder > other) | ((remainder == other) & (quotient & 1u)));
    if (quotient == 0)
        return {negative, exponent + 1, kHalf};
    return {negative, exponent, quotient};
}

// The root of a, from an estimate of it as a number.
Extended SquareRoot(Extended a, double estimate) {
    if (a.IsZero())
        return a;
    // significand * 2^k with k = 63 or 64 making exponent - k even: its integer root q lies in
    // [2^63, 2^64), and the root of a is q * 2^((exponent - k) / 2), rounded. Chosen without a
    // branch, since either is as likely.
    const auto odd = static_cast<std::uint64_t>(a.exponent - 63) & 1u; // k = 63 + odd
    const std::int32_t exponent = (a.exponent - 63 - static_cast<std::int32_t>(odd)) / 2;
    const Uint128 radicand{a.significand >> (1 - odd), (a.significand << 63) & (odd - 1)};
    Uint128 rest;
    std::uint64_t root = wide::SquareRoot(radicand, estimate * PowerOfTwo(-exponent), rest);
    // The exact root lies above root + 1/2 when rest > root; it is never exactly halfway,
    // radicand being an integer.
    root += static_cast<std::uint64_t>((rest.high != 0) | (rest.low > root));
    if (root == 0)
        return {false, exponent + 1, kHalf};
    return {false, exponent, root};
}

} // namespace

double Estimate(Extended a) {
    return WordEstimate(a.significand) * PowerOfTwo(a.exponent);
}

Extended operator/(Extended a, Extended b) {
    return Divide(a, b);
}

Extended Sqrt(Extended a) {
    return SquareRoot(a, std::sqrt(Estimate(a)));
}

Extended SqrtOfQuotient(Extended a, Extended b, double estimate) {
    return SquareRoot(Divide(a, b), estimate);
}

Extended operator+(Extended a, Extended b) {
    if (a.IsZero() && b.IsZero())
        return {a.negative && b.negative, 0, 0};
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // larger ≥ smaller in magnitude; both as 128-bit significands with 64 guard bits.
    const bool aLarger =
        a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
    const Extended larger = aLarger ? a : b;
    const Extended smaller = aLarger ? b : a;
    const std::int64_t distance = std::int64_t{larger.exponent} - smaller.exponent;
    Uint128 big{larger.significand, 0};
    Uint128 little{smaller.significand, 0};
    // Bits shifted out below the guard bits only matter as a sticky bit, kept in the lowest place.
    if (distance >= 128) {
        little = {0, 1};
    } else if (distance > 0) {
        const auto places = static_cast<int>(distance);
        const Uint128 shifted = wide::ShiftRight(little, places);
        const bool lost = !(wide::ShiftLeft(shifted, places) == little);
        little = shifted;
        if (lost)
            little.low |= 1u;
    }
    std::int32_t exponent = larger.exponent - 64;
    if (larger.negative == smaller.negative) {
        Uint128 sum = wide::Add(big, little);
        if (wide::Less(sum, big)) { // carry out of 128 bits: one place right, the sticky kept
            const bool lost = (sum.low & 1u) != 0;
            sum = wide::ShiftRight(sum, 1);
            sum.high |= kHalf;
            sum.low |= lost ? 1u : 0u;
            ++exponent;
        }
        return Round128(larger.negative, exponent, sum);
    }
    Uint128 difference = wide::Subtract(big, little);
    if (difference == Uint128{})
        return {false, 0, 0}; // x - x is +0 when rounding to nearest
    // A difference that lost bits to the sticky had the two at least two places apart, so it
    // needs at most one place of renormalising and its sticky stays below the guard bits.
    while ((difference.high >> 63) == 0) {
        difference = wide::ShiftLeft(difference, 1);
        --exponent;
    }
    return Round128(larger.negative, exponent, difference);
}

double ToDouble(Extended a) {
    if (a.IsZero())
        return a.negative ? -0.0 : 0.0;
    // The top 53 bits, rounded on the 11 below them.
    std::uint64_t kept = a.significand >> 11;
    const std::uint64_t rest = a.significand & 0x7FFu;
    std::int32_t exponent = a.exponent + 11;
    kept += static_cast<std::uint64_t>((rest > 0x400u) | ((rest == 0x400u) & (kept & 1u)));
    if (kept == (std::uint64_t{1} << 53)) {
        kept >>= 1;
        ++exponent;
    }
    // kept · 2^exponent with kept in [2^52, 2^53): the double's fields, written as its bits.
    const std::int32_t biased = exponent + 52 + 1023;
    assert(biased > 0 && biased < 2047);
    const std::uint64_t bits = (std::uint64_t{a.negative} << 63) |
                               (static_cast<std::uint64_t>(biased) << 52) |
                               (kept & ((std::uint64_t{1} << 52) - 1));
    return std::bit_cast<double>(bits);
}

} // namespace sampling
