#pragma once

// The program's deviate worked out by MPFR, for the proof over the whole generator
// (prove-deviate.cpp) and the test that checks a slice of it: each operation of the formula at a
// 64-bit significand, rounded to nearest with ties to even, the log correctly rounded, then to
// double. Beside it, 1.0.0's deviate, whose log came from the C library's logl, for counting what
// the exact log changed.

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
    // the log it used, when asked for.
    double Value(std::uint32_t first, std::uint64_t n, sampling::Extended* log = nullptr);

private:
    mpfr_t s_, log_, u_, sigma_, a_, b_;
};

// How one accepted pair fares: the program's log and value against MPFR's, the program's own
// type against the processor's extended format where there is one, and 1.0.0's value.
struct PairCheck {
    bool logAgrees = false;
    bool valueAgrees = false;
    bool pathsAgree = false;
    bool decided = false;
    double margin = 0;
    double value = 0;
    double legacyValue = 0; // the same as value where there is no x87
};

PairCheck CheckPair(MpfrDeviate& mpfr, std::uint32_t first, std::uint32_t second);

// 1.0.0's value: the formula in long double with logl. Meaningful only on x86; elsewhere the
// program's own value.
double LegacyValue(std::uint32_t first, std::uint64_t n);

} // namespace reference
