#include "table/columns.hpp"

#include <cstddef>
#include <string_view>

#include "model/energy.hpp"
#include "model/impact.hpp"
#include "model/line.hpp"
#include "model/reactant.hpp"

namespace velnor {

namespace {

using S = Source;

// A number printed in several places is one column, taken from the first.
// Each names the line it is printed on, where the model prints it.
constexpr Column all_columns[] = {
    {"diameter_m", "m", "diameter entered", S::diameter, 0, 0},

    // The energy summary.
    {"diameter_km", "km", "diameter", S::summary, SummaryLine::diameter_mass_evap, 0},
    {"mass_kg", "kg", "mass of the pyrite sphere (5000 kg/m^3)", S::summary, SummaryLine::diameter_mass_evap, 1},
    {"vaporization_per_charge_mt", "MT", "each charge's energy to vaporize it, half the binding energy included",
     S::summary, SummaryLine::diameter_mass_evap, 2},
    {"comet_mass_kg", "kg", "mass of an icy comet of the same size (917 kg/m^3)", S::summary,
     SummaryLine::comet_mass_emelt, 0},
    {"melting_per_charge_mt", "MT", "each charge's energy to melt it, half the binding energy included", S::summary,
     SummaryLine::comet_mass_emelt, 1},
    {"vaporization_doubled_mt", "MT", "vaporization total for both charges with the binding energy, printed doubled",
     S::summary, SummaryLine::vaporization_doubled, 0},
    {"vaporization_ejecta_kmh", "km/h", "ejecta velocity after vaporization, escape velocity included", S::summary,
     SummaryLine::vaporization_ejecta, 0},
    {"melting_doubled_mt", "MT", "melting total for both charges with the binding energy, printed doubled", S::summary,
     SummaryLine::melting_doubled, 0},
    {"melting_ejecta_kmh", "km/h", "ejecta velocity after melting, escape velocity included", S::summary,
     SummaryLine::melting_ejecta, 0},
    {"fragmentation_mt", "MT", "catastrophic fragmentation at 5e8 erg/g with the binding energy", S::summary,
     SummaryLine::fragmentation, 0},
    {"fragmentation_ejecta_kmh", "km/h", "ejecta velocity after fragmentation, escape velocity included", S::summary,
     SummaryLine::fragmentation_ejecta, 0},
    {"rock_shattering_mt", "MT", "rock shattering threshold, 8e6 erg/g", S::summary, SummaryLine::rock_shattering, 0},
    {"rock_few_pieces_mt", "MT", "threshold for breaking rock into a few large pieces, 5e5 erg/g", S::summary,
     SummaryLine::rock_few_pieces, 0},
    {"comet_ice_fragmentation_mt", "MT", "comet ice fragmentation threshold, 3e5 erg/g", S::summary,
     SummaryLine::comet_ice_fragmentation, 0},
    {"ice_silicate_fragmentation_mt", "MT", "ice-silicate fragmentation threshold, five times the comet ice one",
     S::summary, SummaryLine::ice_silicate_fragmentation, 0},

    // The impact block: min at 11.2 km/s, max at 40 km/s.
    {"impact_energy_min_mt", "MT", "impact energy at 11.2 km/s", S::impact, ImpactLine::impact_energy, 0},
    {"impact_energy_max_mt", "MT", "impact energy at 40 km/s", S::impact, ImpactLine::impact_energy, 1},
    {"richter_magnitude_min", "magnitude", "Richter magnitude of the impact at 11.2 km/s", S::impact,
     ImpactLine::richter_magnitude, 0},
    {"richter_magnitude_max", "magnitude", "Richter magnitude of the impact at 40 km/s", S::impact,
     ImpactLine::richter_magnitude, 1},
    {"crater_radius_min_km", "km", "crater radius at 11.2 km/s", S::impact, ImpactLine::crater_radius, 0},
    {"crater_radius_max_km", "km", "crater radius at 40 km/s", S::impact, ImpactLine::crater_radius, 1},
    {"crater_depth_min_km", "km", "crater depth at 11.2 km/s", S::impact, ImpactLine::crater_depth, 0},
    {"crater_depth_max_km", "km", "crater depth at 40 km/s", S::impact, ImpactLine::crater_depth, 1},
    {"ejected_mass_min_kg", "kg", "crust mass thrown out at 11.2 km/s", S::impact, ImpactLine::ejected_mass, 0},
    {"ejected_mass_max_kg", "kg", "crust mass thrown out at 40 km/s", S::impact, ImpactLine::ejected_mass, 1},
    {"dust_layer_min_m", "m", "thickness of the dust layer at 11.2 km/s", S::impact, ImpactLine::dust_layer, 0},
    {"dust_layer_max_m", "m", "thickness of the dust layer at 40 km/s", S::impact, ImpactLine::dust_layer, 1},
    {"crust_density_kg_m3", "kg/m^3", "density of the Earth's crust", S::impact, ImpactLine::densities, 0},
    {"dust_density_kg_m3", "kg/m^3", "density of the dust layer", S::impact, ImpactLine::densities, 1},
    {"binding_mt", "MT", "gravitational binding energy of the asteroid", S::impact, ImpactLine::binding_energies, 0},
    {"comet_binding_mt", "MT", "gravitational binding energy of the comet", S::impact, ImpactLine::binding_energies, 1},

    // The crust notes.
    {"note_min_depth_over_5km", "0/1", "1 when even the slow impact's crater is deeper than 5 km of crust", S::note, 0,
     0},
    {"note_max_depth_over_5km", "0/1", "1 when only the fast impact's crater is deeper than 5 km of crust", S::note, 0,
     1},
    {"note_min_depth_over_35km", "0/1", "1 when even the slow impact's crater is deeper than 35 km of crust", S::note,
     1, 0},
    {"note_max_depth_over_35km", "0/1", "1 when only the fast impact's crater is deeper than 35 km of crust", S::note,
     1, 1},

    // The two energies of the reactant tables that the summary prints doubled.
    {"vaporization_total_mt", "MT", "vaporization total for both charges with the binding energy", S::deuterium_tritium,
     energy_line(ReactantEnergy::vaporization), 0},
    {"melting_total_mt", "MT", "melting total for both charges with the binding energy", S::deuterium_tritium,
     energy_line(ReactantEnergy::melting), 0},

    // The rest of a row: for each reactant, for each of the seven energies of
    // its table, the reactant's short tons and the Shuttle loads that carry
    // them.  First deuterium-tritium.
    {"dt_vaporization_tons", "tons", "deuterium-tritium for the vaporization total, short tons", S::deuterium_tritium,
     tons_line(ReactantEnergy::vaporization), 0},
    {"dt_vaporization_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::vaporization), 0},
    {"dt_melting_tons", "tons", "deuterium-tritium for the melting total, short tons", S::deuterium_tritium,
     tons_line(ReactantEnergy::melting), 0},
    {"dt_melting_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::melting), 0},
    {"dt_fragmentation_tons", "tons", "deuterium-tritium for the fragmentation energy, short tons",
     S::deuterium_tritium, tons_line(ReactantEnergy::fragmentation), 0},
    {"dt_fragmentation_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::fragmentation), 0},
    {"dt_rock_shattering_tons", "tons", "deuterium-tritium for the rock shattering threshold, short tons",
     S::deuterium_tritium, tons_line(ReactantEnergy::rock_shattering), 0},
    {"dt_rock_shattering_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::rock_shattering), 0},
    {"dt_rock_few_pieces_tons", "tons", "deuterium-tritium for the few-pieces threshold, short tons",
     S::deuterium_tritium, tons_line(ReactantEnergy::rock_few_pieces), 0},
    {"dt_rock_few_pieces_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::rock_few_pieces), 0},
    {"dt_comet_ice_fragmentation_tons", "tons", "deuterium-tritium for the comet ice threshold, short tons",
     S::deuterium_tritium, tons_line(ReactantEnergy::comet_ice_fragmentation), 0},
    {"dt_comet_ice_fragmentation_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::comet_ice_fragmentation), 0},
    {"dt_binding_tons", "tons", "deuterium-tritium for the binding energy, short tons", S::deuterium_tritium,
     tons_line(ReactantEnergy::binding), 0},
    {"dt_binding_loads", "loads", "Space Shuttle loads of that deuterium-tritium", S::deuterium_tritium,
     loads_line(ReactantEnergy::binding), 0},

    // Then hydrogen-lithium-6.
    {"hli6_vaporization_tons", "tons", "hydrogen-lithium-6 for the vaporization total, short tons",
     S::hydrogen_lithium6, tons_line(ReactantEnergy::vaporization), 0},
    {"hli6_vaporization_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::vaporization), 0},
    {"hli6_melting_tons", "tons", "hydrogen-lithium-6 for the melting total, short tons", S::hydrogen_lithium6,
     tons_line(ReactantEnergy::melting), 0},
    {"hli6_melting_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::melting), 0},
    {"hli6_fragmentation_tons", "tons", "hydrogen-lithium-6 for the fragmentation energy, short tons",
     S::hydrogen_lithium6, tons_line(ReactantEnergy::fragmentation), 0},
    {"hli6_fragmentation_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::fragmentation), 0},
    {"hli6_rock_shattering_tons", "tons", "hydrogen-lithium-6 for the rock shattering threshold, short tons",
     S::hydrogen_lithium6, tons_line(ReactantEnergy::rock_shattering), 0},
    {"hli6_rock_shattering_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::rock_shattering), 0},
    {"hli6_rock_few_pieces_tons", "tons", "hydrogen-lithium-6 for the few-pieces threshold, short tons",
     S::hydrogen_lithium6, tons_line(ReactantEnergy::rock_few_pieces), 0},
    {"hli6_rock_few_pieces_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::rock_few_pieces), 0},
    {"hli6_comet_ice_fragmentation_tons", "tons", "hydrogen-lithium-6 for the comet ice threshold, short tons",
     S::hydrogen_lithium6, tons_line(ReactantEnergy::comet_ice_fragmentation), 0},
    {"hli6_comet_ice_fragmentation_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6",
     S::hydrogen_lithium6, loads_line(ReactantEnergy::comet_ice_fragmentation), 0},
    {"hli6_binding_tons", "tons", "hydrogen-lithium-6 for the binding energy, short tons", S::hydrogen_lithium6,
     tons_line(ReactantEnergy::binding), 0},
    {"hli6_binding_loads", "loads", "Space Shuttle loads of that hydrogen-lithium-6", S::hydrogen_lithium6,
     loads_line(ReactantEnergy::binding), 0},
};

const Block& block(Source s, const Printout& p) {
    switch (s) {
    case Source::summary:
        return p.summary;
    case Source::impact:
        return p.impact;
    case Source::deuterium_tritium:
        return p.deuterium_tritium;
    default:
        return p.hydrogen_lithium6;
    }
}

// The notes follow the impact block's named lines.
bool printed(const Block& impact, std::string_view note) {
    for (std::size_t i = ImpactLine::count; i < impact.size(); ++i)
        if (impact[i].text == note)
            return true;
    return false;
}

} // namespace

std::span<const Column> columns() { return all_columns; }

const Column* find_column(std::string_view name) {
    for (const Column& c : all_columns)
        if (c.name == name)
            return &c;
    return nullptr;
}

const double* column_address(const Column& c, const Evaluation& e, const Printout& p) {
    if (c.source == Source::diameter)
        return &e.d;
    if (c.source == Source::note)
        return nullptr;
    return &block(c.source, p)[c.line].values[c.slot];
}

bool note_printed(const Column& c, const Printout& p) {
    const CrustDepth& depth = crust_depths[c.line];
    return printed(p.impact, c.slot == 0 ? depth.minimum_note : depth.maximum_note);
}

} // namespace velnor
