#include "model/reactant.hpp"

#include <cstddef>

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

    Line energies[ReactantEnergy::count];
    energies[ReactantEnergy::vaporization] = line("Vaporization megatonage + Ebinding = %e MT.\n", e.megv);
    energies[ReactantEnergy::melting] = line("Melting megatonage + Ebinding      = %e MT.\n", e.megm);
    energies[ReactantEnergy::fragmentation] = line("Fragmentation megatonage + Ebinding = %e MT.\n", e.efrag);
    energies[ReactantEnergy::rock_shattering] = line("Rock shattering threshold megatonage = %e MT.\n", e.rockthresh);
    energies[ReactantEnergy::rock_few_pieces] = line("Rock to Few large pieces megatonage = %e MT.\n", e.rocktolarge);
    energies[ReactantEnergy::comet_ice_fragmentation] =
        line("Icy comet fragmentation threshold  = %e MT.\n", e.icefrag);
    energies[ReactantEnergy::binding] = line("Asteroid Graviational Binding Energy = %e MT.\n", e.ebind);

    Block b;
    b.add(heading_line, line(dt ? "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"
                                : "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"));
    for (std::size_t k = 0; k < ReactantEnergy::count; ++k) {
        const ReactantRow row = reactant_row(energies[k].values[0], kgpermt);
        b.add(energy_line(k), energies[k]);
        b.add(tons_line(k), line("               Weight of reactants = %e tons.\n", row.reactanttonage));
        b.add(loads_line(k), line("               Space Shuttle loads = %e loads.\n", row.shuttleloads));
    }
    return b;
}

} // namespace velnor
