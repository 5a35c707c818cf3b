#include "sampling/Wide.h"

#include <gtest/gtest.h>

#include <random>

namespace sampling::wide {
namespace {

// The plain routes are what a platform without a 128-bit integer runs: held to known products and
// quotients, and to the compiler's 128-bit arithmetic where it has one.
TEST(WideTest, PlainProductAndQuotientOfKnownCases) {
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
        if (c.b != 0 && c.product.high < c.b) {
            std::uint64_t remainder = 1;
            EXPECT_EQ(DividePlain(c.product, c.b, remainder), c.a);
            EXPECT_EQ(remainder, 0u);
        }
    }
    std::uint64_t remainder = 0;
    EXPECT_EQ(DividePlain({~0ull - 1, ~0ull}, ~0ull, remainder), ~0ull);
    EXPECT_EQ(remainder, ~0ull - 1);
}

TEST(WideTest, PlainRoutesAgreeWithTheCompilersOnRandomWords) {
    if (!kHasInt128)
        GTEST_SKIP() << "no 128-bit integer here: the plain routes are the only ones";
    std::mt19937_64 random(36);
    for (int i = 0; i < 1'000'000; ++i) {
        // Words of every length, so that carries and short divisors are met too.
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = (random() >> (random() % 64)) | 1u;
        ASSERT_EQ(MultiplyPlain(a, b), Multiply(a, b)) << a << " * " << b;
        const Uint128 dividend{random() % b, random()};
        std::uint64_t plainRest = 0, rest = 0;
        ASSERT_EQ(DividePlain(dividend, b, plainRest), Divide(dividend, b, rest)) << b;
        ASSERT_EQ(plainRest, rest);
    }
}

} // namespace
} // namespace sampling::wide
