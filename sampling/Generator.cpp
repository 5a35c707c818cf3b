#include "Generator.h"

#include <chrono>

namespace sampling {

namespace {

SeedClock replacementClock = nullptr;

} // namespace

void SetSeedClock(SeedClock clock) {
    replacementClock = clock;
}

std::uint32_t SeedFromClock() {
    if (replacementClock != nullptr)
        return replacementClock();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

} // namespace sampling
