// velnor-table's command line: options by getopt_long, and the diameters
// among the arguments, negative numbers included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/columns.hpp"
#include "table/table.hpp"

namespace velnor {

struct Options {
    enum Action { run, help, version, list_columns, usage } action = run;
    Format format = Format::csv;
    std::vector<const Column*> columns; // all of them unless --columns
    // --from, --to, --steps: a sweep on a log scale, both ends included.
    bool sweep = false;
    double from = 0.0, to = 0.0;
    std::uint64_t steps = 0;
    // The arguments that are diameters, by their index in argv.
    std::vector<int> diameters;
};

// Parses the command line.  A usage error has been reported on standard
// error when the action is usage.
Options parse_options(int argc, char** argv);

// The help text, for --help.
extern const char* const help_text;

} // namespace velnor
