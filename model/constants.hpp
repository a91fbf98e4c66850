// The model's fixed numbers, each named once: the formulas compute with
// these names, and every text that states one (the columns' meanings, the
// page, the manual, the README) is made from the same name (model/figures).
// The densities, the dust shell and the reactant factors are the record's
// own constants (model/evaluation.hpp).  Each value is the literal the model
// has always used, so the figures keep their bits.
#pragma once

namespace velnor {

// Gravity: the escape velocity sqrt(2GM/r) and the binding energy 3GM^2/5r,
// with G = 6.67e-11 SI.
inline constexpr double twice_g = 1.334e-10;
inline constexpr double binding_factor = 4.002e-11;

// Megatons of TNT: 4.184e15 J, or 4.184e22 erg, per megaton.  The impact
// energy is converted at 4.189e9 J a ton instead.
inline constexpr double joules_per_megaton = 4184000000000000.0;
inline constexpr double erg_per_megaton = 4.184e22;
inline constexpr double joules_per_impact_ton = 4189000000.0;
inline constexpr double tons_per_megaton = 1000000.0;

// Specific energies, erg/g: catastrophic fragmentation (Fujiwara and
// Tsukamoto), rock shattering, rock broken into a few large pieces, comet
// ice fragmentation; ice with silicate takes five times the ice's.
inline constexpr double fragmentation_erg_per_g = 500000000.0;
inline constexpr double shattering_erg_per_g = 8000000.0;
inline constexpr double few_pieces_erg_per_g = 500000.0;
inline constexpr double ice_erg_per_g = 300000.0;
inline constexpr double ice_silicate_factor = 5.0;
inline constexpr double grams_per_kg = 1000.0;

// Pyrite vaporized and melted by a megaton, kg.
inline constexpr double kg_vaporized_per_megaton = 3076000000.0;
inline constexpr double kg_melted_per_megaton = 5145000000.0;

// The ejecta relation: 3.2e-7 times the three-quarter power of the specific
// energy in erg/g gives m/s; 4.184e19 is the erg in a megaton a gram
// (4.184e22 erg over 1000 g), for energies per kg in megatons.
inline constexpr double ejecta_factor = 3.2e-7;
inline constexpr double ejecta_scale = 4.184e19;
inline constexpr double kmh_per_ms = 3.6;

// Impact speeds, m/s: the Earth's escape velocity, the least speed of a body
// falling onto it, and a fast impact.
inline constexpr double slow_impact = 11200.0;
inline constexpr double fast_impact = 40000.0;

// The crater: radius 5.7 m times the cube root of the energy in tons of TNT;
// depth 0.4332 r (1/1.9)^log10(r) for r in metres; volume pi r^2 h times
// the shape factor, with pi as 3.14159.
inline constexpr double crater_factor = 5.7;
inline constexpr double depth_factor = 0.4332;
inline constexpr double depth_ratio = 1.9;
// ln(1/1.9) as velnor's own log gives it, correctly rounded: the same for
// every crater, so not taken twice an evaluation.  A test holds it to
// math::log(1.0 / depth_ratio).
inline constexpr double ln_depth_ratio = -0x1.48a11293d785cp-1;
inline constexpr double crater_pi = 3.14159;
inline constexpr double metres_per_km = 1000.0;

// The dust shell's area is 12.56636 r^2, four times 3.14159.
inline constexpr double sphere_area_factor = 12.56636;

// Richter magnitude 0.3012048 ln(2.4e10 E), E in megatons.
inline constexpr double richter_factor = 0.3012048;
inline constexpr double richter_scale = 24000000000.0;

// The Earth's crust: at least 5 km thick everywhere, and about 35 km under
// the continents.
inline constexpr double thinnest_crust_km = 5.0;
inline constexpr double continental_crust_km = 35.0;

// Reactant tables: the reactant is for both charges, 2 E; 2.205 lb a kg,
// 2000 lb a short ton, 27.5 tons a Space Shuttle load.
inline constexpr double pounds_per_kg = 2.205;
inline constexpr double pounds_per_ton = 2000.0;
inline constexpr double tons_per_load = 27.5;

} // namespace velnor
