// The page's core: velnor's session, velnor-table's run, the field read as
// the dialogue reads a diameter, and the sample asteroids, each in memory,
// for the WebAssembly build and the browser around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/bounded.hpp"
#include "dialogue/intro.hpp"

namespace velnor::web {

// What a run leaves: its exit status and what it wrote, at most
// most_output bytes of each, as the page holds what it shows in memory.
using Run = InMemoryRun;

// velnor on input, given whole as a pipe gives it: the report file's bytes.
Run session(std::string_view input);

// velnor-table with args (what follows the program's name) and input as
// its standard input.
Run table(const std::vector<std::string>& args, std::string_view input);

// The field read as the dialogue reads its diameter word.
struct View {
    enum Kind { empty, accepted, refused } kind = empty;
    std::string message;           // refused: what velnor prints instead
    std::string word;              // accepted: the diameter word as read
    std::string figures;           // accepted: echo, heading, summary, impact
    std::string deuterium_tritium; // accepted: the two reactant tables
    std::string hydrogen_lithium6;
};
View view(std::string_view field);

// The sample asteroids of the introduction: name and diameter word.
using Sample = velnor::Sample;
std::vector<Sample> samples();

} // namespace velnor::web
