// The two fractional powers the model needs.
#pragma once

namespace velnor {

// Cube root by 299 bisection passes over [0, x] (stopping early where the
// passes left could change nothing).  For 0 < x < 1 the true root
// lies above x, outside the interval, so the search converges on x itself:
// it ends at x or at the double just below it.
double cuberoot(double x);

// x to the power 0.75, as the cube of the square root of the square root.
double rootp75(double x);

} // namespace velnor
