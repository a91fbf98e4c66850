// The dialogue: introduction, diameter, the two blocks of figures, and the
// menu that repeats, shows the reactant tables or ends.
#pragma once

#include <string_view>

#include "dialogue/report.hpp"
#include "dialogue/tokens.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"

namespace velnor {

// Runs cycles until an answer other than 1, or the end of input, then prints
// the exit line.  Everything shown goes through out; the caller flushes it.
void run_session(InputSource& in, Channel& out);

// What the dialogue makes of a diameter word: accepted, with the record and
// what it prints evaluated for it, or refused with the message it prints
// before it asks again.  The page judges its field by the same rule.
struct Verdict {
    bool accepted;
    std::string_view message;
};
Verdict judge(const Word& w, Evaluation& e, Printout& p);

// The figures of an accepted diameter as a cycle prints them: the echo, the
// column heading, the energy summary, the impact block and its crust notes.
void print_figures(Channel& out, const Evaluation& e, const Printout& p);

} // namespace velnor
