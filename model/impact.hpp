// What the asteroid would do striking the Earth, between an impact at
// 11.2 km/s (names ending in min) and one at 40 km/s (names ending in max).
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/constants.hpp"
#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// The crater depth range against the Earth's crust, at least 5 km deep
// everywhere and 35 km under the continents.  For each depth: the note
// printed when the whole range is deeper, and the one printed when only the
// fast impact's crater is (Evaluation::crust, in this order).
struct CrustDepth {
    double km;
    std::string_view minimum_note;
    std::string_view maximum_note;
};

inline constexpr CrustDepth crust_depths[] = {
    {thinnest_crust_km, " Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n",
     " Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n"},
    {continental_crust_km, " Minimum crater depth > Earth Crust Depth of 35 Km.\n",
     " Maximum crater depth > Earth Crust Depth of 35 Km.\n"},
};
static_assert(std::size(crust_depths) == std::tuple_size_v<decltype(Evaluation::crust)>, "a note pair each");

// Computes the impact quantities and the crust notes from e.mass.
void compute_impact(Evaluation& e);

// Whether a crater of depths hmin to hmax (km) reaches below depth km: the
// whole range strictly deeper, or only the fast impact's crater.
CrustNote crust_note(double hmin, double hmax, double km);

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

// The impact block, a line for each name of ImpactLine, then a line for
// each crust note that holds.
Block impact_block(const Evaluation& e);

} // namespace velnor
