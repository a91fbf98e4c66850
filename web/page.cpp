#include "web/page.hpp"

#include <algorithm>
#include <cerrno>

#include "common/diameter.hpp"
#include "common/input.hpp"
#include "common/sink.hpp"
#include "common/words.hpp"
#include "dialogue/intro.hpp"
#include "dialogue/menu.hpp"
#include "dialogue/report.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "table/run.hpp"

namespace velnor::web {

namespace {

constexpr std::string_view more_than_one_word =
    "\n One diameter at a time: velnor would read the next word as a menu answer.\n";
constexpr std::string_view cut_short = "velnor: the report passed 64 MiB; the rest of the input was not read\n";

// Memory that takes at most most_output bytes.  A write past them fails as
// a file past its size limit does (EFBIG), and a run stops there.
class BoundedSink final : public Sink {
public:
    void write(std::string_view bytes) override {
        if (error() != 0)
            return;
        const std::size_t room = most_output - text.size();
        text.append(bytes.substr(0, std::min(room, bytes.size())));
        if (bytes.size() > room)
            fail(EFBIG);
    }
    bool full() const { return error() != 0; }
    std::string text;
};

// What a reader flushes before it waits, when nothing is held back.
class NothingHeld final : public Flushable {
public:
    void flush() override {}
};

// What nobody reads: the screen of a session whose report is kept.
class NullSink final : public Sink {
public:
    void write(std::string_view) override {}
};

// A fixed text that ends early once the output it feeds is full, so that a
// run stops instead of computing what it can no longer keep.
class BoundedInput final : public InputSource {
public:
    BoundedInput(std::string_view text, const BoundedSink& out) : in_(text), out_(out) {}
    long read(char* buffer, std::size_t n) override { return out_.full() ? 0 : in_.read(buffer, n); }

private:
    MemoryInput in_;
    const BoundedSink& out_;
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

Run session(std::string_view input) {
    NullSink screen;
    BoundedSink file;
    BoundedInput in(input, file);
    {
        Report report(screen, &file);
        run_session(in, report);
        report.flush();
    }
    Run r;
    if (file.full()) {
        r.status = 1;
        r.err = cut_short;
    }
    r.out = std::move(file.text);
    return r;
}

Run table(const std::vector<std::string>& args, std::string_view input) {
    BoundedSink out;
    BoundedSink err;
    BoundedInput in(input, out);
    std::vector<std::string> command{"velnor-table"};
    command.insert(command.end(), args.begin(), args.end());
    Run r;
    r.status = run_table(command, in, out, err);
    r.out = std::move(out.text);
    r.err = std::move(err.text);
    return r;
}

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

// The introduction's sample lines read "   NAME   d =  WORD meters".
std::vector<Sample> samples() {
    constexpr std::string_view marker = " d = ";
    constexpr std::string_view unit = " meters\n";
    std::vector<Sample> all;
    for (std::string_view line : introduction) {
        const std::size_t at = line.find(marker);
        if (at == std::string_view::npos || !line.ends_with(unit))
            continue;
        std::string_view name = line.substr(0, at);
        std::string_view rest = line.substr(at + marker.size());
        const auto blank = [](char c) { return is_space(c); };
        while (!name.empty() && blank(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && blank(name.back()))
            name.remove_suffix(1);
        while (!rest.empty() && blank(rest.front()))
            rest.remove_prefix(1);
        all.push_back({std::string(name), std::string(rest.substr(0, rest.find(' ')))});
    }
    return all;
}

} // namespace velnor::web
