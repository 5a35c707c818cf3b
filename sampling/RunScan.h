#pragma once

#include <cstdint>
#include <vector>

namespace sampling {

// With k and m a pair's states minus 2^31 as signed numbers, s = (k² + m²) / 2^62 exactly, so
// the pair is accepted when k² + m² < 2^62.
inline constexpr std::uint64_t kAcceptBound = std::uint64_t{1} << 62;

// An accepted pair gives |x| <= 0.3 * sqrt(-2 ln s), which stays below 1 once s >= e^(-1/0.18).
// This bound, in units of 2^-62, sits slightly above that s, keeping the deviate bound below
// 1 - 8e-6, so rounding can never carry a value past 1 unseen. Only pairs below it can give an
// unlistable value, and only those need the extended-precision deviate.
inline constexpr std::uint64_t kCandidateBound = 17'830'000'000'000'000;

// A run of consecutive listable deviates: a generator seeded with `start` draws them first.
struct LongRun {
    std::uint32_t start = 0;
    std::int32_t length = 0;
    friend bool operator==(LongRun, LongRun) = default;
};

// Walks the deviate stream after a generator state and tracks the run of listable deviates
// open at the scan front. It decides each deviate exactly as the redraw process would, but
// computes a deviate only when its pair falls below kCandidateBound.
class RunScanner {
public:
    explicit RunScanner(std::uint32_t state) : state_(state), openStartState_(state) {}

    // Scans until the open run holds at least `count` deviates (true) or a deviate outside
    // [-1, 1] closes it (false); after false a new run opens right behind that deviate. A true
    // result may overshoot `count`, by less than one block of pairs.
    bool ScanUntil(std::int64_t count);

    void ScanToBreak() { ScanUntil(INT64_MAX); }

    std::uint64_t StatesScanned() const { return statesScanned_; }

    std::uint32_t OpenRunState() const { return openStartState_; }
    std::int64_t OpenRunLength() const { return openLength_; }

    // The run that the last false ScanUntil closed.
    std::uint32_t ClosedRunState() const { return closedStartState_; }
    std::uint64_t ClosedRunOffset() const { return closedStartOffset_; }
    std::int64_t ClosedRunLength() const { return closedLength_; }

private:
    bool ScanPairs(int pairs, std::int64_t count);

    std::uint32_t state_;
    std::uint64_t statesScanned_ = 0;
    std::uint32_t openStartState_;
    std::uint64_t openStartOffset_ = 0;
    std::int64_t openLength_ = 0;
    std::uint32_t closedStartState_ = 0;
    std::uint64_t closedStartOffset_ = 0;
    std::int64_t closedLength_ = 0;
};

// Every run of at least minLength deviates in the whole cycle, for the pair alignment of seeds
// whose low bit is `alignment`, ordered by start. A run that crosses the end of the cycle is
// found whole.
std::vector<LongRun> FindLongRuns(std::uint32_t alignment, std::int32_t minLength);

} // namespace sampling
