#include "sampling/GeneratorJump.h"
#include "sampling/Generator.h"

#include <gtest/gtest.h>

#include <random>

namespace sampling {
namespace {

TEST(GeneratorJumpTest, JumpAheadMatchesStepping) {
    for (const std::uint32_t start : {0u, 1u, 0x80000000u, 0xdeadbeefu}) {
        Generator generator{start};
        for (std::uint32_t distance = 0; distance <= 70000; ++distance) {
            ASSERT_EQ(JumpAhead(start, distance), generator.state)
                << "from " << start << " by " << distance;
            generator.NextState();
        }
    }
}

TEST(GeneratorJumpTest, StepsBetweenUndoesJumpAhead) {
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t from = random();
        const std::uint32_t distance =
            i < 2 ? 0xffffffffu * static_cast<std::uint32_t>(i) : random();
        EXPECT_EQ(StepsBetween(from, JumpAhead(from, distance)), distance);
    }
}

TEST(GeneratorJumpTest, IndexHasTheParityOfTheLowBit) {
    std::mt19937 random(11);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t state = random();
        const std::uint32_t index = IndexOf(state);
        EXPECT_EQ(index & 1u, state & 1u);
        EXPECT_EQ(StateAt(index), state);
    }
}

} // namespace
} // namespace sampling
