#pragma once

// The deviate as the program computed it before its extended type did all the arithmetic: the
// formula in long double, which is the x87's extended format on x86 only, every operation rounded
// as the x87's control word has it at the time. Its log is given: the C library's logl, as 1.0.0
// took it, or the program's own, as 1.1.0 took it on x86. Kept for deviate_bench's comparison and
// for the proof's count of the values 1.0.0 listed otherwise (tools/prove-deviate.cpp); the
// program computes none of it.

#include "sampling/NaturalLog.h"

#include <cmath>
#include <cstdint>

namespace long_double_deviate {

// 0 + 0.3 · u · √(−2·ln(s) / s) for the pair's first state and s = n · 2^-62.
inline double Value(std::uint32_t first, std::uint64_t n, long double log) {
    const long double u = 2.0L * (static_cast<long double>(first) * 0x1p-32L) - 1.0L;
    const long double s = static_cast<long double>(n) * 0x1p-62L;
    return static_cast<double>(0.0L + 0.3L * u * std::sqrt(-2.0L * log / s));
}

inline long double Logl(std::uint64_t n) {
    return std::log(static_cast<long double>(n) * 0x1p-62L);
}

inline long double ProgramLog(std::uint64_t n) {
    const sampling::Extended log = sampling::LogOfSquareSum(n);
    const long double magnitude =
        std::ldexp(static_cast<long double>(log.significand), log.exponent);
    return log.negative ? -magnitude : magnitude;
}

} // namespace long_double_deviate
