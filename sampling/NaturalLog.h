#pragma once

#include "Extended.h"
#include "Wide.h"

#include <cstdint>

namespace sampling {

// ln(n · 2^-62) for 0 < n < 2^62, rounded once to the extended format's 64-bit significand,
// to nearest with ties to even: the log of the polar method's s = u² + v², which is always such
// a number. Integer arithmetic only, so that every processor gives the same bits.
Extended LogOfSquareSum(std::uint64_t n);

// What LogOfSquareSum rounds: -ln(n · 2^-62) to about 120 bits, significand · 2^exponent with the
// significand's top bit set, within errorBound units of its last place. The rounding of the top
// word is decided when the low word lies further than errorBound from one half (Ziv's test); the
// proof over every pair the generator gives (tools/prove-deviate.cpp) makes that test, and found
// it decided everywhere, so the program rounds without it.
struct MinusLogApproximation {
    wide::Uint128 significand;
    std::int32_t exponent = 0;
    std::uint64_t errorBound = 0;
};
MinusLogApproximation ApproximateMinusLogOfSquareSum(std::uint64_t n);

} // namespace sampling
