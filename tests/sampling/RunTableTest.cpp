#include "sampling/RunTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace sampling {
namespace {

RunTable SmallTable() {
    return MakeRunTable(5000, {{10, 5000}, {20, 7000}, {4'000'000'000u, 6000}},
                        {{1, 9000}, {0xffffffffu, 5001}});
}

TEST(RunTableTest, EncodedTableDecodesToItself) {
    const RunTable table = SmallTable();
    EXPECT_EQ(table.longest[0], 7000);
    EXPECT_EQ(table.longest[1], 9000);
    EXPECT_EQ(DecodeRunTable(EncodeRunTable(table)), table);
}

TEST(RunTableTest, BuiltInTableIsItsOwnEncoding) {
    const auto bytes = BuiltInRunTableBytes();
    EXPECT_EQ(EncodeRunTable(BuiltInRunTable()),
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

struct Damage {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

class DamagedTableTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedTableTest, IsRejected) {
    auto bytes = EncodeRunTable(SmallTable());
    GetParam().apply(bytes);
    EXPECT_FALSE(DecodeRunTable(bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedTableTest,
    testing::Values(Damage{"Empty", [](auto& bytes) { bytes.clear(); }},
                    Damage{"WrongMagic", [](auto& bytes) { bytes[0] ^= 1; }},
                    Damage{"FlippedPayloadBit", [](auto& bytes) { bytes[30] ^= 4; }},
                    Damage{"Truncated", [](auto& bytes) { bytes.pop_back(); }},
                    Damage{"TrailingByte", [](auto& bytes) { bytes.push_back(0); }},
                    Damage{"CountTooHigh", [](auto& bytes) { ++bytes[12]; }}),
    [](const auto& info) { return info.param.name; });

struct Lookup {
    std::string name;
    std::uint32_t alignment;
    std::uint32_t index;
    std::int32_t count;
    std::int64_t expectedStart; // -1: none
};

void PrintTo(const Lookup& lookup, std::ostream* os) {
    *os << lookup.name;
}

class FirstRunFromTest : public testing::TestWithParam<Lookup> {};

TEST_P(FirstRunFromTest, FindsTheFirstLongEnoughRunRoundTheCycle) {
    const Lookup& lookup = GetParam();
    const RunTable table = SmallTable();
    const LongRun* run = FirstRunFrom(table.runs[lookup.alignment], lookup.index, lookup.count);
    if (lookup.expectedStart < 0) {
        EXPECT_EQ(run, nullptr);
        return;
    }
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->start, static_cast<std::uint32_t>(lookup.expectedStart));
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRunFromTest,
                         testing::Values(Lookup{"StartingAtTheIndex", 0, 20, 5000, 20},
                                         Lookup{"SkipsShortRuns", 0, 0, 6000, 20},
                                         Lookup{"AfterTheLastRunWrapsToTheFirst", 0, 4'000'000'002u,
                                                5000, 10},
                                         Lookup{"RunBeforeTheIndexComesLast", 0, 22, 7000, 20},
                                         Lookup{"OddAlignment", 1, 2, 5000, 0xffffffffu},
                                         Lookup{"NoneLongEnough", 1, 0, 9001, -1}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace sampling
