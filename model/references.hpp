// The figures from outside velnor's model that its texts compare it with,
// each named once: the caveats, the notes on the model's limits, the
// comparisons beyond it and the samples' sizes today compute with these
// names, and the texts name them ({earth_radius/1000} km), as they name
// the model's own constants (model/constants.hpp).
#pragma once

namespace velnor {

// The Earth's equatorial radius, m.
inline constexpr double earth_radius = 6378000.0;

// The densities of the asteroids whose density has been measured, mostly
// between these, and of the comet nuclei measured so far, kg/m^3; the
// introduction's width of a typical comet nucleus, km.
inline constexpr double asteroid_density_low = 1300.0;
inline constexpr double asteroid_density_high = 3500.0;
inline constexpr double comet_nucleus_density = 500.0;
inline constexpr double comet_width_km = 10.0;

// Where the model stops meaning what it says, m: below, a body mostly
// breaks up or slows in the air; above, its crater and dust pass what the
// Earth can hold.
inline constexpr double airburst_diameter = 50.0;
inline constexpr double too_large_diameter = 1000000.0;

// What a reader compares an energy with: the Hiroshima bomb, kilotons of
// TNT; the largest bomb ever tested, megatons; the mean interval between
// impacts of an energy E megatons, neo_interval_years E^neo_interval_exponent
// years, as the NEO Science Definition Team estimated it in its report of
// neo_report_year; the Earth's age, years.
inline constexpr double hiroshima_kilotons = 15.0;
inline constexpr double largest_bomb_megatons = 50.0;
inline constexpr double neo_interval_years = 110.0;
inline constexpr double neo_interval_exponent = 0.77;
inline constexpr double neo_report_year = 2003.0;
inline constexpr double earth_age_years = 4.5e9;

// Today's sizes of velnor's samples, km.
inline constexpr double eros_length_km = 34.0;
inline constexpr double eros_width_km = 11.0;
inline constexpr double ceres_km = 940.0;
inline constexpr double juno_km = 250.0;
inline constexpr double geographos_length_km = 5.1;
inline constexpr double geographos_width_km = 1.8;
inline constexpr double apollo_km = 1.5;
inline constexpr double achilles_km = 130.0;

} // namespace velnor
