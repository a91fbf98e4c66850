// velnor-table's command line: its long options, each named in full or by a
// prefix of it alone, with a value after '=' or in the next argument; and
// the diameters among the arguments, negative numbers included.  A usage
// error is said in the words of GNU's getopt_long, so that every C library
// (and the page) prints the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/sink.hpp"
#include "table/columns.hpp"
#include "table/table.hpp"

namespace velnor {

struct Options {
    enum Action { run, help, version, list_columns, usage } action = run;
    // How a diameter is read: whole, as a reader writes it
    // (common/diameter.hpp's judge_written), an argument or a line of
    // standard input each; or as velnor reads a word at its prompt, the
    // longest decimal number at its start, standard input's words each.
    enum class Rule { whole, velnor } read = Rule::whole;
    Format format = Format::csv;
    std::vector<const Figure*> columns; // all of them unless --columns
    // --from, --to, --steps: a sweep on a log scale, both ends included.
    bool sweep = false;
    double from = 0.0, to = 0.0;
    std::uint64_t steps = 0;
    // The arguments that are diameters, by their index in the command line.
    std::vector<int> diameters;
};

// Parses the command line, args[0] the name the program ran by.  A usage
// error has been reported on err when the action is usage.
Options parse_options(const std::vector<std::string>& args, Sink& err);

// The help text, for --help.
extern const char* const help_text;

} // namespace velnor
