#include "NormalDeviate.h"

#include "NaturalLog.h"

#include <cmath>

namespace sampling {

Extended DeviateFromPair(std::uint32_t first, std::uint32_t second, Extended mean,
                         Extended standardDeviation) {
    const std::uint64_t n = SquareSum(first, second);
    const Extended s = Extended::FromInteger(false, n, -62);
    // The root's estimate, √(−2·ln(s)) · (1/√s), with 1/√s worked out beside the log.
    const double reciprocalRootOfS = 1.0 / std::sqrt(Estimate(s));
    const Extended log = LogOfSquareSum(n);
    const Extended minusTwiceLog{!log.negative, log.exponent + 1, log.significand}; // exact
    const Extended root =
        SqrtOfQuotient(minusTwiceLog, s, std::sqrt(Estimate(minusTwiceLog)) * reciprocalRootOfS);
    return mean + standardDeviation * Centered(first) * root;
}

double PairValue(std::uint32_t first, std::uint32_t second) {
    return ToDouble(DeviateFromPair(first, second, kMean, kStandardDeviation));
}

Extended NormalDeviate(Generator& generator, Extended mean, Extended standardDeviation) {
    for (;;) {
        const std::uint32_t first = generator.NextState();
        const std::uint32_t second = generator.NextState();
        if (SquareSum(first, second) < kSquareSumBound)
            return DeviateFromPair(first, second, mean, standardDeviation);
    }
}

double DrawValue(Generator& generator) {
    return ToDouble(NormalDeviate(generator, kMean, kStandardDeviation));
}

} // namespace sampling
