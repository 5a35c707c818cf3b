#pragma once

#include "Extended.h"

#include <cstdint>

namespace sampling {

// ln(n · 2^-62) for 0 < n < 2^62, rounded once to the extended format's 64-bit significand,
// to nearest with ties to even: the log of the polar method's s = u² + v², which is always such
// a number. Integer arithmetic only, so that every processor gives the same bits.
Extended LogOfSquareSum(std::uint64_t n);

// What LogOfSquareSum works out before it rounds: the log to about 120 bits, and whether that
// approximation, with its error bound, lies wholly on one side of a rounding boundary (Ziv's
// test). Where it does not, LogOfSquareSum rounds the approximation as it is; the proof over
// every pair the generator gives (tools/prove-deviate.cpp) counts those places, and found none.
struct LogApproximation {
    Extended rounded;
    bool decided = true;
    // How far the approximation lies from the nearest rounding boundary, in units of its error
    // bound: the smaller, the harder the case.
    double margin = 0;
};
LogApproximation ApproximateLogOfSquareSum(std::uint64_t n);

} // namespace sampling
