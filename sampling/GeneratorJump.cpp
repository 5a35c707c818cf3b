#include "GeneratorJump.h"

#include "Generator.h"

namespace sampling {

std::uint32_t JumpAhead(std::uint32_t state, std::uint32_t distance) {
    std::uint32_t multiplier = Generator::kMultiplier;
    std::uint32_t increment = Generator::kIncrement;
    for (; distance != 0; distance >>= 1) {
        if (distance & 1u)
            state = state * multiplier + increment;
        increment = (multiplier + 1u) * increment;
        multiplier *= multiplier;
    }
    return state;
}

std::uint32_t StepsBetween(std::uint32_t from, std::uint32_t to) {
    std::uint32_t multiplier = Generator::kMultiplier;
    std::uint32_t increment = Generator::kIncrement;
    std::uint32_t steps = 0;
    for (std::uint32_t bit = 1; from != to; bit <<= 1) {
        if ((from ^ to) & bit) {
            from = from * multiplier + increment;
            steps |= bit;
        }
        increment = (multiplier + 1u) * increment;
        multiplier *= multiplier;
    }
    return steps;
}

} // namespace sampling
