/*
 * Lays out one evaluation as a short list of rows for people to read, pairing figures that belong
 * together. A constant table names the figures of each row, and the lookups turn those names into
 * Figure entries. readable_values walks the table and gives one pair of texts per row in the same
 * order, so its entry k belongs to entry k of readable_rows().
 */
#include "table/readable.hpp"

#include <string_view>

#include "common/convert.hpp"
#include "table/prose.hpp"

namespace velnor {

namespace {

using S = Shows;

// The second name is empty in the S::one rows and filled in the others. Order within a pair
// matters: the slow impact comes before the fast one, and tons before loads.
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
// Chosen when the first column's flag is off and the second's is on. The braces are still unfilled
// here; readable_values passes the words through prose().
constexpr std::string_view deeper_when_fast = "at {fast_impact/1000} km/s, not at {slow_impact/1000} km/s";
constexpr std::string_view not_deeper = "no";

} // namespace

std::span<const Readable> readable_rows() { return rows; }

// Gives the wordings as written, before prose() has worked on them. The array is static because
// the returned span only points at it; an ordinary local would be gone on return.
std::span<const std::string_view> note_words() {
    static constexpr std::string_view words[] = {deeper_at_every_speed, deeper_when_fast, not_deeper};
    return words;
}

// r.column must name a figure, since the pointer found is dereferenced directly.
const Figure& first_figure(const Readable& r) { return *find_figure(r.column); }

// A null result means the row has a single figure, which readable_values relies on to leave the
// second text empty.
const Figure* other_figure(const Readable& r) { return r.other.empty() ? nullptr : find_figure(r.other); }

std::vector<ReadableValues> readable_values(const Evaluation& e) {
    std::vector<ReadableValues> values;
    values.reserve(std::size(rows));
    for (const Readable& r : rows) {
        const Figure& first = first_figure(r);
        const Figure* other = other_figure(r);
        if (r.shows == Shows::note) {
            // The slow impact's flag is tested first and settles the matter when set. With craters
            // of 3 km (slow) and 8 km (fast), the 5 km row has flags 0 and 1 and takes
            // deeper_when_fast; the 35 km row has 0 and 0 and takes not_deeper.
            const bool whole = first.flag(e);
            // other needs no null test here, because both note rows name a second column.
            const bool fast = other->flag(e);
            values.push_back({prose(whole  ? deeper_at_every_speed
                                    : fast ? deeper_when_fast
                                           : not_deeper,
                                    Style::unicode),
                              ""});
        } else {
            // Single, range and reactant rows share this path: both numbers are converted alike.
            values.push_back(
                {converted('e', 3, first.number(e)), other == nullptr ? "" : converted('e', 3, other->number(e))});
        }
    }
    return values;
}

} // namespace velnor
