#include "Extended.h"

#include "Wide.h"

#include <cmath>

namespace sampling {

namespace {

using wide::Uint128;

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// significand + (rest / 2^64) rounded to nearest, ties to even; a carry out of the top bit
// renormalises.
Extended Round(bool negative, std::int32_t exponent, std::uint64_t significand,
               std::uint64_t rest) {
    if (rest > kHalf || (rest == kHalf && (significand & 1u) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = kHalf;
            ++exponent;
        }
    }
    return {negative, exponent, significand};
}

// A 128-bit significand whose top bit is set, rounded to its top 64 bits.
Extended Round128(bool negative, std::int32_t exponent, Uint128 wideSignificand) {
    return Round(negative, exponent + 64, wideSignificand.high, wideSignificand.low);
}

} // namespace

Extended operator*(const Extended& a, const Extended& b) {
    const bool negative = a.negative != b.negative;
    if (a.IsZero() || b.IsZero())
        return {negative, 0, 0};
    Uint128 product = wide::Multiply(a.significand, b.significand);
    std::int32_t exponent = a.exponent + b.exponent;
    if ((product.high >> 63) == 0) {
        product = wide::ShiftLeft(product, 1);
        --exponent;
    }
    return Round128(negative, exponent, product);
}

Extended operator/(const Extended& a, const Extended& b) {
    const bool negative = a.negative != b.negative;
    if (a.IsZero())
        return {negative, 0, 0};
    // A quotient in [2^63, 2^64): a's significand over 2^64 when it is below b's, else over 2^63.
    const bool smaller = a.significand < b.significand;
    const Uint128 dividend =
        smaller ? Uint128{a.significand, 0} : Uint128{a.significand >> 1, a.significand << 63};
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = wide::Divide(dividend, b.significand, remainder);
    const std::int32_t exponent = a.exponent - b.exponent - (smaller ? 64 : 63);
    // The remainder against half the divisor decides; it is never exactly half of an odd
    // divisor's, and a tie is rounded to even as any other.
    const std::uint64_t other = b.significand - remainder;
    const std::uint64_t rest =
        remainder > other ? kHalf + 1 : (remainder == other ? kHalf : (remainder == 0 ? 0 : 1));
    return Round(negative, exponent, quotient, rest);
}

Extended Sqrt(const Extended& a) {
    if (a.IsZero())
        return a;
    // significand * 2^k with k = 63 or 64 making exponent - k even: its integer root q lies in
    // [2^63, 2^64), and the root of a is q * 2^((exponent - k) / 2), rounded.
    const int k = ((a.exponent - 63) % 2 == 0) ? 63 : 64;
    const Uint128 radicand = wide::ShiftLeft(Uint128{0, a.significand}, k);
    Uint128 rest = radicand;
    Uint128 root{};
    Uint128 bit{std::uint64_t{1} << 62, 0};
    while (!(bit == Uint128{})) {
        const Uint128 trial = wide::Add(root, bit);
        if (!wide::Less(rest, trial)) {
            rest = wide::Subtract(rest, trial);
            root = wide::Add(wide::ShiftRight(root, 1), bit);
        } else {
            root = wide::ShiftRight(root, 1);
        }
        bit = wide::ShiftRight(bit, 2);
    }
    // root = floor(sqrt(radicand)), rest = radicand - root². The exact root lies above root + 1/2
    // when rest > root; it is never exactly halfway, radicand being an integer.
    const std::int32_t exponent = (a.exponent - k) / 2;
    const bool up = wide::Less(root, rest);
    const bool inexact = !(rest == Uint128{});
    return Round(false, exponent, root.low, up ? kHalf + 1 : (inexact ? 1 : 0));
}

Extended operator+(const Extended& a, const Extended& b) {
    if (a.IsZero() && b.IsZero())
        return {a.negative && b.negative, 0, 0};
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // larger ≥ smaller in magnitude; both as 128-bit significands with 64 guard bits.
    const bool aLarger =
        a.exponent > b.exponent || (a.exponent == b.exponent && a.significand >= b.significand);
    const Extended& larger = aLarger ? a : b;
    const Extended& smaller = aLarger ? b : a;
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

double ToDouble(const Extended& a) {
    if (a.IsZero())
        return a.negative ? -0.0 : 0.0;
    // The top 53 bits, rounded on the 11 below them.
    std::uint64_t kept = a.significand >> 11;
    const std::uint64_t rest = a.significand & 0x7FFu;
    std::int32_t exponent = a.exponent + 11;
    if (rest > 0x400u || (rest == 0x400u && (kept & 1u) != 0)) {
        ++kept;
        if (kept == (std::uint64_t{1} << 53)) {
            kept >>= 1;
            ++exponent;
        }
    }
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent);
    return a.negative ? -magnitude : magnitude;
}

} // namespace sampling
