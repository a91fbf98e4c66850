#include "table/readable.hpp"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/convert.hpp"
#include "table/columns.hpp"

namespace velnor {

namespace {

using G = Group;
using S = Shows;

constexpr ReadableGroup groups[] = {
    {"body", "The body", "velnor's asteroid is a uniform sphere of iron pyrite, 5000 kg in each cubic metre."},
    {"destroy", "To destroy it with two charges",
     "Two nuclear charges mounted firmly in the surface, each supplying half the energy (a two-weapon "
     "shock-wave pincher)."},
    {"thresholds", "The fragmentation thresholds",
     "Energies for lesser damage, from the mass alone: the binding energy is not added to these."},
    {"impact", "If it struck the Earth, between 11.2 and 40 km/s",
     "Each figure is a range, from an impact at 11.2 km/s (the Earth's escape velocity, the least speed of a "
     "body falling onto it) to one at 40 km/s."},
    {"dt", "Fusion reactant: deuterium-tritium",
     "For each energy, the deuterium-tritium for twice that energy, as velnor's table has it, at 12.39 kg a "
     "megaton, in short tons of 2000 lb, and the Space Shuttle loads of 27.5 tons that would carry it."},
    {"hli6", "Fusion reactant: hydrogen-lithium-6",
     "For each energy, the hydrogen-lithium-6 for twice that energy, as velnor's table has it, at 29.23 kg a "
     "megaton, in short tons of 2000 lb, and the Space Shuttle loads of 27.5 tons that would carry it."},
};

static_assert(std::size(groups) == static_cast<std::size_t>(Group::hydrogen_lithium6) + 1, "a group for each");

constexpr std::string_view megatons = "megatons of TNT";
constexpr std::string_view kmh = "kilometres per hour";
constexpr std::string_view tons = "short tons";

constexpr Readable rows[] = {
    // The body.
    {G::body, S::one, "Diameter", "diameter_m", "", "metres",
     "The number velnor read from the field: the width of the sphere."},
    {G::body, S::one, "Mass", "mass_kg", "", "kilograms",
     "The sphere's volume times 5000 kg a cubic metre: it grows as the cube of the diameter."},
    {G::body, S::one, "Mass of an icy comet of the same size", "comet_mass_kg", "", "kilograms",
     "The same sphere of comet ice, 917 kg a cubic metre; a typical comet nucleus is less than 10 km wide."},
    {G::body, S::one, "Gravitational binding energy", "binding_mt", "", megatons,
     "What holds the body together by its own gravity, 3GM\u00b2/5r: it grows as the fifth power of the diameter, "
     "so it outweighs the rest for the largest bodies."},
    {G::body, S::one, "Binding energy of the comet", "comet_binding_mt", "", megatons,
     "The same for the icy comet, to be added to its energies."},

    // Destroying it.
    {G::destroy, S::one, "Energy per charge to vaporize it", "vaporization_per_charge_mt", "", megatons,
     "Half the energy that turns the pyrite to vapour (1 megaton for each 3.076 billion kg) and half the "
     "binding energy."},
    {G::destroy, S::one, "Both charges together, to vaporize it", "vaporization_total_mt", "", megatons,
     "Twice the energy per charge, the whole binding energy included; velnor's own lines print this total "
     "doubled."},
    {G::destroy, S::one, "Speed of the vapour and debris", "vaporization_ejecta_kmh", "", kmh,
     "3.2 \u00d7 10\u207b\u2077 times the \u00be power of the energy per gram (in erg), in m/s, plus the escape "
     "velocity, which the energy must also overcome."},
    {G::destroy, S::one, "Energy per charge to melt it", "melting_per_charge_mt", "", megatons,
     "Half the energy that melts the pyrite (1 megaton for each 5.145 billion kg) and half the binding energy."},
    {G::destroy, S::one, "Both charges together, to melt it", "melting_total_mt", "", megatons,
     "Twice the energy per charge, the whole binding energy included; velnor's own lines print this total "
     "doubled."},
    {G::destroy, S::one, "Speed of the molten debris", "melting_ejecta_kmh", "", kmh,
     "The same relation for the melting energy, escape velocity included."},
    {G::destroy, S::one, "Energy to fragment it", "fragmentation_mt", "", megatons,
     "Both charges together: catastrophic fragmentation of stone at 5 \u00d7 10\u2078 erg a gram (Fujiwara and "
     "Tsukamoto), the binding energy added."},
    {G::destroy, S::one, "Speed of the fragments", "fragmentation_ejecta_kmh", "", kmh,
     "The same relation at 5 \u00d7 10\u2078 erg a gram, escape velocity included."},

    // The thresholds.
    {G::thresholds, S::one, "To shatter the rock", "rock_shattering_mt", "", megatons,
     "8 \u00d7 10\u2076 erg for each gram of the body."},
    {G::thresholds, S::one, "To break the rock into a few large pieces", "rock_few_pieces_mt", "", megatons,
     "5 \u00d7 10\u2075 erg a gram: enough to crack the body, not to scatter it."},
    {G::thresholds, S::one, "To fragment comet ice", "comet_ice_fragmentation_mt", "", megatons,
     "3 \u00d7 10\u2075 erg for each gram of an icy comet of the same size."},
    {G::thresholds, S::one, "To fragment ice with silicate", "ice_silicate_fragmentation_mt", "", megatons,
     "Five times the comet ice threshold, for ice mixed with rock."},

    // An impact.
    {G::impact, S::range, "Impact energy", "impact_energy_min_mt", "impact_energy_max_mt", megatons,
     "The kinetic energy \u00bdmv\u00b2 of the pyrite sphere, at 4.189 \u00d7 10\u2079 joules a ton of TNT."},
    {G::impact, S::range, "Richter magnitude", "richter_magnitude_min", "richter_magnitude_max", "on the Richter scale",
     "The earthquake it compares to: 0.3012048 \u00d7 ln(2.4 \u00d7 10\u00b9\u2070 E), for E in megatons."},
    {G::impact, S::range, "Crater radius", "crater_radius_min_km", "crater_radius_max_km", "kilometres",
     "5.7 m times the cube root of the impact energy in tons of TNT."},
    {G::impact, S::range, "Crater depth", "crater_depth_min_km", "crater_depth_max_km", "kilometres",
     "0.4332 r (1/1.9)^log\u2081\u2080(r), for the radius r in metres: the wider the crater, the shallower "
     "for its width."},
    {G::impact, S::range, "Mass of crust thrown out", "ejected_mass_min_kg", "ejected_mass_max_kg", "kilograms",
     "Half a cylinder of the crater's radius and depth, of crust at 2600 kg a cubic metre."},
    {G::impact, S::range, "Dust layer over the Earth", "dust_layer_min_m", "dust_layer_max_m", "metres thick",
     "That mass as dust of \u03c0/6 \u00d7 2600 kg a cubic metre, spread over a sphere of 637.8 km radius."},
    {G::impact, S::note, "Crater deeper than the thinnest crust, 5 km?", "note_min_depth_over_5km",
     "note_max_depth_over_5km", "",
     "The Earth's crust is at least 5 km thick everywhere; it is thinnest under the oceans."},
    {G::impact, S::note, "Crater deeper than continental crust, 35 km?", "note_min_depth_over_35km",
     "note_max_depth_over_35km", "", "Under the continents the crust is about 35 km thick."},

    // Deuterium-tritium: tons, and the loads that carry them.
    {G::deuterium_tritium, S::reactant, "To vaporize it", "dt_vaporization_tons", "dt_vaporization_loads", tons,
     "For the energy both charges need to vaporize it, the binding energy included."},
    {G::deuterium_tritium, S::reactant, "To melt it", "dt_melting_tons", "dt_melting_loads", tons,
     "For the energy both charges need to melt it, the binding energy included."},
    {G::deuterium_tritium, S::reactant, "To fragment it", "dt_fragmentation_tons", "dt_fragmentation_loads", tons,
     "For the catastrophic fragmentation energy, the binding energy included."},
    {G::deuterium_tritium, S::reactant, "To shatter the rock", "dt_rock_shattering_tons", "dt_rock_shattering_loads",
     tons, "For the rock shattering threshold."},
    {G::deuterium_tritium, S::reactant, "To break it into a few large pieces", "dt_rock_few_pieces_tons",
     "dt_rock_few_pieces_loads", tons, "For the threshold of breaking rock into a few large pieces."},
    {G::deuterium_tritium, S::reactant, "To fragment comet ice", "dt_comet_ice_fragmentation_tons",
     "dt_comet_ice_fragmentation_loads", tons, "For the fragmentation threshold of an icy comet of the same size."},
    {G::deuterium_tritium, S::reactant, "For the binding energy", "dt_binding_tons", "dt_binding_loads", tons,
     "For the gravitational binding energy alone."},
    // Hydrogen-lithium-6: tons, and the loads that carry them.
    {G::hydrogen_lithium6, S::reactant, "To vaporize it", "hli6_vaporization_tons", "hli6_vaporization_loads", tons,
     "For the energy both charges need to vaporize it, the binding energy included."},
    {G::hydrogen_lithium6, S::reactant, "To melt it", "hli6_melting_tons", "hli6_melting_loads", tons,
     "For the energy both charges need to melt it, the binding energy included."},
    {G::hydrogen_lithium6, S::reactant, "To fragment it", "hli6_fragmentation_tons", "hli6_fragmentation_loads", tons,
     "For the catastrophic fragmentation energy, the binding energy included."},
    {G::hydrogen_lithium6, S::reactant, "To shatter the rock", "hli6_rock_shattering_tons",
     "hli6_rock_shattering_loads", tons, "For the rock shattering threshold."},
    {G::hydrogen_lithium6, S::reactant, "To break it into a few large pieces", "hli6_rock_few_pieces_tons",
     "hli6_rock_few_pieces_loads", tons, "For the threshold of breaking rock into a few large pieces."},
    {G::hydrogen_lithium6, S::reactant, "To fragment comet ice", "hli6_comet_ice_fragmentation_tons",
     "hli6_comet_ice_fragmentation_loads", tons, "For the fragmentation threshold of an icy comet of the same size."},
    {G::hydrogen_lithium6, S::reactant, "For the binding energy", "hli6_binding_tons", "hli6_binding_loads", tons,
     "For the gravitational binding energy alone."},
};

// A crust note's words, from its two columns: the slow impact's crater is
// deeper already, or only the fast one's is, or neither note is printed.
constexpr std::string_view deeper_at_every_speed = "yes, at every speed from 11.2 to 40 km/s";
constexpr std::string_view deeper_when_fast = "at 40 km/s, not at 11.2 km/s";
constexpr std::string_view not_deeper = "no";

// A value as "%.3e" prints it.
std::string rounded(double v) {
    char text[longest_number];
    return {text, convert(text, text + sizeof text, 'e', 0, 3, v)};
}

std::string column_value(std::string_view name, const Evaluation& e, const Printout& p) {
    const Column* c = find_column(name);
    return rounded(*column_address(*c, e, p));
}

} // namespace

std::span<const ReadableGroup> readable_groups() { return groups; }

std::span<const Readable> readable_rows() { return rows; }

std::vector<ReadableValues> readable_values(const Evaluation& e, const Printout& p) {
    std::vector<ReadableValues> values;
    values.reserve(std::size(rows));
    for (const Readable& r : rows) {
        if (r.shows == Shows::note) {
            const bool whole = note_printed(*find_column(r.column), p);
            const bool fast = note_printed(*find_column(r.other), p);
            values.push_back({std::string(whole ? deeper_at_every_speed : fast ? deeper_when_fast : not_deeper), ""});
        } else {
            values.push_back({column_value(r.column, e, p), r.shows == Shows::one ? "" : column_value(r.other, e, p)});
        }
    }
    return values;
}

} // namespace velnor
