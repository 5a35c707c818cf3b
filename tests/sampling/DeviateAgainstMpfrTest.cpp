// The deviate against MPFR's chain of 64-bit operations, as tools/prove-deviate.cpp checks it for
// the whole generator: here for a fixed slice of the cycle and for the hardest cases that proof
// found (data/deviate-hard-cases.txt, which it wrote).
#include "DataLines.h"
#include "DeviateReference.h"
#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace sampling {
namespace {

std::uint32_t Next(std::uint32_t state) {
    return state * Generator::kMultiplier + Generator::kIncrement;
}

struct HardCase {
    std::uint32_t first = 0;
    double value = 0;
    std::string why;
};

void PrintTo(const HardCase& c, std::ostream* os) {
    *os << "state " << c.first << " (" << c.why << ")";
}

// "state <first state> value <hexadecimal double> <why>", one a line.
std::vector<HardCase> ReadHardCases() {
    std::vector<HardCase> cases;
    for (const std::string& line : DataLines(KALVETRA_DEVIATE_HARD_CASES)) {
        std::istringstream fields(line);
        std::string word, value;
        HardCase c;
        fields >> word >> c.first >> word >> value >> c.why;
        c.value = std::strtod(value.c_str(), nullptr);
        cases.push_back(c);
    }
    return cases;
}

struct SliceTally {
    std::uint64_t accepted = 0;
    std::uint64_t failures = 0;
    std::uint32_t firstFailure = 0;
};

// Every 64th state of the cycle from `offset`, so that the slice meets every u.
SliceTally CheckSlice(std::uint32_t offset, std::uint32_t pairs) {
    reference::MpfrDeviate mpfr;
    SliceTally tally;
    for (std::uint32_t i = 0; i < pairs; ++i) {
        const std::uint32_t first = i * 64u + offset;
        const std::uint32_t second = Next(first);
        if (SquareSum(first, second) >= kSquareSumBound)
            continue;
        ++tally.accepted;
        const reference::PairCheck check = reference::CheckPair(mpfr, first, second);
        if (!check.Holds() && tally.failures++ == 0)
            tally.firstFailure = first;
    }
    return tally;
}

TEST(DeviateAgainstMpfrTest, FixedSliceOfTheCycle) {
    // 2^26 states on two threads: every 64th from 5 and every 64th from 38.
    constexpr std::uint32_t kPairs = std::uint32_t{1} << 25;
    auto other = std::async(std::launch::async, CheckSlice, 38u, kPairs);
    const SliceTally tallies[] = {CheckSlice(5u, kPairs), other.get()};
    for (const SliceTally& tally : tallies) {
        EXPECT_GT(tally.accepted, kPairs / 2);
        EXPECT_EQ(tally.failures, 0u) << "first at state " << tally.firstFailure;
    }
}

// A thousand cases, each a few microseconds: one test for them all, naming each that fails.
TEST(DeviateAgainstMpfrTest, HardestCasesOfTheProof) {
    const std::vector<HardCase> cases = ReadHardCases();
    ASSERT_FALSE(cases.empty()) << "nothing read from " << KALVETRA_DEVIATE_HARD_CASES;
    reference::MpfrDeviate mpfr;
    int failures = 0;
    for (const HardCase& c : cases) {
        const reference::PairCheck check = reference::CheckPair(mpfr, c.first, Next(c.first));
        const bool agrees = check.Holds() && check.value == c.value;
        if (!agrees && ++failures <= 10)
            ADD_FAILURE() << testing::PrintToString(c) << ": log " << check.logAgrees << ", value "
                          << check.valueAgrees << ", deviate " << check.deviateAgrees
                          << ", decided " << check.decided << ", written value "
                          << (check.value == c.value);
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace sampling
