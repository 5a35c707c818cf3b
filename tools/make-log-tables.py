#!/usr/bin/env python3
"""Writes the tables of the program's natural log, sampling/NaturalLogTables.h:

    python3 tools/make-log-tables.py > sampling/NaturalLogTables.h

The log (sampling/NaturalLog.cpp) takes s = m * 2^-e with m in [1/2, 1) and brings m to 1 + t,
0 <= t < 2^-12.9, by two multiplications with short factors r1 = R1 / 2^9 and r2 = R2 / 2^22,
chosen here so that both are exact in integers. The tables hold those factors and their logs,
e * ln 2, and the series' coefficients, each worked out with MPFR (Debian's python3-gmpy2) at 300
bits and rounded once to the fixed point the code adds them in. Running it twice gives the same
file byte for byte.
"""

import sys

import gmpy2
from gmpy2 import mpfr

gmpy2.get_context().precision = 300

FIRST_BITS = 7  # the first factor's index: the 7 bits of m after its leading one
FIRST_SCALE = 9  # r1 = R1 / 2^9
SECOND_INDEX_SCALE = 13  # the second factor's index: floor(t1 * 2^13)
SECOND_SCALE = 22  # r2 = R2 / 2^22
SUM_FRACTION_BITS = 122  # the sum of logs, below 2^6, in a 128-bit word


def ceil_div(a, b):
    return -(-a // b)


def fixed(x, bits):
    """x >= 0 rounded to the nearest multiple of 2^-bits, as an integer."""
    return int(gmpy2.rint(x * 2**bits))


def floor_fixed(x, bits):
    return int(gmpy2.floor(x * 2**bits))


def words(value):
    assert 0 <= value < 2**128
    return f"{{0x{value >> 64:016X}u, 0x{value & (2**64 - 1):016X}u}}"


def main():
    count = 2**FIRST_BITS
    first = [ceil_div(2 ** (FIRST_SCALE + 8), count + i) for i in range(count)]
    # m in [(128 + i) / 256, (129 + i) / 256): m * r1 lies in [1, 1 + t1max).
    largest_t1 = max(mpfr(r * (count + 1 + i)) / 2 ** (FIRST_SCALE + 8) - 1
                     for i, r in enumerate(first))
    second_count = int(gmpy2.floor(largest_t1 * 2**SECOND_INDEX_SCALE)) + 1
    second = [ceil_div(2 ** (SECOND_SCALE + SECOND_INDEX_SCALE), 2**SECOND_INDEX_SCALE + j)
              for j in range(second_count)]
    largest_t2 = max(mpfr(r * (2**SECOND_INDEX_SCALE + j + 1)) /
                     2 ** (SECOND_SCALE + SECOND_INDEX_SCALE) - 1
                     for j, r in enumerate(second))
    assert largest_t2 < mpfr(2) ** -12.9, largest_t2
    # The exact products must fit: m * 2^64 times R1, then that times R2, below 2^128.
    assert max(first) < 2**11 and max(second) <= 2**SECOND_SCALE
    assert (2**64 * max(first)) * max(second) < 2**128

    out = sys.stdout
    out.write("// Written by tools/make-log-tables.py; do not edit.\n")
    out.write("#pragma once\n\n#include <cstdint>\n\nnamespace sampling::log_tables {\n\n")
    out.write("struct Words {\n    std::uint64_t high;\n    std::uint64_t low;\n};\n\n")
    out.write(f"inline constexpr int kFirstBits = {FIRST_BITS};\n")
    out.write(f"inline constexpr int kFirstScale = {FIRST_SCALE};\n")
    out.write(f"inline constexpr int kSecondIndexScale = {SECOND_INDEX_SCALE};\n")
    out.write(f"inline constexpr int kSecondScale = {SECOND_SCALE};\n")
    out.write(f"inline constexpr int kSumFractionBits = {SUM_FRACTION_BITS};\n\n")

    def factor_table(comment, factor_type, name, factors, per_line, logs):
        out.write(f"// {comment}\n")
        out.write(f"inline constexpr {factor_type} k{name}Factor[] = {{\n")
        for i in range(0, len(factors), per_line):
            out.write("    " + ", ".join(f"{r}u" for r in factors[i:i + per_line]) + ",\n")
        out.write(f"}};\ninline constexpr Words k{name}Log[] = {{\n")
        for log in logs:
            out.write(f"    {words(fixed(log, SUM_FRACTION_BITS))},\n")
        out.write("};\n\n")

    factor_table("R1 = ceil(2^17 / (128 + i)) and ln(R1 / 2^9) * 2^122, rounded to nearest.",
                 "std::uint16_t", "First", first, 8,
                 [gmpy2.log(mpfr(r) / 2**FIRST_SCALE) for r in first])
    factor_table("R2 = ceil(2^35 / (2^13 + j)) and -ln(R2 / 2^22) * 2^122, rounded to nearest.",
                 "std::uint32_t", "Second", second, 6,
                 [-gmpy2.log(mpfr(r) / 2**SECOND_SCALE) for r in second])

    out.write("// e * ln 2 * 2^122 for e = 0..62, rounded to nearest.\n")
    out.write("inline constexpr Words kLn2Multiples[] = {\n")
    for e in range(63):
        out.write(f"    {words(fixed(e * gmpy2.log(2), SUM_FRACTION_BITS))},\n")
    out.write("};\n\n")

    def reciprocal_table(comment, entry_type, name, bits, entry):
        out.write(f"// 1/k * 2^{bits}, rounded down, {comment}.\n")
        out.write(f"inline constexpr {entry_type} {name}[] = {{\n")
        for k in range(0, 10):
            value = 0 if k < 2 else floor_fixed(mpfr(1) / k, bits)
            out.write(f"    {entry(value)}, // 1/{k}\n")
        out.write("};\n")

    reciprocal_table("for the series' leading coefficients", "Words", "kReciprocal128", 128, words)
    out.write("\n")
    reciprocal_table("for the series' small terms", "std::uint64_t", "kReciprocal64", 64,
                     lambda value: f"0x{value:016X}u")
    out.write("\n} // namespace sampling::log_tables\n")


if __name__ == "__main__":
    main()
