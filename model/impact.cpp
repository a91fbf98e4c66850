#include "model/impact.hpp"

#include "common/math.hpp"
#include "model/roots.hpp"

namespace velnor {

void compute_impact(Evaluation& e) {
    // 1. Kinetic energy, J, then tons of TNT (4.189e9 J a ton, as the model has it).
    e.emin = 0.5 * e.mass * 11200.0 * 11200.0;
    e.emax = 0.5 * e.mass * 40000.0 * 40000.0;
    e.emin = e.emin / 4189000000.0;
    e.emax = e.emax / 4189000000.0;

    // 2. Crater radius, m, from the cube root of the energy in tons.
    e.rmin = cuberoot(e.emin) * 5.7;
    e.rmax = cuberoot(e.emax) * 5.7;

    // 3. Crater depth, m: 0.4332 r (1/1.9)^log10(r).  The logarithms and
    // the exponential are velnor's own, correctly rounded, so the depth is
    // the same bits on every platform.
    e.hmin = math::exp(math::log(1.0 / 1.9) * math::log10(e.rmin)) * (e.rmin * 0.4332);
    e.hmax = math::exp(math::log(1.0 / 1.9) * math::log10(e.rmax)) * (e.rmax * 0.4332);

    // 4. Crater volume, m^3, and the crust mass thrown out, kg.
    e.vmin = 3.14159 * e.rmin * e.rmin * e.hmin * e.cratershape;
    e.vmax = 3.14159 * e.rmax * e.rmax * e.hmax * e.cratershape;
    e.rhop = e.pi0 / 6.0 * e.rhoe;
    e.dmassmin = e.vmin * e.rhoe;
    e.dmassmax = e.vmax * e.rhoe;

    // 5. That mass spread as dust over a sphere of radius rearth, m thick.
    e.wmin = e.dmassmin / (12.56636 * e.rearth * e.rearth * e.rhop);
    e.wmax = e.dmassmax / (12.56636 * e.rearth * e.rearth * e.rhop);

    // 6. Energy in megatons, and its Richter magnitude.
    e.emin = e.emin / 1000000.0;
    e.emax = e.emax / 1000000.0;
    e.richtermin = math::log(e.emin * 24000000000.0) * 0.3012048;
    e.richtermax = math::log(e.emax * 24000000000.0) * 0.3012048;

    // 7. Crater radius and depth in km.
    e.rmin = e.rmin / 1000.0;
    e.rmax = e.rmax / 1000.0;
    e.hmin = e.hmin / 1000.0;
    e.hmax = e.hmax / 1000.0;
}

static void add_crust_notes(Block& b, double hmin, double hmax) {
    for (const CrustDepth& c : crust_depths) {
        if (hmin > c.km)
            b.add(line(c.minimum_note));
        if (hmax > c.km && hmin < c.km)
            b.add(line(c.maximum_note));
    }
}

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
    add_crust_notes(b, e.hmin, e.hmax);
    return b;
}

} // namespace velnor
