#!/usr/bin/env python3
"""The table of exact root values in roots_test.cpp, computed independently
of the program: the bisection and the cube of the double square root of
tests/golden/independent.py (Python, IEEE doubles, the same operations in the
same order), each result held against the true root to 60 digits where it
has converged.

    roots_table.py              print the table as C++ lines
    roots_table.py --check CPP  exit 1 unless CPP holds exactly that table
"""
import decimal
import math
import os
import sys

# The bisection and the three-quarter power as the golden transcripts'
# independent computation has them.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden"))
from independent import cuberoot, rootp75  # noqa: E402

BEGIN = "    // BEGIN roots_table.py\n"
END = "    // END roots_table.py\n"


def arguments():
    """A geometric sweep over 190 decades, past the cube root's convergence
    near 1e111; the model's own arguments: the impact energies in tons of the
    sample bodies, and the specific energies whose 3/4 power gives the ejecta
    velocities; and a few below 1."""
    xs = [1.5 * 7.3**k for k in range(0, 220, 2)]
    for d in (0.5, 300.0, 500.0, 1500.0, 7000.0, 28000.0, 40000.0, 100000.0, 380000.0, 1e41, 1e45):
        rad = d / 2.0
        mass = 5000.0 * (4.0 * 3.141592653589793 / 3.0 * rad * rad * rad)
        for v in (11200.0, 40000.0):
            xs.append(0.5 * mass * v * v / 4189000000.0)
    xs += [500000000.0, 4.184e19, 1.0 / 3076000000.0, 1.0 / 5145000000.0]
    # Below 1, where the search ends at x or at the double just below it.
    xs += [0.5, 0.3, 0.1, 0.001, 1e-20]
    return xs


def within(r, exact, ulps):
    """True when r is within ulps units in the last place of exact."""
    return abs(decimal.Decimal(r) - exact) <= ulps * decimal.Decimal(math.ulp(r))


def table():
    decimal.getcontext().prec = 60
    lines = []
    for x in arguments():
        c, p = cuberoot(x), rootp75(x)
        exact = decimal.Decimal(x)
        if 1.0 <= x < 1e100:
            assert within(c, exact ** (decimal.Decimal(1) / 3), 1), x
        assert within(p, exact ** decimal.Decimal("0.75"), 4), x
        lines.append("    {%s, %s, %s},\n" % (x.hex(), c.hex(), p.hex()))
    return "".join(lines)


def main(argv):
    if argv[1:2] == ["--check"]:
        with open(argv[2]) as f:
            text = f.read()
        held = text[text.find(BEGIN) + len(BEGIN):text.find(END)]
        if held != table():
            print("the table in %s differs from %s" % (argv[2], argv[0]))
            return 1
        return 0
    sys.stdout.write(table())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
