/*
 * Turns energies already held in an Evaluation into reactant masses and Shuttle loads, and lays
 * them out as printed tables. compute_reactants fills e.dt and e.hli, and reactant_table only
 * reads them, so it must come second. ReactantEnergy indexes the energies, their texts and the
 * rows alike, so their orders must agree.
 */
#include "model/reactant.hpp"

#include <cstddef>
#include <string_view>

#include "model/constants.hpp"

namespace velnor {

// The reactant mass is for both charges, 2 E; pounds_per_kg lb a kg,
// pounds_per_ton lb a short ton, tons_per_load tons a Shuttle load.
ReactantRow reactant_row(double megatons, double kgpermt) {
    ReactantRow r{};
    r.reactantmass = 2.0 * megatons * kgpermt;
    // At 2.205 lb a kg and 2000 lb a ton, 1000 kg gives 1.1025 tons.
    r.reactanttonage = r.reactantmass * pounds_per_kg / pounds_per_ton;
    r.shuttleloads = r.reactanttonage / tons_per_load;
    return r;
}

void compute_reactants(Evaluation& e) {
    for (std::size_t k = 0; k < ReactantEnergy::count; ++k) {
        e.dt[k] = reactant_row(e.*reactant_energy[k], e.dtkgpermt);
        e.hli[k] = reactant_row(e.*reactant_energy[k], e.hlikgpermt);
    }
}

namespace {

// Each row's first line, printing its energy, by the name in ReactantEnergy.
constexpr std::string_view energy_texts[] = {
    "Vaporization megatonage + Ebinding = %e MT.\n",   "Melting megatonage + Ebinding      = %e MT.\n",
    "Fragmentation megatonage + Ebinding = %e MT.\n",  "Rock shattering threshold megatonage = %e MT.\n",
    "Rock to Few large pieces megatonage = %e MT.\n",  "Icy comet fragmentation threshold  = %e MT.\n",
    "Asteroid Graviational Binding Energy = %e MT.\n",
};
// This checks the number of texts, not their order.
static_assert(std::size(energy_texts) == ReactantEnergy::count, "a line for each energy");

} // namespace

Block reactant_table(const Evaluation& e, Reactant r) {
    const bool dt = r == Reactant::deuterium_tritium;
    const auto& rows = dt ? e.dt : e.hli;
    // The heading and seven rows of three lines take places 0 to 21, exactly Block::capacity;
    // another energy needs a larger capacity.
    Block b;
    b.add(heading_line, line(dt ? "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"
                                : "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"));
    for (std::size_t k = 0; k < ReactantEnergy::count; ++k) {
        // The energy comes from e itself, so changing it after compute_reactants would leave the
        // tons and loads below it stale.
        b.add(energy_line(k), line(energy_texts[k], e.*reactant_energy[k]));
        b.add(tons_line(k), line("               Weight of reactants = %e tons.\n", rows[k].reactanttonage));
        b.add(loads_line(k), line("               Space Shuttle loads = %e loads.\n", rows[k].shuttleloads));
    }
    return b;
}

} // namespace velnor
