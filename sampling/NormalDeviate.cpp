#include "NormalDeviate.h"

#include "NaturalLog.h"

#include <cmath>
#include <limits>

namespace sampling {

namespace {

// Where long double is the x87's extended format (x86, 32 and 64 bits), its operations round
// exactly as the program's type does, and faster.
constexpr bool kNativeExtended = std::numeric_limits<long double>::digits == 64 &&
                                 std::numeric_limits<long double>::max_exponent == 16384;

long double ToLongDouble(const Extended& a) {
    const long double magnitude = std::ldexp(static_cast<long double>(a.significand), a.exponent);
    return a.negative ? -magnitude : magnitude;
}

Extended FromLongDouble(long double x) {
    if (x == 0.0L)
        return {std::signbit(x), 0, 0};
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    return {std::signbit(x), exponent - 64, static_cast<std::uint64_t>(std::ldexp(fraction, 64))};
}

long double Sqrt(long double a) {
    return std::sqrt(a);
}

// The formula once for both kinds of number, in the order it reads.
template <class Number>
Number Polar(const Number& mean, const Number& standardDeviation, const Number& u, const Number& s,
             const Number& log, const Number& minusTwo) {
    return mean + standardDeviation * u * Sqrt(minusTwo * log / s);
}

constexpr Extended kMinusTwo{true, -62, std::uint64_t{1} << 63};

Extended Portable(std::uint32_t first, std::uint64_t n, const Extended& mean,
                  const Extended& standardDeviation) {
    const Extended s = Extended::FromInteger(false, n, -62);
    return Polar(mean, standardDeviation, Centered(first), s, LogOfSquareSum(n), kMinusTwo);
}

long double Native(std::uint32_t first, std::uint64_t n, long double mean,
                   long double standardDeviation) {
    const long double u = 2.0L * (static_cast<long double>(first) * 0x1p-32L) - 1.0L;
    const long double s = static_cast<long double>(n) * 0x1p-62L;
    return Polar(mean, standardDeviation, u, s, ToLongDouble(LogOfSquareSum(n)), -2.0L);
}

} // namespace

Extended PortableDeviateFromPair(std::uint32_t first, std::uint32_t second, const Extended& mean,
                                 const Extended& standardDeviation) {
    return Portable(first, SquareSum(first, second), mean, standardDeviation);
}

Extended DeviateFromPair(std::uint32_t first, std::uint32_t second, const Extended& mean,
                         const Extended& standardDeviation) {
    const std::uint64_t n = SquareSum(first, second);
    if constexpr (kNativeExtended)
        return FromLongDouble(
            Native(first, n, ToLongDouble(mean), ToLongDouble(standardDeviation)));
    else
        return Portable(first, n, mean, standardDeviation);
}

double PairValue(std::uint32_t first, std::uint32_t second) {
    const std::uint64_t n = SquareSum(first, second);
    if constexpr (kNativeExtended)
        return static_cast<double>(Native(first, n, 0.0L, 0.3L));
    else
        return ToDouble(Portable(first, n, kMean, kStandardDeviation));
}

Extended NormalDeviate(Generator& generator, const Extended& mean,
                       const Extended& standardDeviation) {
    for (;;) {
        const std::uint32_t first = generator.NextState();
        const std::uint32_t second = generator.NextState();
        if (SquareSum(first, second) < kSquareSumBound)
            return DeviateFromPair(first, second, mean, standardDeviation);
    }
}

double DrawValue(Generator& generator) {
    for (;;) {
        const std::uint32_t first = generator.NextState();
        const std::uint32_t second = generator.NextState();
        if (SquareSum(first, second) < kSquareSumBound)
            return PairValue(first, second);
    }
}

} // namespace sampling
