// One evaluation of a diameter, and what it prints.
#pragma once

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// Overwrites the computed quantities of e for the diameter d, in metres:
// the body and its energies, the impact, the crust notes and both reactant
// tables.
void compute(Evaluation& e, double d);

// compute(), then true when every figure velnor prints for it is a finite
// number (finite(e), model/figures.hpp), as each front end requires of a
// diameter before it shows one.
bool evaluate(Evaluation& e, double d);

// Everything an evaluation can print, as lines: the energy summary, the
// impact block, and both reactant tables.
struct Printout {
    Block summary;
    Block impact;
    Block deuterium_tritium;
    Block hydrogen_lithium6;
};

Printout printout(const Evaluation& e);

// True when every value in it is a finite number.
bool finite(const Printout& p);

} // namespace velnor
