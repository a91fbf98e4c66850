#include "texts/readable.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/context.hpp"
#include "texts/prose.hpp"
#include "texts/reader.hpp"

namespace velnor {

namespace {

using S = Shows;

// The diameter's row, which shows the number as the reader gave it.
constexpr std::string_view diameter_column = "diameter_m";

constexpr Readable rows[] = {
    // The body.
    {S::one, "diameter_m", ""},
    {S::one, "mass_kg", ""},
    {S::one, "comet_mass_kg", ""},
    {S::one, "binding_mt", ""},
    {S::one, "comet_binding_mt", ""},

    // Destroying it.
    {S::one, "vaporization_per_charge_mt", ""},
    {S::one, "vaporization_total_mt", ""},
    {S::one, "vaporization_ejecta_kmh", ""},
    {S::one, "melting_per_charge_mt", ""},
    {S::one, "melting_total_mt", ""},
    {S::one, "melting_ejecta_kmh", ""},
    {S::one, "fragmentation_mt", ""},
    {S::one, "fragmentation_ejecta_kmh", ""},

    // The thresholds.
    {S::one, "rock_shattering_mt", ""},
    {S::one, "rock_few_pieces_mt", ""},
    {S::one, "comet_ice_fragmentation_mt", ""},
    {S::one, "ice_silicate_fragmentation_mt", ""},

    // An impact.
    {S::range, "impact_energy_min_mt", "impact_energy_max_mt"},
    {S::range, "richter_magnitude_min", "richter_magnitude_max"},
    {S::range, "crater_radius_min_km", "crater_radius_max_km"},
    {S::range, "crater_depth_min_km", "crater_depth_max_km"},
    {S::range, "ejected_mass_min_kg", "ejected_mass_max_kg"},
    {S::range, "dust_layer_min_m", "dust_layer_max_m"},
    {S::note, "note_min_depth_over_5km", "note_max_depth_over_5km"},
    {S::note, "note_min_depth_over_35km", "note_max_depth_over_35km"},

    // Deuterium-tritium: tons, and the loads that carry them.
    {S::reactant, "dt_vaporization_tons", "dt_vaporization_loads"},
    {S::reactant, "dt_melting_tons", "dt_melting_loads"},
    {S::reactant, "dt_fragmentation_tons", "dt_fragmentation_loads"},
    {S::reactant, "dt_rock_shattering_tons", "dt_rock_shattering_loads"},
    {S::reactant, "dt_rock_few_pieces_tons", "dt_rock_few_pieces_loads"},
    {S::reactant, "dt_comet_ice_fragmentation_tons", "dt_comet_ice_fragmentation_loads"},
    {S::reactant, "dt_binding_tons", "dt_binding_loads"},
    // Hydrogen-lithium-6: tons, and the loads that carry them.
    {S::reactant, "hli6_vaporization_tons", "hli6_vaporization_loads"},
    {S::reactant, "hli6_melting_tons", "hli6_melting_loads"},
    {S::reactant, "hli6_fragmentation_tons", "hli6_fragmentation_loads"},
    {S::reactant, "hli6_rock_shattering_tons", "hli6_rock_shattering_loads"},
    {S::reactant, "hli6_rock_few_pieces_tons", "hli6_rock_few_pieces_loads"},
    {S::reactant, "hli6_comet_ice_fragmentation_tons", "hli6_comet_ice_fragmentation_loads"},
    {S::reactant, "hli6_binding_tons", "hli6_binding_loads"},
};

// A crust note's words, from its two columns: the slow impact's crater is
// deeper already, or only the fast one's is, or neither note is printed.
constexpr std::string_view deeper_at_every_speed =
    "yes, at every speed from {slow_impact/1000} to {fast_impact/1000} km/s";
constexpr std::string_view deeper_when_fast = "at {fast_impact/1000} km/s, not at {slow_impact/1000} km/s";
constexpr std::string_view not_deeper = "no";

// The sentences a reader meets first, each number filled in where {value}
// stands; and the notes where the model stops meaning what it says.
constexpr std::string_view mass_sentence = "A sphere of iron pyrite {value} across has a mass of {value} kilograms.";
constexpr std::string_view charge_sentence =
    " Each of two charges on its surface would need {value} megatons of TNT to vaporize it.";
constexpr std::string_view impact_sentence =
    " Striking the Earth at {slow_impact/1000} to {fast_impact/1000} km/s, it would release {value} to {value} "
    "megatons of TNT and leave a crater {value} to {value} wide.";
constexpr std::string_view too_small =
    "Below about {airburst_diameter} m across, a body of stone or iron mostly breaks up or slows in the "
    "atmosphere: the crater figures are for one that reaches the ground whole, as velnor assumes.";
constexpr std::string_view too_large =
    "Above about {too_large_diameter/1000:,} km across, the crater and the dust layer are larger than the Earth "
    "could hold: they are the formulas' figures, not a prediction.";
constexpr std::string_view model_words =
    "These are velnor's figures, from velnor's model and constants, as velnor prints them, to four "
    "significant digits. The lines marked \u201cbeyond velnor's model\u201d are the page's, for comparison.";
constexpr std::string_view copied_heading = "velnor's figures for a diameter of {value}";
constexpr std::string_view strikes = "An impact of this energy strikes the Earth ";
constexpr std::string_view beyond_words = "Beyond velnor's model: ";

constexpr std::string_view reader_texts[] = {mass_sentence, charge_sentence, impact_sentence, too_small,   too_large,
                                             model_words,   copied_heading,  strikes,         beyond_words};

// Each {value} of text, once written out, filled with the next of values.
std::string filled(std::string_view text, std::initializer_list<std::string> values) {
    std::string out = written(text);
    constexpr std::string_view slot = "{value}";
    std::size_t at = 0;
    for (const std::string& v : values) {
        at = out.find(slot, at);
        out.replace(at, slot.size(), v);
        at += v.size();
    }
    return out;
}

// An energy row's comparisons: the bombs, and for an impact how often one
// strikes.
std::string context_of(const Readable& r, const Figure& first, const Figure* other, const Evaluation& e) {
    if (first.unit != "MT")
        return "";
    if (r.shows == Shows::one)
        return capitalized(bomb_comparison(first.number(e))) + ".";
    const double low = first.number(e), high = other->number(e);
    return capitalized(bomb_comparison(low, high)) + ". " + written(strikes) + impact_frequency(low, high) + ".";
}

// A width in km as a reader writes it: in metres below a kilometre (the
// same digits, three powers of ten on), the unit after.
std::string width(double km, bool metres) {
    Decimal d = printf_digits(km, 4);
    if (metres)
        d.exponent += 3;
    return reader_text(d);
}

} // namespace

std::string given_number(const Given& g) { return reader_text(written_digits(g.number, 0)); }

std::string given_metres(const Given& g) { return reader_text(written_digits(g.number, g.km ? 3 : 0)); }

std::span<const Readable> readable_rows() { return rows; }

std::span<const std::string_view> note_words() {
    static constexpr std::string_view words[] = {deeper_at_every_speed, deeper_when_fast, not_deeper};
    return words;
}

const Figure& first_figure(const Readable& r) { return *find_figure(r.column); }

const Figure* other_figure(const Readable& r) { return r.other.empty() ? nullptr : find_figure(r.other); }

std::span<const std::string_view> reader_words() { return reader_texts; }

std::vector<ReadableValues> readable_values(const Evaluation& e, const Given& given) {
    std::vector<ReadableValues> values;
    values.reserve(std::size(rows));
    for (const Readable& r : rows) {
        const Figure& first = first_figure(r);
        const Figure* other = other_figure(r);
        if (r.shows == Shows::note) {
            const bool whole = first.flag(e);
            const bool fast = other->flag(e);
            values.push_back({written(whole  ? deeper_at_every_speed
                                      : fast ? deeper_when_fast
                                             : not_deeper),
                              "", "", ""});
        } else if (r.column == diameter_column) {
            values.push_back({given_number(given), "", given.km ? "kilometres" : "", ""});
        } else {
            values.push_back({reader_number(first.number(e)), other == nullptr ? "" : reader_number(other->number(e)),
                              "", context_of(r, first, other, e)});
        }
    }
    return values;
}

std::string headline(const Evaluation& e, const Given& given) {
    const std::string across = given_number(given) + (given.km ? " km" : " m");
    const bool metres = 2.0 * e.rmax < 1.0;
    const std::string unit = metres ? " m" : " km";
    return filled(mass_sentence, {across, reader_number(e.mass)}) + filled(charge_sentence, {reader_number(e.evap)}) +
           filled(impact_sentence, {reader_number(e.emin), reader_number(e.emax), width(2.0 * e.rmin, metres),
                                    width(2.0 * e.rmax, metres) + unit});
}

std::vector<std::string> limit_notes(double metres) {
    std::vector<std::string> notes;
    if (metres < find_constant("airburst_diameter")->value)
        notes.push_back(written(too_small));
    if (metres > find_constant("too_large_diameter")->value)
        notes.push_back(written(too_large));
    return notes;
}

std::string model_note() { return written(model_words); }

std::string explained_text(const Evaluation& e, const Given& given, bool deuterium_tritium, bool hydrogen_lithium6) {
    const std::vector<ReadableValues> values = readable_values(e, given);
    std::string out = filled(copied_heading, {given_number(given) + (given.km ? " kilometres" : " metres")}) + "\n";
    int group = -1;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Readable& r = rows[i];
        const Figure& first = first_figure(r);
        const Figure* other = other_figure(r);
        if ((first.group == Group::deuterium_tritium && !deuterium_tritium) ||
            (first.group == Group::hydrogen_lithium6 && !hydrogen_lithium6))
            continue;
        if (static_cast<int>(first.group) != group) {
            group = static_cast<int>(first.group);
            out.append("\n").append(written(groups()[static_cast<std::size_t>(group)].heading)).append("\n");
        }
        const ReadableValues& v = values[i];
        const std::string unit = written(v.unit.empty() ? first.unit_words : v.unit);
        out += written(first.words) + ": ";
        switch (r.shows) {
        case Shows::one:
            out += v.value + " " + unit;
            break;
        case Shows::range:
            out += v.value + " to " + v.other + " " + unit;
            break;
        case Shows::reactant:
            out += v.value + " " + unit + ", " + v.other + " " + written(other->unit_words);
            break;
        case Shows::note:
            out += v.value;
            break;
        }
        out += "\n";
        if (!v.context.empty())
            out += "  (" + written(beyond_words) + v.context + ")\n";
    }
    // Where the figures come from, as the page says under them.
    return out + "\n" + model_note() + "\n" + context_source() + "\n";
}

} // namespace velnor
