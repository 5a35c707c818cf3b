#include "sampling/GeneratorJump.h"
#include "sampling/NormalDeviate.h"
#include "sampling/RunTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <future>
#include <utility>
#include <vector>

namespace sampling {
namespace {

// The largest counts the program can list, worked out by a route of their own: a plain walk over
// the generator's whole cycle, one state at a time, with the recurrence and the polar method's
// pairs written out here and the redraw rule applied draw by draw. The scanner that made the
// built-in table (its blocks, its integer bounds) takes no part, so that a fault in it that only
// shows on long runs cannot hide behind a table made with the same fault. The value of a pair is
// the program's deviate, which tools/prove-deviate.cpp holds to MPFR for every state of the cycle.

constexpr std::uint64_t kCycle = std::uint64_t{1} << 32;

std::uint32_t Next(std::uint32_t state) {
    return state * 134775813u + 1u;
}

// s = u² + v² for a pair of states, with the uniform values state * 2^-32, u = 2U - 1 and
// v = 2V - 1: u = k · 2^-31 for k = state - 2^31, so s = (k² + m²) · 2^-62, exact in integers.
std::uint64_t SquaredRadius(std::uint32_t first, std::uint32_t second) {
    const std::int64_t k = std::int64_t{first} - (std::int64_t{1} << 31);
    const std::int64_t m = std::int64_t{second} - (std::int64_t{1} << 31);
    return static_cast<std::uint64_t>(k * k) + static_cast<std::uint64_t>(m * m);
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 62; // s = 1
// s = 0.01, rounded up: every s at least this is at least 0.01.
constexpr std::uint64_t kHundredth = (kOne + 99) / 100;

struct WalkedRun {
    std::uint32_t startIndex = 0; // the seed's number of steps after state 0
    std::uint32_t startState = 0; // the seed
    std::int64_t length = 0;
};

struct Longest {
    std::int64_t length = 0;
    std::vector<WalkedRun> runs; // every run of that length, in the order walked
};

// The longest runs of listable values for seeds whose index has the parity `alignment`: the seed
// with index i draws from the pairs of states (i+1, i+2), (i+3, i+4), …; a pair with s >= 1 or
// s = 0 is drawn again from the next pair, and a value outside [-1, 1] ends the run. A run starts
// at the seed right after such a value. The walk starts at the seed with index `alignment` and
// goes once round the cycle and on to the next value outside, so that every run starting at an
// index in (alignment, 2^32 + alignment] is seen whole, also one that crosses the end of the cycle.
Longest WalkCycle(std::uint32_t alignment) {
    std::uint64_t index = alignment;
    std::uint32_t state = alignment == 0 ? 0u : Next(0u);
    bool runOpen = false; // the run open at the walk's start began before it and is not counted
    WalkedRun run;
    Longest longest;
    for (;;) {
        const std::uint32_t first = Next(state);
        const std::uint32_t second = Next(first);
        state = second;
        index += 2;
        const std::uint64_t s = SquaredRadius(first, second);
        // A value's size is 0.3 |u| sqrt(-2 ln s / s) <= 0.3 sqrt(-2 ln s), since u² <= s; for
        // s >= 0.01 that is below 0.92, listable whatever the rounding. Nearly every pair ends
        // here, counted without a branch on s < 1.
        if (s >= kHundredth) {
            run.length += s < kOne ? 1 : 0;
            continue;
        }
        if (s == 0)
            continue;
        const double value = PairValue(first, second);
        if (value >= -1.0 && value <= 1.0) {
            ++run.length;
            continue;
        }
        if (runOpen && run.length >= longest.length) {
            if (run.length > longest.length)
                longest = {run.length, {}};
            longest.runs.push_back(run);
        }
        if (index > kCycle + alignment)
            return longest;
        runOpen = true;
        run = {static_cast<std::uint32_t>(index), state, 0};
    }
}

TEST(LongestRunWalkTest, PlainWalkOfTheCycleFindsTheTablesLongestRuns) {
    const auto began = std::chrono::steady_clock::now();
    auto odd = std::async(std::launch::async, WalkCycle, 1u);
    const std::array<Longest, 2> walked = {WalkCycle(0u), odd.get()};
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("walked the cycle for both alignments in %.1f s\n", seconds);

    const RunTable& table = BuiltInRunTable();
    for (std::uint32_t alignment = 0; alignment < 2; ++alignment) {
        const char* const seeds = alignment == 0 ? "even seeds" : "odd seeds";
        SCOPED_TRACE(seeds);
        for (const WalkedRun& run : walked[alignment].runs)
            std::printf("%s: longest run %lld values, from seed %u (0x%08x, index %u)\n", seeds,
                        static_cast<long long>(run.length), run.startState, run.startState,
                        run.startIndex);

        EXPECT_EQ(walked[alignment].length, table.longest[alignment]);
        // Start index and length of each longest run, ordered by start as the table is.
        std::vector<std::pair<std::uint32_t, std::int64_t>> tableLongest;
        for (const LongRun& run : table.runs[alignment])
            if (run.length == table.longest[alignment])
                tableLongest.emplace_back(run.start, run.length);
        std::vector<std::pair<std::uint32_t, std::int64_t>> walkedLongest;
        for (const WalkedRun& run : walked[alignment].runs)
            walkedLongest.emplace_back(run.startIndex, run.length);
        std::sort(walkedLongest.begin(), walkedLongest.end());
        EXPECT_EQ(walkedLongest, tableLongest);
        // The table keeps indices; the seed the program is given is the state there.
        for (const WalkedRun& run : walked[alignment].runs)
            EXPECT_EQ(StateAt(run.startIndex), run.startState) << "index " << run.startIndex;
    }
}

} // namespace
} // namespace sampling
