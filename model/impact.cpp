#include "model/impact.hpp"

#include <cstddef>

#include "common/math.hpp"
#include "model/roots.hpp"

namespace velnor {

void compute_impact(Evaluation& e) {
    // 1. Kinetic energy, J, then tons of TNT (joules_per_impact_ton, as the
    //    model has it).
    e.eminj = 0.5 * e.mass * slow_impact * slow_impact;
    e.emaxj = 0.5 * e.mass * fast_impact * fast_impact;
    e.emint = e.eminj / joules_per_impact_ton;
    e.emaxt = e.emaxj / joules_per_impact_ton;

    // 2. Crater radius, m, from the cube root of the energy in tons.
    e.rminm = cuberoot(e.emint) * crater_factor;
    e.rmaxm = cuberoot(e.emaxt) * crater_factor;

    // 3. Crater depth, m: depth_factor r (1/depth_ratio)^log10(r), as
    // exp(ln(1/depth_ratio) log10(r)).  The logarithms and the exponential
    // are velnor's own, correctly rounded, so the depth is the same bits on
    // every platform.
    e.hminm = math::exp(ln_depth_ratio * math::log10(e.rminm)) * (e.rminm * depth_factor);
    e.hmaxm = math::exp(ln_depth_ratio * math::log10(e.rmaxm)) * (e.rmaxm * depth_factor);

    // 4. Crater volume, m^3, and the crust mass thrown out, kg.
    e.vmin = crater_pi * e.rminm * e.rminm * e.hminm * e.cratershape;
    e.vmax = crater_pi * e.rmaxm * e.rmaxm * e.hmaxm * e.cratershape;
    e.rhop = e.pi0 / 6.0 * e.rhoe;
    e.dmassmin = e.vmin * e.rhoe;
    e.dmassmax = e.vmax * e.rhoe;

    // 5. That mass spread as dust over a sphere of radius rearth, m thick.
    e.wmin = e.dmassmin / (sphere_area_factor * e.rearth * e.rearth * e.rhop);
    e.wmax = e.dmassmax / (sphere_area_factor * e.rearth * e.rearth * e.rhop);

    // 6. Energy in megatons, and its Richter magnitude.
    e.emin = e.emint / tons_per_megaton;
    e.emax = e.emaxt / tons_per_megaton;
    e.richtermin = math::log(e.emin * richter_scale) * richter_factor;
    e.richtermax = math::log(e.emax * richter_scale) * richter_factor;

    // 7. Crater radius and depth in km.
    e.rmin = e.rminm / metres_per_km;
    e.rmax = e.rmaxm / metres_per_km;
    e.hmin = e.hminm / metres_per_km;
    e.hmax = e.hmaxm / metres_per_km;

    // 8. The crater depth against each depth of crust.
    for (std::size_t i = 0; i < e.crust.size(); ++i)
        e.crust[i] = crust_note(e.hmin, e.hmax, crust_depths[i].km);
}

// Both comparisons strict: a depth equal to the crust's is not deeper.
CrustNote crust_note(double hmin, double hmax, double km) { return {hmin > km, hmax > km && hmin < km}; }

Block impact_block(const Evaluation& e) {
    Block b;
    b.add(ImpactLine::impact_energy, line(" %e < Asteroid Impact Energy   < %e in MegaTons.\n", e.emin, e.emax));
    b.add(ImpactLine::richter_magnitude, line(" %e < Impact Richter Magnitude < %e\n", e.richtermin, e.richtermax));
    b.add(ImpactLine::crater_radius, line(" %e < Asteroid Crater Radius   < %e in Km.\n", e.rmin, e.rmax));
    b.add(ImpactLine::crater_depth, line(" %e < Asteroid Crater Depth    < %e in Km.\n", e.hmin, e.hmax));
    b.add(ImpactLine::ejected_mass, line(" %e < Ejected Crater Mass      < %e in Kg.\n", e.dmassmin, e.dmassmax));
    b.add(ImpactLine::dust_layer, line(" %e < Earth Dust Carpet        < %e meters.\n", e.wmin, e.wmax));
    b.add(ImpactLine::densities, line(" Densities:EarthCrust= %e, DustCarpet= %e, Kg/m**3.\n", e.rhoe, e.rhop));
    b.add(ImpactLine::binding_energies,
          line(" Asteroid Ebind_grav = %e MT, for comet = %e MT.\n", e.ebind, e.ebindcomet));
    for (std::size_t i = 0; i < e.crust.size(); ++i) {
        if (e.crust[i].minimum)
            b.add(line(crust_depths[i].minimum_note));
        if (e.crust[i].maximum)
            b.add(line(crust_depths[i].maximum_note));
    }
    return b;
}

} // namespace velnor
