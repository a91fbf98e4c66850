// The page's core: velnor's session, velnor-table's run, the field read as
// a reader writes a diameter, the sweep's fields judged, the sample
// asteroids and the introduction, each in memory, for the WebAssembly build
// and the browser around it.  Every verdict and message the page shows is
// written here, from the rules the programs share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bounded.hpp"
#include "common/diameter.hpp"
#include "dialogue/intro.hpp"
#include "texts/readable.hpp"

namespace velnor::web {

// The most bytes a run takes as input, and the most it writes to each of
// its outputs: a page holds what it shows in memory, and a session of
// one-word cycles makes some 800 bytes of report for each byte it reads.
constexpr std::size_t most_bytes = most_output;
static_assert(most_input == most_output, "the page has one bound for what goes in and what comes out");

// What a run leaves: its exit status and what it wrote.
using Run = InMemoryRun;

// velnor on input, given whole as a pipe gives it: the report file's bytes.
Run session(std::string_view input);

// velnor-table with args (what follows the program's name) and input as
// its standard input.
Run table(const std::vector<std::string>& args, std::string_view input);

// The field read as a reader writes a diameter (common/diameter.hpp's
// judge_written): a number of metres, or of kilometres with km after it;
// anything else refused whole, saying what to type instead.
struct View {
    enum Kind { empty, accepted, refused } kind = empty;
    // Empty or refused: what the page says beside the field.  Accepted:
    // what the page read, where the field is not the number of metres
    // written plainly, else "".
    std::string message;
    std::string suggestion;        // refused: what the message says to type for the size meant, or ""
    std::string word;              // accepted: a word velnor reads as the same diameter
    std::string shown;             // accepted: the diameter as the reader gave it, "7 km"
    std::string figures;           // accepted: velnor's lines, echo, heading, summary, impact
    std::string deuterium_tritium; // accepted: the two reactant tables
    std::string hydrogen_lithium6;
    std::string headline;          // accepted: the headline, HTML
    std::string limits;            // accepted: the notes where the model stops meaning what it says, HTML, or ""
    std::vector<std::string> rows; // accepted: each readable row's value, HTML
    int sample = -1;               // accepted: the sample of the same diameter, else -1
};
View view(std::string_view field);

// The report velnor writes to velnor.txt for the field's diameter with both
// reactant tables: the session that enters it, answers the menu with 2 (the
// deuterium-tritium table), 3 (hydrogen-lithium-6) and 0 (the end), and
// exits.  A field that is not one accepted diameter has no report: status 2
// and, on err, what the page says to it beside the field.
Run report(std::string_view field);

// Rows of the row source (table/rows.hpp) as the plots read them: each
// column's name, and its value in each row as velnor-table writes it
// (cells[column][row]).
struct Columns {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> cells;
};

// The rows of the diameter words, for the columns named (with commas
// between; "" for velnor-table's default ones); a word velnor-table
// refuses has no row, and a column that does not exist none at all.
Columns rows(std::string_view columns, const std::vector<std::string>& words);

// The most steps the page draws; a larger sweep is for velnor-table itself.
constexpr std::uint64_t most_steps = 5000;

// A diameter accepted, as the page writes it for the reader: the number as
// given, unrounded, by the reader's rule, and its unit ("7,000 m", "1.5 km").
std::string given_text(const Written& w);

// The sweep's three fields judged, before anything is computed: accepted
// with velnor-table's arguments for it, or refused with what is wrong, one
// line for each field at fault, and those fields.
struct Sweep {
    enum Field : unsigned { from = 1, to = 2, steps = 4 };
    unsigned faults = 0; // the fields at fault, or 0 when accepted
    std::string message;
    std::vector<std::string> args;
    double from_metres = 0.0, to_metres = 0.0; // accepted: the ends and the number of steps
    std::uint64_t count = 0;
    std::string from_text, to_text; // accepted: the ends as the page writes them, "10 m", "1 million m"
};
Sweep sweep(std::string_view from, std::string_view to, std::string_view steps);

// Rows first to first + count - 1 of an accepted sweep, as velnor-table's
// csv gives them for columns (names with commas between), the header
// first when first is 0, so that the pieces together are velnor-table's
// bytes; "" for a column that does not exist.  For the tests.
std::string sweep_rows(const Sweep& s, std::string_view columns, std::uint64_t first, std::uint64_t count);

// The same rows as the numbers the plots draw, the row source's doubles
// (a note 1 or 0): numbers[column * rows + row], the columns' names with
// them.  The rows of points velnor-table refuses are left out, as it
// leaves them; none for a column that does not exist.
struct Values {
    std::vector<std::string> names;
    std::size_t rows = 0;
    std::vector<double> numbers;
};
Values sweep_values(const Sweep& s, std::string_view columns, std::uint64_t first, std::uint64_t count);

// Each number as the page writes it to four digits (printf's "%.3e"
// digits, as texts/reader.hpp writes them for a reader): the values under
// the pointer, for the legends.
std::vector<std::string> rounded_numbers(const std::vector<double>& numbers);

// The least and the largest diameter velnor accepts, as the model finds
// them: past either, some figure would not be a finite number.
struct Range {
    double least = 0.0;
    double largest = 0.0;
};
Range accepted_range();

// What the page says of the diameters velnor accepts, from range; its
// numbers to four digits, as a reader reads them.
std::string accepted_text(const Range& range);

// The figures explained for the field as text, one a line, with the
// reactant groups asked for: what Copy gives in that view.  "" for a field
// that is not one accepted diameter.
std::string explained(std::string_view field, bool deuterium_tritium, bool hydrogen_lithium6);

// The sample asteroids of the introduction: name and diameter word.
using Sample = velnor::Sample;
std::vector<Sample> samples();

// The introduction's text up to its table of samples: what velnor assumes.
std::string introduction_text();

} // namespace velnor::web
