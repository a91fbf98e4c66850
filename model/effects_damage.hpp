// What the published regional-effects model says a figure does, as data:
// for each category, the thresholds of its levels in rising order, each
// with a short key (the words a reader sees come from the figures table).
// The level a figure reaches is the count of thresholds it reaches: 0 is
// the category's none_key, i the key of thresholds[i - 1]; no_level where
// the figure does not apply.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace velnor::effects {

struct Threshold {
    std::string_view key;
    double value; // in the category's unit
};

// Whether a figure reaches a threshold at value (>=) or only beyond it (>).
enum class Reach : unsigned char { at, beyond };

struct Scale {
    std::string_view none_key;
    std::span<const Threshold> thresholds;
    Reach reach;
};

inline constexpr int no_level = -1;

// Table 1 (p. 827): the thermal exposure, MJ/m^2, that causes each effect
// for a 1 Mt event, scaled by E_Mt^(1/6) (Eq. 39) for others.  Fires in
// the order the exposure sets them, and burns.
inline constexpr Threshold ignition_thresholds[] = {
    {"deciduous_trees", 0.25}, {"newspaper", 0.33}, {"grass", 0.38}, {"plywood", 0.67}, {"clothing", 1.0},
};
inline constexpr Threshold burn_thresholds[] = {
    {"first_degree", 0.13},
    {"second_degree", 0.25},
    {"third_degree", 0.42},
};
inline constexpr Scale ignition_scale{"no_fire", ignition_thresholds, Reach::at};
inline constexpr Scale burn_scale{"no_burn", burn_thresholds, Reach::at};
inline constexpr double joules_per_megajoule = 1e6;

// Table 2 (p. 827): the effective magnitude that gives each Modified
// Mercalli intensity; below 1 none.
inline constexpr Threshold mercalli_thresholds[] = {
    {"I", 1.0},        {"I-II", 2.0}, {"III-IV", 3.0}, {"IV-V", 4.0}, {"VI-VII", 5.0},
    {"VII-VIII", 6.0}, {"IX-X", 7.0}, {"X-XI", 8.0},   {"XII", 9.0},
};
inline constexpr Scale mercalli_scale{"none", mercalli_thresholds, Reach::at};

// Table 4 (p. 831): the peak overpressure, Pa, at which each damage occurs,
// and, for each, the distance at which a 1-kt surface burst gives it, m.
inline constexpr Threshold overpressure_thresholds[] = {
    {"windows_shatter", 6900.0},          {"wood_frame_partitions_down", 22900.0},
    {"wood_frame_collapse", 26800.0},     {"wall_bearing_cracks", 38500.0},
    {"wall_bearing_collapse", 42600.0},   {"truss_bridges_distorted", 100000.0},
    {"truss_bridges_collapse", 121000.0}, {"steel_frame_distorted", 273000.0},
    {"vehicles_overturned", 297000.0},    {"girder_bridges_collapse", 379000.0},
    {"vehicles_displaced", 426000.0},
};
inline constexpr double overpressure_kt_distances[] = {1160.0, 549.0, 502.0, 411.0, 389.0, 251.0,
                                                       229.0,  155.0, 149.0, 133.0, 126.0};
static_assert(std::size(overpressure_kt_distances) == std::size(overpressure_thresholds), "a distance each");
inline constexpr Scale overpressure_scale{"no_damage", overpressure_thresholds, Reach::at};

// The wind behind the front (p. 831), m/s: beyond 40 about 30 % of trees
// blown down, beyond 62 up to 90 %.
inline constexpr Threshold wind_thresholds[] = {
    {"trees_30_percent", 40.0},
    {"trees_90_percent", 62.0},
};
inline constexpr Scale wind_scale{"no_trees_down", wind_thresholds, Reach::beyond};

// Table 5 (p. 833): the impact's momentum against the Earth's orbital
// momentum, and its angular momentum against the Earth's spin; and the
// transient crater's volume against the Earth's (a rule whose source, the
// paper or its program, is not known), disrupted beyond 0.5.
inline constexpr Threshold orbit_thresholds[] = {
    {"noticeable", 1e-3},
    {"substantial", 1e-2},
    {"total", 1e-1},
};
inline constexpr Threshold rotation_thresholds[] = {
    {"noticeable", 1e-2},
    {"substantial", 1e-1},
    {"total", 1.0},
};
inline constexpr Threshold disruption_thresholds[] = {
    {"strongly_disturbed", 0.1},
    {"disrupted", 0.5},
};
inline constexpr Scale orbit_scale{"no_change", orbit_thresholds, Reach::at};
inline constexpr Scale rotation_scale{"no_change", rotation_thresholds, Reach::at};
inline constexpr Scale disruption_scale{"intact", disruption_thresholds, Reach::beyond};

// The level x reaches on the scale, each threshold's value times factor;
// no_level for NaN.
inline int level(const Scale& s, double x, double factor = 1.0) {
    if (x != x)
        return no_level;
    int n = 0;
    for (const Threshold& t : s.thresholds) {
        const double at = t.value * factor;
        if (s.reach == Reach::at ? !(x >= at) : !(x > at))
            break;
        ++n;
    }
    return n;
}

// The key of a level of the scale ("" for no_level).
inline std::string_view level_key(const Scale& s, int level) {
    if (level < 0)
        return "";
    return level == 0 ? s.none_key : s.thresholds[static_cast<std::size_t>(level) - 1].key;
}

} // namespace velnor::effects
