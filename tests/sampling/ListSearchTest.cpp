#include "sampling/ListSearch.h"
#include "sampling/GeneratorJump.h"
#include "sampling/NormalDeviate.h"
#include "sampling/RedrawProcess.h"
#include "sampling/RunTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace sampling {
namespace {

// The largest counts the redraw process can ever list: the longest runs of listable deviates
// in the whole cycle for each pair alignment.
constexpr std::int32_t kLongestForEvenSeeds = 17289;
constexpr std::int32_t kLongestForOddSeeds = 15159;

struct ListCase {
    std::string name;
    std::uint32_t seed = 0;
    std::int32_t count = 0;
};

void PrintTo(const ListCase& listCase, std::ostream* os) {
    *os << listCase.name << " (seed " << listCase.seed << ", count " << listCase.count << ")";
}

std::string CaseName(const testing::TestParamInfo<ListCase>& info) {
    return info.param.name;
}

// Listable deviates drawn after `state` before the first one outside [-1, 1].
std::int32_t LeadingListable(std::uint32_t state) {
    Generator generator{state};
    std::int32_t count = 0;
    while (IsListable(DrawValue(generator)))
        ++count;
    return count;
}

// The states that a run's deviates take up.
std::uint32_t RunSpan(const LongRun& run) {
    const std::uint32_t first = StateAt(run.start);
    Generator generator{first};
    for (std::int32_t i = 0; i < run.length; ++i)
        DrawValue(generator);
    return StepsBetween(first, generator.state);
}

const LongRun& LongestRun(std::uint32_t alignment) {
    const auto& runs = BuiltInRunTable().runs[alignment];
    return *std::max_element(runs.begin(), runs.end(), [](const LongRun& a, const LongRun& b) {
        return a.length < b.length;
    });
}

const LongRun& RunAfter(std::uint32_t alignment, const LongRun& run) {
    const auto& runs = BuiltInRunTable().runs[alignment];
    const auto at = static_cast<std::size_t>(&run - runs.data());
    return runs[(at + 1) % runs.size()];
}

void AddRandomSeedCases(std::vector<ListCase>& cases) {
    std::mt19937 random(20240611);
    for (const std::int32_t count : {1, 10, 100, 1000, 3000, 4999, 5000, 5001, 6500, 8000})
        for (int i = 0; i < 4; ++i)
            cases.push_back({"Random" + std::to_string(count) + "_" + std::to_string(i),
                             static_cast<std::uint32_t>(random()), count});
}

// Seeds around chosen runs of the table, so that counts near the limits finish quickly in the
// redraw process, and seeds inside runs, whose first attempt starts part way into a run.
void AddRunCases(std::vector<ListCase>& cases, std::uint32_t alignment) {
    const RunTable& table = BuiltInRunTable();
    const std::int32_t minLength = table.minLength;
    const std::string prefix = alignment == 0 ? "Even" : "Odd";
    const auto add = [&](const std::string& name, std::uint32_t index, std::int32_t count) {
        cases.push_back({prefix + name, StateAt(index), count});
    };

    const LongRun& longest = LongestRun(alignment);
    add("BeforeLongest_Full", longest.start - 20000, longest.length);
    add("BeforeLongest_OneShort", longest.start - 20000, longest.length - 1);
    // The pair drawn first is the unlistable one that ends the run before.
    add("RightAfterBreak_Full", longest.start - 2, longest.length);
    add("RightAfterBreak_MinLength", longest.start - 2, minLength);
    add("RightAfterBreak_One", longest.start - 2, 1);

    const std::uint32_t inside = longest.start + 2000;
    const std::int32_t insideRest = LeadingListable(StateAt(inside));
    add("InsideLongest_Rest", inside, insideRest);
    add("InsideLongest_MinLength", inside, minLength);

    const std::uint32_t nearEnd = longest.start + RunSpan(longest) - 120;
    const std::int32_t nearEndRest = LeadingListable(StateAt(nearEnd));
    add("NearEndOfLongest_Rest", nearEnd, nearEndRest);
    add("NearEndOfLongest_OneMore", nearEnd, nearEndRest + 1);
    add("NearEndOfLongest_MinLength", nearEnd, minLength);
    add("NearEndOfLongest_NextRun", nearEnd, RunAfter(alignment, longest).length);

    // A run whose rest from a seed inside it is too short, followed by a longer one.
    const auto& runs = table.runs[alignment];
    const auto grows = std::adjacent_find(runs.begin(), runs.end(), [&](auto& a, auto& b) {
        return a.length >= minLength + 1000 && b.length > a.length;
    });
    if (grows != runs.end()) {
        const std::uint32_t early = grows->start + 400;
        add("InsideRun_OneMoreThanRest", early, LeadingListable(StateAt(early)) + 1);
    }

    // Past the last run of the table the search goes round to the first.
    const LongRun& last = runs.back();
    const std::uint32_t pastLast = last.start + RunSpan(last) + 1000;
    add("PastLastRun_MinLength", pastLast, minLength);
    add("PastLastRun_FirstRun", pastLast, runs.front().length);
}

std::vector<ListCase> ListCases() {
    std::vector<ListCase> cases;
    AddRandomSeedCases(cases);
    AddRunCases(cases, 0);
    AddRunCases(cases, 1);
    return cases;
}

class FindListTest : public testing::TestWithParam<ListCase> {};

TEST_P(FindListTest, ListsWhatTheRedrawProcessLists) {
    const ListCase& listCase = GetParam();
    Generator generator{listCase.seed};
    const auto expected = RedrawProcess(generator, listCase.count, 10'000'000);
    ASSERT_TRUE(expected.has_value());

    const ListOutcome outcome = FindList(listCase.seed, listCase.count);

    EXPECT_TRUE(outcome.listed);
    ASSERT_EQ(outcome.values.size(), expected->size());
    const auto [differs, _] =
        std::mismatch(outcome.values.begin(), outcome.values.end(), expected->begin());
    EXPECT_EQ(differs, outcome.values.end())
        << "first difference at value " << differs - outcome.values.begin();
}

INSTANTIATE_TEST_SUITE_P(Seeds, FindListTest, testing::ValuesIn(ListCases()), CaseName);

class BeyondLimitTest : public testing::TestWithParam<ListCase> {};

TEST_P(BeyondLimitTest, RefusesWithTheLargestCountForTheSeed) {
    const ListCase& listCase = GetParam();
    const std::int32_t largest = listCase.seed & 1u ? kLongestForOddSeeds : kLongestForEvenSeeds;

    const ListOutcome outcome = FindList(listCase.seed, listCase.count);

    EXPECT_FALSE(outcome.listed);
    EXPECT_TRUE(outcome.values.empty());
    EXPECT_EQ(outcome.largestCount, largest);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BeyondLimitTest,
    testing::Values(ListCase{"EvenOneTooMany", 0x6c0ffee2u, kLongestForEvenSeeds + 1},
                    ListCase{"EvenLargest", 0u, INT32_MAX},
                    ListCase{"OddOneTooMany", 0x6c0ffee3u, kLongestForOddSeeds + 1},
                    ListCase{"OddLargest", 0xffffffffu, INT32_MAX}),
    CaseName);

// From any seed, the largest count lists the one longest run, reached after going round the
// cycle as far as needed.
TEST(FindListTest, ListsTheLongestRunFromAnySeed) {
    for (const std::uint32_t seed : {0x12345678u, 0x9abcdef1u}) {
        const std::uint32_t alignment = seed & 1u;
        const auto& runs = BuiltInRunTable().runs[alignment];
        const LongRun& longest = LongestRun(alignment);
        ASSERT_EQ(std::count_if(runs.begin(), runs.end(),
                                [&](const LongRun& run) { return run.length == longest.length; }),
                  1);
        Generator generator{StateAt(longest.start)};
        const auto expected = RedrawProcess(generator, longest.length, 0);
        ASSERT_TRUE(expected.has_value());

        const ListOutcome outcome = FindList(seed, longest.length);

        EXPECT_TRUE(outcome.listed);
        EXPECT_TRUE(outcome.values == *expected) << "seed " << seed;
    }
}

class EmptyCountTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(EmptyCountTest, ListsNothing) {
    const ListOutcome outcome = FindList(0x5eed5eedu, GetParam());
    EXPECT_TRUE(outcome.listed);
    EXPECT_TRUE(outcome.values.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, EmptyCountTest, testing::Values(0, -1, INT32_MIN));

} // namespace
} // namespace sampling
