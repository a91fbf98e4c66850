// The columns of a row: the figures of model/figures.hpp, in their order, or
// a choice of them named in a list.
#pragma once

#include <string_view>
#include <vector>

#include "model/figures.hpp"

namespace velnor {

// What a column holds, in ASCII: its figure's meaning, as --list-columns
// gives it.
std::string_view column_meaning(const Figure& f);

// Every column of a row when none are named, in its order: the figures of
// from (the table's by default) that are among velnor-table's default
// columns.
std::vector<const Figure*> all_columns(FigureList from = figures());

// A list of column names with commas between, as --columns takes it: the
// columns of from in the order named, default or not, or the first name
// that is no column's.
struct ColumnList {
    std::vector<const Figure*> columns;
    bool ok = true;
    std::string_view unknown; // when not ok: the name, a view into the list
};
ColumnList parse_columns(std::string_view list, FigureList from = figures());

} // namespace velnor
