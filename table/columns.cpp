/*
 * Builds a row's columns as pointers to figures, either the whole table or the names in a
 * comma-separated list.
 */
#include "table/columns.hpp"

#include <cstddef>

namespace velnor {

std::vector<const Figure*> all_columns() {
    std::vector<const Figure*> all;
    for (const Figure& f : figures())
        all.push_back(&f);
    return all;
}

ColumnList parse_columns(std::string_view list) {
    ColumnList parsed;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const Figure* f = find_figure(name);
        if (f == nullptr)
            return {{}, false, name};
        parsed.columns.push_back(f);
        if (comma == std::string_view::npos)
            return parsed;
        // "a,b" leaves "b" for the next pass; "a," leaves an empty name, which is looked up too.
        list.remove_prefix(comma + 1);
    }
}

} // namespace velnor
