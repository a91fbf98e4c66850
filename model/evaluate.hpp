// One evaluation of a diameter, and whether all it prints is a number.
#pragma once

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// Overwrites the computed quantities of e for the diameter d, in metres.
void evaluate(Evaluation& e, double d);

// Everything an evaluation can print, as lines: the energy summary, the
// impact block, and both reactant tables.
struct Printout {
    Block summary;
    Block impact;
    Block deuterium_tritium;
    Block hydrogen_lithium6;
};

Printout printout(const Evaluation& e);

// True when every figure in it is a finite number.
bool finite(const Printout& p);

// Evaluates d into e and what it prints into p, as both front ends do before
// they show a diameter; true when every figure it prints is finite.
bool evaluate(Evaluation& e, Printout& p, double d);

} // namespace velnor
