#include "model/figures.hpp"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>

#include "model/constants.hpp"
#include "model/reactant.hpp"

namespace velnor {

namespace {

using G = Group;

// Where a figure's value lies in the record.
template <double Evaluation::*field>
const double& at(const Evaluation& e) {
    return e.*field;
}
template <std::size_t energy, double ReactantRow::*field>
const double& dt(const Evaluation& e) {
    return e.dt[energy].*field;
}
template <std::size_t energy, double ReactantRow::*field>
const double& hli(const Evaluation& e) {
    return e.hli[energy].*field;
}
template <std::size_t depth, bool CrustNote::*which>
const bool& note(const Evaluation& e) {
    return e.crust[depth].*which;
}

using E = Evaluation;
using R = ReactantRow;
using K = ReactantEnergy;
constexpr auto tons = &R::reactanttonage;
constexpr auto loads = &R::shuttleloads;

// Units, as velnor-table writes them, as unit libraries spell them, and in words.
constexpr std::string_view megatons = "megatons of TNT";
constexpr std::string_view kmh_words = "kilometres per hour";
constexpr std::string_view short_tons = "short tons";
constexpr std::string_view shuttle_loads = "Space Shuttle loads";

// The model's own units, as unit libraries are to spell them once
// library_units() defines them.
constexpr std::string_view model_ton = "velnor_short_ton";
constexpr std::string_view impact_megaton = "velnor_impact_megaton";

constexpr LibraryUnit model_units[] = {
    {model_ton, "{pounds_per_ton} / {pounds_per_kg} * kilogram"},
    {impact_megaton, "{joules_per_impact_ton} * megajoule"}, // a megaton of tons of so many joules
};

// The caveats several figures share.
constexpr std::string_view tnt_ton =
    "velnor converts the impact energy at {joules_per_impact_ton:e} J a ton of TNT, where the usual ton, and "
    "velnor's own megaton elsewhere, is {joules_per_megaton/1e6:e} J.";
constexpr std::string_view doubled_total =
    "velnor's summary line prints twice the total for both charges; its reactant tables print the total itself.";
constexpr std::string_view reactant_doubled =
    "The reactant is for twice the energy on the line above it in velnor's table, which is already the total "
    "for both charges: velnor counts the two charges again.";
constexpr std::string_view cube_root =
    "velnor's cube root is a bisection over [0, E]: for an energy below one ton of TNT it returns the energy "
    "itself, or the double just below it, rather than its cube root, and for the very largest energies its "
    "halvings end before it has converged.";
constexpr std::string_view dust_shell =
    "The dust is spread over a sphere of {rearth/1000} km radius, a tenth of the Earth's {earth_radius/1000} km: "
    "over the Earth itself the layer would be a hundredth as thick.";

constexpr GroupText group_texts[] = {
    {G::body, "body", "The body",
     "velnor's asteroid is a uniform sphere of iron pyrite, {pyritedensity} kg in each cubic metre.",
     "A sphere of diameter d metres and density {pyritedensity} kg/m³ (iron pyrite): its mass is the density "
     "times the volume, 4π/3 (d/2)³. Its escape velocity is √(2GM/r) and its gravitational binding energy "
     "3GM²/5r, with G taken as {twice_g/2:e} SI. The same follow for an icy comet of the same size, of density "
     "{icedensity} kg/m³."},
    {G::destroy, "destroy", "To destroy it with two charges",
     "Two nuclear charges mounted firmly in the surface, each supplying half the energy (a two-weapon "
     "shock-wave pincher).",
     "Two charges on the surface share the energy. In megatons of TNT ({joules_per_megaton:e} J each), "
     "vaporization takes 1 MT for every {kg_vaporized_per_megaton:e} kg of pyrite and melting 1 MT for every "
     "{kg_melted_per_megaton:e} kg; each charge supplies half, plus half the binding energy. The totals for both "
     "charges include the binding energy, and velnor's own lines print them doubled. Catastrophic fragmentation "
     "takes {fragmentation_erg_per_g:e} erg/g ({fragmentation_erg_per_g/1e10} MJ/kg; Fujiwara and Tsukamoto), with the "
     "binding energy added. The ejecta "
     "velocity after each is {ejecta_factor:e} times the ¾ power of the specific energy in erg/g, in m/s, with the "
     "escape velocity added; it is printed in km/h."},
    {G::thresholds, "thresholds", "The fragmentation thresholds",
     "Energies for lesser damage, from the mass alone: the binding energy is not added to these.",
     "Shattering rock takes {shattering_erg_per_g:e} erg/g ({shattering_erg_per_g/1e10} MJ/kg), breaking it into a "
     "few large pieces {few_pieces_erg_per_g:e} erg/g ({few_pieces_erg_per_g/1e10} MJ/kg), and fragmenting the ice "
     "of a comet of the same size {ice_erg_per_g:e} erg/g ({ice_erg_per_g/1e10} MJ/kg); "
     "ice with silicate takes {ice_silicate_factor:word} times the ice's. No binding energy is added to these."},
    {G::impact, "impact", "If it struck the Earth, between {slow_impact/1000} and {fast_impact/1000} km/s",
     "Each figure is a range, from an impact at {slow_impact/1000} km/s (the Earth's escape velocity, the least "
     "speed of a body falling onto it) to one at {fast_impact/1000} km/s.",
     "Between an impact at {slow_impact/1000} km/s, the Earth's escape velocity, and one at {fast_impact/1000} "
     "km/s: the kinetic energy ½Mv², converted at {joules_per_impact_ton:e} J a ton of TNT; the Richter magnitude "
     "{richter_factor} ln({richter_scale:e} E), for E in megatons; the crater radius r = {crater_factor} E^(1/3) "
     "metres, for E in tons; its depth {depth_factor} r (1/{depth_ratio})^log₁₀(r), for r in metres; the crater "
     "volume πr²h/2, with π as {crater_pi}; the mass of crust thrown out, at {rhoe} kg/m³; and the thickness of "
     "the dust layer that mass makes at π/6 × {rhoe} kg/m³, spread over a sphere of radius {rearth/1000} km. "
     "Notes say where the crater reaches below the thinnest crust, {thinnest_crust_km} km, and the continents', "
     "{continental_crust_km} km."},
    {G::deuterium_tritium, "dt", "Fusion reactant: deuterium-tritium",
     "For each energy, the deuterium-tritium for twice that energy, as velnor's table has it, at {dtkgpermt} kg "
     "a megaton, in short tons of {pounds_per_ton} lb, and the Space Shuttle loads of {tons_per_load} tons that "
     "would carry it.",
     "For each energy E above, the deuterium-tritium for 2E at {dtkgpermt} kg a megaton, in short tons "
     "({pounds_per_kg} lb a kg, {pounds_per_ton} lb a ton), and the Space Shuttle loads of {tons_per_load} tons "
     "that would lift it."},
    {G::hydrogen_lithium6, "hli6", "Fusion reactant: hydrogen-lithium-6",
     "For each energy, the hydrogen-lithium-6 for twice that energy, as velnor's table has it, at {hlikgpermt} kg "
     "a megaton, in short tons of {pounds_per_ton} lb, and the Space Shuttle loads of {tons_per_load} tons that "
     "would carry it.",
     "For each energy E above, the hydrogen-lithium-6 for 2E at {hlikgpermt} kg a megaton, in short tons "
     "({pounds_per_kg} lb a kg, {pounds_per_ton} lb a ton), and the Space Shuttle loads of {tons_per_load} tons "
     "that would lift it."},
};
static_assert(std::size(group_texts) == static_cast<std::size_t>(Group::hydrogen_lithium6) + 1, "a text each");

// The samples: velnor's sizes are its own; today's are the measured ones,
// rounded as the literature gives them.
constexpr SampleText samples[] = {
    {"Near-Earth 433 Eros", "433 Eros", "a near-Earth asteroid",
     "about {eros_length_km} \u00d7 {eros_width_km} \u00d7 {eros_width_km} km"},
    {"Chicxulub Dinosoar Extinction Asteroid", "Chicxulub impactor",
     "the asteroid that ended the dinosaurs (velnor spells them \u201cDinosoar\u201d)", ""},
    {"Ceres - Largest Asteroid -", "Ceres", "the largest asteroid, a dwarf planet", "about {ceres_km} km"},
    {"Juno", "Juno", "a main-belt asteroid", "about {juno_km} km"},
    {"Geographos", "Geographos", "a near-Earth asteroid",
     "about {geographos_length_km} \u00d7 {geographos_width_km} km"},
    {"Hermes - Small Asteroid -", "Hermes", "a small near-Earth asteroid", ""},
    {"Apollo", "Apollo", "a near-Earth asteroid", "about {apollo_km} km"},
    {"Achilles", "Achilles", "a Trojan asteroid, on Jupiter's orbit", "about {achilles_km} km"},
};

// What each load figure says.
constexpr std::string_view lift_loads = "The loads of {tons_per_load} tons that would lift that reactant.";

// A number printed in several places is one figure, taken from the first.
constexpr Figure all_figures[] = {
    {"diameter_m", "m", "meter", "metres", "Diameter", "diameter entered", "The width of the sphere, as given.", "",
     G::body, &at<&E::d>, nullptr},

    // The energy summary.
    {"diameter_km", "km", "kilometer", "kilometres", "Diameter", "diameter",
     "The same width in kilometres, as velnor's first line prints it.", "", G::body, &at<&E::diam>, nullptr},
    {"mass_kg", "kg", "kilogram", "kilograms", "Mass", "mass of the pyrite sphere ({pyritedensity} kg/m^3)",
     "The sphere's volume times {pyritedensity} kg a cubic metre: it grows as the cube of the diameter.",
     "Iron pyrite, {pyritedensity} kg/m³, is denser than most asteroids: those whose density has been measured "
     "lie mostly between about {asteroid_density_low} and {asteroid_density_high} kg/m³.",
     G::body, &at<&E::mass>, nullptr},
    {"vaporization_per_charge_mt", "MT", "megaton_TNT", megatons, "Energy per charge to vaporize it",
     "each charge's energy to vaporize it, half the binding energy included",
     "Half the energy that turns the pyrite to vapour and half the binding energy.", "", G::destroy, &at<&E::evap>,
     nullptr},
    {"comet_mass_kg", "kg", "kilogram", "kilograms", "Mass of an icy comet of the same size",
     "mass of an icy comet of the same size ({icedensity} kg/m^3)",
     "The same sphere of comet ice, {icedensity} kg a cubic metre; a typical comet nucleus is less than "
     "{comet_width_km} km wide.",
     "{icedensity} kg/m³ is solid ice; the comet nuclei measured so far are porous, nearer "
     "{comet_nucleus_density} kg/m³.",
     G::body, &at<&E::masscomet>, nullptr},
    {"melting_per_charge_mt", "MT", "megaton_TNT", megatons, "Energy per charge to melt it",
     "each charge's energy to melt it, half the binding energy included",
     "Half the energy that melts the pyrite and half the binding energy.", "", G::destroy, &at<&E::emelt>, nullptr},
    {"vaporization_doubled_mt", "MT", "megaton_TNT", megatons, "Vaporization total, printed doubled",
     "vaporization total for both charges with the binding energy, printed doubled",
     "Twice the total for both charges, as velnor's summary prints it.", doubled_total, G::destroy,
     &at<&E::megvdoubled>, nullptr},
    {"vaporization_ejecta_kmh", "km/h", "kilometer / hour", kmh_words, "Speed of the vapour and debris",
     "ejecta velocity after vaporization, escape velocity included",
     "How fast the debris flies apart, the escape velocity included, which the energy must also overcome.", "",
     G::destroy, &at<&E::vejectv>, nullptr},
    {"melting_doubled_mt", "MT", "megaton_TNT", megatons, "Melting total, printed doubled",
     "melting total for both charges with the binding energy, printed doubled",
     "Twice the total for both charges, as velnor's summary prints it.", doubled_total, G::destroy,
     &at<&E::megmdoubled>, nullptr},
    {"melting_ejecta_kmh", "km/h", "kilometer / hour", kmh_words, "Speed of the molten debris",
     "ejecta velocity after melting, escape velocity included",
     "The same for the melting energy, escape velocity included.", "", G::destroy, &at<&E::vejectm>, nullptr},
    {"fragmentation_mt", "MT", "megaton_TNT", megatons, "Energy to fragment it",
     "catastrophic fragmentation at {fragmentation_erg_per_g:e} erg/g with the binding energy",
     "Both charges together: catastrophic fragmentation of stone (Fujiwara and Tsukamoto), the binding energy "
     "added.",
     "", G::destroy, &at<&E::efrag>, nullptr},
    {"fragmentation_ejecta_kmh", "km/h", "kilometer / hour", kmh_words, "Speed of the fragments",
     "ejecta velocity after fragmentation, escape velocity included",
     "The same for the fragmentation energy, escape velocity included.", "", G::destroy, &at<&E::vejectf>, nullptr},
    {"rock_shattering_mt", "MT", "megaton_TNT", megatons, "To shatter the rock",
     "rock shattering threshold, {shattering_erg_per_g:e} erg/g", "Enough to shatter the body's rock.", "",
     G::thresholds, &at<&E::rockthresh>, nullptr},
    {"rock_few_pieces_mt", "MT", "megaton_TNT", megatons, "To break the rock into a few large pieces",
     "threshold for breaking rock into a few large pieces, {few_pieces_erg_per_g:e} erg/g",
     "Enough to crack the body, not to scatter it.", "", G::thresholds, &at<&E::rocktolarge>, nullptr},
    {"comet_ice_fragmentation_mt", "MT", "megaton_TNT", megatons, "To fragment comet ice",
     "comet ice fragmentation threshold, {ice_erg_per_g:e} erg/g", "For an icy comet of the same size.", "",
     G::thresholds, &at<&E::icefrag>, nullptr},
    {"ice_silicate_fragmentation_mt", "MT", "megaton_TNT", megatons, "To fragment ice with silicate",
     "ice-silicate fragmentation threshold, {ice_silicate_factor:word} times the comet ice one",
     "{ice_silicate_factor:Word} times the comet ice threshold, for ice mixed with rock.", "", G::thresholds,
     &at<&E::icesilfrag>, nullptr},

    // The impact block: min at 11.2 km/s, max at 40 km/s.
    {"impact_energy_min_mt", "MT", impact_megaton, megatons, "Impact energy",
     "impact energy at {slow_impact/1000} km/s",
     "The kinetic energy of the pyrite sphere striking at {slow_impact/1000} km/s.", tnt_ton, G::impact, &at<&E::emin>,
     nullptr},
    {"impact_energy_max_mt", "MT", impact_megaton, megatons, "Impact energy",
     "impact energy at {fast_impact/1000} km/s",
     "The kinetic energy of the pyrite sphere striking at {fast_impact/1000} km/s.", tnt_ton, G::impact, &at<&E::emax>,
     nullptr},
    {"richter_magnitude_min", "magnitude", "dimensionless", "on the Richter scale", "Richter magnitude",
     "Richter magnitude of the impact at {slow_impact/1000} km/s",
     "The earthquake an impact at {slow_impact/1000} km/s compares to.", "", G::impact, &at<&E::richtermin>, nullptr},
    {"richter_magnitude_max", "magnitude", "dimensionless", "on the Richter scale", "Richter magnitude",
     "Richter magnitude of the impact at {fast_impact/1000} km/s",
     "The earthquake an impact at {fast_impact/1000} km/s compares to.", "", G::impact, &at<&E::richtermax>, nullptr},
    {"crater_radius_min_km", "km", "kilometer", "kilometres", "Crater radius",
     "crater radius at {slow_impact/1000} km/s",
     "Half the width of the crater of an impact at "
     "{slow_impact/1000} km/s.",
     cube_root, G::impact, &at<&E::rmin>, nullptr},
    {"crater_radius_max_km", "km", "kilometer", "kilometres", "Crater radius",
     "crater radius at {fast_impact/1000} km/s",
     "Half the width of the crater of an impact at "
     "{fast_impact/1000} km/s.",
     cube_root, G::impact, &at<&E::rmax>, nullptr},
    {"crater_depth_min_km", "km", "kilometer", "kilometres", "Crater depth", "crater depth at {slow_impact/1000} km/s",
     "How deep that crater is: the wider the crater, the shallower for its width.", "", G::impact, &at<&E::hmin>,
     nullptr},
    {"crater_depth_max_km", "km", "kilometer", "kilometres", "Crater depth", "crater depth at {fast_impact/1000} km/s",
     "How deep that crater is: the wider the crater, the shallower for its width.", "", G::impact, &at<&E::hmax>,
     nullptr},
    {"ejected_mass_min_kg", "kg", "kilogram", "kilograms", "Mass of crust thrown out",
     "crust mass thrown out at {slow_impact/1000} km/s",
     "Half a cylinder of the crater's radius and depth, of crust at {rhoe} kg a cubic metre.", "", G::impact,
     &at<&E::dmassmin>, nullptr},
    {"ejected_mass_max_kg", "kg", "kilogram", "kilograms", "Mass of crust thrown out",
     "crust mass thrown out at {fast_impact/1000} km/s",
     "Half a cylinder of the crater's radius and depth, of crust at {rhoe} kg a cubic metre.", "", G::impact,
     &at<&E::dmassmax>, nullptr},
    {"dust_layer_min_m", "m", "meter", "metres thick", "Dust layer over a sphere of {rearth/1000} km",
     "thickness of the dust layer at {slow_impact/1000} km/s",
     "That mass as dust, spread evenly over a sphere of {rearth/1000} km radius.", dust_shell, G::impact, &at<&E::wmin>,
     nullptr},
    {"dust_layer_max_m", "m", "meter", "metres thick", "Dust layer over a sphere of {rearth/1000} km",
     "thickness of the dust layer at {fast_impact/1000} km/s",
     "That mass as dust, spread evenly over a sphere of {rearth/1000} km radius.", dust_shell, G::impact, &at<&E::wmax>,
     nullptr},
    {"crust_density_kg_m3", "kg/m^3", "kilogram / meter ** 3", "kilograms a cubic metre", "Density of the crust",
     "density of the Earth's crust", "The density of the Earth's crust that the crater is dug in.", "", G::impact,
     &at<&E::rhoe>, nullptr},
    {"dust_density_kg_m3", "kg/m^3", "kilogram / meter ** 3", "kilograms a cubic metre", "Density of the dust",
     "density of the dust layer", "π/6 of the crust's density.", "", G::impact, &at<&E::rhop>, nullptr},
    {"binding_mt", "MT", "megaton_TNT", megatons, "Gravitational binding energy",
     "gravitational binding energy of the asteroid",
     "What holds the body together by its own gravity: it grows as the fifth power of the diameter, so it "
     "outweighs the rest for the largest bodies.",
     "", G::body, &at<&E::ebind>, nullptr},
    {"comet_binding_mt", "MT", "megaton_TNT", megatons, "Binding energy of the comet",
     "gravitational binding energy of the comet", "The same for the icy comet, to be added to its energies.", "",
     G::body, &at<&E::ebindcomet>, nullptr},

    // The crust notes.
    {"note_min_depth_over_5km", "0/1", "", "", "Crater deeper than the thinnest crust",
     "1 when even the slow impact's crater is deeper than {thinnest_crust_km} km of crust",
     "The Earth's crust is at least {thinnest_crust_km} km thick everywhere; it is thinnest under the oceans.", "",
     G::impact, nullptr, &note<0, &CrustNote::minimum>},
    {"note_max_depth_over_5km", "0/1", "", "", "Crater deeper than the thinnest crust",
     "1 when only the fast impact's crater is deeper than {thinnest_crust_km} km of crust",
     "The Earth's crust is at least {thinnest_crust_km} km thick everywhere; it is thinnest under the oceans.", "",
     G::impact, nullptr, &note<0, &CrustNote::maximum>},
    {"note_min_depth_over_35km", "0/1", "", "", "Crater deeper than continental crust",
     "1 when even the slow impact's crater is deeper than {continental_crust_km} km of crust",
     "Under the continents the crust is about {continental_crust_km} km thick.", "", G::impact, nullptr,
     &note<1, &CrustNote::minimum>},
    {"note_max_depth_over_35km", "0/1", "", "", "Crater deeper than continental crust",
     "1 when only the fast impact's crater is deeper than {continental_crust_km} km of crust",
     "Under the continents the crust is about {continental_crust_km} km thick.", "", G::impact, nullptr,
     &note<1, &CrustNote::maximum>},

    // The two energies of the reactant tables that the summary prints doubled.
    {"vaporization_total_mt", "MT", "megaton_TNT", megatons, "Both charges together, to vaporize it",
     "vaporization total for both charges with the binding energy",
     "Twice the energy per charge, the whole binding energy included.", "", G::destroy, &at<&E::megv>, nullptr},
    {"melting_total_mt", "MT", "megaton_TNT", megatons, "Both charges together, to melt it",
     "melting total for both charges with the binding energy",
     "Twice the energy per charge, the whole binding energy included.", "", G::destroy, &at<&E::megm>, nullptr},

    // The rest of a row: for each reactant, for each of the seven energies of
    // its table, the reactant's short tons and the Shuttle loads that carry
    // them.
    // First deuterium-tritium.
    {"dt_vaporization_tons", "tons", model_ton, short_tons, "To vaporize it",
     "deuterium-tritium for the vaporization total, short tons",
     "For the energy both charges need to vaporize it, the binding energy included.", reactant_doubled,
     G::deuterium_tritium, &dt<K::vaporization, tons>, nullptr},
    {"dt_vaporization_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to vaporize it",
     "Space Shuttle loads of that deuterium-tritium", lift_loads, "", G::deuterium_tritium, &dt<K::vaporization, loads>,
     nullptr},
    {"dt_melting_tons", "tons", model_ton, short_tons, "To melt it",
     "deuterium-tritium for the melting total, short tons",
     "For the energy both charges need to melt it, the binding energy included.", reactant_doubled,
     G::deuterium_tritium, &dt<K::melting, tons>, nullptr},
    {"dt_melting_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to melt it",
     "Space Shuttle loads of that deuterium-tritium", lift_loads, "", G::deuterium_tritium, &dt<K::melting, loads>,
     nullptr},
    {"dt_fragmentation_tons", "tons", model_ton, short_tons, "To fragment it",
     "deuterium-tritium for the fragmentation energy, short tons",
     "For the catastrophic fragmentation energy, the binding energy included.", reactant_doubled, G::deuterium_tritium,
     &dt<K::fragmentation, tons>, nullptr},
    {"dt_fragmentation_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to fragment it",
     "Space Shuttle loads of that deuterium-tritium", lift_loads, "", G::deuterium_tritium,
     &dt<K::fragmentation, loads>, nullptr},
    {"dt_rock_shattering_tons", "tons", model_ton, short_tons, "To shatter the rock",
     "deuterium-tritium for the rock shattering threshold, short tons", "For the rock shattering threshold.",
     reactant_doubled, G::deuterium_tritium, &dt<K::rock_shattering, tons>, nullptr},
    {"dt_rock_shattering_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to shatter the rock",
     "Space Shuttle loads of that deuterium-tritium", lift_loads, "", G::deuterium_tritium,
     &dt<K::rock_shattering, loads>, nullptr},
    {"dt_rock_few_pieces_tons", "tons", model_ton, short_tons, "To break it into a few large pieces",
     "deuterium-tritium for the few-pieces threshold, short tons",
     "For the threshold of breaking rock into a few large pieces.", reactant_doubled, G::deuterium_tritium,
     &dt<K::rock_few_pieces, tons>, nullptr},
    {"dt_rock_few_pieces_loads", "loads", "dimensionless", shuttle_loads,
     "Space Shuttle loads to break it into a few large pieces", "Space Shuttle loads of that deuterium-tritium",
     lift_loads, "", G::deuterium_tritium, &dt<K::rock_few_pieces, loads>, nullptr},
    {"dt_comet_ice_fragmentation_tons", "tons", model_ton, short_tons, "To fragment comet ice",
     "deuterium-tritium for the comet ice threshold, short tons",
     "For the fragmentation threshold of an icy comet of the same size.", reactant_doubled, G::deuterium_tritium,
     &dt<K::comet_ice_fragmentation, tons>, nullptr},
    {"dt_comet_ice_fragmentation_loads", "loads", "dimensionless", shuttle_loads,
     "Space Shuttle loads to fragment comet ice", "Space Shuttle loads of that deuterium-tritium", lift_loads, "",
     G::deuterium_tritium, &dt<K::comet_ice_fragmentation, loads>, nullptr},
    {"dt_binding_tons", "tons", model_ton, short_tons, "For the binding energy",
     "deuterium-tritium for the binding energy, short tons", "For the gravitational binding energy alone.",
     reactant_doubled, G::deuterium_tritium, &dt<K::binding, tons>, nullptr},
    {"dt_binding_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads for the binding energy",
     "Space Shuttle loads of that deuterium-tritium", lift_loads, "", G::deuterium_tritium, &dt<K::binding, loads>,
     nullptr},
    // Then hydrogen-lithium-6.
    {"hli6_vaporization_tons", "tons", model_ton, short_tons, "To vaporize it",
     "hydrogen-lithium-6 for the vaporization total, short tons",
     "For the energy both charges need to vaporize it, the binding energy included.", reactant_doubled,
     G::hydrogen_lithium6, &hli<K::vaporization, tons>, nullptr},
    {"hli6_vaporization_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to vaporize it",
     "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "", G::hydrogen_lithium6,
     &hli<K::vaporization, loads>, nullptr},
    {"hli6_melting_tons", "tons", model_ton, short_tons, "To melt it",
     "hydrogen-lithium-6 for the melting total, short tons",
     "For the energy both charges need to melt it, the binding energy included.", reactant_doubled,
     G::hydrogen_lithium6, &hli<K::melting, tons>, nullptr},
    {"hli6_melting_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to melt it",
     "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "", G::hydrogen_lithium6, &hli<K::melting, loads>,
     nullptr},
    {"hli6_fragmentation_tons", "tons", model_ton, short_tons, "To fragment it",
     "hydrogen-lithium-6 for the fragmentation energy, short tons",
     "For the catastrophic fragmentation energy, the binding energy included.", reactant_doubled, G::hydrogen_lithium6,
     &hli<K::fragmentation, tons>, nullptr},
    {"hli6_fragmentation_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to fragment it",
     "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "", G::hydrogen_lithium6,
     &hli<K::fragmentation, loads>, nullptr},
    {"hli6_rock_shattering_tons", "tons", model_ton, short_tons, "To shatter the rock",
     "hydrogen-lithium-6 for the rock shattering threshold, short tons", "For the rock shattering threshold.",
     reactant_doubled, G::hydrogen_lithium6, &hli<K::rock_shattering, tons>, nullptr},
    {"hli6_rock_shattering_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads to shatter the rock",
     "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "", G::hydrogen_lithium6,
     &hli<K::rock_shattering, loads>, nullptr},
    {"hli6_rock_few_pieces_tons", "tons", model_ton, short_tons, "To break it into a few large pieces",
     "hydrogen-lithium-6 for the few-pieces threshold, short tons",
     "For the threshold of breaking rock into a few large pieces.", reactant_doubled, G::hydrogen_lithium6,
     &hli<K::rock_few_pieces, tons>, nullptr},
    {"hli6_rock_few_pieces_loads", "loads", "dimensionless", shuttle_loads,
     "Space Shuttle loads to break it into a few large pieces", "Space Shuttle loads of that hydrogen-lithium-6",
     lift_loads, "", G::hydrogen_lithium6, &hli<K::rock_few_pieces, loads>, nullptr},
    {"hli6_comet_ice_fragmentation_tons", "tons", model_ton, short_tons, "To fragment comet ice",
     "hydrogen-lithium-6 for the comet ice threshold, short tons",
     "For the fragmentation threshold of an icy comet of the same size.", reactant_doubled, G::hydrogen_lithium6,
     &hli<K::comet_ice_fragmentation, tons>, nullptr},
    {"hli6_comet_ice_fragmentation_loads", "loads", "dimensionless", shuttle_loads,
     "Space Shuttle loads to fragment comet ice", "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "",
     G::hydrogen_lithium6, &hli<K::comet_ice_fragmentation, loads>, nullptr},
    {"hli6_binding_tons", "tons", model_ton, short_tons, "For the binding energy",
     "hydrogen-lithium-6 for the binding energy, short tons", "For the gravitational binding energy alone.",
     reactant_doubled, G::hydrogen_lithium6, &hli<K::binding, tons>, nullptr},
    {"hli6_binding_loads", "loads", "dimensionless", shuttle_loads, "Space Shuttle loads for the binding energy",
     "Space Shuttle loads of that hydrogen-lithium-6", lift_loads, "", G::hydrogen_lithium6, &hli<K::binding, loads>,
     nullptr},
};

// The numbers the texts name: the model's, then the references its caveats
// compare it with.
constexpr E model{};
constexpr Constant all_constants[] = {
    {"pyritedensity", model.pyritedensity, false},
    {"icedensity", model.icedensity, false},
    {"rhoe", model.rhoe, false},
    {"rearth", model.rearth, false},
    {"dtkgpermt", model.dtkgpermt, false},
    {"hlikgpermt", model.hlikgpermt, false},
    {"twice_g", twice_g, false},
    {"binding_factor", binding_factor, false},
    {"joules_per_megaton", joules_per_megaton, false},
    {"erg_per_megaton", erg_per_megaton, false},
    {"joules_per_impact_ton", joules_per_impact_ton, false},
    {"fragmentation_erg_per_g", fragmentation_erg_per_g, false},
    {"shattering_erg_per_g", shattering_erg_per_g, false},
    {"few_pieces_erg_per_g", few_pieces_erg_per_g, false},
    {"ice_erg_per_g", ice_erg_per_g, false},
    {"ice_silicate_factor", ice_silicate_factor, false},
    {"kg_vaporized_per_megaton", kg_vaporized_per_megaton, false},
    {"kg_melted_per_megaton", kg_melted_per_megaton, false},
    {"ejecta_factor", ejecta_factor, false},
    {"slow_impact", slow_impact, false},
    {"fast_impact", fast_impact, false},
    {"crater_factor", crater_factor, false},
    {"depth_factor", depth_factor, false},
    {"depth_ratio", depth_ratio, false},
    {"crater_pi", crater_pi, false},
    {"richter_factor", richter_factor, false},
    {"richter_scale", richter_scale, false},
    {"thinnest_crust_km", thinnest_crust_km, false},
    {"continental_crust_km", continental_crust_km, false},
    {"pounds_per_kg", pounds_per_kg, false},
    {"pounds_per_ton", pounds_per_ton, false},
    {"tons_per_load", tons_per_load, false},
    // From outside the model: the Earth's equatorial radius, m; the
    // densities of measured asteroids and comet nuclei, kg/m^3; the
    // introduction's width of a comet nucleus, km.
    {"earth_radius", 6378000.0, true},
    {"asteroid_density_low", 1300.0, true},
    {"asteroid_density_high", 3500.0, true},
    {"comet_nucleus_density", 500.0, true},
    {"comet_width_km", 10.0, true},
    // Where the model stops meaning what it says, m: below, a body mostly
    // breaks up or slows in the air; above, its crater and dust pass what
    // the Earth can hold.
    {"airburst_diameter", 50.0, true},
    {"too_large_diameter", 1000000.0, true},
    // What a reader compares an energy with: the Hiroshima bomb, kilotons
    // of TNT; the largest bomb ever tested, megatons; the mean interval
    // between impacts of an energy E megatons, about 110 E^0.77 years, as
    // the NEO Science Definition Team estimated it in 2003; the Earth's
    // age, years.
    {"hiroshima_kilotons", 15.0, true},
    {"largest_bomb_megatons", 50.0, true},
    {"neo_interval_years", 110.0, true},
    {"neo_interval_exponent", 0.77, true},
    {"neo_report_year", 2003.0, true},
    {"earth_age_years", 4.5e9, true},
    // Today's sizes of velnor's samples, km.
    {"eros_length_km", 34.0, true},
    {"eros_width_km", 11.0, true},
    {"ceres_km", 940.0, true},
    {"juno_km", 250.0, true},
    {"geographos_length_km", 5.1, true},
    {"geographos_width_km", 1.8, true},
    {"apollo_km", 1.5, true},
    {"achilles_km", 130.0, true},
};

} // namespace

std::span<const Figure> figures() { return all_figures; }

const Figure* find_figure(std::string_view name) {
    for (const Figure& f : all_figures)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::span<const GroupText> groups() { return group_texts; }

std::vector<std::string_view> all_texts() {
    std::vector<std::string_view> texts;
    for (const Figure& f : all_figures)
        texts.insert(texts.end(), {f.unit, f.unit_words, f.words, f.meaning, f.sentence, f.caveat});
    for (const GroupText& g : group_texts)
        texts.insert(texts.end(), {g.heading, g.about, g.method});
    for (const SampleText& s : samples)
        texts.insert(texts.end(), {s.about, s.today});
    return texts;
}

std::span<const SampleText> sample_texts() { return samples; }

const SampleText* find_sample_text(std::string_view velnor_name) {
    // The introduction's spacing is its columns'; the names here have their
    // spaces as one.
    std::string name;
    for (const char c : velnor_name)
        if (c != ' ' || (!name.empty() && name.back() != ' '))
            name += c;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (const SampleText& s : samples)
        if (s.velnor_name == name)
            return &s;
    return nullptr;
}

std::span<const Constant> constants() { return all_constants; }

std::span<const LibraryUnit> library_units() { return model_units; }

const Constant* find_constant(std::string_view name) {
    for (const Constant& c : all_constants)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool finite(const Evaluation& e) {
    for (const Figure& f : all_figures)
        if (f.number != nullptr && !std::isfinite(f.number(e)))
            return false;
    return true;
}

} // namespace velnor
