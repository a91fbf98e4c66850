#include "model/roots.hpp"

#include <cmath>
#include <cstdint>

#include "common/binary64.hpp"

namespace velnor {

// Up to 299 passes, with no tolerance test: the result is whatever the
// interval has narrowed to after 299 halvings.  Once a pass leaves mid as it
// was, bit for bit, no later pass changes it: the next finds the same cube,
// takes the same branch, and sets the same end to mid, which it already
// holds, so the midpoint comes out the same again.  Stopping there returns
// the 299th pass's mid exactly, and saves the passes, most of them for the
// model's energies, that come after the interval has shrunk to its last
// bit.
double cuberoot(double x) {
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

double rootp75(double x) {
    double y = std::sqrt(x);
    y = std::sqrt(y);
    y = y * y * y;
    return y;
}

} // namespace velnor
