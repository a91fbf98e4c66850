// velnor-table's sweep: the diameters of --from, --to and --steps, for the
// program, for the page, which draws the same rows, and for the Python
// module; and the rule for its ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/diameter.hpp"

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

// The verdict on a word given for an end of a sweep: accepted only when the
// whole word is a positive number as velnor reads one, with no sign; any
// other is not_positive, or out_of_range as parse_diameter has it.
Diameter sweep_end(std::string_view word);

} // namespace velnor
