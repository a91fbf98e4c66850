// What the asteroid would do striking the Earth, between an impact at
// 11.2 km/s (names ending in min) and one at 40 km/s (names ending in max).
#pragma once

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// Computes the impact quantities from e.mass.
void compute_impact(Evaluation& e);

// The eight-line impact block, then the crust notes that apply.
Block impact_block(const Evaluation& e);

} // namespace velnor
