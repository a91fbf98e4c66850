#include "model/roots.hpp"

#include <cmath>
#include <cstdint>

#include "common/binary64.hpp"

namespace velnor {

namespace {

// Up to 299 passes, with no tolerance test: the result is whatever the
// interval has narrowed to after 299 halvings.  Once a pass leaves mid as it
// was, bit for bit, no later pass changes it: the next finds the same cube,
// takes the same branch, and sets the same end to mid, which it already
// holds, so the midpoint comes out the same again.  Stopping there returns
// the 299th pass's mid exactly, and saves the passes, most of them for the
// model's energies, that come after the interval has shrunk to its last
// bit.
double bisection(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    for (std::int16_t i = 1; i < 300; ++i) {
        const double was = mid;
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
        // Equal as bit patterns: a NaN equals itself, and -0 is not +0, so
        // the stop holds for every argument.
        if (bits_of(mid) == bits_of(was))
            break;
    }
    return mid;
}

// The cube as the bisection takes it, (m m) m, rounded twice.
inline double cube(double m) { return m * m * m; }

// x^(1/3) to about a unit in the last place, for 1 < x < 2^300: x^(-1/3)
// first, from x's bits (its exponent divided by -3, the fraction along as a
// line, within 3.5 %), then three Newton steps v (4 - x v^3) / 3, each
// squaring the relative error and doubling it (3.5 % becomes 2.5e-3,
// 1.2e-5, 2.9e-10); then r = x v^2, and one more Newton step on r itself,
// r + (x - r^3) / (3 r^2) with v^2 for 1 / r^2: x - r^3 is exact, as r^3
// is within a factor of two of x, so the step's error is a third of a unit
// of r, and r is the root within about one unit.  No division, and nothing
// out of range: v^3 is near 1 / x, at least 2^-300.
inline double near_root(double x) {
    double v = double_of(0x553ef00000000000u - bits_of(x) / 3);
    for (int i = 0; i < 3; ++i) {
        const double t = x * cube(v);
        v = v * (1.0 / 3.0) * (4.0 - t);
    }
    const double r = x * v * v;
    return r + (x - cube(r)) * (v * v * (1.0 / 3.0));
}

// What the bisection returns for 1 < x < 2^300, without its passes.
//
// The cube (m m) m never falls as m grows (each product is rounded
// monotonically), so the doubles of [0, x] fall into those whose cube is
// below x (P < 0), equal to it (P = 0), and above it, in that order.  The
// bisection keeps P(start) < 0 (at first start is 0) and P(ending) > 0 (at
// first ending is x, whose cube is above it for x > 1), and its rounded
// midpoint lies between them, strictly unless they are adjacent doubles.
// So each pass meets a double with P = 0, and stops there, returning it, or
// moves an end inward.  With no such double between the ends they end
// adjacent: L, the last double with P < 0, and U, the first with P > 0.
// Their midpoint rounds to whichever of the two has an even bit pattern
// (L + U lies half way between the doubles 2L and 2U, a tie that goes to
// the even one, and halving is exact), and the bisection stops on it.
//
// The passes suffice, well within the 299.  While start is 0 each pass
// halves ending, exactly, for at most (2/3) log2 x + 1 passes, until the
// midpoint falls below the root.  From then on both ends lie in [s, 2s], s
// under 2^53 units of its binade; each pass halves the width and adds at
// most one unit of rounding, so within 53 passes the width is three units,
// and a few more passes close it: under 200 + 60 passes in all.
//
// So the result is the one double with P = 0 if there is exactly one (the
// bisection must meet it: it lies strictly between the ends until met), or
// else the even one of L and U; they are found by stepping from a close
// guess.  With two or more doubles with P = 0 (which of them the bisection
// meets first depends on its path; no two neighbouring doubles with the
// same cube turned up among 300 million pairs), or a guess unaccountably far
// off, the bisection itself decides.
double closing_in(double x) {
    constexpr int most_steps = 8;
    std::uint64_t b = bits_of(near_root(x));
    int steps = 0;
    // b becomes the first double with P >= 0: the one after the last with
    // P < 0.
    if (cube(double_of(b)) >= x) {
        while (cube(double_of(b - 1)) >= x)
            if (--b, ++steps > most_steps)
                return bisection(x);
    } else {
        do
            if (++b, ++steps > most_steps)
                return bisection(x);
        while (cube(double_of(b)) < x);
    }
    if (cube(double_of(b)) > x) // b is U, b - 1 is L
        return double_of(b & ~std::uint64_t{1});
    if (cube(double_of(b + 1)) > x) // b is the only double with P = 0
        return double_of(b);
    return bisection(x);
}

} // namespace

// The bisection's result, the faster way where it is known: for 1 < x <
// 2^300 (impact energies up to some 10^90 tons) closing_in finds it; for
// 0 < x < 1 the cube of every double up to x is below x, so each pass moves
// start up to the midpoint and the ends close in on x and the double just
// below it (within some 55 passes), ending on whichever of the two is even.
// Everything else (0, 1, larger x, and what the model never passes:
// negatives, infinities, NaNs) takes the bisection's own passes.
double cuberoot(double x) {
    if (x > 1.0 && x < 0x1p300)
        return closing_in(x);
    if (x > 0.0 && x < 1.0)
        return double_of(bits_of(x) & ~std::uint64_t{1});
    return bisection(x);
}

double rootp75(double x) {
    double y = std::sqrt(x);
    y = std::sqrt(y);
    y = y * y * y;
    return y;
}

} // namespace velnor
