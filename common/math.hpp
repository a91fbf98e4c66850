// exp, log and log10 of velnor's own, correctly rounded (to nearest, ties to
// even) for every double, with the C library's results at the edges.  They
// use plain IEEE 754 double arithmetic and fma only, so every platform and
// compiler gets the same bits: the figures are velnor's, not the C
// library's.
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

} // namespace velnor::math
