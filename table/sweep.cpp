#include "table/sweep.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "common/diameter.hpp"
#include "common/math.hpp"
#include "common/read_decimal.hpp"
#include "common/shortest.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"

namespace velnor {

namespace {

// 10^n correctly rounded, read as the diameter "1e<n>" is read: the decades
// of a sweep are the diameters the same words give.
double decade(int n) { return read_decimal("1e" + std::to_string(n)).value; }

constexpr std::string_view reasons[] = {
    "",                                       // accepted
    "not a positive number",                  // not_a_number
    "not a positive number",                  // not_positive
    "too small to be a double other than 0",  // too_small
    "too large to be a double",               // too_large
    "the figures for it would not be finite", // not_finite
};
static_assert(std::size(reasons) == SweepEnd::kinds, "a reason for each verdict");

} // namespace

// The decades of every point, and one on either side for the rounding of
// y: a long sweep reads each from the table rather than from its word.
LogSweep::LogSweep(double from, double to, std::uint64_t steps)
    : a(from), b(to), n(steps), la(math::log10(from)), lb(math::log10(to)), ln10(math::log(10.0)),
      first_decade(static_cast<int>(std::nearbyint(std::min(la, lb))) - 1) {
    const int last = static_cast<int>(std::nearbyint(std::max(la, lb))) + 1;
    for (int k = first_decade; k <= last; ++k)
        decades.push_back(decade(k));
}

double LogSweep::point(std::uint64_t i) const {
    if (i == 0 || n == 1)
        return a;
    if (i == n - 1)
        return b;
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    const double y = la + t * (lb - la);
    const double whole = std::nearbyint(y);
    const double f = y - whole;
    const auto k = static_cast<std::size_t>(static_cast<int>(whole) - first_decade);
    const double ten_to_whole = k < decades.size() ? decades[k] : decade(static_cast<int>(whole));
    return ten_to_whole * math::exp(f * ln10);
}

// An end is taken whole or not at all: where a diameter word may carry more
// after its number, an end may not.  A number is judged before any figure
// is computed, so that a sweep whose ends are refused writes no row.
SweepEnd judge_sweep_end(std::string_view word) {
    if (word.empty() || decimal_length(word) != word.size())
        return {SweepEnd::not_a_number, 0.0};
    const Diameter d = parse_diameter(word);
    if (d.kind == Diameter::not_positive)
        return {SweepEnd::not_positive, 0.0};
    if (d.kind == Diameter::out_of_range)
        return {read_decimal(word).value == 0.0 ? SweepEnd::too_small : SweepEnd::too_large, 0.0};
    Evaluation e;
    if (!evaluate(e, d.metres))
        return {SweepEnd::not_finite, 0.0};
    return {SweepEnd::accepted, d.metres};
}

SweepEnd judge_sweep_end(double metres) { return judge_sweep_end(shortest_text(metres)); }

std::string_view sweep_end_reason(SweepEnd::Kind why) { return reasons[why]; }

} // namespace velnor
