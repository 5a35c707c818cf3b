#include "sampling/Wide.h"

#include <gtest/gtest.h>

#include <random>

namespace sampling::wide {
namespace {

// The plain route is what a platform without a 128-bit integer runs: held to known products, and
// to the compiler's 128-bit arithmetic where it has one.
TEST(WideTest, PlainProductOfKnownCases) {
    struct Case {
        std::uint64_t a, b;
        Uint128 product;
    };
    const Case cases[] = {
        {0, ~0ull, {0, 0}},
        {~0ull, ~0ull, {~0ull - 1, 1}},
        {1ull << 63, 2, {1, 0}},
        {0x123456789ABCDEF0ull,
         0x0FEDCBA987654321ull,
         {0x0121FA00AD77D742ull, 0x2236D88FE5618CF0ull}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
        EXPECT_EQ(MultiplyPlain(c.a, c.b), c.product);
        EXPECT_EQ(Multiply(c.a, c.b), c.product);
    }
}

TEST(WideTest, PlainProductAgreesWithTheCompilersOnRandomWords) {
    if (!kHasInt128)
        GTEST_SKIP() << "no 128-bit integer here: the plain route is the only one";
    std::mt19937_64 random(36);
    for (int i = 0; i < 1'000'000; ++i) {
        // Words of every length, so that carries are met too.
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        ASSERT_EQ(MultiplyPlain(a, b), Multiply(a, b)) << a << " * " << b;
    }
}

} // namespace
} // namespace sampling::wide
