#pragma once

#include <cstdint>

namespace sampling {

// The program's only source of randomness: a 32-bit linear congruential generator whose whole
// state is one word. Its step and its uniform draw are fixed by the lists the program must give
// for a seed, so nothing here may be swapped for a library engine.
struct Generator {
    static constexpr std::uint32_t kMultiplier = 134775813u; // 0x08088405
    static constexpr std::uint32_t kIncrement = 1u;

    std::uint32_t state = 0;

    std::uint32_t NextState() {
        state = state * kMultiplier + kIncrement;
        return state;
    }

    // A value in [0, 1): the new state times 2^-32, exact in a double.
    double Uniform() { return static_cast<double>(NextState()) * 0x1p-32; }
};

// Low 32 bits of a nanosecond monotonic clock; taken once per press of the generate button.
std::uint32_t SeedFromClock();

// Tests and benchmarks put a clock of their own in the real one's place; nullptr restores it.
using SeedClock = std::uint32_t (*)();
void SetSeedClock(SeedClock clock);

} // namespace sampling
