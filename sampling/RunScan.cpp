#include "RunScan.h"

#include "Generator.h"
#include "GeneratorJump.h"
#include "NormalDeviate.h"

#include <algorithm>
#include <array>

namespace sampling {

namespace {

constexpr int kBlockPairs = 4;

struct Step {
    std::uint32_t multiplier;
    std::uint32_t increment;
};

// The affine maps from a state to each of the next 2 * kBlockPairs states, so that a block's
// states do not wait on each other.
constexpr std::array<Step, 2 * kBlockPairs> BlockSteps() {
    std::array<Step, 2 * kBlockPairs> steps{};
    Step step{1u, 0u};
    for (auto& entry : steps) {
        step = {step.multiplier * Generator::kMultiplier,
                step.increment * Generator::kMultiplier + Generator::kIncrement};
        entry = step;
    }
    return steps;
}

constexpr auto kBlockSteps = BlockSteps();

std::uint64_t Square(std::uint32_t state) {
    const auto centered = static_cast<std::int64_t>(static_cast<std::int32_t>(state ^ 0x80000000u));
    return static_cast<std::uint64_t>(centered * centered);
}

bool PairIsListable(std::uint32_t first, std::uint32_t second) {
    return IsListable(PairValue(first, second));
}

} // namespace

bool RunScanner::ScanPairs(int pairs, std::int64_t count) {
    for (int i = 0; i < pairs; ++i) {
        const std::uint32_t first = state_ * Generator::kMultiplier + Generator::kIncrement;
        const std::uint32_t second = first * Generator::kMultiplier + Generator::kIncrement;
        state_ = second;
        statesScanned_ += 2;
        const std::uint64_t sum = Square(first) + Square(second);
        if (sum >= kAcceptBound)
            continue;
        if (sum < kCandidateBound && !PairIsListable(first, second)) {
            closedStartState_ = openStartState_;
            closedStartOffset_ = openStartOffset_;
            closedLength_ = openLength_;
            openStartState_ = state_;
            openStartOffset_ = statesScanned_;
            openLength_ = 0;
            return false;
        }
        if (++openLength_ >= count)
            return true;
    }
    return true;
}

bool RunScanner::ScanUntil(std::int64_t count) {
    while (openLength_ < count) {
        std::array<std::uint64_t, kBlockPairs> sums;
        for (int i = 0; i < kBlockPairs; ++i) {
            const std::uint32_t first =
                state_ * kBlockSteps[2 * i].multiplier + kBlockSteps[2 * i].increment;
            const std::uint32_t second =
                state_ * kBlockSteps[2 * i + 1].multiplier + kBlockSteps[2 * i + 1].increment;
            sums[i] = Square(first) + Square(second);
        }
        if (*std::min_element(sums.begin(), sums.end()) < kCandidateBound) {
            if (!ScanPairs(kBlockPairs, count))
                return false;
            continue;
        }
        int accepted = 0;
        for (const std::uint64_t sum : sums)
            accepted += sum < kAcceptBound ? 1 : 0;
        openLength_ += accepted;
        state_ = state_ * kBlockSteps.back().multiplier + kBlockSteps.back().increment;
        statesScanned_ += 2 * kBlockPairs;
    }
    return true;
}

std::vector<LongRun> FindLongRuns(std::uint32_t alignment, std::int32_t minLength) {
    constexpr std::uint64_t kCycle = std::uint64_t{1} << 32;
    // State `alignment` has index `alignment`, so a run's index is that plus its offset.
    alignment &= 1u;
    RunScanner scanner(StateAt(alignment));
    // The run open at the origin started before it; runs are taken from the first break on, once
    // round the cycle to that break again.
    scanner.ScanToBreak();
    const std::uint64_t firstBreak = scanner.StatesScanned();
    std::vector<LongRun> runs;
    while (scanner.StatesScanned() < firstBreak + kCycle) {
        scanner.ScanToBreak();
        if (scanner.ClosedRunLength() >= minLength)
            runs.push_back({static_cast<std::uint32_t>(alignment + scanner.ClosedRunOffset()),
                            static_cast<std::int32_t>(scanner.ClosedRunLength())});
    }
    std::sort(runs.begin(), runs.end(), [](LongRun a, LongRun b) { return a.start < b.start; });
    return runs;
}

} // namespace sampling
