// Every figure of the regional-effects record by the name the independent
// computation (effects_independent.py) gives it, for the tests that hold
// the record to it and for the dump the builds compare bit for bit.
#pragma once

#include <string_view>

#include "model/effects.hpp"

namespace velnor::effects::test {

// Pairs a name with a pointer to member, so one loop can read the same figure from whichever
// record it holds: e.*f.field gives the double for the row f.
struct NumberField {
    // Must match the key in the data file letter for letter: the test looks it up there, and a
    // name it doesn't find means the figure is expected to be NaN in that scenario.
    std::string_view name;
    double Effects::*field;
};

// Kept apart from NumberField because a level is an int: the dump prints it with %d rather than as
// 64 bits, and the test compares it exactly, with no tolerance.
struct LevelField {
    // A scenario that doesn't list this name expects no_level in the field, as a missing number
    // expects NaN.
    std::string_view name;
    int Effects::*field;
};

// Row order is the column order of each dump line, so moving or adding a row changes every line.
// The test demands that each row be a number in at least one scenario, so a new row needs data
// that reaches it. A figure without a row is skipped by every loop over this table, and a data key
// without one is read but never compared.
inline constexpr NumberField number_fields[] = {
    {"mass", &Effects::mass},
    {"angle_radians", &Effects::angle_radians},
    {"sin_angle", &Effects::sin_angle},
    {"cos_angle", &Effects::cos_angle},
    {"target_density", &Effects::target_density},
    {"epicentral_angle", &Effects::epicentral_angle},
    {"half_angle_sin", &Effects::half_angle_sin},
    {"versine", &Effects::versine},
    {"energy", &Effects::energy},
    {"energy_mt", &Effects::energy_mt},
    {"recurrence", &Effects::recurrence},
    {"local_recurrence", &Effects::local_recurrence},
    {"strength", &Effects::strength},
    {"breakup_parameter", &Effects::breakup_parameter},
    {"breakup_altitude", &Effects::breakup_altitude},
    {"breakup_air_density", &Effects::breakup_air_density},
    {"breakup_speed", &Effects::breakup_speed},
    {"dispersion_length", &Effects::dispersion_length},
    {"drag_integral", &Effects::drag_integral},
    {"airburst_altitude", &Effects::airburst_altitude},
    {"airburst_speed", &Effects::airburst_speed},
    {"airburst_energy", &Effects::airburst_energy},
    {"swarm_diameter", &Effects::swarm_diameter},
    {"impact_speed", &Effects::impact_speed},
    {"impact_energy", &Effects::impact_energy},
    {"impact_energy_mt", &Effects::impact_energy_mt},
    {"energy_lost", &Effects::energy_lost},
    {"speed_lost", &Effects::speed_lost},
    {"water_cavity_diameter", &Effects::water_cavity_diameter},
    {"seafloor_speed", &Effects::seafloor_speed},
    {"seafloor_energy", &Effects::seafloor_energy},
    {"rock_speed", &Effects::rock_speed},
    {"rock_energy", &Effects::rock_energy},
    {"transient_diameter", &Effects::transient_diameter},
    {"transient_depth", &Effects::transient_depth},
    {"transient_volume", &Effects::transient_volume},
    {"final_diameter", &Effects::final_diameter},
    {"final_depth", &Effects::final_depth},
    {"rim_height", &Effects::rim_height},
    {"breccia_volume", &Effects::breccia_volume},
    {"breccia_thickness", &Effects::breccia_thickness},
    {"melt_volume", &Effects::melt_volume},
    {"melt_thickness", &Effects::melt_thickness},
    {"fireball_radius", &Effects::fireball_radius},
    {"radiation_time", &Effects::radiation_time},
    {"unobstructed_exposure", &Effects::unobstructed_exposure},
    {"irradiation_duration", &Effects::irradiation_duration},
    {"horizon_height", &Effects::horizon_height},
    {"visible_fraction", &Effects::visible_fraction},
    {"exposure", &Effects::exposure},
    {"threshold_factor", &Effects::threshold_factor},
    {"magnitude", &Effects::magnitude},
    {"effective_magnitude", &Effects::effective_magnitude},
    {"seismic_arrival", &Effects::seismic_arrival},
    {"ejecta_thickness", &Effects::ejecta_thickness},
    {"fragment_size", &Effects::fragment_size},
    {"launch_speed", &Effects::launch_speed},
    {"orbit_ratio", &Effects::orbit_ratio},
    {"eccentricity", &Effects::eccentricity},
    {"semi_major_axis", &Effects::semi_major_axis},
    {"ejecta_arrival", &Effects::ejecta_arrival},
    {"blast_energy", &Effects::blast_energy},
    {"blast_energy_kt", &Effects::blast_energy_kt},
    {"blast_scale", &Effects::blast_scale},
    {"scaled_distance", &Effects::scaled_distance},
    {"scaled_altitude", &Effects::scaled_altitude},
    {"mach_distance", &Effects::mach_distance},
    {"overpressure", &Effects::overpressure},
    {"wind_speed", &Effects::wind_speed},
    {"sound_level", &Effects::sound_level},
    {"blast_arrival", &Effects::blast_arrival},
    {"momentum_ratio", &Effects::momentum_ratio},
    {"angular_momentum_ratio", &Effects::angular_momentum_ratio},
    {"volume_ratio", &Effects::volume_ratio},
};

// These names also steer the data reader: a key found here is parsed as an int, and one missing
// from here falls through to the doubles, where no level is compared. So "mercalli 8" is stored as
// the level 8 and held against e.mercalli. A name must differ from those in number_fields and from
// the keys the reader takes first, such as "blast", which is why the level beside that regime is
// "blast_damage". The dump prints these columns before the numbers.
inline constexpr LevelField level_fields[] = {
    {"ignition", &Effects::ignition},
    {"burn", &Effects::burn},
    {"mercalli", &Effects::mercalli},
    {"blast_damage", &Effects::blast_damage},
    {"wind_damage", &Effects::wind_damage},
    {"orbit_change", &Effects::orbit_change},
    {"rotation_change", &Effects::rotation_change},
    {"disruption", &Effects::disruption},
};

} // namespace velnor::effects::test
