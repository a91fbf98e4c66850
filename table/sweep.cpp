#include "table/sweep.hpp"

#include <cmath>
#include <string>

#include "common/math.hpp"
#include "common/read_decimal.hpp"

namespace velnor {

namespace {

// 10^n correctly rounded, read as the diameter "1e<n>" is read: the decades
// of a sweep are the diameters the same words give.
double decade(int n) { return read_decimal("1e" + std::to_string(n)).value; }

} // namespace

LogSweep::LogSweep(double from, double to, std::uint64_t steps)
    : a(from), b(to), n(steps), la(math::log10(from)), lb(math::log10(to)), ln10(math::log(10.0)) {}

double LogSweep::point(std::uint64_t i) const {
    if (i == 0 || n == 1)
        return a;
    if (i == n - 1)
        return b;
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    const double y = la + t * (lb - la);
    const double whole = std::nearbyint(y);
    const double f = y - whole;
    return decade(static_cast<int>(whole)) * math::exp(f * ln10);
}

Diameter sweep_end(std::string_view word) {
    const Diameter d = parse_diameter(word);
    if (d.kind == Diameter::accepted && decimal_length(word) != word.size())
        return {Diameter::not_positive, 0.0};
    return d;
}

} // namespace velnor
