// Fusion reactant for each energy of the evaluation, and the Space Shuttle
// loads needed to lift it: one table for deuterium-tritium, one for
// hydrogen with lithium-6.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

enum class Reactant { deuterium_tritium, hydrogen_lithium6 };

// One row's figures for an energy in megatons and a reactant factor in kg/MT.
ReactantRow reactant_row(double megatons, double kgpermt);

// The energies of a reactant table by name, a row of three lines each, in
// the order printed.
struct ReactantEnergy {
    enum : std::uint8_t {
        vaporization,            // megv: the total for both charges
        melting,                 // megm
        fragmentation,           // efrag
        rock_shattering,         // rockthresh
        rock_few_pieces,         // rocktolarge
        comet_ice_fragmentation, // icefrag
        binding,                 // ebind
        count
    };
};
static_assert(ReactantEnergy::count == reactant_energies, "a row of the record for each energy");

// The energy of each row, in megatons, by its name in ReactantEnergy.
inline constexpr double Evaluation::*const reactant_energy[] = {
    &Evaluation::megv,        &Evaluation::megm,    &Evaluation::efrag, &Evaluation::rockthresh,
    &Evaluation::rocktolarge, &Evaluation::icefrag, &Evaluation::ebind,
};

// Computes both tables' rows into e.dt and e.hli from the energies that
// compute_energy left.
void compute_reactants(Evaluation& e);

// A table's lines: the heading, then for each energy the line that prints
// it, and the lines of the reactant's tons and of the Shuttle loads.
constexpr std::size_t heading_line = 0;
constexpr std::size_t energy_line(std::size_t energy) { return 1 + 3 * energy; }
constexpr std::size_t tons_line(std::size_t energy) { return 2 + 3 * energy; }
constexpr std::size_t loads_line(std::size_t energy) { return 3 + 3 * energy; }

// The table's heading and a row for each name of ReactantEnergy.
Block reactant_table(const Evaluation& e, Reactant r);

} // namespace velnor
