#pragma once

#include "Generator.h"

#include <limits>

namespace sampling {

// The lists, the table of long runs and the number text are worked out in x87's 80-bit extended
// precision: where long double is narrower (ARM, MSVC) or wider (IEEE quadruple), the program
// would still build but list other values for the same seed.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the values need long double with a 64-bit significand (x87 80-bit extended)");

inline constexpr long double kMean = 0.0L;
inline constexpr long double kStandardDeviation = 0.3L;

// Polar method in 80-bit extended precision. Consumes an even number of uniform draws and
// returns one deviate; the second deviate of the accepted pair is thrown away on purpose, since
// the lists the program gives for a seed depend on exactly this consumption.
long double NormalDeviate(Generator& generator, long double mean, long double standardDeviation);

// The deviate for one accepted pair of states (s < 1), shared by every search so that they all
// compute each value with the same operations in the same order.
long double DeviateFromPair(std::uint32_t first, std::uint32_t second, long double mean,
                            long double standardDeviation);

// The value the program lists: the program's deviate rounded to double.
inline double DrawValue(Generator& generator) {
    return static_cast<double>(NormalDeviate(generator, kMean, kStandardDeviation));
}

inline bool IsListable(double value) {
    return value >= -1.0 && value <= 1.0;
}

} // namespace sampling
