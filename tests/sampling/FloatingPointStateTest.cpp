// The lists do not hang on the state of the processor's floating-point unit: the deviate is the
// program's own integer arithmetic, its double estimates only choose how fast it gets there, and
// the number text rounds to nearest whatever the unit is set to. Before, on x86, the deviate took
// the x87's extended operations, right only while the x87 rounded to 64 bits, as nothing in the
// program set or checked: a control word of 53 bits, Windows' standard one, changed the longest
// list from line 83 on. Where there is no 128-bit integer (i386), the number text's C library
// conversion also rounded its digits toward zero with such a word.
#include "sampling/ListSearch.h"
#include "sampling/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace sampling {
namespace {

// The longest list the even seeds reach, as its lines.
std::vector<std::string> LongestListLines() {
    const ListOutcome outcome = FindList(0x80D55310u, 17289);
    std::vector<std::string> lines;
    for (const double value : outcome.values)
        lines.push_back(NumberLine(value, "."));
    return lines;
}

TEST(FloatingPointStateTest, ListIsTheSameWithTheX87AtDoublePrecisionRoundingTowardZero) {
#if defined(__i386__) || defined(__x86_64__)
    const std::vector<std::string> expected = LongestListLines();
    std::uint16_t saved = 0;
    asm volatile("fnstcw %0" : "=m"(saved));
    // Precision control 10 (53 bits), rounding control 11 (toward zero), every exception masked;
    // the SSE unit's own control register is left as it is.
    const std::uint16_t doubleTowardZero = 0x0E7F;
    asm volatile("fldcw %0" : : "m"(doubleTowardZero) : "memory");
    const std::vector<std::string> lines = LongestListLines();
    std::uint16_t during = 0;
    asm volatile("fnstcw %0" : "=m"(during));
    asm volatile("fldcw %0" : : "m"(saved) : "memory");
    ASSERT_EQ(during, doubleTowardZero);
    ASSERT_EQ(lines.size(), 17289u);
    EXPECT_EQ(lines, expected);
#else
    GTEST_SKIP() << "no x87 on this processor";
#endif
}

TEST(FloatingPointStateTest, ListIsTheSameOnANewThread) {
    const std::vector<std::string> expected = LongestListLines();
    std::vector<std::string> lines;
    std::thread([&lines] { lines = LongestListLines(); }).join();
    ASSERT_EQ(lines.size(), 17289u);
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace sampling
