// The dialogue: introduction, diameter, the two blocks of figures, and the
// menu that repeats, shows the reactant tables or ends.
#pragma once

#include "dialogue/report.hpp"
#include "dialogue/tokens.hpp"

namespace velnor {

// Runs cycles until an answer other than 1, or the end of input, then prints
// the exit line.  Everything shown goes through out; the caller flushes it.
void run_session(InputSource& in, Channel& out);

} // namespace velnor
