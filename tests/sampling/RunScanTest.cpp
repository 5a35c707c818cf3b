#include "sampling/RunScan.h"
#include "sampling/GeneratorJump.h"
#include "sampling/NormalDeviate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace sampling {
namespace {

// Walks a stretch of the deviate stream one value at a time, as the redraw process draws it,
// and expects the scanner to close exactly the same runs at exactly the same states.
TEST(RunScannerTest, ClosesTheRunsThatDrawingOneByOneFinds) {
    for (const std::uint32_t seed : {0u, 1u, 0x7fffffffu, 0xc0ffee11u}) {
        Generator generator{seed};
        RunScanner scanner(seed);
        std::int64_t length = 0;
        std::uint32_t runState = seed;
        int breaks = 0;
        for (int i = 0; i < 400000; ++i) {
            if (IsListable(DrawValue(generator))) {
                ++length;
                continue;
            }
            scanner.ScanToBreak();
            ASSERT_EQ(scanner.ClosedRunLength(), length) << "seed " << seed << ", break " << breaks;
            ASSERT_EQ(scanner.ClosedRunState(), runState);
            ASSERT_EQ(scanner.OpenRunState(), generator.state);
            ASSERT_EQ(scanner.StatesScanned(), StepsBetween(seed, generator.state));
            runState = generator.state;
            length = 0;
            ++breaks;
        }
        EXPECT_GT(breaks, 250);
    }
}

// At the candidate bound the largest deviate, with all of s in u, must still lie inside [-1, 1]:
// every pair at or above the bound is listable without computing it.
TEST(RunScannerTest, PairsAtTheCandidateBoundAreListable) {
    const auto k =
        static_cast<std::uint32_t>(std::ceil(std::sqrt(static_cast<long double>(kCandidateBound))));
    ASSERT_GE(std::uint64_t{k} * k, kCandidateBound);
    for (const std::uint32_t first : {0x80000000u + k, 0x80000000u - k}) {
        const double x = ToDouble(DeviateFromPair(first, 0x80000000u, kMean, kStandardDeviation));
        EXPECT_LT(std::fabs(x), 1.0 - 1e-6) << "first state " << first;
    }
}

TEST(RunScannerTest, StopsOnceTheOpenRunIsLongEnough) {
    RunScanner scanner(0x2468aceu);
    while (!scanner.ScanUntil(3000)) {
    }
    const std::int64_t length = scanner.OpenRunLength();
    EXPECT_GE(length, 3000);
    Generator generator{scanner.OpenRunState()};
    for (std::int64_t i = 0; i < length; ++i)
        ASSERT_TRUE(IsListable(DrawValue(generator))) << "value " << i;
}

} // namespace
} // namespace sampling
