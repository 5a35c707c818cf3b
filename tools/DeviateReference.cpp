#include "DeviateReference.h"

#include "bench/LongDoubleDeviate.h"
#include "sampling/NaturalLog.h"
#include "sampling/NormalDeviate.h"

#include <limits>

namespace reference {

namespace {

constexpr mpfr_prec_t kExtendedBits = 64;

} // namespace

sampling::Extended ToExtended(const mpfr_t x) {
    if (mpfr_zero_p(x))
        return {mpfr_signbit(x) != 0, 0, 0};
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t exponent = mpfr_get_z_2exp(z, x);
    const bool negative = mpz_sgn(z) < 0;
    mpz_abs(z, z);
    // At 64 bits of precision the integer has exactly 64 bits; read in halves, whatever the
    // width of a limb.
    const std::uint64_t low = mpz_get_ui(z) & 0xFFFFFFFFu;
    mpz_tdiv_q_2exp(z, z, 32);
    const std::uint64_t significand = ((mpz_get_ui(z) & 0xFFFFFFFFu) << 32) | low;
    mpz_clear(z);
    return sampling::Extended::FromInteger(negative, significand,
                                           static_cast<std::int32_t>(exponent));
}

void SetExtended(mpfr_t x, const sampling::Extended& a) {
    mpfr_set_uj_2exp(x, a.significand, a.exponent, MPFR_RNDN); // 64 bits: exact
    if (a.negative)
        mpfr_neg(x, x, MPFR_RNDN);
}

MpfrDeviate::MpfrDeviate() {
    mpfr_inits2(kExtendedBits, s_, log_, u_, sigma_, a_, b_, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(sigma_, 3, MPFR_RNDN);
    mpfr_div_ui(sigma_, sigma_, 10, MPFR_RNDN);
}

MpfrDeviate::~MpfrDeviate() {
    mpfr_clears(s_, log_, u_, sigma_, a_, b_, static_cast<mpfr_ptr>(nullptr));
}

sampling::Extended MpfrDeviate::Log(std::uint64_t n) {
    mpfr_set_uj_2exp(s_, n, -62, MPFR_RNDN); // n < 2^62: exact
    mpfr_log(log_, s_, MPFR_RNDN);
    return ToExtended(log_);
}

double MpfrDeviate::Value(std::uint32_t first, std::uint64_t n, sampling::Extended* log,
                          sampling::Extended* deviate) {
    mpfr_set_uj_2exp(s_, n, -62, MPFR_RNDN);
    mpfr_log(log_, s_, MPFR_RNDN);
    if (log != nullptr)
        *log = ToExtended(log_);
    mpfr_mul_si(a_, log_, -2, MPFR_RNDN);
    mpfr_div(a_, a_, s_, MPFR_RNDN);
    mpfr_sqrt(a_, a_, MPFR_RNDN);
    mpfr_set_si_2exp(u_, static_cast<std::int32_t>(first ^ 0x80000000u), -31, MPFR_RNDN); // exact
    mpfr_mul(b_, sigma_, u_, MPFR_RNDN);
    mpfr_mul(b_, b_, a_, MPFR_RNDN);
    mpfr_add_ui(b_, b_, 0, MPFR_RNDN); // the mean, 0
    if (deviate != nullptr)
        *deviate = ToExtended(b_);
    return mpfr_get_d(b_, MPFR_RNDN);
}

LogRounding DecideLogRounding(std::uint64_t n) {
    const sampling::MinusLogApproximation a = sampling::ApproximateMinusLogOfSquareSum(n);
    // Rounding to 64 bits keeps the top word; only the nearness of the low word to one half can
    // make the approximation and the exact log round differently.
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const std::uint64_t distance =
        a.significand.low > kHalf ? a.significand.low - kHalf : kHalf - a.significand.low;
    return {distance > a.errorBound,
            static_cast<double>(distance) / static_cast<double>(a.errorBound)};
}

PairCheck CheckPair(MpfrDeviate& mpfr, std::uint32_t first, std::uint32_t second) {
    using namespace sampling;
    const std::uint64_t n = SquareSum(first, second);
    PairCheck check;
    const LogRounding rounding = DecideLogRounding(n);
    check.decided = rounding.decided;
    check.margin = rounding.margin;
    Extended mpfrLog, mpfrDeviate;
    const double mpfrValue = mpfr.Value(first, n, &mpfrLog, &mpfrDeviate);
    check.logAgrees = LogOfSquareSum(n) == mpfrLog;
    const Extended deviate = DeviateFromPair(first, second, kMean, kStandardDeviation);
    check.deviateAgrees = deviate == mpfrDeviate;
    check.value = PairValue(first, second);
    check.valueAgrees = check.value == mpfrValue && check.value == ToDouble(deviate);
    // 1.0.0 worked in the x87's format with logl; elsewhere there is nothing to compare.
    constexpr bool kX87 = std::numeric_limits<long double>::digits == 64 &&
                          std::numeric_limits<long double>::max_exponent == 16384;
    check.legacyValue =
        kX87 ? long_double_deviate::Value(first, n, long_double_deviate::Logl(n)) : check.value;
    return check;
}

} // namespace reference
