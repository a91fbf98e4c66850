// The asteroid as a sphere of iron pyrite: its mass, escape velocity and
// gravitational binding energy, the megatons two surface charges need to
// vaporize, melt or fragment it, and an icy comet of the same size.
#pragma once

#include <cstdint>

#include "model/evaluation.hpp"
#include "model/line.hpp"

namespace velnor {

// Computes the body and energy quantities from e.rad.
void compute_energy(Evaluation& e);

// The energy summary's lines by name, in the order printed.
struct SummaryLine {
    enum : std::uint8_t {
        diameter_mass_evap,         // diam km, mass, evap: vaporization per charge
        comet_mass_emelt,           // masscomet, emelt: melting per charge
        vaporization_doubled,       // megvdoubled: the total for both charges, doubled
        vaporization_ejecta,        // vejectv, km/h
        melting_doubled,            // megmdoubled
        melting_ejecta,             // vejectm
        fragmentation,              // efrag, binding energy included
        fragmentation_ejecta,       // vejectf
        rock_shattering,            // rockthresh
        rock_few_pieces,            // rocktolarge
        comet_ice_fragmentation,    // icefrag
        ice_silicate_fragmentation, // icesilfrag
        count
    };
};

// The energy summary, a line for each name of SummaryLine.
Block energy_summary(const Evaluation& e);

} // namespace velnor
