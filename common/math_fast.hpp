// The fast paths of velnor's exp, log and log10 by themselves, for the tests
// that hold each error bound to the real error.  A build of common/math.cpp
// with VELNOR_MATH_FAST_PATHS defined has them; the programs' build has not.
#pragma once

namespace velnor::math {

// What a fast path computes before it rounds: h + l (times 2^e for exp), and
// the bound on its error, relative to h, that it rounds against.
struct FastPath {
    double h, l;
    int e;
    double bound;
};

// For x where exp takes its fast path: 2^-54 <= |x| <= 709, e^x normal.
FastPath exp_fast_path(double x);

// For finite x > 0 other than 1.
FastPath log_fast_path(double x);
FastPath log10_fast_path(double x);

} // namespace velnor::math
