#pragma once

// The program's deviate worked out by MPFR, for the proof over the whole generator
// (prove-deviate.cpp) and the test that checks a slice of it: each operation of the formula at a
// 64-bit significand, rounded to nearest with ties to even, the log correctly rounded, then to
// double. Beside it, the test that tells whether the program's log rounds its approximation as the
// exact log rounds (Ziv's), and 1.0.0's deviate, whose log came from the C library's logl, for
// counting what the exact log changed.

#include "sampling/Extended.h"

#include <cstdint> // before mpfr.h, which then declares its functions on intmax_t

#include <mpfr.h>

namespace reference {

// Exact conversions between MPFR's numbers of 64-bit precision and the program's type.
sampling::Extended ToExtended(const mpfr_t x);
void SetExtended(mpfr_t x, const sampling::Extended& a);

class MpfrDeviate {
public:
    MpfrDeviate();
    ~MpfrDeviate();
    MpfrDeviate(const MpfrDeviate&) = delete;
    MpfrDeviate& operator=(const MpfrDeviate&) = delete;

    // ln(n · 2^-62), rounded to 64 bits.
    sampling::Extended Log(std::uint64_t n);
    // 0 + 0.3 · u · √(−2·ln(s) / s) for the pair's first state and s = n · 2^-62, as a double;
    // the log it used and the deviate at 64 bits before that last rounding, when asked for.
    double Value(std::uint32_t first, std::uint64_t n, sampling::Extended* log = nullptr,
                 sampling::Extended* deviate = nullptr);

private:
    mpfr_t s_, log_, u_, sigma_, a_, b_;
};

// Whether the program's approximation of -ln s, with its error bound, lies wholly on one side of a
// rounding boundary of the 64-bit significand, so that the exact log rounds as it does; and how far
// it lies from the nearest boundary, in units of its error bound: the smaller, the harder the case.
struct LogRounding {
    bool decided = false;
    double margin = 0;
};
LogRounding DecideLogRounding(std::uint64_t n);

// How one accepted pair fares: the program's log, deviate and value against MPFR's, the log's
// rounding decided, and 1.0.0's value.
struct PairCheck {
    bool logAgrees = false;
    bool deviateAgrees = false; // the program's deviate is MPFR's, at 64 bits before the double
    bool valueAgrees = false;
    bool decided = false;
    double margin = 0;
    double value = 0;
    double legacyValue = 0; // the same as value where long double is not the x87's format

    bool Holds() const { return logAgrees && deviateAgrees && valueAgrees && decided; }
};

PairCheck CheckPair(MpfrDeviate& mpfr, std::uint32_t first, std::uint32_t second);

} // namespace reference
