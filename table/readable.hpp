// The figures for a reader rather than a script: velnor-table's columns in
// groups, each with the quantity and its unit in plain words and a sentence
// on what it means and what the model assumes for it.  The page shows them;
// the values come from the same columns, printed as "%.3e" prints them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/evaluate.hpp"
#include "model/evaluation.hpp"

namespace velnor {

// The groups, as a reader thinks of the figures: the body, destroying it,
// the lesser thresholds, an impact, and the two reactant tables.
enum class Group : std::uint8_t { body, destroy, thresholds, impact, deuterium_tritium, hydrogen_lithium6 };

struct ReadableGroup {
    std::string_view key;     // a short name, for the page's own use
    std::string_view heading; // in plain words
    std::string_view about;   // one sentence on the whole group
};

// How a row shows its columns: one value; a range from the impact at
// 11.2 km/s (column) to the one at 40 km/s (other); reactant tons (column)
// and the Shuttle loads that carry them (other); or a crust note in words,
// from its two note columns (the whole range deeper, only the fast end).
enum class Shows : std::uint8_t { one, range, reactant, note };

struct Readable {
    Group group;
    Shows shows;
    std::string_view quantity; // in plain words
    std::string_view column;   // velnor-table's column
    std::string_view other;    // the second column, or "" for Shows::one
    std::string_view unit;     // in words; "" for a note
    std::string_view meaning;  // one sentence
};

// The groups in the order of the page, each at the index its Group has.
std::span<const ReadableGroup> readable_groups();

// Every row, group by group in the same order.
std::span<const Readable> readable_rows();

// The unit of a reactant row's second value.
inline constexpr std::string_view loads_unit = "Space Shuttle loads";

// A row's values for one evaluation: numbers as printf's "%.3e" prints them
// (four significant digits), a note in words.
struct ReadableValues {
    std::string value;
    std::string other; // "" for Shows::one and Shows::note
};

// The values of every row of readable_rows(), in order, for the evaluation
// e and what it prints, p.
std::vector<ReadableValues> readable_values(const Evaluation& e, const Printout& p);

} // namespace velnor
