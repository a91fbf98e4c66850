// velnor's session: cycles of the introduction, the diameter, the two
// blocks of figures and the menu that repeats, shows the reactant tables or
// ends, then the exit line.
#pragma once

#include <string_view>

#include "common/diameter.hpp"
#include "common/input.hpp"
#include "dialogue/report.hpp"
#include "model/evaluation.hpp"

namespace velnor {

// Runs cycles until an answer other than 1, or the end of input, then prints
// the exit line.  Everything shown goes through out; the caller flushes it.
void run_session(InputSource& in, Channel& out);

// The last text of every session.
inline constexpr std::string_view exit_line = "\nEXIT, Output report file velnor.txt.\n";

// What the dialogue says to a diameter word refused for that reason, before
// it asks again ("" for one accepted).  The page shows the same beside its
// field.
std::string_view refusal(Diameter::Kind kind);

// The figures of an accepted diameter as a cycle prints them: the echo, the
// column heading, the energy summary, the impact block and its crust notes.
void print_figures(Channel& out, const Evaluation& e);

} // namespace velnor
