// One evaluation of a diameter, and whether all it prints is a number.
#pragma once

#include "model/evaluation.hpp"

namespace velnor {

// Overwrites the computed quantities of e for the diameter d, in metres.
void evaluate(Evaluation& e, double d);

// True when every figure the energy summary, the impact block and both
// reactant tables would print is a finite number.
bool printable(const Evaluation& e);

} // namespace velnor
