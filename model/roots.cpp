#include "model/roots.hpp"

#include <cmath>
#include <cstdint>

namespace velnor {

// A fixed number of passes, with no tolerance test: the result is whatever
// the interval has narrowed to after 299 halvings.
double cuberoot(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    for (std::int16_t i = 1; i < 300; ++i) {
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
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
