// What the asteroid would do striking the Earth, between an impact at
// 11.2 km/s (names ending in min) and one at 40 km/s (names ending in max).
#pragma once

#include <string_view>

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// The crater depth range against the Earth's crust, at least 5 km deep
// everywhere and 35 km under the continents.  For each depth: a note when the
// whole range is deeper, else one when only the fast impact's crater is.
struct CrustDepth {
    double km;
    std::string_view minimum_note;
    std::string_view maximum_note;
};

inline constexpr CrustDepth crust_depths[] = {
    {5.0, " Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n",
     " Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n"},
    {35.0, " Minimum crater depth > Earth Crust Depth of 35 Km.\n",
     " Maximum crater depth > Earth Crust Depth of 35 Km.\n"},
};

// Computes the impact quantities from e.mass.
void compute_impact(Evaluation& e);

// The eight-line impact block, then the crust notes that apply.
Block impact_block(const Evaluation& e);

} // namespace velnor
