// The published regional-effects model's fixed numbers, each named once:
// those of Collins, Melosh and Marcus (2005), "Earth Impact Effects Program",
// Meteoritics & Planetary Science 40(6), 817-840 (the paper), with its
// equation or page beside each; and the outside constants its equations
// need, marked where the paper gives no value and a standard one is taken.
// velnor's own model keeps its own constants (model/constants.hpp): the
// megaton here is the paper's 4.18e15 J, not velnor's 4.184e15.
#pragma once

namespace velnor::effects {

// Outside constants.  g and the Earth's radius the paper uses without a
// value: the standard ones.  The megaton of TNT as the paper has it (p. 819).
inline constexpr double g = 9.81;                      // m/s^2
inline constexpr double earth_radius = 6371000.0;      // R_E, m
inline constexpr double joules_per_megaton = 4.18e15;  // p. 819
inline constexpr double joules_per_kiloton = 4.18e12;  // Eq. 57
inline constexpr double stefan_boltzmann = 5.67e-8;    // sigma, W/(m^2 K^4)
inline constexpr double pi = 3.141592653589793;        // the double nearest pi
inline constexpr double degrees_per_half_turn = 180.0; // an angle in degrees to radians

// The ranges the model takes: speeds at the top of the atmosphere from 11
// to 72 km/s (p. 819); angles up to 90 degrees from the horizontal; and,
// so that every figure is a finite double, bodies from a micrometre to the
// Earth's size, denser than the air at the ground (surface_air_density)
// and up to 1e5 kg/m^3 (osmium, the densest element, has 22,590), angles of
// a millionth of a degree or more, distances along the surface from a metre
// to the antipode.
inline constexpr double least_speed = 11000.0;
inline constexpr double greatest_speed = 72000.0;
inline constexpr double least_angle = 1e-6;
inline constexpr double greatest_angle = 90.0;
inline constexpr double least_diameter = 1e-6;
inline constexpr double greatest_density = 1e5;
inline constexpr double least_distance = 1.0;
// A body left less than a joule at the ground, the burst or the sea floor is
// stopped there: it strikes nothing the model tells of (and the figures of
// so little energy would leave the doubles).
inline constexpr double least_energy = 1.0;

// Target densities, kg/m^3 (p. 818): sedimentary and crystalline rock, and
// the rock under a water layer; the water itself.
inline constexpr double sedimentary_density = 2500.0;
inline constexpr double crystalline_density = 2750.0;
inline constexpr double seafloor_density = 2700.0;
inline constexpr double water_density = 1000.0;

// Stage 1: Eq. 3, T_RE = 109 E_Mt^0.78 years.
inline constexpr double recurrence_years = 109.0;
inline constexpr double recurrence_exponent = 0.78;

// Stage 2, the atmosphere (pp. 820-821): the exponential atmosphere's
// surface density and scale height; the drag coefficient; the pancake
// factor, the spread at which the cloud bursts; Eq. 9's strength fit,
// log10 Y = 2.107 + 0.0624 sqrt(rho_i), fitted for 1000 to 8000 kg/m^3;
// Eq. 12's 4.07 (3e/2, where rho v^2 peaks along Eq. 8); Eq. 11's fit; and
// the least diameter the entry model is not applied to (p. 820).
inline constexpr double surface_air_density = 1.0; // rho_0, kg/m^3
inline constexpr double scale_height = 8000.0;     // H, m
inline constexpr double drag_coefficient = 2.0;    // C_D
inline constexpr double pancake_factor = 7.0;      // f_p
inline constexpr double strength_intercept = 2.107;
inline constexpr double strength_slope = 0.0624;
inline constexpr double strength_least_density = 1000.0;
inline constexpr double strength_greatest_density = 8000.0;
inline constexpr double breakup_factor = 4.07;
inline constexpr double breakup_fit_constant = 1.308;
inline constexpr double breakup_fit_linear = 0.314;
inline constexpr double breakup_fit_root = 1.303;
inline constexpr double entry_greatest_diameter = 1000.0; // m

// Stage 2b, the water layer (Eq. 65): the drag coefficient in water, and
// the exponent's factor as the document prints it, 3/2 (the drag argument of
// Eq. 8 would give 3/4).
inline constexpr double water_drag_coefficient = 0.877;
inline constexpr double water_drag_factor = 1.5;

// Stage 3, the crater (pp. 823-825): Eq. 21's constant for rock and for
// water and its exponents; the paraboloid of Eq. 25 (depth:diameter
// 1:2 sqrt 2); the simple-to-complex transition D_c = 3.2 km, reached when
// 1.25 D_tc > D_c; Eqs. 22-24, 27, 28, 30, 48 and 31; the least crater of the
// gravity regime, and the transient crater past which the paper speaks of a
// melt province.
inline constexpr double crater_constant = 1.161;
inline constexpr double water_crater_constant = 1.365;
inline constexpr double crater_diameter_exponent = 0.78;
inline constexpr double crater_speed_exponent = 0.44;
inline constexpr double crater_gravity_exponent = -0.22;
inline constexpr double transition_diameter_km = 3.2;       // D_c
inline constexpr double simple_rim_factor = 1.25;           // Eq. 22
inline constexpr double rim_height_factor = 0.07;           // Eq. 48
inline constexpr double breccia_volume_factor = 0.032;      // Eq. 23
inline constexpr double breccia_thickness_factor = 2.8;     // Eq. 24
inline constexpr double complex_rim_factor = 1.17;          // Eq. 27
inline constexpr double complex_rim_exponent = 1.13;        // Eq. 27
inline constexpr double complex_transition_exponent = 0.13; // Eq. 27
inline constexpr double complex_depth_factor_km = 0.4;      // Eq. 28
inline constexpr double complex_depth_exponent = 0.3;       // Eq. 28
inline constexpr double melt_factor = 8.9e-12;              // Eq. 30, m^3/J
inline constexpr double least_gravity_crater = 200.0;       // m (final diameter)
inline constexpr double melt_province_diameter = 1.5e6;     // m (transient diameter)
inline constexpr double least_melt_speed = 12000.0;         // m/s
inline constexpr double least_melt_angle = 15.0;            // degrees

// Stage 4, thermal radiation (pp. 825-827): no fireball below 15 km/s;
// Eq. 32's 0.002 (m/J^(1/3)); the luminous efficiency eta; the fireball's
// temperature at maximum radiation.
inline constexpr double least_fireball_speed = 15000.0;
inline constexpr double fireball_factor = 0.002;
inline constexpr double luminous_efficiency = 3e-3;
inline constexpr double fireball_temperature = 3000.0; // K

// Stage 5, seismic shaking (p. 827): Eq. 40, M = 0.67 log10 E - 5.87 (a
// seismic efficiency of 1e-4); Eq. 41's branches at 60 and 700 km; Eq. 42's
// surface waves at 5 km/s.
inline constexpr double magnitude_slope = 0.67;
inline constexpr double magnitude_intercept = 5.87;
inline constexpr double near_limit_km = 60.0;
inline constexpr double near_decay_per_km = 0.0238;
inline constexpr double regional_limit_km = 700.0;
inline constexpr double regional_decay_per_km = 0.0048;
inline constexpr double regional_offset = 1.1644;
inline constexpr double far_decay = 1.66;
inline constexpr double far_offset = 6.399;
inline constexpr double surface_wave_speed = 5000.0; // m/s
inline constexpr double metres_per_km = 1000.0;

// Stage 6, ejecta (pp. 828-829): Eq. 47's 112; Eq. 53's fragment fit to
// Venus (2400 m at the rim, exponents -1.62 and 2.65, sizes in km); the
// hour past which the deposit is condensed vapour; the energy below which
// the air stops the ejecta beyond the fireball.
inline constexpr double ejecta_divisor = 112.0;
inline constexpr double fragment_rim_size = 2400.0; // m
inline constexpr double fragment_rim_exponent = -1.62;
inline constexpr double fragment_decay_exponent = 2.65;
inline constexpr double ballistic_greatest_time = 3600.0; // s
inline constexpr double ejecta_least_air_free_mt = 200.0; // Mt

// Stage 7, the air blast (pp. 830-831): Eq. 54's 1-kt fit; Eqs. 55, 56 and
// 58 for a burst in the air; ambient pressure and sound speed (Eqs. 59, 64);
// the energy past which the fit is thought to overstate the blast 2 to 5
// times.
inline constexpr double blast_pressure_x = 75000.0; // p_x, Pa
inline constexpr double blast_distance_x = 290.0;   // r_x, m
inline constexpr double blast_exponent = 1.3;
inline constexpr double mach_altitude = 550.0;      // Eq. 58, m
inline constexpr double mach_factor = 1.2;          // Eq. 58
inline constexpr double regular_pressure = 3.14e11; // Eq. 56, Pa
inline constexpr double regular_pressure_exponent = -2.6;
inline constexpr double regular_decay = 34.87; // Eq. 56, 1/m
inline constexpr double regular_decay_exponent = -1.73;
inline constexpr double mach_distance_x = 289.0; // r_x in the Mach region, m
inline constexpr double mach_distance_slope = 0.65;
inline constexpr double ambient_pressure = 1e5; // P0, Pa
inline constexpr double sound_speed = 330.0;    // c0, m/s
inline constexpr double blast_greatest_mt = 1e4;
// Sound intensity as the program gives it, 20 log10(p / 1 Pa) dB: not the
// conventional sound pressure level (re 20 uPa), which is 94 dB higher.
inline constexpr double decibels_per_decade = 20.0;

// Stage 8, global effects (p. 832): the Earth's mass (as printed), orbital
// speed and spin angular momentum.
inline constexpr double earth_mass = 5.83e24;             // kg
inline constexpr double earth_orbital_speed = 29780.0;    // m/s
inline constexpr double earth_angular_momentum = 5.86e33; // kg m^2/s

} // namespace velnor::effects
