// The evaluation record: every quantity of one evaluation, under one name
// each, in the units the model computes them in.  The record lives for the
// whole run; each evaluation overwrites the computed quantities in place.
#pragma once

#include <cfloat>

// The printed figures are compared to the last digit, so every quantity must
// be rounded to 64 bits at each assignment: no x87 excess precision.
static_assert(FLT_EVAL_METHOD == 0, "doubles must be evaluated in double precision (SSE2, not x87)");

namespace velnor {

struct Evaluation {
    // Built-in constants.
    double pi0 = 3.141592653589793;
    double icedensity = 917.0;     // comet ice, kg/m^3
    double pyritedensity = 5000.0; // iron pyrite, kg/m^3
    double cratershape = 0.5;      // shape factor of the crater volume
    double rhoe = 2600.0;          // Earth's crust, kg/m^3
    double rearth = 637800.0;      // radius the dust is spread over, m
    double dtkgpermt = 12.39;      // kg of deuterium-tritium per megaton
    double hlikgpermt = 29.23;     // kg of hydrogen-lithium-6 per megaton

    // The entered diameter and its radius, m.
    double d = 0.0;
    double rad = 0.0;

    // Body, binding and disruption energies.
    double diam = 0.0;        // km
    double volume = 0.0;      // m^3
    double mass = 0.0;        // kg
    double vescape = 0.0;     // m/s
    double ebind = 0.0;       // J, then MT
    double fuji = 0.0;        // erg/g
    double efrag = 0.0;       // MT, binding energy added at the end
    double vejectf = 0.0;     // m/s, then km/h
    double rockthresh = 0.0;  // MT
    double rocktolarge = 0.0; // MT
    double icemass = 0.0;     // kg
    double icefrag = 0.0;     // MT
    double masscomet = 0.0;   // kg
    double ebindcomet = 0.0;  // J, then MT
    double vap = 0.0;         // MT to vaporize the whole body
    double megv = 0.0;        // MT per charge, later the vaporization total
    double vm = 0.0;          // scale factor of the ejecta relation
    double vejectv = 0.0;     // m/s, then km/h
    double melt = 0.0;        // MT to melt the whole body
    double megm = 0.0;        // MT per charge, later the melting total
    double vejectm = 0.0;     // m/s, then km/h
    double evap = 0.0;        // MT per charge, with half the binding energy
    double emelt = 0.0;       // MT per charge, with half the binding energy

    // Impact effects: min at 11.2 km/s, max at 40 km/s.
    double emin = 0.0, emax = 0.0;             // J, then tons, then MT
    double richtermin = 0.0, richtermax = 0.0; // magnitude
    double rmin = 0.0, rmax = 0.0;             // crater radius, m, then km
    double hmin = 0.0, hmax = 0.0;             // crater depth, m, then km
    double vmin = 0.0, vmax = 0.0;             // crater volume, m^3
    double dmassmin = 0.0, dmassmax = 0.0;     // ejected mass, kg
    double wmin = 0.0, wmax = 0.0;             // dust layer thickness, m
    double rhop = 0.0;                         // dust layer density, kg/m^3
};

} // namespace velnor
