// The page's core: velnor's session, velnor-table's run, the field read as
// the dialogue reads a diameter, and the sample asteroids, each in memory,
// for the WebAssembly build and the browser around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velnor::web {

// Past this many bytes of output a run stops: a page holds what it shows in
// memory, and a session of one-word cycles makes some 800 bytes of report
// for each byte it reads.
constexpr std::size_t most_output = std::size_t{64} << 20;

// What a run leaves: its exit status and what it wrote.
struct Run {
    int status = 0;
    std::string out; // velnor.txt for a session, standard output for a table
    std::string err; // standard error
};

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

// A sample asteroid of the introduction: its name and diameter word.
struct Sample {
    std::string name;
    std::string word;
};
std::vector<Sample> samples();

} // namespace velnor::web
