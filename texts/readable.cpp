/*
 * Turns an evaluation into what a reader sees: row values, a headline, notes on the model's
 * limits, and the plain text for copying. Sentences are templates that pass through written() for
 * the model's constants, after which filled() puts computed numbers into the {value} slots.
 * readable_values() yields one entry per page row in the same order, and explained_text() relies
 * on that to pair them by index. Numbers go through reader.hpp, except that the diameter keeps the
 * digits the reader typed.
 */
#include "texts/readable.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/references.hpp"
#include "texts/context.hpp"
#include "texts/prose.hpp"
#include "texts/reader.hpp"

namespace velnor {

namespace {

// A crust note's words, from its two columns: the slow impact's crater is
// deeper already, or only the fast one's is, or neither note is printed.
constexpr std::string_view deeper_at_every_speed =
    "yes, at every speed from {slow_impact/1000} to {fast_impact/1000} km/s";
constexpr std::string_view deeper_when_fast = "at {fast_impact/1000} km/s, not at {slow_impact/1000} km/s";
constexpr std::string_view not_deeper = "no";

// The sentences a reader meets first, each number filled in where {value}
// stands; and the notes where the model stops meaning what it says.
constexpr std::string_view mass_sentence = "A sphere of iron pyrite {value} across has a mass of {value} kilograms.";
// This sentence and the next open with a space because headline() joins the three with nothing
// between them.
constexpr std::string_view charge_sentence =
    " Each of two charges on its surface would need {value} megatons of TNT to vaporize it.";
// The four slots are filled in order: lower and upper energy, then lower and upper crater width.
// The last value brings the unit for both widths.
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

// Holds the templates that note_words() does not return, so a new sentence has to be added here
// for the tests to see it.
constexpr std::string_view reader_texts[] = {mass_sentence, charge_sentence, impact_sentence, too_small,   too_large,
                                             model_words,   copied_heading,  strikes,         beyond_model};

// Each {value} of text, once written out, filled with the next of values.
std::string filled(std::string_view text, std::initializer_list<std::string> values) {
    // Constants are expanded first. {value} names none of them, so prose() leaves it standing for
    // the loop below.
    std::string out = written(text);
    constexpr std::string_view slot = "{value}";
    std::size_t at = 0;
    for (const std::string& v : values) {
        // The text needs at least as many slots as there are values: a failed find gives npos, and
        // replace() then throws std::out_of_range. Surplus slots would stay in the text as they
        // are.
        at = out.find(slot, at);
        out.replace(at, slot.size(), v);
        // Stepping past the inserted value keeps the next search from looking inside it.
        at += v.size();
    }
    return out;
}

// An energy row's comparisons: the bombs, and for an impact how often one
// strikes.
std::string context_of(const PageRow& r, const Evaluation& e) {
    if (r.figure->unit != "MT")
        return "";
    if (r.shows == Shows::one)
        return capitalized(bomb_comparison(r.figure->number(e))) + ".";
    // A megaton row that shows more than one number must have a second column, since other is
    // dereferenced here without a check.
    const double low = r.figure->number(e), high = r.other->number(e);
    return capitalized(bomb_comparison(low, high)) + ". " + written(strikes) + impact_frequency(low, high) + ".";
}

// A width in km as a reader writes it: in metres below a kilometre (the
// same digits, three powers of ten on), the unit after.
std::string width(double km, bool metres) {
    // km must be finite, as printf_digits() requires. Moving the exponent avoids a second
    // rounding: 0.4332 km has digits 4332 and exponent -1, which becomes 2 and reads 433.2. The
    // caller adds the unit.
    Decimal d = printf_digits(km, 4);
    if (metres)
        d.exponent += 3;
    return reader_text(d);
}

} // namespace

std::string given_number(const Given& g) { return reader_text(written_digits(g.number, 0)); }

// The shift moves the decimal point without floating-point arithmetic: "1.5" in km is digits 15
// with exponent 0 + 3, which reads 1,500.
std::string given_metres(const Given& g) { return reader_text(written_digits(g.number, g.km ? 3 : 0)); }

std::span<const std::string_view> note_words() {
    // Static, because the returned span points at this array after the function has ended.
    static constexpr std::string_view words[] = {deeper_at_every_speed, deeper_when_fast, not_deeper};
    return words;
}

std::span<const std::string_view> reader_words() { return reader_texts; }

std::vector<ReadableValues> readable_values(const Evaluation& e, const Given& given) {
    std::vector<ReadableValues> values;
    values.reserve(page_rows().size());
    for (const PageRow& r : page_rows()) {
        if (r.shows == Shows::note) {
            // The first column is tested first and settles the answer alone; the second matters
            // only when the first is false.
            const bool whole = r.figure->flag(e);
            const bool fast = r.other->flag(e);
            values.push_back({written(whole  ? deeper_at_every_speed
                                      : fast ? deeper_when_fast
                                             : not_deeper),
                              "", "", ""});
        } else if (r.shows == Shows::given) {
            // Taken from the typed digits, so it is not rounded to four digits like the other
            // rows. An empty unit means the row's own unit words apply, so only kilometres need
            // naming.
            values.push_back({given_number(given), "", given.km ? "kilometres" : "", ""});
        } else {
            values.push_back({reader_number(r.figure->number(e)),
                              r.other == nullptr ? "" : reader_number(r.other->number(e)), "", context_of(r, e)});
        }
    }
    return values;
}

std::string headline(const Evaluation& e, const Given& given) {
    const std::string across = given_number(given) + (given.km ? " km" : " m");
    // The larger width picks the unit for both, so the range never mixes them. Radii of 0.2 and
    // 0.4 km give 400.0 to 800.0 m, while 0.2 and 0.6 km give 0.4000 to 1.200 km.
    const bool metres = 2.0 * e.rmax < 1.0;
    const std::string unit = metres ? " m" : " km";
    return filled(mass_sentence, {across, reader_number(e.mass)}) + filled(charge_sentence, {reader_number(e.evap)}) +
           filled(impact_sentence, {reader_number(e.emin), reader_number(e.emax), width(2.0 * e.rmin, metres),
                                    width(2.0 * e.rmax, metres) + unit});
}

std::vector<std::string> limit_notes(double metres) {
    std::vector<std::string> notes;
    // Both comparisons are strict, so a diameter exactly at a limit gets no note from it.
    if (metres < airburst_diameter)
        notes.push_back(written(too_small));
    if (metres > too_large_diameter)
        notes.push_back(written(too_large));
    return notes;
}

std::string model_note() { return written(model_words); }

std::string explained_text(const Evaluation& e, const Given& given, bool deuterium_tritium, bool hydrogen_lithium6) {
    const std::vector<ReadableValues> values = readable_values(e, given);
    std::string out = filled(copied_heading, {given_number(given) + (given.km ? " kilometres" : " metres")}) + "\n";
    // Matches no group, so the first row printed always writes its heading.
    int group = -1;
    // Runs by index because values[i] belongs to page_rows()[i]; skipped rows still count, which
    // keeps the two in step.
    for (std::size_t i = 0; i < page_rows().size(); ++i) {
        const PageRow& r = page_rows()[i];
        const Figure& first = *r.figure;
        // Skipped before the heading is written, so a group not asked for leaves no empty heading
        // behind.
        if ((first.group == Group::deuterium_tritium && !deuterium_tritium) ||
            (first.group == Group::hydrogen_lithium6 && !hydrogen_lithium6))
            continue;
        // A heading appears whenever the group changes, so rows of one group must stand together
        // or it would repeat. The enum's value also indexes groups(), whose order has to match it.
        if (static_cast<int>(first.group) != group) {
            group = static_cast<int>(first.group);
            out.append("\n").append(written(groups()[static_cast<std::size_t>(group)].heading)).append("\n");
        }
        const ReadableValues& v = values[i];
        const std::string unit = written(v.unit.empty() ? first.unit_words : v.unit);
        out += written(first.words) + ": ";
        switch (r.shows) {
        case Shows::one:
        case Shows::given:
            out += v.value + " " + unit;
            break;
        case Shows::range:
            out += v.value + " to " + v.other + " " + unit;
            break;
        case Shows::reactant:
            // The two amounts may be in different units, so each takes its own figure's words,
            // unlike a range, which names one unit at the end.
            out += v.value + " " + unit + ", " + v.other + " " + written(r.other->unit_words);
            break;
        case Shows::note:
            out += v.value;
            break;
        case Shows::second:
        case Shows::left_out: // no row of their own
            break;
        }
        out += "\n";
        if (!v.context.empty())
            out += "  (" + written(beyond_model) + v.context + ")\n";
    }
    // Where the figures come from, as the page says under them.
    return out + "\n" + model_note() + "\n" + context_source() + "\n";
}

} // namespace velnor
