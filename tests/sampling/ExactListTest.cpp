// The lists the generate button gives for a few seeds, compared line for line with lists worked
// out apart from the program: tools/make-exact-lists.py works the deviate out with MPFR, each
// operation rounded once to a 64-bit significand and the log correctly rounded, and writes the
// number text with Python's Decimal (command at the top of the data file). Every other exactness
// check of the lists compares the fast search with the redraw process, which share the deviate
// code; this one would see a deviate computed in the wrong precision or with another log. Its
// lists of one value are places where the x87's logl, which 1.0.0 used, rounds otherwise, so
// every line must agree exactly, on every processor.
#include "DataLines.h"
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace sampling {
namespace {

struct ExactList {
    std::uint32_t seed = 0;
    std::int32_t count = 0;
    std::vector<std::string> lines;
};

void PrintTo(const ExactList& list, std::ostream* os) {
    *os << "seed " << list.seed << ", " << list.count << " values";
}

// A list starts with "seed <seed> count <count> attempts <attempts>"; its lines follow.
std::vector<ExactList> ReadExactLists() {
    std::vector<ExactList> lists;
    for (const std::string& line : DataLines(KALVETRA_EXACT_LISTS)) {
        if (line.starts_with("seed ")) {
            std::istringstream header(line);
            std::string word;
            ExactList list;
            header >> word >> list.seed >> word >> list.count;
            lists.push_back(list);
        } else if (!lists.empty()) {
            lists.back().lines.push_back(line);
        }
    }
    return lists;
}

class ExactListTest : public testing::TestWithParam<ExactList> {};

TEST_P(ExactListTest, ListsTheIndependentlyComputedLines) {
    const ExactList& expected = GetParam();
    ASSERT_EQ(expected.lines.size(), static_cast<std::size_t>(expected.count));
    const ListOutcome outcome = FindList(expected.seed, expected.count);
    ASSERT_TRUE(outcome.listed);
    ASSERT_EQ(outcome.values.size(), expected.lines.size());
    int differences = 0;
    for (std::size_t i = 0; i < expected.lines.size(); ++i) {
        const std::string line = NumberLine(outcome.values[i], ".");
        if (line != expected.lines[i] && ++differences <= 5)
            ADD_FAILURE() << "line " << i + 1 << ": " << line << " instead of "
                          << expected.lines[i];
    }
    EXPECT_EQ(differences, 0) << "lines differ from the independent computation";
}

TEST(ExactListData, HoldsLists) {
    EXPECT_FALSE(ReadExactLists().empty()) << "nothing read from " << KALVETRA_EXACT_LISTS;
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, ExactListTest, testing::ValuesIn(ReadExactLists()),
                         [](const testing::TestParamInfo<ExactList>& info) {
                             return "seed_" + std::to_string(info.param.seed);
                         });

} // namespace
} // namespace sampling
