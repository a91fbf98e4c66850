// The evaluation record: every quantity of one evaluation, under one name
// each, in one unit each.  A quantity the model takes through several units
// or stages has a name for each stage (ebindj in joules, then ebind in
// megatons); the name without a suffix is the figure velnor prints.  The
// record lives for the whole run; each evaluation overwrites the computed
// quantities.
#pragma once

#include <array>

#include "common/platform.hpp"

namespace velnor {

// One row of a reactant table: the reactant for both charges of an energy.
struct ReactantRow {
    double reactantmass = 0.0;   // kg, for both charges
    double reactanttonage = 0.0; // short tons
    double shuttleloads = 0.0;   // Space Shuttle loads of tons_per_load tons
};

// Whether the crater reaches below a depth of crust (crust_depths, in
// impact.hpp): the whole range of depths does (the slow impact's crater is
// deeper already), or only the fast impact's crater does.  At most one of
// the two holds; velnor prints a note for each that does.
struct CrustNote {
    bool minimum = false;
    bool maximum = false;
};

// The energies of a reactant table, one row each, in the order printed.
inline constexpr std::size_t reactant_energies = 7;

struct Evaluation {
    // Built-in constants.
    double pi0 = 3.141592653589793;
    double icedensity = 917.0;     // comet ice, kg/m^3
    double pyritedensity = 5000.0; // iron pyrite, kg/m^3
    double cratershape = 0.5;      // shape factor of the crater volume
    double rhoe = 2600.0;          // Earth's crust, kg/m^3
    double rearth = 637800.0;      // radius of the shell the dust is spread over, m: a tenth of the Earth's
    double dtkgpermt = 12.39;      // kg of deuterium-tritium per megaton
    double hlikgpermt = 29.23;     // kg of hydrogen-lithium-6 per megaton

    // The entered diameter and its radius, m.
    double d = 0.0;
    double rad = 0.0;

    // The body.
    double diam = 0.0;    // diameter, km
    double volume = 0.0;  // m^3
    double mass = 0.0;    // kg
    double vescape = 0.0; // escape velocity, m/s
    double ebindj = 0.0;  // gravitational binding energy, J
    double ebind = 0.0;   // the same, MT

    // Fragmentation, and the thresholds of lesser damage (no binding energy).
    double fuji = 0.0;        // specific energy of catastrophic fragmentation, erg/g
    double efragerg = 0.0;    // fragmentation energy of the body, erg
    double efragbody = 0.0;   // the same, MT
    double efrag = 0.0;       // the same with the binding energy, MT
    double vejectfbare = 0.0; // ejecta velocity from the specific energy alone, m/s
    double vejectfms = 0.0;   // the same with the escape velocity, m/s
    double vejectf = 0.0;     // the same, km/h
    double rockthresh = 0.0;  // rock shattering threshold, MT
    double rocktolarge = 0.0; // rock broken into a few large pieces, MT
    double icemass = 0.0;     // an ice body of the same volume, kg
    double icefrag = 0.0;     // comet ice fragmentation threshold, MT
    double icesilfrag = 0.0;  // ice-silicate fragmentation threshold, MT

    // The icy comet of the same size.
    double masscomet = 0.0;   // kg
    double ebindcometj = 0.0; // its binding energy, J
    double ebindcomet = 0.0;  // the same, MT

    // Vaporization.
    double vap = 0.0;         // MT to vaporize the whole body
    double megvcharge = 0.0;  // MT per charge, without the binding energy
    double vm = 0.0;          // scale factor of the ejecta relation
    double vejectvbare = 0.0; // ejecta velocity from the specific energy alone, m/s
    double vejectvms = 0.0;   // the same with the escape velocity, m/s
    double vejectv = 0.0;     // the same, km/h
    double evap = 0.0;        // MT per charge, with half the binding energy
    double megv = 0.0;        // MT, both charges, with the binding energy
    double megvdoubled = 0.0; // twice that, as the summary prints it

    // Melting.
    double melt = 0.0;        // MT to melt the whole body
    double megmcharge = 0.0;  // MT per charge, without the binding energy
    double vejectmbare = 0.0; // m/s, from the specific energy alone
    double vejectmms = 0.0;   // m/s, with the escape velocity
    double vejectm = 0.0;     // km/h
    double emelt = 0.0;       // MT per charge, with half the binding energy
    double megm = 0.0;        // MT, both charges, with the binding energy
    double megmdoubled = 0.0; // twice that, as the summary prints it

    // Impact effects: min at slow_impact, max at fast_impact (m/s).
    double eminj = 0.0, emaxj = 0.0;           // kinetic energy, J
    double emint = 0.0, emaxt = 0.0;           // the same, tons of TNT
    double emin = 0.0, emax = 0.0;             // the same, MT
    double richtermin = 0.0, richtermax = 0.0; // magnitude
    double rminm = 0.0, rmaxm = 0.0;           // crater radius, m
    double rmin = 0.0, rmax = 0.0;             // the same, km
    double hminm = 0.0, hmaxm = 0.0;           // crater depth, m
    double hmin = 0.0, hmax = 0.0;             // the same, km
    double vmin = 0.0, vmax = 0.0;             // crater volume, m^3
    double dmassmin = 0.0, dmassmax = 0.0;     // ejected mass, kg
    double wmin = 0.0, wmax = 0.0;             // dust layer thickness, m
    double rhop = 0.0;                         // dust layer density, kg/m^3
    std::array<CrustNote, 2> crust{};          // for each of crust_depths

    // The reactant tables: a row for each energy, in ReactantEnergy's order.
    std::array<ReactantRow, reactant_energies> dt{};  // deuterium-tritium
    std::array<ReactantRow, reactant_energies> hli{}; // hydrogen-lithium-6
};

} // namespace velnor
