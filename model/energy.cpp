#include "model/energy.hpp"

#include <cmath>

#include "model/constants.hpp"
#include "model/roots.hpp"

namespace velnor {

// Megatons of TNT: joules_per_megaton J, or erg_per_megaton erg, each.  Each
// step names what it computes; the order is the model's, operation by
// operation.
void compute_energy(Evaluation& e) {
    // 1. Size and mass of the pyrite sphere.
    e.diam = 2.0 * e.rad / metres_per_km;
    e.volume = 4.0 * e.pi0 / 3.0 * e.rad * e.rad * e.rad;
    e.mass = e.pyritedensity * e.volume;

    // 2. Escape velocity, sqrt(2GM/r); binding energy 3GM^2/5r, J then MT.
    e.vescape = std::sqrt(twice_g * e.mass / e.rad);
    e.ebindj = binding_factor * e.mass * e.mass / e.rad;
    e.ebind = e.ebindj / joules_per_megaton;

    // 3. Catastrophic fragmentation at fragmentation_erg_per_g
    //    (Fujiwara-Tsukamoto), with its ejecta velocity; the grams are kg
    //    times grams_per_kg.
    e.fuji = fragmentation_erg_per_g;
    e.efragerg = e.mass * grams_per_kg * e.fuji;
    e.efragbody = e.efragerg / erg_per_megaton;
    e.vejectfbare = rootp75(e.fuji) * ejecta_factor;
    e.vejectfms = e.vejectfbare + e.vescape;

    // 4. Thresholds, in erg/g: shattering, a few large pieces, comet ice.
    e.rockthresh = e.mass * grams_per_kg * shattering_erg_per_g / erg_per_megaton;
    e.rocktolarge = e.mass * grams_per_kg * few_pieces_erg_per_g / erg_per_megaton;
    e.icemass = e.volume * e.icedensity;
    e.icefrag = e.icemass * grams_per_kg * ice_erg_per_g / erg_per_megaton;

    // 5. The comet of the same size and its binding energy, J then MT.
    e.masscomet = e.icemass;
    e.ebindcometj = binding_factor * e.masscomet * e.masscomet / e.rad;
    e.ebindcomet = e.ebindcometj / joules_per_megaton;

    // 6. Vaporization: kg_vaporized_per_megaton of pyrite, half per charge.
    //    The three-quarter powers of vap/mass and of ejecta_scale are taken
    //    apart.
    e.vap = e.mass / kg_vaporized_per_megaton;
    e.megvcharge = e.vap / 2.0;
    e.vm = rootp75(ejecta_scale);
    e.vejectvbare = rootp75(e.vap / e.mass) * (ejecta_factor * e.vm);
    e.vejectvms = e.vejectvbare + e.vescape;

    // 7. Melting: kg_melted_per_megaton, half per charge.
    e.melt = e.mass / kg_melted_per_megaton;
    e.megmcharge = e.melt / 2.0;
    e.vm = rootp75(ejecta_scale);
    e.vejectmbare = rootp75(e.melt / e.mass) * (ejecta_factor * e.vm);
    e.vejectmms = e.vejectmbare + e.vescape;

    // 8. Ejecta velocities from m/s to km/h.
    e.vejectv = kmh_per_ms * e.vejectvms;
    e.vejectm = kmh_per_ms * e.vejectmms;
    e.vejectf = kmh_per_ms * e.vejectfms;

    // 9. Per charge, with half the binding energy each.
    e.evap = e.ebind / 2.0 + e.megvcharge;
    e.emelt = e.ebind / 2.0 + e.megmcharge;

    // 10. Totals for both charges, binding energy included; the summary
    //     prints the two totals doubled, and ice with silicate at
    //     ice_silicate_factor times the ice's threshold.
    e.megv = 2.0 * e.megvcharge + e.ebind;
    e.megm = 2.0 * e.megmcharge + e.ebind;
    e.efrag = e.efragbody + e.ebind;
    e.megvdoubled = 2.0 * e.megv;
    e.megmdoubled = 2.0 * e.megm;
    e.icesilfrag = ice_silicate_factor * e.icefrag;
}

Block energy_summary(const Evaluation& e) {
    Block b;
    b.add(SummaryLine::diameter_mass_evap,
          line("D = %3.3f km, M = %e Kg, Evap = %e MT.[iron pyrite]\n", e.diam, e.mass, e.evap));
    b.add(SummaryLine::comet_mass_emelt,
          line(" Icy CometMass = %e Kg     Emelt = %e MT.[iron]\n", e.masscomet, e.emelt));
    b.add(SummaryLine::vaporization_doubled,
          line(" Asteroid Vaporization Energy + Ebind_grav   = %e MT.[pyrite]\n", e.megvdoubled));
    b.add(SummaryLine::vaporization_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectv));
    b.add(SummaryLine::melting_doubled,
          line(" Asteroid Melting Point Energy + Ebind_grav  = %e MT.[iron]\n", e.megmdoubled));
    b.add(SummaryLine::melting_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectm));
    b.add(SummaryLine::fragmentation, line(" Asteroid Fragmentation Energy + Ebind_grav  = %e MT.[stone]\n", e.efrag));
    b.add(SummaryLine::fragmentation_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectf));
    b.add(SummaryLine::rock_shattering, line(" Asteroid Rock Shattering Threshold  E = %e MegaTons\n", e.rockthresh));
    b.add(SummaryLine::rock_few_pieces, line(" Asteroid Rock Break to a Few Pieces E = %e MegaTons\n", e.rocktolarge));
    b.add(SummaryLine::comet_ice_fragmentation,
          line(" Comet Ice Fragmentation Threshold   E = %e MegaTons\n", e.icefrag));
    b.add(SummaryLine::ice_silicate_fragmentation,
          line("  Ice-Silicate Fragmentation Threshold = %e MegaTons\n", e.icesilfrag));
    return b;
}

} // namespace velnor
