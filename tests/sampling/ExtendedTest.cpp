// The program's extended type against MPFR at a 64-bit significand, rounding to nearest with ties
// to even: every operation of the deviate on random operands, with cancellation, carries, ties
// and far-apart exponents among them.
#include "sampling/Extended.h"
#include "DeviateReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace sampling {

// Found by GoogleTest through the type's namespace.
void PrintTo(const Extended& a, std::ostream* os) {
    *os << (a.negative ? "-" : "+") << "0x" << std::hex << a.significand << std::dec << "p"
        << a.exponent;
}

namespace {

class MpfrNumber {
public:
    MpfrNumber() { mpfr_init2(x_, 64); }
    ~MpfrNumber() { mpfr_clear(x_); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return x_; }

private:
    mpfr_t x_;
};

struct Operands {
    std::mt19937_64 random{2027};

    Extended Next() {
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        // Short significands make exact results, halfway cases and sticky bits common.
        if (random() % 4 == 0)
            significand &= ~std::uint64_t{0} << (random() % 64);
        const auto exponent = static_cast<std::int32_t>(random() % 200) - 160;
        return {random() % 2 == 0, exponent, significand};
    }

    // b near a in exponent or in value, so that sums cancel and quotients lie near 1.
    Extended Near(const Extended& a) {
        Extended b = Next();
        switch (random() % 4) {
        case 0:
            b.exponent = a.exponent + static_cast<std::int32_t>(random() % 5) - 2;
            break;
        case 1:
            b = {!a.negative, a.exponent, a.significand + (random() % 16) - 8};
            if (b.significand < (std::uint64_t{1} << 63))
                b.significand = a.significand;
            break;
        case 2:
            b.exponent = a.exponent - 60 - static_cast<std::int32_t>(random() % 80);
            break;
        default:
            break;
        }
        return b;
    }
};

TEST(ExtendedTest, OperationsRoundAsMpfrDoes) {
    Operands operands;
    MpfrNumber x, y, z;
    for (int i = 0; i < 400'000; ++i) {
        const Extended a = operands.Next();
        const Extended b = operands.Near(a);
        reference::SetExtended(x.get(), a);
        reference::SetExtended(y.get(), b);
        SCOPED_TRACE(testing::PrintToString(a) + " and " + testing::PrintToString(b));

        mpfr_mul(z.get(), x.get(), y.get(), MPFR_RNDN);
        ASSERT_EQ(a * b, reference::ToExtended(z.get())) << "product";
        mpfr_div(z.get(), x.get(), y.get(), MPFR_RNDN);
        ASSERT_EQ(a / b, reference::ToExtended(z.get())) << "quotient";
        mpfr_add(z.get(), x.get(), y.get(), MPFR_RNDN);
        ASSERT_EQ(a + b, reference::ToExtended(z.get())) << "sum";
        mpfr_abs(z.get(), x.get(), MPFR_RNDN);
        mpfr_sqrt(z.get(), z.get(), MPFR_RNDN);
        Extended magnitude = a;
        magnitude.negative = false;
        ASSERT_EQ(Sqrt(magnitude), reference::ToExtended(z.get())) << "root";
        // The root of a quotient from an estimate of it: a close one, as the deviate gives, and
        // now and then one that misses, which must give the same root by the exact steps.
        Extended divisor = b;
        divisor.negative = false;
        mpfr_abs(z.get(), x.get(), MPFR_RNDN);
        mpfr_div(z.get(), z.get(), y.get(), MPFR_RNDN);
        mpfr_abs(z.get(), z.get(), MPFR_RNDN);
        mpfr_sqrt(z.get(), z.get(), MPFR_RNDN);
        const double close = std::sqrt(Estimate(magnitude) / Estimate(divisor));
        const double misses[] = {close * 1.001, close * (1 - 0x1p-35), 0.0,
                                 std::numeric_limits<double>::quiet_NaN()};
        ASSERT_EQ(SqrtOfQuotient(magnitude, divisor, i % 8 == 0 ? misses[i / 8 % 4] : close),
                  reference::ToExtended(z.get()))
            << "root of the quotient";
        ASSERT_EQ(ToDouble(a), mpfr_get_d(x.get(), MPFR_RNDN)) << "double";
    }
}

TEST(ExtendedTest, ZeroAndExactCancellation) {
    const Extended one = Extended::FromInteger(false, 1, 0);
    EXPECT_EQ(one + -one, Extended::Zero());
    EXPECT_FALSE((one + -one).negative);
    EXPECT_EQ(Extended::Zero() + one, one);
    EXPECT_TRUE((-Extended::Zero() + -Extended::Zero()).negative);
    EXPECT_EQ(Extended::Zero() * one, Extended::Zero());
    EXPECT_EQ(ToDouble(-Extended::Zero()), 0.0);
    EXPECT_TRUE(std::signbit(ToDouble(-Extended::Zero())));
}

} // namespace
} // namespace sampling
