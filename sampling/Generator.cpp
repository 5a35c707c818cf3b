#include "Generator.h"

#include <chrono>

namespace sampling {

std::uint32_t SeedFromClock() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

} // namespace sampling
