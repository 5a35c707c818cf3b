#include "DeviateReference.h"

#include "sampling/NaturalLog.h"
#include "sampling/NormalDeviate.h"

#include <cmath>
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

double MpfrDeviate::Value(std::uint32_t first, std::uint64_t n, sampling::Extended* log) {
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
    return mpfr_get_d(b_, MPFR_RNDN);
}

double LegacyValue(std::uint32_t first, std::uint64_t n) {
    const long double u = 2.0L * (static_cast<long double>(first) * 0x1p-32L) - 1.0L;
    const long double s = static_cast<long double>(n) * 0x1p-62L;
    return static_cast<double>(0.0L + 0.3L * u * std::sqrt(-2.0L * std::log(s) / s));
}

PairCheck CheckPair(MpfrDeviate& mpfr, std::uint32_t first, std::uint32_t second) {
    using namespace sampling;
    const std::uint64_t n = SquareSum(first, second);
    PairCheck check;
    const LogApproximation log = ApproximateLogOfSquareSum(n);
    check.decided = log.decided;
    check.margin = log.margin;
    Extended mpfrLog;
    const double mpfrValue = mpfr.Value(first, n, &mpfrLog);
    check.logAgrees = log.rounded == mpfrLog;
    check.value = PairValue(first, second);
    check.valueAgrees = check.value == mpfrValue;
    const Extended portable = PortableDeviateFromPair(first, second, kMean, kStandardDeviation);
    check.pathsAgree = portable == DeviateFromPair(first, second, kMean, kStandardDeviation) &&
                       ToDouble(portable) == check.value;
    check.legacyValue = LegacyValue(first, n);
    return check;
}

} // namespace reference
