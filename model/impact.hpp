// What the asteroid would do striking the Earth, between an impact at
// 11.2 km/s (names ending in min) and one at 40 km/s (names ending in max).
#pragma once

#include <cstdint>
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

// The impact block's lines by name, in the order printed: each a range from
// 11.2 to 40 km/s but the last two.  The crust notes that apply follow.
struct ImpactLine {
    enum : std::uint8_t {
        impact_energy,     // emin, emax, MT
        richter_magnitude, // richtermin, richtermax
        crater_radius,     // rmin, rmax, km
        crater_depth,      // hmin, hmax, km
        ejected_mass,      // dmassmin, dmassmax, kg
        dust_layer,        // wmin, wmax, m
        densities,         // rhoe, rhop
        binding_energies,  // ebind, ebindcomet, MT
        count
    };
};

// The impact block, a line for each name of ImpactLine, then the crust
// notes that apply.
Block impact_block(const Evaluation& e);

} // namespace velnor
