// velnor-table's sweep: the diameters of --from, --to and --steps, for the
// program and for the page, which draws the same rows.
#pragma once

#include <cstdint>

namespace velnor {

// A sweep of n diameters from a to b, evenly spaced on a log scale; the
// ends are a and b exactly.  10^y is 10^whole times e^(f ln10) for the
// fraction f = y - whole (exact), through velnor's own log10, log and exp,
// so that a sweep gives the same diameters on every platform; a whole
// decade in the exponent, where f is 0, gives that decade exactly.  The
// logarithms of the ends and of 10 are the same for every point, so they
// are taken once.
struct LogSweep {
    LogSweep(double from, double to, std::uint64_t steps);

    // Diameter i.
    double point(std::uint64_t i) const;

    double a, b;
    std::uint64_t n;
    double la, lb, ln10;
};

} // namespace velnor
