#include "dialogue/session.hpp"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "common/diameter.hpp"
#include "common/words.hpp"
#include "dialogue/answer.hpp"
#include "dialogue/intro.hpp"
#include "model/energy.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "model/impact.hpp"
#include "model/reactant.hpp"

namespace velnor {

namespace {

constexpr std::string_view diameter_prompt = " Enter floating-point object diameter in meters: ";
constexpr std::string_view entered = "Entered %f\n\n";
constexpr std::string_view heading = "ASTEROID DIAMETER,     MASS,         MEGATONAGE/PINCHER-BOMB\n";
constexpr std::string_view first_prompt = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: ";
constexpr std::string_view second_prompt = "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: ";
constexpr std::string_view third_prompt = "ENTER 0 TO EXIT, 1 TO RESTART: ";

// What the dialogue says to a refused diameter, by the rule that refused it.
constexpr std::string_view refusals[] = {
    "",                                                                     // accepted
    "\n Diameter must be at most 49 characters.\n",                         // too_long
    "\n Diameter must be a positive number of meters.\n",                   // not_positive
    "\n Diameter out of range: the results would not be finite numbers.\n", // out_of_range
};
static_assert(std::size(refusals) == Diameter::kinds, "one message for each verdict");
static_assert(longest_diameter == 49, "the refusal names the longest diameter");

constexpr std::string_view not_an_answer = "\n Please answer with one of the numbers offered.\n";

// The state of the run: the record, the last menu answer and the diameter
// token as typed.
struct Session {
    Evaluation record;
    std::int16_t sw = 1;
    Word<longest_diameter> value;
};

// Asks for a diameter until one is accepted and evaluated into the record;
// false at the end of input.
bool read_diameter(Session& s, WordReader& in, Channel& out) {
    const auto finite = [&s](double metres) { return evaluate(s.record, metres); };
    for (;;) {
        out.print(diameter_prompt);
        if (!in.next(s.value))
            return false;
        const Diameter d = judge_diameter(s.value.text(), s.value.length, finite);
        if (d.kind == Diameter::accepted)
            return true;
        out.print(refusals[d.kind]);
    }
}

// Asks prompt until the answer is an integer; the end of input answers 0.
std::int16_t ask(std::string_view prompt, WordReader& in, Channel& out) {
    for (;;) {
        out.print(prompt);
        const Answer a = next_answer(in);
        if (a.kind == Answer::number)
            return a.value;
        if (a.kind == Answer::end)
            return 0;
        out.print(not_an_answer);
    }
}

} // namespace

std::string_view refusal(Diameter::Kind kind) { return refusals[kind]; }

void print_figures(Channel& out, const Evaluation& e) {
    out.print(line(entered, e.d));
    out.print(heading);
    out.print(energy_summary(e));
    out.print(impact_block(e));
}

void run_session(InputSource& source, Channel& out) {
    Session s;
    WordReader in(source, out);
    while (s.sw == 1) {
        for (std::string_view text : introduction)
            out.print(text);
        if (!read_diameter(s, in, out))
            break;
        print_figures(out, s.record);

        s.sw = ask(first_prompt, in, out);
        if (s.sw == 2) {
            out.print(reactant_table(s.record, Reactant::deuterium_tritium));
            s.sw = ask(second_prompt, in, out);
        }
        if (s.sw == 3) {
            out.print(reactant_table(s.record, Reactant::hydrogen_lithium6));
            s.sw = ask(third_prompt, in, out);
        }
    }
    out.print(exit_line);
}

} // namespace velnor
