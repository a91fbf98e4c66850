// What an impact does at a distance: the published regional-effects model
// of Collins, Melosh and Marcus (2005), beside velnor's own and apart from
// it.  Pure computation on records: a scenario in (the impactor, its speed
// and angle, the target, the distance along the surface), a record out with
// every stage of the model, each quantity a field assigned once, in the
// numbered step of model/effects.cpp that cites the paper's equation.
//
// A figure the model does not give for a scenario is NaN, and the record
// says why: the regime of each stage (the entry, the crater, the seismic
// branch, the blast) and a note for each validity rule that holds.  A note
// leaves the figures it concerns NaN (no_fireball, inside_rim,
// beyond_ballistic_range, stopped_in_water), or says that no radiation
// reaches the place (below_horizon: the visible fraction 0), or marks a
// value kept beyond the range its formula was made for (the rest).  An
// airburst has no crater, fireball, shaking or ejecta (Entry::airburst), a
// body stopped in the air only its entry and global figures
// (Entry::stopped), and a refused scenario no figure at all.  A level of
// damage is -1 (no_level) where its figure is NaN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

namespace velnor::effects {

enum class Target : std::uint8_t { sedimentary, crystalline, water };

struct Scenario {
    double diameter = 0.0; // L0 at the top of the atmosphere, m (a sphere)
    double density = 0.0;  // rho_i, kg/m^3
    double speed = 0.0;    // v0 at the top of the atmosphere, m/s
    double angle = 45.0;   // theta, from the horizontal, degrees (90 vertical)
    Target target = Target::crystalline;
    double water_depth = 0.0; // d_w, m (a water target only)
    double distance = 0.0;    // r, along the surface from the impact point, m
};

// Why a scenario is not computed: the first input out of the model's range.
enum class Refusal : std::uint8_t {
    none,
    diameter,    // outside 1 um to the Earth's diameter
    density,     // not above the air's at the ground (1 kg/m^3), or above 1e5 kg/m^3
    speed,       // outside 11 to 72 km/s (p. 819)
    angle,       // outside 1e-6 to 90 degrees
    water_depth, // a water target's depth negative or not finite
    distance,    // outside 1 m to half the Earth's circumference
};

// The body in the atmosphere.  A body of 1 km or more is not slowed (the
// paper applies its entry model below that); else it stays intact when the
// breakup parameter is at least 1, or when the breakup altitude of Eq. 11 is
// not above the ground (a guard the paper does not state); else it breaks
// up, and its spreading cloud either strikes the ground or bursts in the
// air (Eq. 18).  An airburst has only the entry, blast and global figures.
// A body the air leaves less than a joule (a small one: Eq. 8's speed falls
// as e^(-1/L0)) is stopped, with only the entry and global figures.
enum class Entry : std::uint8_t { none, not_slowed, intact, intact_below_ground, ground, airburst, stopped };

enum class CraterKind : std::uint8_t { none, simple, complex };

// Eq. 41's branches: below 60 km, below 700 km, beyond.
enum class SeismicBranch : std::uint8_t { none, near, regional, far };

// Eq. 54 for a surface burst; for an airburst Eq. 55 inside the Mach
// region's start (regular reflection) and Eq. 54 with a larger r_x beyond.
enum class Blast : std::uint8_t { none, surface, regular_reflection, mach_reflection };

// The validity rules, each a bit of Effects::notes.
enum class Note : std::uint8_t {
    strength_fit,           // density outside 1000-8000 kg/m^3, where Eq. 9 was fitted
    small_crater,           // final crater under 200 m: below the gravity regime of Eq. 21
    melt_province,          // transient crater over 1500 km: a melt province rather than a crater
    slow_melt,              // speed at the rock under 12 km/s: Eq. 30 needs more
    oblique_melt,           // angle under 15 degrees: Eq. 30 overestimates about twice
    no_fireball,            // impact speed under 15 km/s: no thermal stage (its figures NaN)
    below_horizon,          // the fireball wholly below the horizon: no direct radiation
    inside_fireball,        // closer than the fireball's radius: Eq. 34 has no meaning there
    inside_rim,             // inside the final rim: no ejecta figures (NaN)
    near_fragments,         // inside two crater radii: Eq. 53 is not quoted so close
    beyond_ballistic_range, // v_e^2 > g R_E: no ejecta arrival (NaN)
    vapour_fallout,         // arrival after an hour: condensed vapour rather than ejecta
    air_stops_ejecta,       // under 200 Mt, beyond the fireball: the air stops most ejecta
    blast_beyond_fit,       // blast energy over 1e4 Mt: Eq. 54 overstates 2 to 5 times
    stopped_in_water,       // under a joule left at the sea floor: no crater, shaking or ejecta (NaN)
    count
};

// Each state's short key, in the order of its enum (the words a reader sees
// come from the figures table).
inline constexpr std::string_view refusal_keys[] = {"none",  "diameter",    "density", "speed",
                                                    "angle", "water_depth", "distance"};
inline constexpr std::string_view entry_keys[] = {"none",   "not_slowed", "intact", "intact_below_ground",
                                                  "ground", "airburst",   "stopped"};
inline constexpr std::string_view crater_keys[] = {"none", "simple", "complex"};
inline constexpr std::string_view seismic_keys[] = {"none", "near", "regional", "far"};
inline constexpr std::string_view blast_keys[] = {"none", "surface", "regular_reflection", "mach_reflection"};
inline constexpr std::string_view note_keys[] = {"strength_fit",     "small_crater",           "melt_province",
                                                 "slow_melt",        "oblique_melt",           "no_fireball",
                                                 "below_horizon",    "inside_fireball",        "inside_rim",
                                                 "near_fragments",   "beyond_ballistic_range", "vapour_fallout",
                                                 "air_stops_ejecta", "blast_beyond_fit",       "stopped_in_water"};
static_assert(std::size(note_keys) == static_cast<std::size_t>(Note::count), "a key each");
static_assert(std::size(refusal_keys) == static_cast<std::size_t>(Refusal::distance) + 1, "a key each");
static_assert(std::size(entry_keys) == static_cast<std::size_t>(Entry::stopped) + 1, "a key each");
static_assert(std::size(crater_keys) == static_cast<std::size_t>(CraterKind::complex) + 1, "a key each");
static_assert(std::size(seismic_keys) == static_cast<std::size_t>(SeismicBranch::far) + 1, "a key each");
static_assert(std::size(blast_keys) == static_cast<std::size_t>(Blast::mach_reflection) + 1, "a key each");

template <typename E, std::size_t N>
constexpr std::string_view key_of(const std::string_view (&keys)[N], E value) {
    return keys[static_cast<std::size_t>(value)];
}
inline constexpr std::string_view key(Refusal v) { return key_of(refusal_keys, v); }
inline constexpr std::string_view key(Entry v) { return key_of(entry_keys, v); }
inline constexpr std::string_view key(CraterKind v) { return key_of(crater_keys, v); }
inline constexpr std::string_view key(SeismicBranch v) { return key_of(seismic_keys, v); }
inline constexpr std::string_view key(Blast v) { return key_of(blast_keys, v); }
inline constexpr std::string_view key(Note v) { return key_of(note_keys, v); }

inline constexpr double absent = std::numeric_limits<double>::quiet_NaN();

struct Effects {
    // What the record says: why it is empty, the regime of each stage, the
    // notes that hold, and the level of damage of each category.
    Refusal refusal = Refusal::none;
    Entry entry = Entry::none;
    CraterKind crater = CraterKind::none;
    SeismicBranch seismic = SeismicBranch::none;
    Blast blast = Blast::none;
    std::uint32_t notes = 0;
    int ignition = -1;        // level of ignition_scale
    int burn = -1;            // level of burn_scale
    int mercalli = -1;        // level of mercalli_scale
    int blast_damage = -1;    // level of overpressure_scale
    int wind_damage = -1;     // level of wind_scale
    int orbit_change = -1;    // level of orbit_scale
    int rotation_change = -1; // level of rotation_scale
    int disruption = -1;      // level of disruption_scale
    bool has(Note n) const { return (notes >> static_cast<unsigned>(n) & 1u) != 0; }

    // 0. The body, the target and the place.
    double mass = absent;          // m, kg
    double angle_radians = absent; // theta
    double sin_angle = absent;
    double cos_angle = absent;
    double target_density = absent;   // rho_t of the rock, kg/m^3 (the sea floor's under water)
    double epicentral_angle = absent; // Delta = r / R_E, radians
    double half_angle_sin = absent;   // sin(Delta/2)
    double versine = absent;          // 1 - cos Delta

    // 1. The energy and how often it comes (Eqs. 1, 3, 4).
    double energy = absent;           // E at the top of the atmosphere, J
    double energy_mt = absent;        // the same, Mt
    double recurrence = absent;       // T_RE anywhere on Earth, years
    double local_recurrence = absent; // T_RL within the distance of a place, years

    // 2. Atmospheric entry (Eqs. 5-20).
    double strength = absent;            // Y_i, Pa
    double breakup_parameter = absent;   // I_f
    double breakup_altitude = absent;    // z*, m
    double breakup_air_density = absent; // rho(z*), kg/m^3
    double breakup_speed = absent;       // v(z*), m/s
    double dispersion_length = absent;   // l, m
    double drag_integral = absent;       // Eq. 17's integral, from the burst or the ground up to z*, m^3
    double airburst_altitude = absent;   // z_b, where the cloud has spread to f_p L0, m
    double airburst_speed = absent;      // v(z_b), m/s
    double airburst_energy = absent;     // 1/2 m v(z_b)^2, J
    double swarm_diameter = absent;      // L(0), the fragment cloud's width at the ground, m
    double impact_speed = absent;        // v_i at the surface (the water's for a water target), m/s
    double impact_energy = absent;       // E_i, J
    double impact_energy_mt = absent;    // the same, Mt
    double energy_lost = absent;         // lost in the atmosphere: E - E_i, or E less the airburst's, J
    double speed_lost = absent;          // the same in speed, a fraction of v0

    // 2b. The water layer (Eq. 65) and the rock beneath.
    double water_cavity_diameter = absent; // Eq. 21 in water, m
    double seafloor_speed = absent;        // v_sf, m/s
    double seafloor_energy = absent;       // E_sf, J
    double rock_speed = absent;            // at the rock: v_i, or v_sf under water, m/s
    double rock_energy = absent;           // the same energy, J: the crater's, the shaking's, the ejecta's

    // 3. The crater (Eqs. 21-31, 46, 48).
    double transient_diameter = absent; // D_tc, m
    double transient_depth = absent;    // d_tc, m
    double transient_volume = absent;   // V_tc, m^3
    double final_diameter = absent;     // D_fr, m
    double final_depth = absent;        // d_fr, m (rim to floor; the mean depth of a complex crater)
    double rim_height = absent;         // h_fr, m (simple craters)
    double breccia_volume = absent;     // V_br, m^3 (simple craters)
    double breccia_thickness = absent;  // t_br, m (simple craters)
    double melt_volume = absent;        // V_m, m^3
    double melt_thickness = absent;     // t_m, m

    // 4. Thermal radiation (Eqs. 32-39, Table 1).
    double fireball_radius = absent;       // R_f, m
    double radiation_time = absent;        // T_t, s
    double unobstructed_exposure = absent; // Phi, J/m^2, as if the whole fireball were above the horizon
    double irradiation_duration = absent;  // tau_t, s
    double horizon_height = absent;        // h, m
    double visible_fraction = absent;      // f
    double exposure = absent;              // f Phi, J/m^2
    double threshold_factor = absent;      // E_Mt^(1/6), which scales Table 1

    // 5. Seismic shaking (Eqs. 40-42, Table 2).
    double magnitude = absent;           // M
    double effective_magnitude = absent; // M_eff at the distance
    double seismic_arrival = absent;     // T_s, s

    // 6. Ejecta (Eqs. 47, 49-53).
    double ejecta_thickness = absent; // t_e, m
    double fragment_size = absent;    // mean fragment diameter, m
    double launch_speed = absent;     // v_e, m/s
    double orbit_ratio = absent;      // v_e^2 / (g R_E)
    double eccentricity = absent;     // e (negative)
    double semi_major_axis = absent;  // a, m
    double ejecta_arrival = absent;   // T_e, s

    // 7. The air blast (Eqs. 54-59, 64, Table 4).
    double blast_energy = absent;    // E_i, or an airburst's 1/2 m v(z_b)^2, J
    double blast_energy_kt = absent; // the same, kt
    double blast_scale = absent;     // E_kt^(1/3)
    double scaled_distance = absent; // r1, m
    double scaled_altitude = absent; // z_b1, m (airbursts)
    double mach_distance = absent;   // r_m1, m (airbursts with a Mach region)
    double overpressure = absent;    // p, Pa
    double wind_speed = absent;      // u, m/s
    double sound_level = absent;     // 20 log10(p / 1 Pa), dB
    double blast_arrival = absent;   // T_b, s

    // 8. Global effects (p. 832, Table 5).
    double momentum_ratio = absent;         // m v / (m_E v_E)
    double angular_momentum_ratio = absent; // m v R_E cos theta / Gamma_E
    double volume_ratio = absent;           // V_tc / V_E
};

// Every stage of the model for the scenario.
Effects evaluate(const Scenario& s);

// velnor's body as the faces show it by default: a sphere of velnor's
// pyrite density of that diameter, entering at 45 degrees onto crystalline
// rock, seen from that distance; its speed each evaluation's.
Scenario velnor_scenario(double diameter, double distance);

// The scenario at velnor's two speeds at the top of the atmosphere, 11.2
// and 40 km/s (its own speed replaced), as velnor's impact block ranges.
struct SpeedRange {
    Effects slow, fast;
};
SpeedRange at_velnor_speeds(Scenario s);

} // namespace velnor::effects
