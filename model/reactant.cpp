#include "model/reactant.hpp"

#include <string_view>

namespace velnor {

// The reactant mass is for both charges, 2 E; 2.205 lb a kg, 2000 lb a ton,
// 27.5 tons a Shuttle load.
ReactantRow reactant_row(double megatons, double kgpermt) {
    ReactantRow r{};
    r.reactantmass = 2.0 * megatons * kgpermt;
    r.reactanttonage = r.reactantmass * 2.205 / 2000.0;
    r.shuttleloads = r.reactanttonage / 27.5;
    return r;
}

Block reactant_table(const Evaluation& e, Reactant r) {
    const bool dt = r == Reactant::deuterium_tritium;
    const double kgpermt = dt ? e.dtkgpermt : e.hlikgpermt;

    const Line energies[] = {
        line("Vaporization megatonage + Ebinding = %e MT.\n", e.megv),
        line("Melting megatonage + Ebinding      = %e MT.\n", e.megm),
        line("Fragmentation megatonage + Ebinding = %e MT.\n", e.efrag),
        line("Rock shattering threshold megatonage = %e MT.\n", e.rockthresh),
        line("Rock to Few large pieces megatonage = %e MT.\n", e.rocktolarge),
        line("Icy comet fragmentation threshold  = %e MT.\n", e.icefrag),
        line("Asteroid Graviational Binding Energy = %e MT.\n", e.ebind),
    };

    Block b;
    b.add(line(dt ? "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"
                  : "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"));
    for (const Line& energy : energies) {
        const ReactantRow row = reactant_row(energy.values[0], kgpermt);
        b.add(energy);
        b.add(line("               Weight of reactants = %e tons.\n", row.reactanttonage));
        b.add(line("               Space Shuttle loads = %e loads.\n", row.shuttleloads));
    }
    return b;
}

} // namespace velnor
