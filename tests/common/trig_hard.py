#!/usr/bin/env python3
"""Writes tests/common/data/math/trig-hard.txt: for every binade of doubles
from 1 up, the doubles nearest a multiple of pi/2, where reducing the
argument of sin, cos and tan cancels the most bits.  In the binade 2^E
they are x = M 2^(E-52), M of 53 bits, with M a = M 2^(E-52) 2/pi nearest
an integer: the denominators of the continued fraction of a (its
convergents, and their multiples and the semiconvergents between them that
fall in the binade) are the best such M.  The two best of each binade, in
hexadecimal, one a line; 2^1023's binade holds the worst of all doubles,
6381956970095103 2^797.

    trig_hard.py              print them
    trig_hard.py --check FILE exit 1 unless FILE holds exactly them
"""
import sys

import mpmath
from mpmath import mp, mpf

mp.prec = 1300

LOW, HIGH = 2**52, 2**53


def distance(m, a):
    """How far m a lies from the nearest integer."""
    v = m * a
    return abs(v - mpmath.nint(v))


def steps(a):
    """The continued fraction of a, as (q1, q2, d): the last two
    convergents' denominators and the next partial quotient, until the
    denominators pass 2^53."""
    q1, q2 = 1, 0
    x = a - mpmath.floor(a)
    while q1 < HIGH and x != 0:
        x = 1 / x
        d = int(mpmath.floor(x))
        x -= d
        yield q1, q2, d
        q1, q2 = d * q1 + q2, q1


def candidates(a):
    """Every M of the binade among the semiconvergents q2 + c q1 (the
    convergents at c = d) and the multiples of each convergent."""
    out = set()
    for q1, q2, d in steps(a):
        first = max(1, -(-(LOW - q2) // q1))
        last = min(d, (HIGH - 1 - q2) // q1)
        cs = set(range(first, min(last, first + 3) + 1)) | set(range(max(first, last - 3), last + 1))
        for m in [q2 + c * q1 for c in cs] + [c * q1 for c in range(LOW // q1, LOW // q1 + 3)]:
            if LOW <= m < HIGH:
                out.add(m)
    return out


def binade(e):
    a = mpf(2) ** (e - 52) * 2 / mpmath.pi
    best = sorted(candidates(a), key=lambda m: distance(m, a))[:2]
    return [float.hex(float(mpmath.ldexp(m, e - 52))) for m in best]


def lines():
    out = []
    for e in range(0, 1024):
        out += binade(e)
    return out


def main():
    text = "\n".join(lines()) + "\n"
    if sys.argv[1:2] == ["--check"]:
        with open(sys.argv[2], encoding="ascii") as f:
            if f.read() != text:
                print(f"{sys.argv[2]} differs from what {sys.argv[0]} writes", file=sys.stderr)
                return 1
        return 0
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
