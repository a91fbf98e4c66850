#include "model/roots.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace velnor {

// Equal as bit patterns: a NaN equals itself, and -0 is not +0.
static bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Up to 299 passes, with no tolerance test: the result is whatever the
// interval has narrowed to after 299 halvings.  A pass is a function of
// start, ending and mid alone (x is fixed), so once a pass leaves all three
// as they were, bit for bit, every later pass does too: stopping there
// gives the 299th pass's mid exactly, and saves the two thirds of the
// passes that come after the interval has shrunk to its last bit.
double cuberoot(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    for (std::int16_t i = 1; i < 300; ++i) {
        const double was_start = start;
        const double was_ending = ending;
        const double was_mid = mid;
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
        if (same_bits(start, was_start) && same_bits(ending, was_ending) && same_bits(mid, was_mid))
            break;
    }
    return mid;
}

double rootp75(double x) {
    double y = std::sqrt(x);
    y = std::sqrt(y);
    y = y * y * y;
    return y;
}

} // namespace velnor
