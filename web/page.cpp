#include "web/page.hpp"

#include <utility>

#include "common/diameter.hpp"
#include "common/input.hpp"
#include "common/sink.hpp"
#include "common/words.hpp"
#include "dialogue/intro.hpp"
#include "dialogue/memory_session.hpp"
#include "dialogue/menu.hpp"
#include "dialogue/report.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "table/run.hpp"

namespace velnor::web {

namespace {

constexpr std::string_view more_than_one_word =
    "\n One diameter at a time: velnor would read the next word as a menu answer.\n";

// What a reader flushes before it waits, when nothing is held back.
class NothingHeld final : public Flushable {
public:
    void flush() override {}
};

// Prints a block through a report channel into a string.
template <class Print>
std::string printed(Print print) {
    MemorySink text;
    {
        Report report(text, nullptr);
        print(report);
    }
    return std::move(text.text);
}

} // namespace

Run session(std::string_view input) { return session_in_memory(input); }

Run table(const std::vector<std::string>& args, std::string_view input) { return run_table_in_memory(args, input); }

View view(std::string_view field) {
    MemoryInput in(field);
    NothingHeld nothing;
    WordReader words(in, nothing);
    Word<longest_diameter> first;
    View v;
    if (!words.next(first))
        return v;
    if (Word<1> second; words.next(second)) {
        v.kind = View::refused;
        v.message = more_than_one_word;
        return v;
    }
    Evaluation e;
    Printout p;
    const auto finite = [&](double metres) { return evaluate(e, p, metres); };
    const Diameter d = judge_diameter(first.text(), first.length, finite);
    if (d.kind != Diameter::accepted) {
        v.kind = View::refused;
        v.message = refusal(d.kind);
        return v;
    }
    v.kind = View::accepted;
    v.word = first.text();
    v.figures = printed([&](Channel& out) { print_figures(out, e, p); });
    v.deuterium_tritium = printed([&](Channel& out) { out.print(p.deuterium_tritium); });
    v.hydrogen_lithium6 = printed([&](Channel& out) { out.print(p.hydrogen_lithium6); });
    return v;
}

std::vector<Sample> samples() { return velnor::samples(); }

} // namespace velnor::web
