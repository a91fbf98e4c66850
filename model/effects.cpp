// The published regional-effects model, stage by stage, each step citing
// the paper's equation (Collins, Melosh and Marcus 2005).  SI units
// throughout (m, kg, s, J) but where an equation is written for km or Mt,
// which each step names.  The arithmetic is +, -, *, / and sqrt, and
// velnor's own exp, log, log10 and trigonometric functions (common/math):
// x^y is e^(y ln x), so that every platform computes the same bits.
//
// Where the paper's printed form was uncertain, the document this model
// follows made a choice, kept here: Eq. 4 as geometry gives it, 2 T_RE /
// (1 - cos Delta); Eq. 65's exponent with 3/2 as printed; an airburst's blast
// driven by the kinetic energy left at the burst altitude, 1/2 m v(z_b)^2;
// Eq. 20 in its corrected form.  Two quantities are computed in a form
// equal to the paper's but free of its cancellation: 1 - cos Delta as
// 2 sin^2(Delta/2), and in Eqs. 49-51, 1 - e^2 as x (2 - x) / 2 (x =
// v_e^2 / g R_E), 1 + e as (1 - e^2) / (1 - e), and 1 + e cos(Delta/2) as
// (1 + e) - 2 e sin^2(Delta/4).
#include "model/effects.hpp"

#include <cmath>

#include "common/math.hpp"
#include "model/constants.hpp"
#include "model/effects_constants.hpp"
#include "model/effects_damage.hpp"
#include "model/evaluation.hpp"

namespace velnor::effects {
namespace {

// velnor's body: its pyrite's density.
constexpr double velnor_density = Evaluation{}.pyritedensity;

// x^y for x > 0, as e^(y ln x).
double power(double x, double y) { return math::exp(y * math::log(x)); }

void note(Effects& e, Note n) { e.notes |= 1u << static_cast<unsigned>(n); }

Refusal refusal(const Scenario& s) {
    if (!(s.diameter >= least_diameter && s.diameter <= 2.0 * earth_radius))
        return Refusal::diameter;
    if (!(s.density > surface_air_density && s.density <= greatest_density))
        return Refusal::density;
    if (!(s.speed >= least_speed && s.speed <= greatest_speed))
        return Refusal::speed;
    if (!(s.angle >= least_angle && s.angle <= greatest_angle))
        return Refusal::angle;
    if (s.target == Target::water && !(s.water_depth >= 0.0 && std::isfinite(s.water_depth)))
        return Refusal::water_depth;
    if (!(s.distance >= least_distance && s.distance <= pi * earth_radius))
        return Refusal::distance;
    return Refusal::none;
}

double rock_density(Target t) {
    switch (t) {
    case Target::sedimentary:
        return sedimentary_density;
    case Target::crystalline:
        return crystalline_density;
    default:
        return seafloor_density;
    }
}

// 0. The body, the target, the place.
void place(const Scenario& s, Effects& e) {
    // The sphere's mass, (pi/6) rho_i L0^3.
    e.mass = pi / 6.0 * s.density * s.diameter * s.diameter * s.diameter;
    // cos(theta) as the sine of the complement, whose degrees are exact:
    // 0 for a vertical impact.
    e.angle_radians = s.angle * (pi / degrees_per_half_turn);
    e.sin_angle = math::sin(e.angle_radians);
    e.cos_angle = math::sin((greatest_angle - s.angle) * (pi / degrees_per_half_turn));
    e.target_density = rock_density(s.target);
    // The epicentral angle in radians (p. 819), and 1 - cos Delta.
    e.epicentral_angle = s.distance / earth_radius;
    e.half_angle_sin = math::sin(e.epicentral_angle / 2.0);
    e.versine = 2.0 * e.half_angle_sin * e.half_angle_sin;
    if (s.density < strength_least_density || s.density > strength_greatest_density)
        note(e, Note::strength_fit);
}

// 1. The energy and its recurrence.
void energy(const Scenario& s, Effects& e) {
    // Eq. 1: E = 1/2 m v0^2 = (pi/12) rho_i L0^3 v0^2.
    e.energy = 0.5 * e.mass * s.speed * s.speed;
    e.energy_mt = e.energy / joules_per_megaton;
    // Eq. 3: T_RE = 109 E_Mt^0.78 years.
    e.recurrence = recurrence_years * power(e.energy_mt, recurrence_exponent);
    // Eq. 4: within Delta of a place, whose cap is (1 - cos Delta)/2 of the
    // sphere: T_RL = 2 T_RE / (1 - cos Delta).
    e.local_recurrence = 2.0 * e.recurrence / e.versine;
}

// Eq. 8: the intact body's speed where the air's density is rho.
double intact_speed(const Scenario& s, const Effects& e, double rho) {
    return s.speed *
           math::exp(-3.0 * rho * drag_coefficient * scale_height / (4.0 * s.density * s.diameter * e.sin_angle));
}

// 2, below z*: the crushed body spreads as a pancake (Eqs. 13-16) and
// either bursts in the air where it has spread f_p times (Eq. 18) or
// strikes the ground as a cloud.  Its speed follows Eq. 17, whose integral
// of e^((z* - z)/H) L(z)^2 is Eq. 19 up from the burst, or Eq. 20 up from
// the ground.
Entry breakup(const Scenario& s, Effects& e, double z_star) {
    const double h = scale_height;
    const double l0 = s.diameter;
    e.breakup_altitude = z_star;
    // Eq. 5, and Eq. 8 at z*.
    e.breakup_air_density = surface_air_density * math::exp(-e.breakup_altitude / h);
    e.breakup_speed = intact_speed(s, e, e.breakup_air_density);
    // Eq. 16: l = L0 sin(theta) sqrt(rho_i / (C_D rho(z*))).
    e.dispersion_length = l0 * e.sin_angle * std::sqrt(s.density / (drag_coefficient * e.breakup_air_density));
    const double l = e.dispersion_length;
    const double alpha = std::sqrt(pancake_factor * pancake_factor - 1.0);
    // Eq. 18: z_b = z* - 2H ln(1 + (l/2H) sqrt(f_p^2 - 1)).
    const double z_b = e.breakup_altitude - 2.0 * h * math::log(1.0 + l / (2.0 * h) * alpha);
    // Eq. 17's factor before the integral, 3 C_D rho(z*) / (4 rho_i L0^3 sin(theta)).
    const double drag = 3.0 * drag_coefficient * e.breakup_air_density / (4.0 * s.density * l0 * l0 * l0 * e.sin_angle);
    const double l_h = l / h;
    if (z_b > 0.0) {
        e.airburst_altitude = z_b;
        // Eq. 19: (l L0^2 / 24) alpha [8 (3 + alpha^2) + 3 alpha (l/H) (2 + alpha^2)].
        e.drag_integral =
            l * l0 * l0 / 24.0 * alpha * (8.0 * (3.0 + alpha * alpha) + 3.0 * alpha * l_h * (2.0 + alpha * alpha));
        e.airburst_speed = e.breakup_speed * math::exp(-drag * e.drag_integral);
        e.airburst_energy = 0.5 * e.mass * e.airburst_speed * e.airburst_speed;
        return Entry::airburst;
    }
    // Eq. 15 at the ground: L(0) = L0 [1 + (2H/l)^2 (e^(z*/2H) - 1)^2]^(1/2).
    const double spread = math::exp(e.breakup_altitude / (2.0 * h)) - 1.0;
    e.swarm_diameter = l0 * std::sqrt(1.0 + (2.0 * h / l) * (2.0 * h / l) * (spread * spread));
    // Eq. 20: (H^3 L0^2 / 3 l^2) {3 [4 + (l/H)^2] e^(z*/H) + 6 e^(2z*/H)
    //   - 16 e^(3z*/2H) - 3 (l/H)^2 - 2}.
    const double z = e.breakup_altitude;
    e.drag_integral = h * h * h * l0 * l0 / (3.0 * l * l) *
                      (3.0 * (4.0 + l_h * l_h) * math::exp(z / h) + 6.0 * math::exp(2.0 * z / h) -
                       16.0 * math::exp(3.0 * z / (2.0 * h)) - 3.0 * l_h * l_h - 2.0);
    e.impact_speed = e.breakup_speed * math::exp(-drag * e.drag_integral);
    return Entry::ground;
}

// 2. Atmospheric entry (pp. 820-821).  A body the air leaves less than a
// joule, at the ground or at the burst, is stopped: it has only the entry
// and global figures.
void entry(const Scenario& s, Effects& e) {
    Entry regime = Entry::not_slowed;
    if (s.diameter >= entry_greatest_diameter) {
        e.impact_speed = s.speed;
    } else {
        // Eq. 9: log10 Y_i = 2.107 + 0.0624 sqrt(rho_i), Pa.
        e.strength = power(10.0, strength_intercept + strength_slope * std::sqrt(s.density));
        // Eq. 12: I_f = 4.07 C_D H Y_i / (rho_i L0 v0^2 sin(theta)).
        e.breakup_parameter = breakup_factor * drag_coefficient * scale_height * e.strength /
                              (s.density * s.diameter * s.speed * s.speed * e.sin_angle);
        // Eq. 11 for I_f < 1: z* = -H [ln(Y_i / (rho_0 v0^2)) + 1.308
        //   - 0.314 I_f - 1.303 sqrt(1 - I_f)].
        double z_star = absent;
        if (e.breakup_parameter < 1.0)
            z_star = -scale_height * (math::log(e.strength / (surface_air_density * s.speed * s.speed)) +
                                      breakup_fit_constant - breakup_fit_linear * e.breakup_parameter -
                                      breakup_fit_root * std::sqrt(1.0 - e.breakup_parameter));
        if (z_star > 0.0) {
            regime = breakup(s, e, z_star);
        } else {
            // Intact to the ground: Eq. 8 at z = 0.
            regime = e.breakup_parameter >= 1.0 ? Entry::intact : Entry::intact_below_ground;
            e.impact_speed = intact_speed(s, e, surface_air_density);
        }
    }
    if (regime == Entry::airburst) {
        e.energy_lost = e.energy - e.airburst_energy;
        e.speed_lost = (s.speed - e.airburst_speed) / s.speed;
        e.entry = e.airburst_energy >= least_energy ? Entry::airburst : Entry::stopped;
        return;
    }
    // E_i = 1/2 m v_i^2, the whole mass at the impact speed.
    e.impact_energy = 0.5 * e.mass * e.impact_speed * e.impact_speed;
    e.impact_energy_mt = e.impact_energy / joules_per_megaton;
    e.energy_lost = e.energy - e.impact_energy;
    e.speed_lost = (s.speed - e.impact_speed) / s.speed;
    e.entry = e.impact_energy >= least_energy ? regime : Entry::stopped;
}

// Eq. 21: D_tc = C (rho_i/rho_t)^(1/3) L0^0.78 v^0.44 g^-0.22 sin^(1/3)(theta).
double transient_diameter(double constant, const Scenario& s, double target_density, double speed, double sin_angle) {
    return constant * power(s.density / target_density, 1.0 / 3.0) * power(s.diameter, crater_diameter_exponent) *
           power(speed, crater_speed_exponent) * power(g, crater_gravity_exponent) * power(sin_angle, 1.0 / 3.0);
}

// 2b. A water layer (Eq. 65): the body, or its cloud, crosses it to the sea
// floor; the cavity in the water is Eq. 21 with 1.365 and the water's
// density.  Without water the rock is struck at the impact speed.
void water(const Scenario& s, Effects& e) {
    if (s.target != Target::water) {
        e.rock_speed = e.impact_speed;
        e.rock_energy = e.impact_energy;
        return;
    }
    e.water_cavity_diameter = transient_diameter(water_crater_constant, s, water_density, e.impact_speed, e.sin_angle);
    // v_sf = v_i exp[-(3/2) rho_w C_D d_w / (rho_i L sin(theta))], L the
    // cloud's width at the ground, or L0.
    const double width = e.entry == Entry::ground ? e.swarm_diameter : s.diameter;
    e.seafloor_speed = e.impact_speed * math::exp(-water_drag_factor * water_density * water_drag_coefficient *
                                                  s.water_depth / (s.density * width * e.sin_angle));
    e.seafloor_energy = 0.5 * e.mass * e.seafloor_speed * e.seafloor_speed;
    e.rock_speed = e.seafloor_speed;
    e.rock_energy = e.seafloor_energy;
    if (!(e.seafloor_energy >= least_energy))
        note(e, Note::stopped_in_water);
}

// 3. The crater (pp. 823-825), from the original diameter L0 even after
// breakup, at the speed the rock is struck.
void crater(const Scenario& s, Effects& e) {
    e.transient_diameter = transient_diameter(crater_constant, s, e.target_density, e.rock_speed, e.sin_angle);
    const double d_tc = e.transient_diameter;
    // Eq. 25: d_tc = D_tc / (2 sqrt 2); Eq. 46: V_tc = pi D_tc^3 / (16 sqrt 2).
    e.transient_depth = d_tc / (2.0 * std::sqrt(2.0));
    e.transient_volume = pi * d_tc * d_tc * d_tc / (16.0 * std::sqrt(2.0));
    // Complex beyond D_tc = D_c / 1.25 (p. 824).
    if (d_tc > transition_diameter_km * metres_per_km / simple_rim_factor) {
        e.crater = CraterKind::complex;
        // Eq. 27: D_fr = 1.17 D_tc^1.13 / D_c^0.13; Eq. 28: d_fr = 0.4 D_fr^0.3,
        // both in km.
        const double d_tc_km = d_tc / metres_per_km;
        const double d_fr_km = complex_rim_factor * power(d_tc_km, complex_rim_exponent) /
                               power(transition_diameter_km, complex_transition_exponent);
        e.final_diameter = d_fr_km * metres_per_km;
        e.final_depth = complex_depth_factor_km * power(d_fr_km, complex_depth_exponent) * metres_per_km;
    } else {
        e.crater = CraterKind::simple;
        // Eq. 22: D_fr = 1.25 D_tc.  Eq. 48: h_fr = 0.07 D_tc^4 / D_fr^3.
        // Eq. 23: V_br = 0.032 D_fr^3.  Eq. 24: t_br = 2.8 V_br (d_tc + h_fr) /
        // (d_tc D_fr^2).  Eq. 26: d_fr = d_tc + h_fr - t_br.
        e.final_diameter = simple_rim_factor * d_tc;
        const double d_fr = e.final_diameter;
        e.rim_height = rim_height_factor * d_tc * d_tc * d_tc * d_tc / (d_fr * d_fr * d_fr);
        e.breccia_volume = breccia_volume_factor * d_fr * d_fr * d_fr;
        e.breccia_thickness = breccia_thickness_factor * e.breccia_volume * (e.transient_depth + e.rim_height) /
                              (e.transient_depth * d_fr * d_fr);
        e.final_depth = e.transient_depth + e.rim_height - e.breccia_thickness;
    }
    // Eq. 30: V_m = 8.9e-12 E sin(theta), m^3; Eq. 31: t_m = 4 V_m / (pi D_tc^2).
    e.melt_volume = melt_factor * e.rock_energy * e.sin_angle;
    e.melt_thickness = 4.0 * e.melt_volume / (pi * d_tc * d_tc);
    if (e.final_diameter < least_gravity_crater)
        note(e, Note::small_crater);
    if (d_tc > melt_province_diameter)
        note(e, Note::melt_province);
    if (e.rock_speed < least_melt_speed)
        note(e, Note::slow_melt);
    if (s.angle < least_melt_angle)
        note(e, Note::oblique_melt);
}

// 4. Thermal radiation (pp. 825-827), from E_i: none below 15 km/s.
void thermal(const Scenario& s, Effects& e) {
    if (e.impact_speed < least_fireball_speed) {
        note(e, Note::no_fireball);
        return;
    }
    const double r = s.distance;
    // Eq. 32: R_f = 0.002 E^(1/3).  Eq. 33: T_t = R_f / v_i.
    e.fireball_radius = fireball_factor * power(e.impact_energy, 1.0 / 3.0);
    e.radiation_time = e.fireball_radius / e.impact_speed;
    // Eq. 34: Phi = eta E / (2 pi r^2).  Eq. 35: tau_t = eta E / (2 pi R_f^2 sigma T*^4).
    e.unobstructed_exposure = luminous_efficiency * e.impact_energy / (2.0 * pi * r * r);
    const double t4 = fireball_temperature * fireball_temperature * fireball_temperature * fireball_temperature;
    e.irradiation_duration = luminous_efficiency * e.impact_energy /
                             (2.0 * pi * e.fireball_radius * e.fireball_radius * stefan_boltzmann * t4);
    // Eq. 37: h = (1 - cos Delta) R_E.  Eq. 36: f = (2/pi)(delta - (h/R_f) sin delta),
    // delta = arccos(h/R_f); none of the fireball above the horizon from h = R_f up.
    e.horizon_height = e.versine * earth_radius;
    if (e.horizon_height >= e.fireball_radius) {
        e.visible_fraction = 0.0;
        note(e, Note::below_horizon);
    } else {
        const double c = e.horizon_height / e.fireball_radius;
        const double delta = math::acos(c);
        e.visible_fraction = 2.0 / pi * (delta - c * math::sin(delta));
    }
    e.exposure = e.visible_fraction * e.unobstructed_exposure;
    // Eq. 39: Table 1's thresholds scale as E_Mt^(1/6).
    e.threshold_factor = power(e.impact_energy_mt, 1.0 / 6.0);
    e.ignition = level(ignition_scale, e.exposure, joules_per_megajoule * e.threshold_factor);
    e.burn = level(burn_scale, e.exposure, joules_per_megajoule * e.threshold_factor);
    if (r < e.fireball_radius)
        note(e, Note::inside_fireball);
}

// 5. Seismic shaking (p. 827), from the energy at the rock.
void seismic(const Scenario& s, Effects& e) {
    // Eq. 40: M = 0.67 log10 E - 5.87.
    e.magnitude = magnitude_slope * math::log10(e.rock_energy) - magnitude_intercept;
    // Eq. 41, r in km; Delta in radians.
    const double r_km = s.distance / metres_per_km;
    if (r_km < near_limit_km) {
        e.seismic = SeismicBranch::near;
        e.effective_magnitude = e.magnitude - near_decay_per_km * r_km;
    } else if (r_km < regional_limit_km) {
        e.seismic = SeismicBranch::regional;
        e.effective_magnitude = e.magnitude - regional_decay_per_km * r_km - regional_offset;
    } else {
        e.seismic = SeismicBranch::far;
        e.effective_magnitude = e.magnitude - far_decay * math::log10(e.epicentral_angle) - far_offset;
    }
    // Eq. 42: T_s = r / 5 km/s.
    e.seismic_arrival = s.distance / surface_wave_speed;
    e.mercalli = level(mercalli_scale, e.effective_magnitude);
}

// Eqs. 49-52: the ballistic flight of ejecta launched at 45 degrees from the
// crater's centre to land at Delta, on a spherical, airless Earth; valid
// while v_e^2 <= g R_E (to about 10,000 km).
void ejecta_arrival(Effects& e) {
    const double delta = e.epicentral_angle;
    // Eq. 52: v_e^2 = 2 g R_E tan(Delta/2) / (1 + tan(Delta/2)).
    const double t = math::tan(delta / 2.0);
    const double v_e2 = 2.0 * g * earth_radius * t / (1.0 + t);
    e.launch_speed = std::sqrt(v_e2);
    e.orbit_ratio = v_e2 / (g * earth_radius);
    if (e.orbit_ratio > 1.0) {
        note(e, Note::beyond_ballistic_range);
        return;
    }
    // Eq. 50: e^2 = [(x - 1)^2 + 1] / 2, e negative for x <= 1: 1 - e^2 =
    // x (2 - x) / 2.  Eq. 51: a = v_e^2 / (2 g (1 - e^2)).
    const double x = e.orbit_ratio;
    const double one_minus_e2 = x * (2.0 - x) / 2.0;
    e.eccentricity = -std::sqrt(1.0 - one_minus_e2);
    e.semi_major_axis = v_e2 / (2.0 * g * one_minus_e2);
    const double ecc = e.eccentricity;
    const double one_plus_e = one_minus_e2 / (1.0 - ecc);
    const double quarter_sin = math::sin(delta / 4.0);
    const double one_plus_e_cos = one_plus_e - 2.0 * ecc * quarter_sin * quarter_sin;
    // Eq. 49: T_e = (2 a^1.5 / sqrt(g R_E^2)) [2 atan(sqrt((1 - e)/(1 + e)) tan(Delta/4))
    //   - e sqrt(1 - e^2) sin(Delta/2) / (1 + e cos(Delta/2))].
    const double a = e.semi_major_axis;
    const double angle = 2.0 * math::atan(std::sqrt((1.0 - ecc) / one_plus_e) * math::tan(delta / 4.0));
    const double area = ecc * std::sqrt(one_minus_e2) * e.half_angle_sin / one_plus_e_cos;
    e.ejecta_arrival = 2.0 * a * std::sqrt(a) / (std::sqrt(g) * earth_radius) * (angle - area);
    if (e.ejecta_arrival > ballistic_greatest_time)
        note(e, Note::vapour_fallout);
}

// 6. The ejecta deposit (pp. 828-829), outside the final rim.
void ejecta(const Scenario& s, Effects& e) {
    const double r = s.distance;
    if (!(r > e.final_diameter / 2.0)) {
        note(e, Note::inside_rim);
        return;
    }
    // Eq. 47: t_e = D_tc^4 / (112 r^3).
    const double d_tc = e.transient_diameter;
    e.ejecta_thickness = d_tc * d_tc * d_tc * d_tc / (ejecta_divisor * r * r * r);
    // Eq. 53: d = d_c (D_fr / 2r)^2.65, d_c = 2400 (D_fr/2)^-1.62, D_fr and r in km.
    const double d_fr_km = e.final_diameter / metres_per_km;
    const double r_km = r / metres_per_km;
    const double rim_size = fragment_rim_size * power(d_fr_km / 2.0, fragment_rim_exponent);
    e.fragment_size = rim_size * power(d_fr_km / (2.0 * r_km), fragment_decay_exponent);
    if (r < e.final_diameter)
        note(e, Note::near_fragments);
    ejecta_arrival(e);
    if (e.impact_energy_mt < ejecta_least_air_free_mt && !(r <= e.fireball_radius))
        note(e, Note::air_stops_ejecta);
}

// Eq. 54: p = (p_x r_x / 4 r1) [1 + 3 (r_x / r1)^1.3], 1-kt distances.
double surface_overpressure(double r1, double r_x) {
    return blast_pressure_x * r_x / (4.0 * r1) * (1.0 + 3.0 * power(r_x / r1, blast_exponent));
}

// 7. The air blast (pp. 830-831): a surface burst for a crater-forming
// impact; for an airburst, from the burst altitude.
void blast(const Scenario& s, Effects& e) {
    const bool airburst = e.entry == Entry::airburst;
    e.blast_energy = airburst ? e.airburst_energy : e.impact_energy;
    // Eq. 57: r1 = r / E_kt^(1/3), z_b1 = z_b / E_kt^(1/3).
    e.blast_energy_kt = e.blast_energy / joules_per_kiloton;
    e.blast_scale = power(e.blast_energy_kt, 1.0 / 3.0);
    e.scaled_distance = s.distance / e.blast_scale;
    const double r1 = e.scaled_distance;
    if (!airburst) {
        e.blast = Blast::surface;
        e.overpressure = surface_overpressure(r1, blast_distance_x);
    } else {
        e.scaled_altitude = e.airburst_altitude / e.blast_scale;
        const double z1 = e.scaled_altitude;
        // Eq. 58: r_m1 = 550 z_b1 / (1.2 (550 - z_b1)); no Mach region from 550 m up.
        if (z1 < mach_altitude)
            e.mach_distance = mach_altitude * z1 / (mach_factor * (mach_altitude - z1));
        if (r1 >= e.mach_distance) {
            e.blast = Blast::mach_reflection;
            e.overpressure = surface_overpressure(r1, mach_distance_x + mach_distance_slope * z1);
        } else {
            // Eqs. 55, 56: p = p0 e^(-beta r1), p0 = 3.14e11 z_b1^-2.6, beta = 34.87 z_b1^-1.73.
            e.blast = Blast::regular_reflection;
            const double p0 = regular_pressure * power(z1, regular_pressure_exponent);
            const double beta = regular_decay * power(z1, regular_decay_exponent);
            e.overpressure = p0 * math::exp(-beta * r1);
        }
    }
    // Eq. 59: u = (5p / 7P0) c0 / (1 + 6p / 7P0)^(1/2).
    const double p = e.overpressure;
    e.wind_speed =
        5.0 * p / (7.0 * ambient_pressure) * sound_speed / std::sqrt(1.0 + 6.0 * p / (7.0 * ambient_pressure));
    e.sound_level = decibels_per_decade * math::log10(p);
    // Eq. 64: T_b = r / c0.
    e.blast_arrival = s.distance / sound_speed;
    e.blast_damage = level(overpressure_scale, e.overpressure);
    e.wind_damage = level(wind_scale, e.wind_speed);
    if (e.blast_energy / joules_per_megaton > blast_greatest_mt)
        note(e, Note::blast_beyond_fit);
}

// 8. Global effects (p. 832, Table 5): the momentum, at the impact speed or
// an airburst's speed at the burst, against the Earth's orbit and spin; a
// crater's transient volume against the Earth's.
void global(Effects& e) {
    const double v = std::isnan(e.airburst_speed) ? e.impact_speed : e.airburst_speed;
    e.momentum_ratio = e.mass * v / (earth_mass * earth_orbital_speed);
    e.angular_momentum_ratio = e.mass * v * earth_radius * e.cos_angle / earth_angular_momentum;
    e.orbit_change = level(orbit_scale, e.momentum_ratio);
    e.rotation_change = level(rotation_scale, e.angular_momentum_ratio);
    if (e.crater == CraterKind::none)
        return;
    const double earth_volume = 4.0 / 3.0 * pi * earth_radius * earth_radius * earth_radius;
    e.volume_ratio = e.transient_volume / earth_volume;
    e.disruption = level(disruption_scale, e.volume_ratio);
}

} // namespace

Effects evaluate(const Scenario& s) {
    Effects e;
    e.refusal = refusal(s);
    if (e.refusal != Refusal::none)
        return e;
    place(s, e);
    energy(s, e);
    entry(s, e);
    if (e.entry == Entry::stopped) {
        global(e);
        return e;
    }
    if (e.entry != Entry::airburst) {
        water(s, e);
        thermal(s, e);
        if (!e.has(Note::stopped_in_water)) {
            crater(s, e);
            seismic(s, e);
            ejecta(s, e);
        }
    }
    blast(s, e);
    global(e);
    return e;
}

Scenario velnor_scenario(double diameter, double distance) {
    Scenario s;
    s.diameter = diameter;
    s.density = velnor_density;
    s.angle = 45.0;
    s.target = Target::crystalline;
    s.distance = distance;
    return s;
}

SpeedRange at_velnor_speeds(Scenario s) {
    SpeedRange out;
    s.speed = slow_impact;
    out.slow = evaluate(s);
    s.speed = fast_impact;
    out.fast = evaluate(s);
    return out;
}

} // namespace velnor::effects
