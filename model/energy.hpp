// The asteroid as a sphere of iron pyrite: its mass, escape velocity and
// gravitational binding energy, the megatons two surface charges need to
// vaporize, melt or fragment it, and an icy comet of the same size.
#pragma once

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// Computes the body and energy quantities from e.rad.
void compute_energy(Evaluation& e);

// The twelve-line energy summary.
Block energy_summary(const Evaluation& e);

} // namespace velnor
