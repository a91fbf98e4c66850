#!/usr/bin/env python3
"""The diameters of the sweeps in process_test.cpp's sweep test, computed
independently of the program: Python's doubles, the same operations in the
same order, and the correctly rounded exp, log and log10 of
tests/golden/independent.py (mpmath).  Prints each sweep as the test's
expected output.

    sweep_points.py
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden"))
from independent import exp, log, log10  # noqa: E402

# (from, to, steps): between decades, upwards and downwards, where the
# fraction of the exponent is rounded to the nearest whole decade.
SWEEPS = [("1", "10", 7), ("0.3", "3.1", 9), ("7000", "380000", 11), ("2.5", "0.04", 6)]


def point(a, b, i, n):
    """Diameter i of n from a to b on a log scale: 10^whole e^(f ln10)."""
    if i == 0 or n == 1:
        return a
    if i == n - 1:
        return b
    t = i / (n - 1)
    la = log10(a)
    lb = log10(b)
    y = la + t * (lb - la)
    whole = float(round(y))  # to even on a tie, as nearbyint
    f = y - whole
    return float("1e%d" % int(whole)) * exp(f * log(10.0))


def spelled(x):
    """The shortest digits, as velnor-table writes a diameter in this range."""
    s = repr(x)
    return s[:-2] if s.endswith(".0") else s


def main():
    for a, b, n in SWEEPS:
        rows = "".join(spelled(point(float(a), float(b), i, n)) + "\\r\\n" for i in range(n))
        print('{{"--from=%s", "--to=%s", "--steps=%d"}, "%s"},' % (a, b, n, rows))


if __name__ == "__main__":
    main()
