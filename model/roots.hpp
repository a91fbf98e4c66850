// The two fractional powers the model needs.
#pragma once

namespace velnor {

// Cube root by 299 bisection passes over [0, x] (stopping early where the
// passes left could change nothing), or the same bits found without the
// passes where they are known (the model's energies from 1 to 2^300 tons,
// and below 1).  For 0 < x < 1 the true root lies above x, outside the
// interval, so the search converges on x itself: it ends at x or at the
// double just below it.
double cuberoot(double x);

// x to the power 0.75, as the cube of the square root of the square root.
double rootp75(double x);

} // namespace velnor
