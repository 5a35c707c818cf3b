#!/usr/bin/env python3
"""Writes the lists the generate button must give for a few fixed seeds, worked out apart from
the program, as tests/sampling/data/exact-lists.txt:

    python3 tools/make-exact-lists.py > tests/sampling/data/exact-lists.txt

Nothing here comes from the program's sources. The generator is integer arithmetic; the
deviate is worked out with MPFR (through gmpy2) at a 64-bit significand, every operation rounded
once to nearest with ties to even as the x87 extended format rounds its +, -, *, / and square
root, and the log correctly rounded the same way; the number text is Python's Decimal working on
the exact binary value of each double, with its own string formatting for the layout.

Needs Debian's python3-gmpy2. Running it twice gives the same file byte for byte.
"""

import sys
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Context, Decimal

import gmpy2
from gmpy2 import mpfr

# Seeds and the count listed for each. Seed 0 opens with a pair outside the unit circle; seeds
# 6 and 17 need a second and a third attempt, so that the redraw is part of what is checked.
LISTS = [(seed, 300) for seed in [0, 1, 6, 17, 12345, 0x80000000, 0xDEADBEEF, 0xFFFFFFFF]]
# Single values whose text a log rounded otherwise than correctly changes: 1.0.0 took the log
# from the C library's logl, the x87's FYL2X, and listed the last digit one higher here. The
# first three were found by hand; the rest by tools/prove-deviate.cpp over the whole generator.
# A longer list from the same seed may be drawn again past the value, so each is a list of one.
LISTS += [(seed, 1) for seed in [588571254, 2081931499, 2582216488,
                                 220665070, 2676058572, 1672104010, 3795580240, 4019173094]]

MULTIPLIER = 134775813
EXTENDED_BITS = 64  # significand of the x87 extended format

gmpy2.set_context(gmpy2.context(precision=EXTENDED_BITS, round=gmpy2.RoundToNearest))
SIGMA = mpfr(3) / 10  # one correctly rounded division: the extended number nearest 0.3
MEAN = mpfr(0)


def states(seed):
    state = seed
    while True:
        state = (state * MULTIPLIER + 1) % 2**32
        yield state


def centred(state):
    # 2U - 1 with U = state / 2^32: at most 33 significant bits, so exact at 64.
    return 2 * (mpfr(state) / 2**32) - 1


def deviate(stream):
    """The polar method, each operation rounded to the 64-bit significand, in the order the
    formula mean + sigma * u * sqrt(-2 ln(s) / s) reads."""
    while True:
        u = centred(next(stream))
        v = centred(next(stream))
        s = u * u + v * v
        if s >= 1:
            continue
        return MEAN + SIGMA * u * gmpy2.sqrt(-2 * gmpy2.log(s) / s)


def to_double(x):
    # MPFR's conversion rounds to nearest, ties to even, from all 64 bits at once.
    return float(x)


def redraw(seed, count):
    """The values of the first attempt whose every value lies in [-1, 1], and the attempts."""
    stream = states(seed)
    attempts = 0
    while True:
        attempts += 1
        values = []
        for _ in range(count):
            x = to_double(deviate(stream))
            if x < -1 or x > 1:
                break
            values.append(x)
        else:
            return values, attempts


def number_text(x, separator="."):
    """General format, 15 significant digits: the exact value rounded to 18 digits (half to
    even), then to 15 on the 16th digit (half up); fixed notation when the leading digit's power
    of ten lies in -4..14, scientific otherwise, with no superfluous zeros either way."""
    if x == 0:
        return "0"
    exact = Decimal(x)  # the double's exact binary value
    digits18 = Context(prec=18, rounding=ROUND_HALF_EVEN).plus(exact)
    digits15 = Context(prec=15, rounding=ROUND_HALF_UP).plus(digits18)
    power = digits15.adjusted()
    if -4 <= power <= 14:
        text = format(digits15, "f")
        if "." in text:
            text = text.rstrip("0").rstrip(".")
    else:
        mantissa, exponent = format(digits15, "E").split("E")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        text = mantissa + "E" + str(int(exponent))
    return text.replace(".", separator)


def main():
    out = sys.stdout
    out.write("# The lists the generate button must give for these seeds, one value per line in\n")
    out.write("# the number text format with the separator \".\"; worked out apart from the\n")
    out.write("# program by\n")
    out.write("#   python3 tools/make-exact-lists.py > tests/sampling/data/exact-lists.txt\n")
    for seed, count in LISTS:
        values, attempts = redraw(seed, count)
        out.write(f"seed {seed} count {count} attempts {attempts}\n")
        for x in values:
            out.write(number_text(x) + "\n")


if __name__ == "__main__":
    main()
