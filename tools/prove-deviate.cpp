// Checks the program's deviate for every state of the generator whose pair the polar method
// accepts (about 3.37e9 of the 2^32), against MPFR: the log rounded once to 64 bits, the deviate
// of MPFR's chain of 64-bit operations and its double; and that the program's approximation of
// the log decides its rounding (Ziv's test), which is what lets the program round it without the
// test. Counts where 1.0.0's lists (logl) differ, and writes the hardest cases found, for
// tests/sampling/data/deviate-hard-cases.txt.
//
//   prove_deviate [--threads N] [--from STATE] [--states COUNT] [--hard FILE]
//
// Exits 0 when everything agreed and every rounding of the log was decided.

#include "DeviateReference.h"

#include "sampling/Generator.h"
#include "sampling/NormalDeviate.h"
#include "sampling/NumberText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t kChunk = std::uint64_t{1} << 20;
constexpr std::size_t kHardestKept = 24;

struct Case {
    std::uint32_t first = 0;
    double value = 0;
    double legacyValue = 0;
    double margin = 0;
};

struct Tally {
    std::uint64_t states = 0;
    std::uint64_t accepted = 0;
    std::uint64_t logDisagrees = 0;
    std::uint64_t valueDisagrees = 0;
    std::uint64_t deviateDisagrees = 0;
    std::uint64_t undecided = 0;
    std::uint64_t legacyDoubles = 0;
    std::uint64_t legacyTexts = 0;
    double smallestMargin = 1e300;
    std::vector<Case> failures;
    std::vector<Case> hardest; // smallest margins, sorted
    std::vector<Case> textChanges;

    void Add(const Tally& other) {
        states += other.states;
        accepted += other.accepted;
        logDisagrees += other.logDisagrees;
        valueDisagrees += other.valueDisagrees;
        deviateDisagrees += other.deviateDisagrees;
        undecided += other.undecided;
        legacyDoubles += other.legacyDoubles;
        legacyTexts += other.legacyTexts;
        smallestMargin = std::min(smallestMargin, other.smallestMargin);
        failures.insert(failures.end(), other.failures.begin(), other.failures.end());
        textChanges.insert(textChanges.end(), other.textChanges.begin(), other.textChanges.end());
        for (const Case& c : other.hardest)
            KeepIfHard(c);
    }

    void KeepIfHard(const Case& c) {
        if (hardest.size() == kHardestKept && c.margin >= hardest.back().margin)
            return;
        const auto at =
            std::upper_bound(hardest.begin(), hardest.end(), c,
                             [](const Case& a, const Case& b) { return a.margin < b.margin; });
        hardest.insert(at, c);
        if (hardest.size() > kHardestKept)
            hardest.pop_back();
    }
};

void CheckStates(std::uint64_t from, std::uint64_t count, Tally& tally) {
    reference::MpfrDeviate mpfr;
    for (std::uint64_t index = from; index < from + count; ++index) {
        const auto first = static_cast<std::uint32_t>(index);
        const std::uint32_t second =
            first * sampling::Generator::kMultiplier + sampling::Generator::kIncrement;
        ++tally.states;
        if (sampling::SquareSum(first, second) >= sampling::kSquareSumBound)
            continue;
        ++tally.accepted;
        const reference::PairCheck check = reference::CheckPair(mpfr, first, second);
        const Case c{first, check.value, check.legacyValue, check.margin};
        if (!check.logAgrees)
            ++tally.logDisagrees;
        if (!check.valueAgrees)
            ++tally.valueDisagrees;
        if (!check.deviateAgrees)
            ++tally.deviateDisagrees;
        if (!check.decided)
            ++tally.undecided;
        if (!check.Holds())
            tally.failures.push_back(c);
        tally.smallestMargin = std::min(tally.smallestMargin, check.margin);
        tally.KeepIfHard(c);
        if (check.legacyValue != check.value) {
            ++tally.legacyDoubles;
            if (sampling::NumberLine(check.legacyValue, ".") !=
                sampling::NumberLine(check.value, ".")) {
                ++tally.legacyTexts;
                tally.textChanges.push_back(c);
            }
        }
    }
}

void WriteCase(std::FILE* out, const Case& c, const char* why) {
    std::fprintf(out, "state %" PRIu32 " value %a %s\n", c.first, c.value, why);
}

} // namespace

int main(int argc, char** argv) {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t from = 0;
    std::uint64_t states = std::uint64_t{1} << 32;
    const char* hardFile = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 0);
        if (option == "--threads")
            threads = static_cast<unsigned>(std::max<std::uint64_t>(1, value));
        else if (option == "--from")
            from = value;
        else if (option == "--states")
            states = value;
        else if (option == "--hard")
            hardFile = argv[i + 1];
        else {
            std::fprintf(stderr,
                         "usage: %s [--threads N] [--from STATE] [--states COUNT] "
                         "[--hard FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    if (argc % 2 == 0 || from + states > (std::uint64_t{1} << 32)) {
        std::fprintf(stderr,
                     "usage: %s [--threads N] [--from STATE] [--states COUNT] [--hard FILE]\n",
                     argv[0]);
        return 2;
    }

    const auto began = std::chrono::steady_clock::now();
    std::atomic<std::uint64_t> next{0};
    std::mutex merge;
    Tally total;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            Tally tally;
            for (;;) {
                const std::uint64_t offset = next.fetch_add(kChunk);
                if (offset >= states)
                    break;
                CheckStates(from + offset, std::min(kChunk, states - offset), tally);
            }
            const std::lock_guard lock(merge);
            total.Add(tally);
        });
    for (std::thread& worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("checked %" PRIu64 " states from %" PRIu64 " on %u threads in %.1f s\n",
                total.states, from, threads, seconds);
    std::printf("accepted pairs:                         %" PRIu64 "\n", total.accepted);
    std::printf("log not MPFR's correctly rounded log:   %" PRIu64 "\n", total.logDisagrees);
    std::printf("deviate not MPFR's 64-bit chain's:      %" PRIu64 "\n", total.deviateDisagrees);
    std::printf("value not the double of MPFR's chain:   %" PRIu64 "\n", total.valueDisagrees);
    std::printf("log roundings left undecided:           %" PRIu64 "\n", total.undecided);
    std::printf("smallest margin to a rounding boundary: %.3g error bounds\n",
                total.smallestMargin);
    std::printf("values whose double differs from 1.0.0's (logl): %" PRIu64 "\n",
                total.legacyDoubles);
    std::printf("values whose 15-digit text differs from 1.0.0's:  %" PRIu64 "\n",
                total.legacyTexts);
    std::sort(total.failures.begin(), total.failures.end(),
              [](const Case& a, const Case& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < std::min<std::size_t>(total.failures.size(), 20); ++i)
        std::printf("  failed at state %" PRIu32 "\n", total.failures[i].first);

    if (hardFile != nullptr) {
        std::FILE* out = std::fopen(hardFile, "w");
        if (out == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", hardFile);
            return 1;
        }
        for (const Case& c : total.hardest)
            WriteCase(out, c, "nearest-boundary");
        std::sort(total.textChanges.begin(), total.textChanges.end(),
                  [](const Case& a, const Case& b) { return a.first < b.first; });
        for (const Case& c : total.textChanges)
            WriteCase(out, c, "text-differs-from-logl");
        std::fclose(out);
    }
    return total.failures.empty() ? 0 : 1;
}
