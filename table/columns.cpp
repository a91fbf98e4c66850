/*
 * Turns column names into figures, and figures into descriptions. A row's columns are pointers to
 * Figure entries, either the defaults in the list's own order or those named in a comma-separated
 * text, in the order typed. The figures themselves are not copied, so they must outlive the
 * result. Descriptions sit in a separate constant table, tied to the figures by name alone.
 * parse_options falls back on the defaults when no columns have been set.
 */
#include "table/columns.hpp"

#include <cstddef>
#include <string_view>

namespace velnor {

namespace {

// A column's meaning in ASCII: the figures table's, written out.
struct Meaning {
    // name is the key and must equal Figure::name exactly, so a figure renamed there needs its
    // entry renamed here. Both members view string literals, so a text handed out stays valid for
    // the whole run.
    std::string_view name, text;
};

// What --list-columns says of each column, written by tools/documents.py
// from the figures table's meanings (--update), which the test
// documents_follow_the_figures holds to the table, so that velnor-table
// needs none of the texts' machinery.
// clang-format off
// made from the figures table: table-meanings
constexpr Meaning meanings[] = {
    {"diameter_m", "diameter entered"},
    {"diameter_km", "diameter"},
    {"mass_kg", "mass of the pyrite sphere (5000 kg/m^3)"},
    {"vaporization_per_charge_mt", "each charge's energy to vaporize it, half the binding energy included"},
    {"comet_mass_kg", "mass of an icy comet of the same size (917 kg/m^3)"},
    {"melting_per_charge_mt", "each charge's energy to melt it, half the binding energy included"},
    {"vaporization_doubled_mt", "vaporization total for both charges with the binding energy, printed doubled"},
    {"vaporization_ejecta_kmh", "ejecta velocity after vaporization, escape velocity included"},
    {"melting_doubled_mt", "melting total for both charges with the binding energy, printed doubled"},
    {"melting_ejecta_kmh", "ejecta velocity after melting, escape velocity included"},
    {"fragmentation_mt", "catastrophic fragmentation at 5e8 erg/g with the binding energy"},
    {"fragmentation_ejecta_kmh", "ejecta velocity after fragmentation, escape velocity included"},
    {"rock_shattering_mt", "rock shattering threshold, 8e6 erg/g"},
    {"rock_few_pieces_mt", "threshold for breaking rock into a few large pieces, 5e5 erg/g"},
    {"comet_ice_fragmentation_mt", "comet ice fragmentation threshold, 3e5 erg/g"},
    {"ice_silicate_fragmentation_mt", "ice-silicate fragmentation threshold, five times the comet ice one"},
    {"impact_energy_min_mt", "impact energy at 11.2 km/s"},
    {"impact_energy_max_mt", "impact energy at 40 km/s"},
    {"richter_magnitude_min", "Richter magnitude of the impact at 11.2 km/s"},
    {"richter_magnitude_max", "Richter magnitude of the impact at 40 km/s"},
    {"crater_radius_min_km", "crater radius at 11.2 km/s"},
    {"crater_radius_max_km", "crater radius at 40 km/s"},
    {"crater_depth_min_km", "crater depth at 11.2 km/s"},
    {"crater_depth_max_km", "crater depth at 40 km/s"},
    {"ejected_mass_min_kg", "crust mass thrown out at 11.2 km/s"},
    {"ejected_mass_max_kg", "crust mass thrown out at 40 km/s"},
    {"dust_layer_min_m", "thickness of the dust layer at 11.2 km/s"},
    {"dust_layer_max_m", "thickness of the dust layer at 40 km/s"},
    {"crust_density_kg_m3", "density of the Earth's crust"},
    {"dust_density_kg_m3", "density of the dust layer"},
    {"binding_mt", "gravitational binding energy of the asteroid"},
    {"comet_binding_mt", "gravitational binding energy of the comet"},
    {"note_min_depth_over_5km", "1 when even the slow impact's crater is deeper than 5 km of crust"},
    {"note_max_depth_over_5km", "1 when only the fast impact's crater is deeper than 5 km of crust"},
    {"note_min_depth_over_35km", "1 when even the slow impact's crater is deeper than 35 km of crust"},
    {"note_max_depth_over_35km", "1 when only the fast impact's crater is deeper than 35 km of crust"},
    {"vaporization_total_mt", "vaporization total for both charges with the binding energy"},
    {"melting_total_mt", "melting total for both charges with the binding energy"},
    {"dt_vaporization_tons", "deuterium-tritium for the vaporization total, short tons"},
    {"dt_vaporization_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_melting_tons", "deuterium-tritium for the melting total, short tons"},
    {"dt_melting_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_fragmentation_tons", "deuterium-tritium for the fragmentation energy, short tons"},
    {"dt_fragmentation_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_rock_shattering_tons", "deuterium-tritium for the rock shattering threshold, short tons"},
    {"dt_rock_shattering_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_rock_few_pieces_tons", "deuterium-tritium for the few-pieces threshold, short tons"},
    {"dt_rock_few_pieces_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_comet_ice_fragmentation_tons", "deuterium-tritium for the comet ice threshold, short tons"},
    {"dt_comet_ice_fragmentation_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"dt_binding_tons", "deuterium-tritium for the binding energy, short tons"},
    {"dt_binding_loads", "Space Shuttle loads of that deuterium-tritium"},
    {"hli6_vaporization_tons", "hydrogen-lithium-6 for the vaporization total, short tons"},
    {"hli6_vaporization_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_melting_tons", "hydrogen-lithium-6 for the melting total, short tons"},
    {"hli6_melting_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_fragmentation_tons", "hydrogen-lithium-6 for the fragmentation energy, short tons"},
    {"hli6_fragmentation_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_rock_shattering_tons", "hydrogen-lithium-6 for the rock shattering threshold, short tons"},
    {"hli6_rock_shattering_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_rock_few_pieces_tons", "hydrogen-lithium-6 for the few-pieces threshold, short tons"},
    {"hli6_rock_few_pieces_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_comet_ice_fragmentation_tons", "hydrogen-lithium-6 for the comet ice threshold, short tons"},
    {"hli6_comet_ice_fragmentation_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
    {"hli6_binding_tons", "hydrogen-lithium-6 for the binding energy, short tons"},
    {"hli6_binding_loads", "Space Shuttle loads of that hydrogen-lithium-6"},
};
// end of what the figures table makes
// clang-format on

} // namespace

// Scans from the top and returns the first entry whose name matches; for comet_mass_kg that is the
// fifth.
std::string_view column_meaning(const Figure& f) {
    for (const Meaning& m : meanings)
        if (m.name == f.name)
            return m.text;
    // A figure with no entry gets an empty meaning rather than an error.
    return "";
}

// from is passed by value while the addresses of its elements are returned, so FigureList has to
// remain a view of figures stored elsewhere; an owning container would leave these pointers
// dangling.
std::vector<const Figure*> all_columns(FigureList from) {
    std::vector<const Figure*> all;
    for (const Figure& f : from)
        if (f.by_default)
            all.push_back(&f);
    return all;
}

// Takes one name off the front of list each turn. For "mass_kg,binding_mt" the first turn takes
// "mass_kg" and leaves "binding_mt"; the second finds no comma, takes the rest and returns two
// columns. Spaces are not trimmed and case counts. A name given twice yields its column twice.
ColumnList parse_columns(std::string_view list, FigureList from) {
    ColumnList parsed;
    for (;;) {
        const std::size_t comma = list.find(',');
        // Without a comma the count is npos and substr takes all that is left, so the last name
        // needs no case of its own.
        const std::string_view name = list.substr(0, comma);
        const Figure* f = nullptr;
        // by_default is not looked at, so a column outside the defaults can still be named. The
        // scan runs on after a match: were a name in from twice, the later figure would win.
        for (const Figure& c : from)
            if (c.name == name)
                f = &c;
        // Columns gathered so far are dropped, so a refused list gives no partial choice. The name
        // returned views the caller's text, which must still be alive when the message is built.
        if (f == nullptr)
            return {{}, false, name};
        parsed.columns.push_back(f);
        // This return must come before the prefix is removed: npos + 1 wraps to 0, which would
        // remove nothing and repeat the last name for ever. One column at least has been pushed by
        // now, so a successful result is not empty.
        if (comma == std::string_view::npos)
            return parsed;
        // comma lies inside list, so comma + 1 is at most its size. After a trailing comma they
        // are equal, and one more turn looks up an empty name.
        list.remove_prefix(comma + 1);
    }
}

} // namespace velnor
