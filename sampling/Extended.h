#pragma once

#include <bit>
#include <cstdint>

namespace sampling {

// A number in the x87's extended format: a sign, a 64-bit significand with its leading one
// written out, and a binary exponent, so that the value is ±significand · 2^exponent. Its
// multiply, divide, square root and add round once to nearest, ties to even, exactly as the x87's
// do in extended precision, on any processor and any byte order, whatever the state of its
// floating-point unit: the deviate is computed in this type on every machine.
//
// Only what the deviate needs: finite values and zero. Its values never come near the ends of the
// x87's exponent range (2^-16382 and 2^16384) nor give a double below the normal range, so the
// type has no infinities, no NaN and no subnormals.
struct Extended {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0; // 0 for zero, otherwise at least 2^63

    static constexpr Extended Zero() { return {}; }

    // An integer of up to 64 bits times 2^exponent, exact.
    static constexpr Extended FromInteger(bool negative, std::uint64_t magnitude,
                                          std::int32_t exponent) {
        if (magnitude == 0)
            return {negative, 0, 0};
        const int shift = std::countl_zero(magnitude);
        return {negative, exponent - shift, magnitude << shift};
    }

    constexpr bool IsZero() const { return significand == 0; }

    friend constexpr bool operator==(Extended, Extended) = default;
};

Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);
Extended operator+(Extended a, Extended b);
Extended Sqrt(Extended a);
// Sqrt(a / b), the quotient and the root each rounded once, bit for bit, from an estimate of the
// root. Any estimate gives the same result; one within 2^-40 of the root, whatever the state of
// the floating-point unit, gives it faster, and the root need then not wait for the quotient's.
Extended SqrtOfQuotient(Extended a, Extended b, double estimate);

// The magnitude as a double, within 2^-52 of it: for estimates, not rounded to nearest.
double Estimate(Extended a);

constexpr Extended operator-(Extended a) {
    a.negative = !a.negative;
    return a;
}

// Rounded once to the nearest double, ties to even.
double ToDouble(Extended a);

} // namespace sampling
