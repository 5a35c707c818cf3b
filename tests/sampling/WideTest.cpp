#include "sampling/Wide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// The fast square root and the plain division against the exact steps they fall back to, from
// estimates as the program makes them and from ones that miss, which must take the fallback.
TEST(WideTest, RootAndQuotientFromEstimatesAgreeWithTheExactSteps) {
    std::mt19937_64 random(43);
    for (int i = 0; i < 200'000; ++i) {
        // Radicands in [2^126, 2^128), short ones among them, so that exact roots are met.
        Uint128 radicand{random() | (std::uint64_t{1} << 62), random()};
        if (i % 4 == 0) {
            const std::uint64_t root = random() | (std::uint64_t{1} << 63);
            radicand = Multiply(root, root);
        }
        const double close = std::sqrt(Estimate(radicand));
        const double misses[] = {close * 1.001, close * (1 - 0x1p-40), close * (1 + 0x1p-47), 0.0,
                                 std::numeric_limits<double>::quiet_NaN()};
        const double estimate = i % 8 == 0 ? misses[i / 8 % 5] : close;
        Uint128 rest, expectedRest;
        ASSERT_EQ(SquareRoot(radicand, estimate, rest), SquareRootBySteps(radicand, expectedRest))
            << radicand.high << " " << radicand.low << " from " << estimate;
        ASSERT_EQ(rest, expectedRest);

        const std::uint64_t divisor = random() | (std::uint64_t{1} << 63);
        const Uint128 dividend{random() % divisor, i % 4 == 0 ? 0 : random()};
        std::uint64_t expected = 0, expectedRemainder = 0, remainder = 0;
        expected = DivideBySteps(dividend, divisor, expectedRemainder);
        const double quotient = Estimate(dividend) / WordEstimate(divisor);
        const double quotientMisses[] = {quotient * 1.001, quotient * (1 - 0x1p-40), 0.0,
                                         std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()};
        ASSERT_EQ(DividePlain(dividend, divisor, i % 8 == 0 ? quotientMisses[i / 8 % 5] : quotient,
                              remainder),
                  expected)
            << dividend.high << " " << dividend.low << " / " << divisor;
        ASSERT_EQ(remainder, expectedRemainder);
        ASSERT_EQ(Divide(dividend, divisor, remainder), expected);
        ASSERT_EQ(remainder, expectedRemainder);
    }
}

} // namespace
} // namespace sampling::wide
