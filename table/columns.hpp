// The columns of a table row: the diameter, then every figure velnor prints
// for it, each taken from the very lines velnor prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/evaluate.hpp"
#include "model/evaluation.hpp"

namespace velnor {

// Where a column's value comes from: the entered diameter, a value of a
// printed line (block, the line by its name in the model, such as
// ImpactLine::crater_depth, and slot), or a crust note (depth, 0 for the minimum
// note and 1 for the maximum one), which is 1 when it is printed.
enum class Source : std::uint8_t { diameter, summary, impact, deuterium_tritium, hydrogen_lithium6, note };

struct Column {
    std::string_view name;
    std::string_view unit;
    std::string_view meaning;
    Source source;
    std::uint8_t line;
    std::uint8_t slot;
};

// Every column, in the order of a full row.
std::span<const Column> columns();

// The column of that name, or null.
const Column* find_column(std::string_view name);

// Where the column's value lies in the evaluation e or what it prints, p;
// null for a note, which is not a printed number.
const double* column_address(const Column& c, const Evaluation& e, const Printout& p);

// Whether p prints the note that the column c stands for.
bool note_printed(const Column& c, const Printout& p);

} // namespace velnor
