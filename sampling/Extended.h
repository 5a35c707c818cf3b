#pragma once

#include <cstdint>

namespace sampling {

// A number in the x87's extended format: a sign, a 64-bit significand with its leading one
// written out, and a binary exponent, so that the value is ±significand · 2^exponent. Its
// multiply, divide, square root and add round once to nearest, ties to even, exactly as the x87's
// do in extended precision, on any processor and any byte order, with 64-bit integers only: the
// deviate is computed in this type wherever long double is not the x87's format.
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
        int shift = 0;
        while ((magnitude << shift) >> 63 == 0)
            ++shift;
        return {negative, exponent - shift, magnitude << shift};
    }

    constexpr bool IsZero() const { return significand == 0; }

    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

Extended operator*(const Extended& a, const Extended& b);
Extended operator/(const Extended& a, const Extended& b);
Extended operator+(const Extended& a, const Extended& b);
Extended Sqrt(const Extended& a);

constexpr Extended operator-(Extended a) {
    a.negative = !a.negative;
    return a;
}

// Rounded once to the nearest double, ties to even.
double ToDouble(const Extended& a);

} // namespace sampling
