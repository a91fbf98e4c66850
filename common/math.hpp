// exp, log and log10 of velnor's own, correctly rounded (to nearest, ties to
// even) for every double, with the C library's results at the edges; and
// sin, cos, tan, atan and acos, within a little more than half an ulp
// (common/trig.cpp).  They use plain IEEE 754 double arithmetic (and fma,
// or sqrt) only, so every platform and compiler gets the same bits: the
// figures are velnor's, not the C library's.
#pragma once

namespace velnor::math {

// e^x: +inf past the overflow threshold, the subnormals and then +0 below
// the underflow one, NaN for NaN.
double exp(double x);

// The natural logarithm: -inf at +-0, NaN below 0 and for NaN, +inf at
// +inf, and exactly 0 at 1.
double log(double x);

// The common logarithm, as log; exactly k at 10^k.
double log10(double x);

// sin, cos and tan of x in radians, for every finite double (the argument
// reduced exactly, however large); NaN at the infinities.  sin and tan keep
// the sign of a zero; cos is 1 there.
double sin(double x);
double cos(double x);
double tan(double x);

// The arc tangent, in [-pi/2, pi/2], odd; +-pi/2 (rounded) at +-infinity.
double atan(double x);

// The arc cosine, in [0, pi]: 0 at 1, pi (rounded) at -1, NaN beyond.
double acos(double x);

} // namespace velnor::math
