#include "NormalDeviate.h"

#include <cmath>

namespace sampling {

namespace {

long double Centered(std::uint32_t state) {
    return 2.0L * (static_cast<long double>(state) * 0x1p-32L) - 1.0L;
}

} // namespace

long double DeviateFromPair(std::uint32_t first, std::uint32_t second, long double mean,
                            long double standardDeviation) {
    const long double u = Centered(first);
    const long double v = Centered(second);
    // u and v carry at most 32 significant bits, so s is exact in the 64-bit significand.
    const long double s = u * u + v * v;
    return mean + standardDeviation * u * std::sqrt(-2.0L * std::log(s) / s);
}

long double NormalDeviate(Generator& generator, long double mean, long double standardDeviation) {
    for (;;) {
        const std::uint32_t first = generator.NextState();
        const std::uint32_t second = generator.NextState();
        const long double u = Centered(first);
        const long double v = Centered(second);
        if (u * u + v * v < 1.0L)
            return DeviateFromPair(first, second, mean, standardDeviation);
    }
}

} // namespace sampling
