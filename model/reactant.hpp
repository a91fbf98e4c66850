// Fusion reactant for each energy of the evaluation, and the Space Shuttle
// loads needed to lift it: one table for deuterium-tritium, one for
// hydrogen with lithium-6.
#pragma once

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

enum class Reactant { deuterium_tritium, hydrogen_lithium6 };

// One row's figures for an energy in megatons and a reactant factor in kg/MT.
struct ReactantRow {
    double reactantmass;   // kg, for both charges
    double reactanttonage; // short tons
    double shuttleloads;   // loads of 27.5 tons
};

ReactantRow reactant_row(double megatons, double kgpermt);

// The table's heading and its seven rows of three lines.
Block reactant_table(const Evaluation& e, Reactant r);

} // namespace velnor
