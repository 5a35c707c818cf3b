#pragma once

#include "Extended.h"
#include "Generator.h"

#include <cstdint>

namespace sampling {

// The deviate is worked out in the x87's extended format, every operation rounded once to its
// 64-bit significand, to nearest with ties to even, the log included (sampling/NaturalLog.cpp):
// the same seed gives the same list on every processor and system.
inline constexpr Extended kMean = Extended::Zero();
// The extended number nearest to 0.3.
inline constexpr Extended kStandardDeviation{false, -65, 0x999999999999999Au};

// u = 2·(state · 2^-32) - 1, exact: at most 32 significant bits.
constexpr Extended Centered(std::uint32_t state) {
    const auto k = static_cast<std::int64_t>(state) - (std::int64_t{1} << 31);
    return Extended::FromInteger(k < 0, static_cast<std::uint64_t>(k < 0 ? -k : k), -31);
}

// s = u² + v² for a pair of states, as n · 2^-62 with n an integer (exact: u and v have at most
// 32 significant bits). The polar method accepts the pair when n < 2^62; n is 0 for no pair of
// consecutive states.
constexpr std::uint64_t SquareSum(std::uint32_t first, std::uint32_t second) {
    const auto k = static_cast<std::int64_t>(static_cast<std::int32_t>(first ^ 0x80000000u));
    const auto m = static_cast<std::int64_t>(static_cast<std::int32_t>(second ^ 0x80000000u));
    return static_cast<std::uint64_t>(k * k) + static_cast<std::uint64_t>(m * m);
}

inline constexpr std::uint64_t kSquareSumBound = std::uint64_t{1} << 62;

// The deviate for one accepted pair of states (0 < s < 1), mean + sd · u · √(−2·ln(s) / s), in
// the program's extended type on every processor, shared by every search so that they all compute
// each value with the same operations in the same order.
Extended DeviateFromPair(std::uint32_t first, std::uint32_t second, Extended mean,
                         Extended standardDeviation);

// The value the program lists for an accepted pair: the deviate with kMean and
// kStandardDeviation, rounded to double.
double PairValue(std::uint32_t first, std::uint32_t second);

// Polar method. Consumes an even number of uniform draws and returns one deviate; the second
// deviate of the accepted pair is thrown away on purpose, since the lists the program gives for
// a seed depend on exactly this consumption.
Extended NormalDeviate(Generator& generator, Extended mean, Extended standardDeviation);

// The value the program lists: the program's deviate rounded to double.
double DrawValue(Generator& generator);

inline bool IsListable(double value) {
    return value >= -1.0 && value <= 1.0;
}

} // namespace sampling
