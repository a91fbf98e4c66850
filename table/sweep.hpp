// velnor-table's sweep: the diameters of --from, --to and --steps, for the
// program, for the page, which draws the same rows, and for the Python
// module; and the one rule for its ends.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velnor {

// A sweep of n diameters from a to b, evenly spaced on a log scale; the
// ends are a and b exactly.  10^y is 10^whole times e^(f ln10) for the
// fraction f = y - whole (exact), through velnor's own log10, log and exp,
// so that a sweep gives the same diameters on every platform; a whole
// decade in the exponent, where f is 0, gives that decade exactly.  The
// logarithms of the ends and of 10, and the decades the sweep spans, are
// the same for every point, so they are taken once.
struct LogSweep {
    LogSweep(double from, double to, std::uint64_t steps);

    // Diameter i.
    double point(std::uint64_t i) const;

    double a, b;
    std::uint64_t n;
    double la, lb, ln10;
    int first_decade;            // the power of ten of decades[0]
    std::vector<double> decades; // 10^first_decade, 10^(first_decade + 1)...
};

// The verdict on an end of a sweep, before any row is computed: the whole
// word a positive number as velnor reads one, with no sign or anything
// after it, that is a double other than 0 and gives finite figures.
struct SweepEnd {
    enum Kind {
        accepted,
        not_a_number, // not wholly a number: a sign, a unit or anything else in it
        not_positive, // zero
        too_small,    // a positive number that rounds to 0 as a double
        too_large,    // past the largest double
        not_finite,   // a double, but some figure for it would not be finite
    } kind = not_a_number;
    double metres = 0.0;
    static constexpr int kinds = 6;
};

SweepEnd judge_sweep_end(std::string_view word);

// A number given for an end, judged as the word of its shortest digits.
SweepEnd judge_sweep_end(double metres);

// Why an end was refused, as every front end says it after the end's name
// ("--from: ", "From: ", "start: "); "" for one accepted.
std::string_view sweep_end_reason(SweepEnd::Kind why);

} // namespace velnor
