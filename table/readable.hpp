// The figures for a reader rather than a script: velnor-table's columns in
// the page's order, a row each, some rows pairing two columns.  The words of
// each row (its quantity, its unit, its sentence, its group) are its
// figures' (model/figures.hpp); its values are printed as "%.3e" prints them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/evaluation.hpp"
#include "model/figures.hpp"

namespace velnor {

// How a row shows its columns: one value; a range from the impact at
// 11.2 km/s (column) to the one at 40 km/s (other); reactant tons (column)
// and the Shuttle loads that carry them (other); or a crust note in words,
// from its two note columns (the whole range deeper, only the fast end).
enum class Shows : std::uint8_t { one, range, reactant, note };

struct Readable {
    Shows shows;
    std::string_view column; // velnor-table's column
    std::string_view other;  // the second column, or "" for Shows::one
};

// Every row, group by group in the order of groups().
std::span<const Readable> readable_rows();

// The words a note row may show, before prose() writes them out: for the
// tests, which hold every text to the model's constants.
std::span<const std::string_view> note_words();

// A row's figures: its column's, and its other column's (null for one).
const Figure& first_figure(const Readable& r);
const Figure* other_figure(const Readable& r);

// A row's values for one evaluation: numbers as printf's "%.3e" prints them
// (four significant digits), a note in words.
struct ReadableValues {
    std::string value;
    std::string other; // "" for Shows::one and Shows::note
};

// The values of every row of readable_rows(), in order, for the evaluation e.
std::vector<ReadableValues> readable_values(const Evaluation& e);

} // namespace velnor
