#include "model/energy.hpp"

#include <cmath>

#include "model/roots.hpp"

namespace velnor {

// Megatons of TNT: 4.184e15 J, or 4.184e22 erg, per megaton.
void compute_energy(Evaluation& e) {
    // 1. Size and mass of the pyrite sphere.
    e.diam = 2.0 * e.rad / 1000.0;
    e.volume = 4.0 * e.pi0 / 3.0 * e.rad * e.rad * e.rad;
    e.mass = e.pyritedensity * e.volume;

    // 2. Escape velocity, sqrt(2GM/r); binding energy 3GM^2/5r, J then MT.
    e.vescape = std::sqrt(1.334e-10 * e.mass / e.rad);
    e.ebind = 4.002e-11 * e.mass * e.mass / e.rad;
    e.ebind = e.ebind / 4.184e15;

    // 3. Catastrophic fragmentation at 5e8 erg/g (Fujiwara-Tsukamoto), with
    //    its ejecta velocity; the grams are kg x 1000.
    e.fuji = 500000000.0;
    e.efrag = e.mass * 1000.0 * e.fuji;
    e.efrag = e.efrag / 4.184e22;
    e.vejectf = rootp75(e.fuji) * 3.2e-7;
    e.vejectf = e.vejectf + e.vescape;

    // 4. Thresholds: shattering at 8e6 erg/g, a few large pieces at 5e5 erg/g,
    //    comet ice at 3e5 erg/g.
    e.rockthresh = e.mass * 1000.0 * 8000000.0 / 4.184e22;
    e.rocktolarge = e.mass * 1000.0 * 500000.0 / 4.184e22;
    e.icemass = e.volume * e.icedensity;
    e.icefrag = e.icemass * 1000.0 * 300000.0 / 4.184e22;

    // 5. The comet of the same size and its binding energy, J then MT.
    e.masscomet = e.icemass;
    e.ebindcomet = 4.002e-11 * e.masscomet * e.masscomet / e.rad;
    e.ebindcomet = e.ebindcomet / 4.184e15;

    // 6. Vaporization: 3.076e9 kg of pyrite per megaton, half per charge.  The
    //    three-quarter powers of vap/mass and of 4.184e19 are taken apart.
    e.vap = e.mass / 3076000000.0;
    e.megv = e.vap / 2.0;
    e.vm = rootp75(4.184e19);
    e.vejectv = rootp75(e.vap / e.mass) * (3.2e-7 * e.vm);
    e.vejectv = e.vejectv + e.vescape;

    // 7. Melting: 5.145e9 kg per megaton, half per charge.
    e.melt = e.mass / 5145000000.0;
    e.megm = e.melt / 2.0;
    e.vm = rootp75(4.184e19);
    e.vejectm = rootp75(e.melt / e.mass) * (3.2e-7 * e.vm);
    e.vejectm = e.vejectm + e.vescape;

    // 8. Ejecta velocities from m/s to km/h.
    e.vejectv = 3.6 * e.vejectv;
    e.vejectm = 3.6 * e.vejectm;
    e.vejectf = 3.6 * e.vejectf;

    // 9. Per charge, with half the binding energy each.
    e.evap = e.ebind / 2.0 + e.megv;
    e.emelt = e.ebind / 2.0 + e.megm;

    // 10. Totals for both charges, binding energy included.
    e.megv = 2.0 * e.megv + e.ebind;
    e.megm = 2.0 * e.megm + e.ebind;
    e.efrag = e.efrag + e.ebind;
}

Block energy_summary(const Evaluation& e) {
    Block b;
    b.add(SummaryLine::diameter_mass_evap,
          line("D = %3.3f km, M = %e Kg, Evap = %e MT.[iron pyrite]\n", e.diam, e.mass, e.evap));
    b.add(SummaryLine::comet_mass_emelt,
          line(" Icy CometMass = %e Kg     Emelt = %e MT.[iron]\n", e.masscomet, e.emelt));
    b.add(SummaryLine::vaporization_doubled,
          line(" Asteroid Vaporization Energy + Ebind_grav   = %e MT.[pyrite]\n", 2.0 * e.megv));
    b.add(SummaryLine::vaporization_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectv));
    b.add(SummaryLine::melting_doubled,
          line(" Asteroid Melting Point Energy + Ebind_grav  = %e MT.[iron]\n", 2.0 * e.megm));
    b.add(SummaryLine::melting_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectm));
    b.add(SummaryLine::fragmentation, line(" Asteroid Fragmentation Energy + Ebind_grav  = %e MT.[stone]\n", e.efrag));
    b.add(SummaryLine::fragmentation_ejecta, line("   [Asteroid ejectae velocity about %e Km/hr.]\n", e.vejectf));
    b.add(SummaryLine::rock_shattering, line(" Asteroid Rock Shattering Threshold  E = %e MegaTons\n", e.rockthresh));
    b.add(SummaryLine::rock_few_pieces, line(" Asteroid Rock Break to a Few Pieces E = %e MegaTons\n", e.rocktolarge));
    b.add(SummaryLine::comet_ice_fragmentation,
          line(" Comet Ice Fragmentation Threshold   E = %e MegaTons\n", e.icefrag));
    b.add(SummaryLine::ice_silicate_fragmentation,
          line("  Ice-Silicate Fragmentation Threshold = %e MegaTons\n", 5.0 * e.icefrag));
    return b;
}

} // namespace velnor
