#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace sampling {
namespace {

// Expected states and deviates below were worked out separately in Python (integer arithmetic
// for the states, 40-digit mpmath for the deviates), not with the expressions under test.

TEST(GeneratorTest, StatesFollowTheLinearCongruentialStepFromASeed) {
    struct Case {
        std::uint32_t seed;
        std::vector<std::uint32_t> states;
    };
    const Case cases[] = {
        {0u, {1u, 134775814u, 3698175007u, 870078620u, 1172187917u}},
        {12345u, {1655067934u, 1242767767u, 342459380u, 2377737157u}},
        {0xFFFFFFFFu, {4160191484u, 866343917u, 2231304098u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        Generator generator{c.seed};
        for (const std::uint32_t expected : c.states) {
            EXPECT_EQ(generator.NextState(), expected);
            EXPECT_EQ(generator.state, expected);
        }
    }
}

TEST(GeneratorTest, UniformIsTheNewStateTimesTwoToTheMinus32) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t nextState;
        double uniform;
    };
    const Case cases[] = {
        {0u, 1u, 0x1p-32},
        {2796574515u, 0x80000000u, 0.5},
        {1298181734u, 0xFFFFFFFFu, 1.0 - 0x1p-32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        Generator generator{c.seed};
        EXPECT_EQ(generator.Uniform(), c.uniform);
        EXPECT_EQ(generator.state, c.nextState);
    }
}

// How many NextState steps separate the two generators; 0 when they are at the same state.
int StepsBetween(Generator from, const Generator& to) {
    for (int steps = 0; steps <= 64; ++steps) {
        if (from.state == to.state)
            return steps;
        from.NextState();
    }
    return -1;
}

struct DeviateCase {
    std::uint32_t seed;
    int draws; // uniform draws the call consumes, rejected pairs included
    double value;
};

void PrintTo(const DeviateCase& c, std::ostream* os) {
    *os << "seed " << c.seed << ", " << c.draws << " draws";
}

class NormalDeviateTest : public testing::TestWithParam<DeviateCase> {};

TEST_P(NormalDeviateTest, ConsumesWholePairsAndUsesTheFirstAcceptedOne) {
    const DeviateCase& c = GetParam();
    Generator generator{c.seed};
    const double value = ToDouble(NormalDeviate(generator, kMean, kStandardDeviation));
    EXPECT_NEAR(value, c.value, 1e-15);
    EXPECT_EQ(StepsBetween(Generator{c.seed}, generator), c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, NormalDeviateTest,
    testing::Values(
        // Seed 0 starts with states 1 and 134775814: u is almost -1, s ~ 1.878, rejected.
        DeviateCase{0u, 4, 0.11953057476432265067},
        // Rejects (134775814, 3698175007), s ~ 1.40, then takes the next pair.
        DeviateCase{1u, 4, -0.25673822275388542537},
        DeviateCase{12345u, 2, -0.24585738285498932799},
        DeviateCase{2024u, 2, 0.032139999542361412183},
        // Three rejected pairs in a row.
        DeviateCase{135u, 8, -0.32408082381687527779}));

TEST(NormalDeviateTest, AppliesMeanAndStandardDeviation) {
    Generator generator{0u};
    const Extended five = Extended::FromInteger(false, 5, 0);
    const Extended two = Extended::FromInteger(false, 2, 0);
    EXPECT_NEAR(ToDouble(NormalDeviate(generator, five, two)), 5.7968704984288176711, 1e-14);
}

TEST(NormalDeviateTest, DeviateFromPairMatchesTheDirectFormula) {
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        Extended mean;
        Extended standardDeviation;
        double value;
    };
    const Case cases[] = {
        {3698175007u, 870078620u, kMean, kStandardDeviation, 0.11953057476432265067},
        {591663878u, 2454943519u, kMean, kStandardDeviation, -0.32408082381687527779},
        {1655067934u, 1242767767u, Extended::FromInteger(false, 5, 0),
         Extended::FromInteger(false, 2, 0), 3.3609507809667378134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        EXPECT_NEAR(ToDouble(DeviateFromPair(c.first, c.second, c.mean, c.standardDeviation)),
                    c.value, 1e-14);
    }
}

TEST(NormalDeviateTest, SuccessiveDrawsContinueTheSequence) {
    const double expected[] = {0.03213999954236141, -0.3030941450446898, -0.28090354587743327,
                               0.06708865504414376, 0.025141534104621988};
    Generator generator{2024u};
    for (const double value : expected)
        EXPECT_NEAR(DrawValue(generator), value, 1e-15);
    // Each of these five accepted on its first pair, so ten states were used.
    Generator reference{2024u};
    EXPECT_EQ(StepsBetween(reference, generator), 10);
}

TEST(NormalDeviateTest, ListableMeansWithinMinusOneToOneInclusive) {
    struct Case {
        double value;
        bool listable;
    };
    const Case cases[] = {
        {-1.0, true},
        {1.0, true},
        {0.0, true},
        {std::nextafter(1.0, 2.0), false},
        {std::nextafter(-1.0, -2.0), false},
        {-3.5, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        EXPECT_EQ(IsListable(c.value), c.listable);
    }
}

TEST(GeneratorTest, ClockSeedChangesBetweenPresses) {
    const std::uint32_t first = SeedFromClock();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(SeedFromClock(), first);
}

} // namespace
} // namespace sampling
