/*
 * Builds one constant table of a run's output columns and answers lookups on it. Entry chains
 * describe each figure: its name, unit, texts, place on the page or in a plot, and the accessor
 * that reads its value from a Records. The hand-written figures and those generated for the two
 * reactant tables are joined into all_columns, whose order is the order of a row. The page rows,
 * the plots' curves and the list of accessors behind finite() are derived from that table while
 * the program is built, and static assertions reject a table that does not hang together. The
 * public functions mostly return views or pointers into these static tables, so at run time only
 * the Evaluation changes.
 */
#include "model/figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <tuple>

#include "model/constants.hpp"
#include "model/reactant.hpp"
#include "model/references.hpp"

namespace velnor {

namespace {

using G = Group;
using E = Evaluation;

// Where a figure's value lies in the records.
template <double Evaluation::*field>
const double& at(const Records& r) {
    // The result refers into the Evaluation that r points to, so it holds only as long as that
    // record does, and shows the new value after the next evaluation overwrites it.
    return r.velnor->*field;
}
// Table, row and field are template arguments, so each combination is a plain function of its own
// whose address fits what Entry::reads() takes. The row index is not checked here: energy must
// stay below reactant_energies, which is 7.
template <std::array<ReactantRow, reactant_energies> Evaluation::*table, std::size_t energy, double ReactantRow::*field>
const double& reactant_at(const Records& r) {
    // The parentheses are needed because [] binds tighter than ->*; without them the index would
    // be applied to the member pointer itself.
    return (r.velnor->*table)[energy].*field;
}
// depth indexes Evaluation::crust, which has two elements: the notes below use 0 for the thinnest
// crust and 1 for the continental one, and which picks the slow or the fast impact's flag.
template <std::size_t depth, bool CrustNote::*which>
const bool& note(const Records& r) {
    // The result is a bool and not a double, so it is attached with flags() and never takes part
    // in finite().
    return r.velnor->crust[depth].*which;
}

// A unit as velnor-table writes it, as unit libraries (pint) spell it, in
// words, and how the name of a column in it ends ("" where the name says
// it otherwise).
struct Unit {
    // The units below fill these four by position, so changing the order here changes the meaning
    // of each of them. Entry's constructor copies them into a Figure, and names_end_in_units()
    // later compares the suffix with the column's name.
    std::string_view symbol, library, words, suffix;
};
// For a column such as diameter_m this gives the symbol m, the library's meter, the words metres
// and the name ending _m.
constexpr Unit metres{"m", "meter", "metres", "_m"};
// Differs from metres in the words alone: the dust layer reads as so many metres thick, while its
// symbol, library unit and column ending stay those of a length.
constexpr Unit metres_thick{"m", "meter", "metres thick", "_m"};
constexpr Unit kilometres{"km", "kilometer", "kilometres", "_km"};
constexpr Unit kilograms{"kg", "kilogram", "kilograms", "_kg"};
// The megaton of joules_per_megaton J. The impact energies are converted with another constant and
// so take impact_megatons; the two share symbol, words and suffix, and only the library name tells
// them apart.
constexpr Unit megatons{"MT", "megaton_TNT", "megatons of TNT", "_mt"};
// The impact energies' megaton, of tons of {joules_per_impact_ton} J: a unit
// of the model's own (library_units()).
constexpr Unit impact_megatons{"MT", "velnor_impact_megaton", "megatons of TNT", "_mt"};
constexpr Unit kilometres_per_hour{"km/h", "kilometer / hour", "kilometres per hour", "_kmh"};
// A pure number to a unit library, hence dimensionless, though the page still has words to put
// after it.
constexpr Unit magnitude{"magnitude", "dimensionless", "on the Richter scale", ""};
constexpr Unit kilograms_a_cubic_metre{"kg/m^3", "kilogram / meter ** 3", "kilograms a cubic metre", "_kg_m3"};
// The reactant tables' ton, of {pounds_per_ton} of the model's pounds of 1/{pounds_per_kg} kg: a
// unit of the model's own (library_units()).
constexpr Unit short_tons{"tons", "velnor_short_ton", "short tons", "_tons"};
// A count, so dimensionless to a unit library like the magnitude, but its column names still have
// to end in _loads.
constexpr Unit shuttle_loads{"loads", "dimensionless", "Space Shuttle loads", "_loads"};
// For the four crust notes, which carry a flag in place of a number; read_once() ties this kind of
// unit to Figure::note.
constexpr Unit zero_or_one{"0/1", "", "", ""};

// An entry of the table, each field named where it is set.
class Entry {
    // A field that no setter of the chain touches keeps the value Figure's own definition gives
    // it.
    Figure f_;

    // T is deduced from the member pointer and from the value, and both must agree exactly. That
    // is why reads() and flags() wrap their function pointers in Where first, and why place()
    // takes a std::uint8_t and not an int.
    template <class T>
    constexpr Entry with(T Figure::*field, T value) const {
        // Works on a copy, so each step of a chain yields a new Entry and the whole chain can be
        // evaluated as a constant. If a chain sets the same field twice, the later call wins.
        Entry e = *this;
        e.f_.*field = value;
        return e;
    }

public:
    // Spreads the unit over the Figure's own fields, so a Figure does not refer back to its Unit.
    // Only views are stored: the characters of name must last for the whole run, as string
    // literals and the joined<> arrays do.
    constexpr Entry(std::string_view name, const Unit& unit) {
        f_.name = name;
        f_.unit = unit.symbol;
        f_.library_unit = unit.library;
        f_.unit_words = unit.words;
        f_.suffix = unit.suffix;
    }
    constexpr Entry words(std::string_view text) const { return with(&Figure::words, text); }
    constexpr Entry meaning(std::string_view text) const { return with(&Figure::meaning, text); }
    constexpr Entry sentence(std::string_view text) const { return with(&Figure::sentence, text); }
    constexpr Entry caveat(std::string_view text) const { return with(&Figure::caveat, text); }
    constexpr Entry in(Group g) const { return with(&Figure::group, g); }
    // Sets the accessor of a numeric figure and leaves note alone; the accessor is called later,
    // with the records of the evaluation at hand.
    constexpr Entry reads(const double& (*number)(const Records&)) const {
        return with(&Figure::number, Where<double>{number});
    }
    // Sets note together with the flag, because read_once(), pairs_whole() and judging tell a flag
    // from a number by note and not by looking at the accessors.
    constexpr Entry flags(const bool& (*flag)(const Records&)) const {
        return with(&Figure::flag, Where<bool>{flag}).with(&Figure::note, true);
    }
    // On the page: the first of a row of two; the second, of the row that
    // entry starts; not shown; at its place among its group's rows.
    constexpr Entry shown_as(Shows shows) const { return with(&Figure::shows, shows); }
    // Keeps the address of first, so first must be a constant with static storage that is declared
    // before this one. It also sets shows; a shown_as() later in the same chain would undo the
    // pairing.
    constexpr Entry second_of(const Figure& first) const {
        return with(&Figure::shows, Shows::second).with(&Figure::first, &first);
    }
    // The figure remains a column of the table and can be found by name; it only gets no row on
    // the page.
    constexpr Entry left_out() const { return with(&Figure::shows, Shows::left_out); }
    // Places count from 1, since places_whole() takes 0 to mean that no place was given. Once one
    // row of a group has a place, its other rows need one too.
    constexpr Entry place(std::uint8_t n) const { return with(&Figure::place, n); }
    // A curve of a plot, with its label, at its place among the plot's.
    constexpr Entry drawn(Plot plot, std::string_view label, std::uint8_t n = 0) const {
        // With n left at 0 the curves of a plot follow the order of the columns. As with a group's
        // rows, either each curve of a plot gets a place or none does.
        return with(&Figure::plot, plot).with(&Figure::curve, label).with(&Figure::curve_place, n);
    }

    // Implicit on purpose of use: it lets a chain of setters end directly in the initializer of a
    // constexpr Figure.
    constexpr operator Figure() const { return f_; }
};

// The caveats several figures share.
constexpr std::string_view tnt_ton =
    "velnor converts the impact energy at {joules_per_impact_ton:e} J a ton of TNT, where the usual ton, and "
    "velnor's own megaton elsewhere, is {joules_per_megaton/1e6:e} J.";
// Shared by the two figures that read megvdoubled and megmdoubled. The undoubled totals, megv and
// megm, are columns of their own near the end of velnor_columns.
constexpr std::string_view doubled_total =
    "velnor's summary line prints twice the total for both charges; its reactant tables print the total itself.";
// Attached to the tons figures alone; the loads stand beside them in the same row and do not
// repeat it.
constexpr std::string_view reactant_doubled =
    "The reactant is for twice the energy on the line above it in velnor's table, which is already the total "
    "for both charges: velnor counts the two charges again.";
// The small case follows from the interval: below 1 the cube root is larger than the number, so it
// lies outside [0, E]. For E = 0.001 the root is 0.1, and a search that never leaves [0, 0.001]
// can only close in on its upper end.
constexpr std::string_view cube_root =
    "velnor's cube root is a bisection over [0, E]: for an energy below one ton of TNT it returns the energy "
    "itself, or the double just below it, rather than its cube root, and for the very largest energies its "
    "halvings end before it has converged.";
// The hundredth comes from the sphere's area, which grows as the square of the radius: ten times
// the radius gives a hundred times the area for the same mass of dust.
constexpr std::string_view dust_shell =
    "The dust is spread over a sphere of {rearth/1000} km radius, a tenth of the Earth's {earth_radius/1000} km: "
    "over the Earth itself the layer would be a hundredth as thick.";

// One text for each Group: its short key, its heading, what the page says about it and the method
// behind the numbers. A name in braces is that of an entry of all_constants, sometimes divided by
// a number or followed by a format, so a constant renamed there has to be renamed in these strings
// too.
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
// Compares the number of texts with the value of the last group plus one, which relies on the
// groups being numbered from 0 and on hydrogen_lithium6 being the last. A group added after it has
// to take its place here. The order of the texts is not compared, only their number.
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

// The figures of velnor's lines, in the columns' order: the energy summary,
// the impact block and its crust notes.  A number printed in several
// places is one figure, taken from the first.
constexpr Figure diameter_m = Entry("diameter_m", metres)
                                  .words("Diameter")
                                  .meaning("diameter entered")
                                  .sentence("The width of the sphere, as given.")
                                  .in(G::body)
                                  .reads(&at<&E::d>)
                                  .shown_as(Shows::given);
// Reads diam, which compute_energy() derives from the radius, not the diameter d as it was
// entered.
constexpr Figure diameter_km = Entry("diameter_km", kilometres)
                                   .words("Diameter")
                                   .meaning("diameter")
                                   .sentence("The same width in kilometres, as velnor's first line prints it.")
                                   .in(G::body)
                                   .reads(&at<&E::diam>)
                                   .left_out(); // the diameter is shown in metres, as typed
// For a radius of 500 m the volume is 4π/3 × 500³, about 5.236e8 m³, and at 5000 kg/m³ the mass is
// about 2.618e12 kg.
constexpr Figure mass_kg =
    Entry("mass_kg", kilograms)
        .words("Mass")
        .meaning("mass of the pyrite sphere ({pyritedensity} kg/m^3)")
        .sentence("The sphere's volume times {pyritedensity} kg a cubic metre: it grows as the cube of the diameter.")
        .caveat("Iron pyrite, {pyritedensity} kg/m³, is denser than most asteroids: those whose density has been "
                "measured lie mostly between about {asteroid_density_low} and {asteroid_density_high} kg/m³.")
        .in(G::body)
        .reads(&at<&E::mass>);
// evap is half of ebind plus half of vap. With 20 MT to vaporize the body and 4 MT of binding
// energy, each charge needs 10 + 2 = 12 MT. Its place 1 is among the group's rows, and the 3 in
// drawn() is a separate count among the energy plot's curves.
constexpr Figure vaporization_per_charge_mt =
    Entry("vaporization_per_charge_mt", megatons)
        .words("Energy per charge to vaporize it")
        .meaning("each charge's energy to vaporize it, half the binding energy included")
        .sentence("Half the energy that turns the pyrite to vapour and half the binding energy.")
        .in(G::destroy)
        .reads(&at<&E::evap>)
        .place(1)
        .drawn(Plot::energy, "vaporize, per charge", 3);
// masscomet is the ice mass of the same volume, so it is 917/5000, or about 0.18, of the pyrite
// mass at any diameter.
constexpr Figure comet_mass_kg =
    Entry("comet_mass_kg", kilograms)
        .words("Mass of an icy comet of the same size")
        .meaning("mass of an icy comet of the same size ({icedensity} kg/m^3)")
        .sentence("The same sphere of comet ice, {icedensity} kg a cubic metre; a typical comet nucleus is less than "
                  "{comet_width_km} km wide.")
        .caveat("{icedensity} kg/m³ is solid ice; the comet nuclei measured so far are porous, nearer "
                "{comet_nucleus_density} kg/m³.")
        .in(G::body)
        .reads(&at<&E::masscomet>);
// Place 4 opens the melting rows. The destroy group is placed by hand to run through vaporizing (1
// to 3), melting (4 to 6) and fragmenting (7 and 8), an order the columns do not have.
constexpr Figure melting_per_charge_mt =
    Entry("melting_per_charge_mt", megatons)
        .words("Energy per charge to melt it")
        .meaning("each charge's energy to melt it, half the binding energy included")
        .sentence("Half the energy that melts the pyrite and half the binding energy.")
        .in(G::destroy)
        .reads(&at<&E::emelt>)
        .place(4)
        .drawn(Plot::energy, "melt, per charge", 4);
// With a charge of 10 MT before binding and a binding energy of 4 MT, megv is 2 × 10 + 4 = 24 and
// this figure is 48. Since it is left out of the page it needs no place, although the rest of its
// group have one.
constexpr Figure vaporization_doubled_mt =
    Entry("vaporization_doubled_mt", megatons)
        .words("Vaporization total, printed doubled")
        .meaning("vaporization total for both charges with the binding energy, printed doubled")
        .sentence("Twice the total for both charges, as velnor's summary prints it.")
        .caveat(doubled_total)
        .in(G::destroy)
        .reads(&at<&E::megvdoubled>)
        .left_out(); // the totals are shown as they are
// The velocity is summed in m/s, the part from the specific energy plus the escape velocity, and
// only the sum is converted to km/h.
constexpr Figure vaporization_ejecta_kmh =
    Entry("vaporization_ejecta_kmh", kilometres_per_hour)
        .words("Speed of the vapour and debris")
        .meaning("ejecta velocity after vaporization, escape velocity included")
        .sentence("How fast the debris flies apart, the escape velocity included, which the energy must also "
                  "overcome.")
        .in(G::destroy)
        .reads(&at<&E::vejectv>)
        .place(3);
constexpr Figure melting_doubled_mt =
    Entry("melting_doubled_mt", megatons)
        .words("Melting total, printed doubled")
        .meaning("melting total for both charges with the binding energy, printed doubled")
        .sentence("Twice the total for both charges, as velnor's summary prints it.")
        .caveat(doubled_total)
        .in(G::destroy)
        .reads(&at<&E::megmdoubled>)
        .left_out(); // the totals are shown as they are
// Built like the vaporization speed, but from melt in place of vap; it closes the melting rows.
constexpr Figure melting_ejecta_kmh = Entry("melting_ejecta_kmh", kilometres_per_hour)
                                          .words("Speed of the molten debris")
                                          .meaning("ejecta velocity after melting, escape velocity included")
                                          .sentence("The same for the melting energy, escape velocity included.")
                                          .in(G::destroy)
                                          .reads(&at<&E::vejectm>)
                                          .place(6);
// Holds the whole binding energy and is not divided between the charges, unlike the vaporizing and
// melting curves drawn in the same plot; the curve's label says so to keep the three from being
// compared as like with like.
constexpr Figure fragmentation_mt =
    Entry("fragmentation_mt", megatons)
        .words("Energy to fragment it")
        .meaning("catastrophic fragmentation at {fragmentation_erg_per_g:e} erg/g with the binding energy")
        .sentence("Both charges together: catastrophic fragmentation of stone (Fujiwara and Tsukamoto), the "
                  "binding energy added.")
        .in(G::destroy)
        .reads(&at<&E::efrag>)
        .place(7)
        .drawn(Plot::energy, "fragment, both charges", 5);
// The part that comes from the specific energy is the same for each diameter, since fuji is a
// constant; only the escape velocity added to it varies with the body.
constexpr Figure fragmentation_ejecta_kmh =
    Entry("fragmentation_ejecta_kmh", kilometres_per_hour)
        .words("Speed of the fragments")
        .meaning("ejecta velocity after fragmentation, escape velocity included")
        .sentence("The same for the fragmentation energy, escape velocity included.")
        .in(G::destroy)
        .reads(&at<&E::vejectf>)
        .place(8);
// Proportional to the mass alone, so doubling the diameter multiplies it by eight. The rows of
// this group have no places and therefore appear in the order of their columns.
constexpr Figure rock_shattering_mt = Entry("rock_shattering_mt", megatons)
                                          .words("To shatter the rock")
                                          .meaning("rock shattering threshold, {shattering_erg_per_g:e} erg/g")
                                          .sentence("Enough to shatter the body's rock.")
                                          .in(G::thresholds)
                                          .reads(&at<&E::rockthresh>);
constexpr Figure rock_few_pieces_mt =
    Entry("rock_few_pieces_mt", megatons)
        .words("To break the rock into a few large pieces")
        .meaning("threshold for breaking rock into a few large pieces, {few_pieces_erg_per_g:e} erg/g")
        .sentence("Enough to crack the body, not to scatter it.")
        .in(G::thresholds)
        .reads(&at<&E::rocktolarge>);
// Computed from icemass and not from the pyrite mass, so it belongs to the comet of the same size
// and should not be set against the asteroid's mass.
constexpr Figure comet_ice_fragmentation_mt = Entry("comet_ice_fragmentation_mt", megatons)
                                                  .words("To fragment comet ice")
                                                  .meaning("comet ice fragmentation threshold, {ice_erg_per_g:e} erg/g")
                                                  .sentence("For an icy comet of the same size.")
                                                  .in(G::thresholds)
                                                  .reads(&at<&E::icefrag>);
// Derived from icefrag by one factor, so it follows any change to the ice threshold or the ice
// density. The :word and :Word formats in its texts stand for that factor spelled out, the second
// with a capital.
constexpr Figure ice_silicate_fragmentation_mt =
    Entry("ice_silicate_fragmentation_mt", megatons)
        .words("To fragment ice with silicate")
        .meaning("ice-silicate fragmentation threshold, {ice_silicate_factor:word} times the comet ice one")
        .sentence("{ice_silicate_factor:Word} times the comet ice threshold, for ice mixed with rock.")
        .in(G::thresholds)
        .reads(&at<&E::icesilfrag>);

// The impact block: the slow impact's figure, then the fast one's.
constexpr Figure impact_energy_min_mt =
    Entry("impact_energy_min_mt", impact_megatons)
        .words("Impact energy")
        .meaning("impact energy at {slow_impact/1000} km/s")
        .sentence("The kinetic energy of the pyrite sphere striking at {slow_impact/1000} km/s.")
        .caveat(tnt_ton)
        .in(G::impact)
        .reads(&at<&E::emin>)
        .shown_as(Shows::range)
        .drawn(Plot::energy, "impact at {slow_impact/1000} km/s", 1);
// Names the slow figure as its first, so the two share one row. Curve places 1 and 2 put the
// impact curves ahead of the vaporizing and melting ones, whose columns come earlier.
constexpr Figure impact_energy_max_mt =
    Entry("impact_energy_max_mt", impact_megatons)
        .words("Impact energy")
        .meaning("impact energy at {fast_impact/1000} km/s")
        .sentence("The kinetic energy of the pyrite sphere striking at {fast_impact/1000} km/s.")
        .caveat(tnt_ton)
        .in(G::impact)
        .reads(&at<&E::emax>)
        .second_of(impact_energy_min_mt)
        .drawn(Plot::energy, "impact at {fast_impact/1000} km/s", 2);
constexpr Figure richter_magnitude_min =
    Entry("richter_magnitude_min", magnitude)
        .words("Richter magnitude")
        .meaning("Richter magnitude of the impact at {slow_impact/1000} km/s")
        .sentence("The earthquake an impact at {slow_impact/1000} km/s compares to.")
        .in(G::impact)
        .reads(&at<&E::richtermin>)
        .shown_as(Shows::range);
// A second figure gets no row of its own: rows attaches it to the figure named here, and
// pairs_whole() demands that both belong to the same group.
constexpr Figure richter_magnitude_max =
    Entry("richter_magnitude_max", magnitude)
        .words("Richter magnitude")
        .meaning("Richter magnitude of the impact at {fast_impact/1000} km/s")
        .sentence("The earthquake an impact at {fast_impact/1000} km/s compares to.")
        .in(G::impact)
        .reads(&at<&E::richtermax>)
        .second_of(richter_magnitude_min);
// None of the four crater curves has a place, so they are drawn in column order: both radii, then
// both depths, the slow impact first in each pair.
constexpr Figure crater_radius_min_km =
    Entry("crater_radius_min_km", kilometres)
        .words("Crater radius")
        .meaning("crater radius at {slow_impact/1000} km/s")
        .sentence("Half the width of the crater of an impact at {slow_impact/1000} km/s.")
        .caveat(cube_root)
        .in(G::impact)
        .reads(&at<&E::rmin>)
        .shown_as(Shows::range)
        .drawn(Plot::crater, "radius, {slow_impact/1000} km/s");
constexpr Figure crater_radius_max_km =
    Entry("crater_radius_max_km", kilometres)
        .words("Crater radius")
        .meaning("crater radius at {fast_impact/1000} km/s")
        .sentence("Half the width of the crater of an impact at {fast_impact/1000} km/s.")
        .caveat(cube_root)
        .in(G::impact)
        .reads(&at<&E::rmax>)
        .second_of(crater_radius_min_km)
        .drawn(Plot::crater, "radius, {fast_impact/1000} km/s");
constexpr Figure crater_depth_min_km =
    Entry("crater_depth_min_km", kilometres)
        .words("Crater depth")
        .meaning("crater depth at {slow_impact/1000} km/s")
        .sentence("How deep that crater is: the wider the crater, the shallower for its width.")
        .in(G::impact)
        .reads(&at<&E::hmin>)
        .shown_as(Shows::range)
        .drawn(Plot::crater, "depth, {slow_impact/1000} km/s");
constexpr Figure crater_depth_max_km =
    Entry("crater_depth_max_km", kilometres)
        .words("Crater depth")
        .meaning("crater depth at {fast_impact/1000} km/s")
        .sentence("How deep that crater is: the wider the crater, the shallower for its width.")
        .in(G::impact)
        .reads(&at<&E::hmax>)
        .second_of(crater_depth_min_km)
        .drawn(Plot::crater, "depth, {fast_impact/1000} km/s");
// The volume is πr²h/2. For a radius of 1000 m and a depth of 200 m that is about 3.14e8 m³, and
// at 2600 kg/m³ about 8.2e11 kg.
constexpr Figure ejected_mass_min_kg =
    Entry("ejected_mass_min_kg", kilograms)
        .words("Mass of crust thrown out")
        .meaning("crust mass thrown out at {slow_impact/1000} km/s")
        .sentence("Half a cylinder of the crater's radius and depth, of crust at {rhoe} kg a cubic metre.")
        .in(G::impact)
        .reads(&at<&E::dmassmin>)
        .shown_as(Shows::range);
constexpr Figure ejected_mass_max_kg =
    Entry("ejected_mass_max_kg", kilograms)
        .words("Mass of crust thrown out")
        .meaning("crust mass thrown out at {fast_impact/1000} km/s")
        .sentence("Half a cylinder of the crater's radius and depth, of crust at {rhoe} kg a cubic metre.")
        .in(G::impact)
        .reads(&at<&E::dmassmax>)
        .second_of(ejected_mass_min_kg);
// The radius in its words is filled in from rearth, 637800 m, and so reads 637.8 km; changing the
// record's constant changes these texts with it.
constexpr Figure dust_layer_min_m =
    Entry("dust_layer_min_m", metres_thick)
        .words("Dust layer over a sphere of {rearth/1000} km")
        .meaning("thickness of the dust layer at {slow_impact/1000} km/s")
        .sentence("That mass as dust, spread evenly over a sphere of {rearth/1000} km radius.")
        .caveat(dust_shell)
        .in(G::impact)
        .reads(&at<&E::wmin>)
        .shown_as(Shows::range)
        .drawn(Plot::dust, "dust, {slow_impact/1000} km/s");
constexpr Figure dust_layer_max_m =
    Entry("dust_layer_max_m", metres_thick)
        .words("Dust layer over a sphere of {rearth/1000} km")
        .meaning("thickness of the dust layer at {fast_impact/1000} km/s")
        .sentence("That mass as dust, spread evenly over a sphere of {rearth/1000} km radius.")
        .caveat(dust_shell)
        .in(G::impact)
        .reads(&at<&E::wmax>)
        .second_of(dust_layer_min_m)
        .drawn(Plot::dust, "dust, {fast_impact/1000} km/s");
// Reads a built-in constant of the record, so the column holds the same 2600 for each diameter.
constexpr Figure crust_density_kg_m3 = Entry("crust_density_kg_m3", kilograms_a_cubic_metre)
                                           .words("Density of the crust")
                                           .meaning("density of the Earth's crust")
                                           .sentence("The density of the Earth's crust that the crater is dug in.")
                                           .in(G::impact)
                                           .reads(&at<&E::rhoe>)
                                           .left_out(); // a constant, named in the sentences
// π/6 of 2600 kg/m³ is about 1361 kg/m³. Unlike rhoe, rhop starts at 0 in a new record and is
// filled in only by an evaluation.
constexpr Figure dust_density_kg_m3 = Entry("dust_density_kg_m3", kilograms_a_cubic_metre)
                                          .words("Density of the dust")
                                          .meaning("density of the dust layer")
                                          .sentence("π/6 of the crust's density.")
                                          .in(G::impact)
                                          .reads(&at<&E::rhop>)
                                          .left_out(); // a constant, named in the sentences
// The mass grows as r³, so M²/r grows as r⁵: twice the diameter gives 32 times the binding energy
// but only eight times the mass. Its column comes after the impact's, yet its group puts its row
// with the body's.
constexpr Figure binding_mt =
    Entry("binding_mt", megatons)
        .words("Gravitational binding energy")
        .meaning("gravitational binding energy of the asteroid")
        .sentence("What holds the body together by its own gravity: it grows as the fifth power of the diameter, so "
                  "it outweighs the rest for the largest bodies.")
        .in(G::body)
        .reads(&at<&E::ebind>);
// The radius is the same and only the mass differs, so this is the asteroid's binding energy times
// (917/5000)², about 0.034 of it.
constexpr Figure comet_binding_mt = Entry("comet_binding_mt", megatons)
                                        .words("Binding energy of the comet")
                                        .meaning("gravitational binding energy of the comet")
                                        .sentence("The same for the icy comet, to be added to its energies.")
                                        .in(G::body)
                                        .reads(&at<&E::ebindcomet>);

// The crust notes: the whole range of craters deeper than a depth of crust,
// or only the fast impact's.
constexpr Figure note_min_depth_over_5km =
    Entry("note_min_depth_over_5km", zero_or_one)
        .words("Crater deeper than the thinnest crust")
        .meaning("1 when even the slow impact's crater is deeper than {thinnest_crust_km} km of crust")
        .sentence("The Earth's crust is at least {thinnest_crust_km} km thick everywhere; it is thinnest under the "
                  "oceans.")
        .in(G::impact)
        .flags(&note<0, &CrustNote::minimum>)
        .shown_as(Shows::note);
// Excludes the case of the note it is paired with: when both craters pass the depth, the other
// flag is set and this one stays 0, and when neither does, both are 0.
constexpr Figure note_max_depth_over_5km =
    Entry("note_max_depth_over_5km", zero_or_one)
        .words("Crater deeper than the thinnest crust")
        .meaning("1 when only the fast impact's crater is deeper than {thinnest_crust_km} km of crust")
        .sentence("The Earth's crust is at least {thinnest_crust_km} km thick everywhere; it is thinnest under the "
                  "oceans.")
        .in(G::impact)
        .flags(&note<0, &CrustNote::maximum>)
        .second_of(note_min_depth_over_5km);
// Index 1 of the crust array, the deeper of the two limits. The pair is independent of the 5 km
// pair, so a large impact can set a flag in each.
constexpr Figure note_min_depth_over_35km =
    Entry("note_min_depth_over_35km", zero_or_one)
        .words("Crater deeper than continental crust")
        .meaning("1 when even the slow impact's crater is deeper than {continental_crust_km} km of crust")
        .sentence("Under the continents the crust is about {continental_crust_km} km thick.")
        .in(G::impact)
        .flags(&note<1, &CrustNote::minimum>)
        .shown_as(Shows::note);
constexpr Figure note_max_depth_over_35km =
    Entry("note_max_depth_over_35km", zero_or_one)
        .words("Crater deeper than continental crust")
        .meaning("1 when only the fast impact's crater is deeper than {continental_crust_km} km of crust")
        .sentence("Under the continents the crust is about {continental_crust_km} km thick.")
        .in(G::impact)
        .flags(&note<1, &CrustNote::maximum>)
        .second_of(note_min_depth_over_35km);

// The two energies of the reactant tables that the summary prints doubled.
constexpr Figure vaporization_total_mt =
    Entry("vaporization_total_mt", megatons)
        .words("Both charges together, to vaporize it")
        .meaning("vaporization total for both charges with the binding energy")
        .sentence("Twice the energy per charge, the whole binding energy included.")
        .in(G::destroy)
        .reads(&at<&E::megv>)
        .place(2);
// Place 5 puts the total just after the energy per charge, although its column, with the
// vaporization total's, comes after the crust notes.
constexpr Figure melting_total_mt = Entry("melting_total_mt", megatons)
                                        .words("Both charges together, to melt it")
                                        .meaning("melting total for both charges with the binding energy")
                                        .sentence("Twice the energy per charge, the whole binding energy included.")
                                        .in(G::destroy)
                                        .reads(&at<&E::megm>)
                                        .place(5);

// The order here is the order of the values in a row, so a figure inserted in the middle shifts
// the columns after it. A figure defined above but not listed here is not part of the table, and
// one paired with it by second_of() makes pairs_whole() fail.
constexpr const Figure* velnor_columns[] = {
    &diameter_m,
    &diameter_km,
    &mass_kg,
    &vaporization_per_charge_mt,
    &comet_mass_kg,
    &melting_per_charge_mt,
    &vaporization_doubled_mt,
    &vaporization_ejecta_kmh,
    &melting_doubled_mt,
    &melting_ejecta_kmh,
    &fragmentation_mt,
    &fragmentation_ejecta_kmh,
    &rock_shattering_mt,
    &rock_few_pieces_mt,
    &comet_ice_fragmentation_mt,
    &ice_silicate_fragmentation_mt,
    &impact_energy_min_mt,
    &impact_energy_max_mt,
    &richter_magnitude_min,
    &richter_magnitude_max,
    &crater_radius_min_km,
    &crater_radius_max_km,
    &crater_depth_min_km,
    &crater_depth_max_km,
    &ejected_mass_min_kg,
    &ejected_mass_max_kg,
    &dust_layer_min_m,
    &dust_layer_max_m,
    &crust_density_kg_m3,
    &dust_density_kg_m3,
    &binding_mt,
    &comet_binding_mt,
    &note_min_depth_over_5km,
    &note_max_depth_over_5km,
    &note_min_depth_over_35km,
    &note_max_depth_over_35km,
    &vaporization_total_mt,
    &melting_total_mt,
};

// The rest of a row: for each reactant, for each energy of its table, the
// reactant's short tons and the Shuttle loads that carry them, made from
// what names the reactant and what names the energy.
struct ReactantText {
    // key begins the column names of the reactant, as in hli6_melting_tons, and name goes into the
    // meanings.
    std::string_view key, name; // dt_..., and in words
    Group group;
    // A pointer to the table's member in Evaluation, which reactant_tons and reactant_loads pass
    // on to reactant_at as a template argument.
    std::array<ReactantRow, reactant_energies> Evaluation::*table;
};
// The order here decides which reactant's columns come first in a row: the deuterium-tritium
// block, then the hydrogen-lithium-6 one.
constexpr ReactantText reactants[] = {
    {"dt", "deuterium-tritium", G::deuterium_tritium, &E::dt},
    {"hli6", "hydrogen-lithium-6", G::hydrogen_lithium6, &E::hli},
};

// An energy of the tables: its name, the words for it as the tons' meaning
// has them, what it does (or what it is for), and the tons' sentence.
struct EnergyText {
    // key is the middle of the column name. noun completes "for the ..." in the tons' meaning, and
    // purpose has to read well both by itself with a capital and after "Space Shuttle loads".
    std::string_view key, noun, purpose, sentence;
};
// Must be in the order of the rows of a reactant table, because the same index k picks the text
// here and the row in reactant_at().
constexpr EnergyText energies[] = {
    {"vaporization", "vaporization total", "to vaporize it",
     "For the energy both charges need to vaporize it, the binding energy included."},
    {"melting", "melting total", "to melt it",
     "For the energy both charges need to melt it, the binding energy included."},
    {"fragmentation", "fragmentation energy", "to fragment it",
     "For the catastrophic fragmentation energy, the binding energy included."},
    {"rock_shattering", "rock shattering threshold", "to shatter the rock", "For the rock shattering threshold."},
    {"rock_few_pieces", "few-pieces threshold", "to break it into a few large pieces",
     "For the threshold of breaking rock into a few large pieces."},
    {"comet_ice_fragmentation", "comet ice threshold", "to fragment comet ice",
     "For the fragmentation threshold of an icy comet of the same size."},
    {"binding", "binding energy", "for the binding energy", "For the gravitational binding energy alone."},
};
// Checks the number of texts, not their order: two entries exchanged here would still build, and
// would put each one's name on the other's values.
static_assert(std::size(energies) == ReactantEnergy::count, "a text for each energy of the tables");

// Texts joined when the program is built, each kept for the run; with
// capital, the first letter made a capital.
template <std::size_t n>
struct Joined {
    // No terminating zero is stored, so the characters are to be read through view(), which
    // carries the length.
    char chars[n];
    // The view points into this object. It lasts for the run because each joined<> is a variable
    // with static storage and not a temporary.
    constexpr std::string_view view() const { return {chars, n}; }
};
// parts is a template argument by reference, so it must name an array with static storage; the
// static members of ReactantWords serve for that. Each different array gets its own joined object.
template <const auto& parts, bool capital = false>
inline constexpr auto joined = [] {
    // The total length is worked out first, as a constant, because it is the size of the array.
    // For dt, _, melting and _tons it is 2 + 1 + 7 + 5 = 15.
    constexpr std::size_t n = [] {
        std::size_t length = 0;
        for (const std::string_view p : parts)
            length += p.size();
        return length;
    }();
    Joined<n> out{};
    // A single index runs on through the parts, so they follow one another without a gap; any
    // space or underscore has to be in the parts themselves.
    std::size_t i = 0;
    for (const std::string_view p : parts)
        for (const char c : p)
            out.chars[i++] = c;
    // Looks at the first character, so a text joined with capital needs at least one. Only the
    // letters a to z are changed; a text that starts otherwise is left as it is.
    if (capital && out.chars[0] >= 'a' && out.chars[0] <= 'z')
        out.chars[0] = static_cast<char>(out.chars[0] - 'a' + 'A');
    return out;
}();

// r indexes reactants and k indexes energies. The pieces are static members so that joined<> can
// take them by reference.
template <std::size_t r, std::size_t k>
struct ReactantWords {
    // For r = 0 and k = 0 this gives dt_vaporization_tons. The last part has to equal the suffix
    // of short_tons, or names_end_in_units() fails.
    static constexpr std::string_view tons_name[] = {reactants[r].key, "_", energies[k].key, "_tons"};
    static constexpr std::string_view loads_name[] = {reactants[r].key, "_", energies[k].key, "_loads"};
    // A single part: it goes through joined<> only for the capital, so that "to melt it" becomes
    // "To melt it" as the words of a row.
    static constexpr std::string_view tons_words[] = {energies[k].purpose};
    static constexpr std::string_view loads_words[] = {"Space Shuttle loads ", energies[k].purpose};
    // For r = 0 and k = 1 this reads "deuterium-tritium for the melting total, short tons".
    static constexpr std::string_view tons_meaning[] = {reactants[r].name, " for the ", energies[k].noun,
                                                        ", short tons"};
    // Does not name the energy, so it is the same for the seven loads of a reactant; "that" points
    // back to the tons figure with which each is paired.
    static constexpr std::string_view loads_meaning[] = {"Space Shuttle loads of that ", reactants[r].name};
};

// One Figure for each pair of reactant and energy, made when reactant_figures() names it. With r =
// 1 and k = 2 it is hli6_fragmentation_tons and reads reactanttonage from row 2 of the hli table.
template <std::size_t r, std::size_t k>
constexpr Figure reactant_tons = Entry(joined<ReactantWords<r, k>::tons_name>.view(), short_tons)
                                     .words(joined<ReactantWords<r, k>::tons_words, true>.view())
                                     .meaning(joined<ReactantWords<r, k>::tons_meaning>.view())
                                     .sentence(energies[k].sentence)
                                     .caveat(reactant_doubled)
                                     .in(reactants[r].group)
                                     .reads(&reactant_at<reactants[r].table, k, &ReactantRow::reactanttonage>)
                                     .shown_as(Shows::reactant);
// Its first is the tons figure with the same r and k, which puts the two in one row; mixed indices
// would pair the loads with another energy's tons.
template <std::size_t r, std::size_t k>
constexpr Figure reactant_loads = Entry(joined<ReactantWords<r, k>::loads_name>.view(), shuttle_loads)
                                      .words(joined<ReactantWords<r, k>::loads_words>.view())
                                      .meaning(joined<ReactantWords<r, k>::loads_meaning>.view())
                                      .sentence(lift_loads)
                                      .in(reactants[r].group)
                                      .reads(&reactant_at<reactants[r].table, k, &ReactantRow::shuttleloads>)
                                      .second_of(reactant_tons<r, k>);

// Every reactant's tons and loads, reactant by reactant, energy by energy.
template <std::size_t... i>
constexpr std::array<const Figure*, sizeof...(i)> reactant_figures(std::index_sequence<i...>) {
    // Two figures for each of seven energies, so 14 for a reactant. Dividing i by this gives the
    // reactant, the remainder halved gives the energy, and an odd i means loads.
    constexpr std::size_t per_reactant = 2 * std::size(energies);
    // For i = 17, 17 / 14 = 1 picks hydrogen-lithium-6, 17 % 14 = 3 and 3 / 2 = 1 pick melting,
    // and since 17 is odd the entry is hli6_melting_loads.
    return {(i % 2 == 0 ? &reactant_tons<i / per_reactant, i % per_reactant / 2>
                        : &reactant_loads<i / per_reactant, i % per_reactant / 2>)...};
}
// The sequence runs to 2 × 7 × 2 = 28 and grows by itself when an energy or a reactant is added to
// the arrays above.
constexpr auto reactant_columns =
    reactant_figures(std::make_index_sequence<2 * std::size(energies) * std::size(reactants)>{});

// The columns added after the reactants' (none yet): a new column goes
// here, so that every column before it keeps its place in a row.
constexpr std::array<const Figure*, 0> later_columns{};

// Every column, in the order of a row.
constexpr auto all_columns = [] {
    // 38 figures of velnor's lines and 28 of the reactants, 66 in all. The size is a sum of the
    // three lists, so the copies below fill the array exactly and leave no null pointer for the
    // checks to follow.
    std::array<const Figure*, std::size(velnor_columns) + reactant_columns.size() + later_columns.size()> all{};
    // Each copy returns the position after its last element, where the next list starts, so the
    // order of these three calls is the order of the columns.
    auto at = std::copy(std::begin(velnor_columns), std::end(velnor_columns), all.begin());
    at = std::copy(reactant_columns.begin(), reactant_columns.end(), at);
    std::copy(later_columns.begin(), later_columns.end(), at);
    return all;
}();

// Two entries the same, told by their names, which are each a column's
// once: the addresses of the entries made from templates are not compared
// while the program is built, where the compiler may not know them apart.
constexpr bool same(const Figure* a, const Figure* b) { return a->name == b->name; }

// The column of a figure, or the number of columns for one not in the table.
constexpr std::size_t column_of(const Figure* f) {
    // Doubles as a test of membership: when nothing matches, find_if returns the end and the
    // difference is the size of the table. pairs_whole() uses it so, and the sorts use it as their
    // last key.
    return static_cast<std::size_t>(
        std::find_if(all_columns.begin(), all_columns.end(), [&](const Figure* c) { return same(c, f); }) -
        all_columns.begin());
}

// What holds the table together, checked as it is built: each name once,
// ending as its unit says; a value or a note's flag; the second figure of
// a row of two naming a first of the same group that no other ends; the
// places of a group's rows, or of a plot's curves, either all given and
// each once, or none.
constexpr bool names_once() {
    // Compares each pair of columns once. same(), column_of() and find_figure() all take a name as
    // a figure's identity, so two columns of one name would make them confuse the two.
    for (std::size_t i = 0; i < all_columns.size(); ++i)
        for (std::size_t j = i + 1; j < all_columns.size(); ++j)
            if (all_columns[i]->name == all_columns[j]->name)
                return false;
    return true;
}
static_assert(names_once(), "a column named twice");

constexpr bool names_end_in_units() {
    // Catches a figure given the wrong unit, such as a column named ..._km declared with metres,
    // whose suffix is _m: "_km" does not end in "_m".
    return std::all_of(all_columns.begin(), all_columns.end(),
                       [](const Figure* f) { return f->name.ends_with(f->suffix); });
}
static_assert(names_end_in_units(), "a column whose name does not end as its unit says");

constexpr bool read_once() {
    return std::all_of(all_columns.begin(), all_columns.end(), [](const Figure* f) {
        // Both comparisons have to hold: a note must have neither words for a unit nor a library
        // unit, and a value must have both.
        return f->unit_words.empty() == f->note && f->library_unit.empty() == f->note;
    });
}
static_assert(read_once(), "a note with a unit, or a value without one");

// Checks the pairing from both sides: each figure that starts a row of two must be named by
// exactly one second, and each second must name a figure fit to be its first.
constexpr bool pairs_whole() {
    for (const Figure* f : all_columns) {
        // The three kinds of row with two halves. A figure shown in any other way, a second
        // included, must not be named as a first.
        const bool pairs = f->shows == Shows::range || f->shows == Shows::reactant || f->shows == Shows::note;
        std::size_t seconds = 0;
        for (const Figure* s : all_columns)
            seconds += s->shows == Shows::second && same(s->first, f) ? 1 : 0;
        // Finds a first without a second, a first named by two seconds, and a second that points
        // at a figure which starts no pair.
        if (seconds != (pairs ? 1 : 0))
            return false;
        // The first must itself be a column, be in the same group, and be a note exactly when the
        // second is one. Without the test of membership, a second whose first is missing from the
        // table would lose its row unnoticed, since the count above looks at listed figures only.
        if (f->shows == Shows::second && (column_of(f->first) == all_columns.size() || f->first->group != f->group ||
                                          (f->first->shows == Shows::note) != f->note))
            return false;
    }
    return true;
}
static_assert(pairs_whole(), "a row of two without its second, or a second of another group's row");

// key sorts the figures into sets, a negative one taking a figure out of the check, and place
// gives its number within the set, with 0 for none. One function serves the rows of a group and
// the curves of a plot.
template <class Key, class Place>
constexpr bool places_whole(Key key, Place place) {
    for (const Figure* f : all_columns) {
        if (key(f) < 0)
            continue;
        // Two figures of a set clash when just one of them has a place, or when both have the same
        // one. Places 1, 2, 3 pass and so do 0, 0, 0, but 1, 0 and 2, 2 fail. A gap in the numbers
        // is accepted.
        for (const Figure* g : all_columns)
            if (!same(g, f) && key(g) == key(f) &&
                ((place(f) == 0) != (place(g) == 0) || (place(f) == place(g) && place(f) != 0)))
                return false;
    }
    return true;
}
static_assert(places_whole(
                  [](const Figure* f) {
                      // Seconds and figures left out start no row, so they get -1; otherwise their
                      // missing places would clash with those of the destroy group.
                      return f->shows == Shows::second || f->shows == Shows::left_out ? -1 : static_cast<int>(f->group);
                  },
                  [](const Figure* f) { return f->place; }),
              "rows of a group placed in part, or two at one place");
// The same rule for curves, with figures that are not drawn left aside: the energy plot gives
// places to its five curves, the crater and dust plots to none.
static_assert(places_whole([](const Figure* f) { return f->plot == Plot::none ? -1 : static_cast<int>(f->plot); },
                           [](const Figure* f) { return f->curve_place; }),
              "curves of a plot placed in part, or two at one place");

// The page's rows, made from the table: a row for each figure that starts
// one, group by group, each group's by place and then by column.
constexpr auto rows = [] {
    // Counted first because the array's size has to be a constant. The test is the opposite of the
    // one that skips a figure in the loop below; the two must be changed together, or the rows
    // would not fit the array.
    constexpr std::size_t n =
        static_cast<std::size_t>(std::count_if(all_columns.begin(), all_columns.end(), [](const Figure* f) {
            return f->shows != Shows::second && f->shows != Shows::left_out;
        }));
    std::array<PageRow, n> out{};
    std::size_t k = 0;
    for (const Figure* f : all_columns) {
        if (f->shows == Shows::second || f->shows == Shows::left_out)
            continue;
        // Remains null for a figure with a row to itself, so whoever reads a PageRow has to expect
        // a row without a second figure.
        const Figure* other = nullptr;
        // Searches the whole table, so a second need not stand next to its first. There is at most
        // one to find, as pairs_whole() has made sure.
        for (const Figure* s : all_columns)
            if (s->shows == Shows::second && same(s->first, f))
                other = s;
        out[k++] = {f->shows, f, other};
    }
    // std::sort may reorder elements that compare equal, and the rows of a group without places
    // all have place 0. The column as the last key makes each row's position definite.
    std::sort(out.begin(), out.end(), [](const PageRow& a, const PageRow& b) {
        return std::tuple{a.figure->group, a.figure->place, column_of(a.figure)} <
               std::tuple{b.figure->group, b.figure->place, column_of(b.figure)};
    });
    return out;
}();

// The plots, each drawing the figures whose curve it is.
constexpr PlotText plot_texts[] = {
    {Plot::energy, "energy", "Energy", " to destroy the asteroid, and the energy of its impact, in megatons of TNT.",
     "the energy of an impact at {slow_impact/1000} and at {fast_impact/1000} km/s, each charge's energy to "
     "vaporize and to melt the asteroid, and the energy of both charges to fragment it, in megatons of TNT",
     "megatons of TNT"},
    {Plot::crater, "crater", "Crater",
     ": its radius and its depth, in kilometres, after an impact at {slow_impact/1000} or at {fast_impact/1000} km/s.",
     "the crater's radius and depth, in kilometres, after an impact at {slow_impact/1000} and at "
     "{fast_impact/1000} km/s",
     "crater (km)"},
    {Plot::dust, "dust", "Dust layer",
     " over a sphere of {rearth/1000} km radius, a tenth of the Earth's, in metres, after an impact at "
     "{slow_impact/1000} or at {fast_impact/1000} km/s.",
     "the thickness of the dust layer spread over a sphere of {rearth/1000} km radius, in metres, after an impact "
     "at {slow_impact/1000} and at {fast_impact/1000} km/s",
     "dust layer (m)"},
};
// There is no + 1 here, unlike in the assertion on the groups: with three texts Plot::dust has to
// have the value 3, so the plots count from 1. A plot added after dust has to be named here in its
// place.
static_assert(std::size(plot_texts) == static_cast<std::size_t>(Plot::dust), "a text for each plot");

// The numbers the texts name: the model's, then the references its caveats
// compare it with.
constexpr E model{};
// Each entry has the name used in the texts' braces, the value, and whether it is a reference
// figure (true) or one of the model's own (false). The first six values are read from a default
// Evaluation, so the texts follow the record's initializers and do not repeat the numbers.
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
    {"earth_radius", earth_radius, true},
    {"asteroid_density_low", asteroid_density_low, true},
    {"asteroid_density_high", asteroid_density_high, true},
    {"comet_nucleus_density", comet_nucleus_density, true},
    {"comet_width_km", comet_width_km, true},
    {"airburst_diameter", airburst_diameter, true},
    {"too_large_diameter", too_large_diameter, true},
    {"hiroshima_kilotons", hiroshima_kilotons, true},
    {"largest_bomb_megatons", largest_bomb_megatons, true},
    {"neo_interval_years", neo_interval_years, true},
    {"neo_interval_exponent", neo_interval_exponent, true},
    {"neo_report_year", neo_report_year, true},
    {"earth_age_years", earth_age_years, true},
    {"eros_length_km", eros_length_km, true},
    {"eros_width_km", eros_width_km, true},
    {"ceres_km", ceres_km, true},
    {"juno_km", juno_km, true},
    {"geographos_length_km", geographos_length_km, true},
    {"geographos_width_km", geographos_width_km, true},
    {"apollo_km", apollo_km, true},
    {"achilles_km", achilles_km, true},
};

// The plots' curves, plot by plot, each plot's by place and then by column.
constexpr auto drawn = [] {
    // Must count with the same test as the copy below, since copy_if writes as many elements as
    // pass its test and does not check the size of the array.
    constexpr std::size_t n = static_cast<std::size_t>(
        std::count_if(all_columns.begin(), all_columns.end(), [](const Figure* f) { return f->plot != Plot::none; }));
    std::array<const Figure*, n> out{};
    std::copy_if(all_columns.begin(), all_columns.end(), out.begin(),
                 [](const Figure* f) { return f->plot != Plot::none; });
    // The plot comes first among the keys because curves() relies on each plot's curves lying
    // together. Within the energy plot the places give the slow and fast impact, vaporizing,
    // melting and fragmenting.
    std::sort(out.begin(), out.end(), [](const Figure* a, const Figure* b) {
        return std::tuple{a->plot, a->curve_place, column_of(a)} < std::tuple{b->plot, b->curve_place, column_of(b)};
    });
    return out;
}();

// Where the figures lie that judge a diameter: velnor's own, among the
// default columns, numbers; read at once, as velnor's dialogue asks it of
// every diameter.
constexpr auto judging = [] {
    // Notes are excluded because they have a flag and no number to call. Figures of another record
    // are excluded because finite() supplies an Evaluation alone.
    constexpr auto judges = [](const Figure* f) { return f->by_default && f->record == Record::velnor && !f->note; };
    constexpr std::size_t n = static_cast<std::size_t>(std::count_if(all_columns.begin(), all_columns.end(), judges));
    // Holds the bare accessors and not the figures, so the check at run time is one call for each
    // entry, with no filtering.
    std::array<const double& (*)(const Records&), n> out{};
    std::size_t k = 0;
    for (const Figure* f : all_columns)
        if (judges(f))
            out[k++] = f->number.in;
    return out;
}();

} // namespace

// The order is that of a row, from the same table that the lookups and the page use.
FigureList figures() { return FigureList(all_columns); }

// The name has to match exactly, capitals included. Returns null for an unknown name, which
// callers have to test; a match is the only one, as names_once() guarantees.
const Figure* find_figure(std::string_view name) {
    for (const Figure* f : all_columns)
        if (f->name == name)
            return f;
    return nullptr;
}

// This span, like those of the rows, plots, samples and constants, looks into a static array: it
// stays valid for the whole run and the caller has nothing to free.
std::span<const GroupText> groups() { return group_texts; }

// Already sorted by group, so a page can be written in one pass, starting a new section when the
// group changes.
std::span<const PageRow> page_rows() { return rows; }

std::span<const PlotText> plots() { return plot_texts; }

// Returns the one unbroken stretch of drawn that belongs to the plot, which exists because drawn
// is sorted by plot.
std::span<const Figure* const> curves(Plot plot) {
    const auto first = std::find_if(drawn.begin(), drawn.end(), [&](const Figure* f) { return f->plot == plot; });
    // Starts from first, so for a plot without curves both ends are the end of the array and the
    // span is empty. Plot::none gives that too, since drawn leaves such figures out. For
    // Plot::crater the search passes the five energy curves, then stops at the first dust curve
    // after four.
    const auto last = std::find_if(first, drawn.end(), [&](const Figure* f) { return f->plot != plot; });
    return {first, last};
}

// Gathers the texts without filling in their braces. The list can contain empty views and repeats,
// since not each figure has a caveat or a curve and some caveats are shared. The views point at
// static text and outlive the vector. A new text field has to be added here to be included.
std::vector<std::string_view> all_texts() {
    std::vector<std::string_view> texts;
    for (const Figure* f : all_columns)
        texts.insert(texts.end(), {f->unit, f->unit_words, f->words, f->meaning, f->sentence, f->caveat, f->curve});
    // The group itself and its short key are not collected, only the three texts; the plots below
    // are treated likewise.
    for (const GroupText& g : group_texts)
        texts.insert(texts.end(), {g.heading, g.about, g.method});
    for (const PlotText& p : plot_texts)
        texts.insert(texts.end(), {p.title, p.caption, p.what, p.y});
    // Leaves out both names of the sample and takes its description and its present-day size,
    // where braces can occur.
    for (const SampleText& s : samples)
        texts.insert(texts.end(), {s.about, s.today});
    return texts;
}

std::span<const SampleText> sample_texts() { return samples; }

// Compares after evening out the spaces, so that a name cut from a column layout still matches: "
// Juno   " finds Juno. Spelling and capitals have to be those of the table, "Dinosoar" included.
// Returns null when no sample matches.
const SampleText* find_sample_text(std::string_view velnor_name) {
    // The introduction's spacing is its columns'; the names here have their
    // spaces as one.
    std::string name;
    // A space is kept only after a character that is not a space, which drops leading ones and
    // turns a run into a single one. Only the space character is treated so; a tab is copied like
    // a letter.
    for (const char c : velnor_name)
        if (c != ' ' || (!name.empty() && name.back() != ' '))
            name += c;
    // Removes the one space that trailing blanks can leave. The test for an empty name comes first
    // because back() must not be called on an empty string, as when the input has nothing but
    // spaces.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (const SampleText& s : samples)
        if (s.velnor_name == name)
            return &s;
    return nullptr;
}

std::span<const Constant> constants() { return all_constants; }

// Definitions for the two units that a general unit library does not know under these names. Each
// takes its name from the Unit that the columns use, so the name and the definition cannot drift
// apart. The array is static, so the span outlives the call.
std::span<const LibraryUnit> library_units() {
    // As the units above name them.
    static constexpr LibraryUnit units[] = {
        {short_tons.library, "{pounds_per_ton} / {pounds_per_kg} * kilogram"},
        {impact_megatons.library, "{joules_per_impact_ton} * megajoule"}, // a megaton of tons of so many joules
    };
    return units;
}

// Looks a name up among the model's constants and the references alike; Constant's third field
// tells which kind was found. The match is exact, and an unknown name gives null.
const Constant* find_constant(std::string_view name) {
    for (const Constant& c : all_constants)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Judges an evaluation that has already been computed, without computing or printing anything
// itself; it has to be called after the quantities are filled in, or it judges those of the
// diameter before.
bool finite(const Evaluation& e) {
    // Supplies the Evaluation alone, which is enough because judging was filtered to figures of
    // Record::velnor.
    const Records r{&e};
    // Each accessor reads straight from the record. std::isfinite is false for NaN as well as for
    // both infinities, and the first such value settles the answer.
    for (const auto in : judging)
        if (!std::isfinite(in(r)))
            return false;
    return true;
}

} // namespace velnor
