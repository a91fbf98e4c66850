#include "web/page.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "common/binary64.hpp"
#include "common/buffer.hpp"
#include "common/convert.hpp"
#include "common/diameter.hpp"
#include "common/input.hpp"
#include "common/null_sink.hpp"
#include "common/refusal.hpp"
#include "common/shortest.hpp"
#include "common/sink.hpp"
#include "common/words.hpp"
#include "dialogue/intro.hpp"
#include "dialogue/memory_session.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "model/reactant.hpp"
#include "table/columns.hpp"
#include "table/rows.hpp"
#include "table/run.hpp"
#include "table/sweep.hpp"
#include "table/table.hpp"
#include "texts/readable.hpp"
#include "texts/reader.hpp"
#include "web/frame.hpp"

namespace velnor::web {

namespace {

// What the page says to a field without a diameter, and what it read
// where the field is not a plain number of metres.
constexpr std::string_view type_a_number =
    "Type a diameter in metres, or in kilometres with km after it: 7000, 7e3 or 7 km.";
constexpr std::string_view read_as = "Read as {metres} metres.";

// A text with its one placeholder filled.
std::string filled(std::string_view text, std::string_view name, std::string_view value) {
    const std::size_t at = text.find(name);
    return std::string(text.substr(0, at)).append(value).append(text.substr(at + name.size()));
}

// A text the reader gave, as the page quotes it: in curly quotes, cut after
// a line's worth of characters (never inside one).
std::string curly_quoted(std::string_view text, std::size_t) {
    constexpr std::size_t most = 40;
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < most; ++characters)
        for (++end; end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80;)
            ++end;
    return "\u201c" + std::string(text.substr(0, end)) + (end < text.size() ? "\u2026" : "") + "\u201d";
}

// What the page says to a field it refuses, as every face says it.
std::string refused_words(const Written& w, std::string_view field) {
    const std::string_view text = trimmed(field);
    return refusal(w, text, text.size(), curly_quoted) + ".";
}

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

// The words of a field, as velnor reads words: the first (its start, up to
// N bytes, and its length) and whether another follows.
template <std::size_t N>
struct Words {
    Word<N> first;
    bool any = false;
    bool more = false;
};

template <std::size_t N>
Words<N> words_of(std::string_view field) {
    MemoryInput in(field);
    NullSink nothing;
    WordReader reader(in, nothing);
    Words<N> w;
    w.any = reader.next(w.first);
    Word<1> second;
    w.more = w.any && reader.next(second);
    return w;
}

// A field's name and what is wrong with it, as one line of a message.
std::string fault(std::string_view field, std::string_view what) {
    return std::string(field).append(": ").append(what).append("\n");
}

// A sweep end: a diameter as the field reads one, into metres, and how the
// page writes it (in).  Adds what is wrong to message.
bool sweep_end(std::string_view name, std::string_view field, double& metres, std::string& in, std::string& message) {
    Evaluation e;
    const Written w = judge_written(field, [&e](double m) { return evaluate(e, m); });
    if (w.kind == Written::empty) {
        message += fault(name, "type a diameter in metres.");
        return false;
    }
    if (w.kind != Written::accepted) {
        message += fault(name, refused_words(w, field));
        return false;
    }
    metres = w.metres;
    in = given_text(w);
    return true;
}

// Steps: one word of digits, from 2 to most_steps, into count.  Adds what
// is wrong to message.
bool steps_field(std::string_view field, std::uint64_t& count, std::string& message) {
    static_assert(most_steps == 5000, "the messages name the most steps");
    constexpr std::string_view too_many = "at most 5,000 on this page, which draws every step.";
    const Words<32> w = words_of<32>(field);
    const std::string_view text = w.first.text();
    std::string_view what;
    if (!w.any) {
        what = "type a whole number from 2 to 5,000.";
    } else if (w.more) {
        what = "type one whole number, without spaces.";
    } else if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        what = "a whole number from 2 to 5,000, in digits only.";
    } else {
        // Past the digits kept, or past nine digits after leading zeros,
        // the number is far above the bound: no need to read it.
        const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
        std::uint64_t n = 0;
        for (const char c : digits.substr(0, 10))
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (w.first.length > w.first.kept || digits.size() > 9 || n > most_steps)
            what = too_many;
        else if (n < 2)
            what = "at least 2, for the two ends of the sweep.";
        count = n;
    }
    if (what.empty())
        return true;
    message += fault("Steps", what);
    return false;
}

// The columns named, or velnor-table's default ones for "", each with no
// rows yet; none for a column that does not exist.
Columns named(std::string_view columns, std::vector<const Figure*>& chosen) {
    const ColumnList list = columns.empty() ? ColumnList{all_columns(), true, ""} : parse_columns(columns);
    Columns c;
    if (!list.ok)
        return c;
    chosen = list.columns;
    for (const Figure* f : chosen)
        c.names.emplace_back(f->name);
    c.cells.resize(chosen.size());
    return c;
}

// The source's row as velnor-table writes its values: each number's
// shortest digits, a note as 0 or 1.
void add_row(Columns& c, const RowSource& source) {
    const std::span<const RowSource::Field> fields = source.fields();
    for (std::size_t k = 0; k < fields.size(); ++k)
        c.cells[k].push_back(fields[k].flag != nullptr ? (*fields[k].flag ? "1" : "0")
                                                       : shortest_text(*fields[k].number));
}

// The menu's answers after a diameter, as its prompts offer them: 2 for the
// deuterium-tritium table, then 3 for hydrogen-lithium-6, then 0 to end.
constexpr std::string_view both_tables_then_end = " 2 3 0";

bool accepts(double metres) {
    Evaluation e;
    return evaluate(e, metres);
}

// The last double velnor accepts going from inside, which it accepts, to
// outside, which it refuses: a bisection over the doubles between them,
// in the order of their bits, as a figure that is not finite stays so
// farther out.
double edge(double inside, double outside) {
    std::uint64_t in = bits_of(inside), out = bits_of(outside);
    while (in + 1 != out && out + 1 != in) {
        const std::uint64_t middle = in < out ? in + (out - in) / 2 : out + (in - out) / 2;
        (accepts(double_of(middle)) ? in : out) = middle;
    }
    return double_of(in);
}

} // namespace

std::string given_text(const Written& w) {
    const Given given{w.number, w.unit == Unit::kilometre};
    return given_number(given) + (given.km ? " km" : " m");
}

Run session(std::string_view input) { return session_in_memory(input); }

Run table(const std::vector<std::string>& args, std::string_view input) { return run_table_in_memory(args, input); }

View view(std::string_view field) {
    View v;
    Evaluation e;
    const Written w = judge_written(field, [&](double metres) { return evaluate(e, metres); });
    if (w.kind == Written::empty) {
        v.message = type_a_number;
        return v;
    }
    if (w.kind != Written::accepted) {
        v.kind = View::refused;
        v.message = refused_words(w, field);
        v.suggestion = w.suggestion;
        return v;
    }
    // Accepted, the last evaluation was the field's.
    v.kind = View::accepted;
    const Given given{w.number, w.unit == Unit::kilometre};
    // The number as written, which velnor reads as the same double; in
    // kilometres, the shortest digits of the metres, which it reads so too.
    v.word = given.km ? shortest_text(w.metres) : std::string(w.number);
    v.shown = given_text(w);
    if (w.unit != Unit::none || w.number.find_first_of("eE+-") != std::string_view::npos)
        v.message = filled(read_as, "{metres}", given_metres(given));
    v.figures = printed([&](Channel& out) { print_figures(out, e); });
    v.deuterium_tritium = printed([&](Channel& out) { out.print(reactant_table(e, Reactant::deuterium_tritium)); });
    v.hydrogen_lithium6 = printed([&](Channel& out) { out.print(reactant_table(e, Reactant::hydrogen_lithium6)); });
    v.headline = headline_html(e, given);
    v.limits = limits_html(w.metres);
    const std::vector<ReadableValues> values = readable_values(e, given);
    for (std::size_t i = 0; i < values.size(); ++i)
        v.rows.push_back(value_html(page_rows()[i], values[i]));
    const std::vector<Sample> all = samples();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (parse_diameter(all[i].word).metres == w.metres)
            v.sample = static_cast<int>(i);
    return v;
}

std::string explained(std::string_view field, bool deuterium_tritium, bool hydrogen_lithium6) {
    Evaluation e;
    const Written w = judge_written(field, [&](double metres) { return evaluate(e, metres); });
    if (w.kind != Written::accepted)
        return "";
    return explained_text(e, Given{w.number, w.unit == Unit::kilometre}, deuterium_tritium, hydrogen_lithium6);
}

Run report(std::string_view field) {
    View v = view(field);
    if (v.kind != View::accepted)
        return {2, "", std::move(v.message)};
    return session(v.word.append(both_tables_then_end));
}

Columns rows(std::string_view columns, const std::vector<std::string>& words) {
    std::vector<const Figure*> chosen;
    Columns c = named(columns, chosen);
    if (c.names.empty())
        return c;
    RowSource source(chosen);
    for (const std::string& w : words)
        if (source.word(w, w.size()).kind == Diameter::accepted)
            add_row(c, source);
    return c;
}

Sweep sweep(std::string_view from, std::string_view to, std::string_view steps) {
    Sweep s;
    double a = 0.0, b = 0.0;
    if (!sweep_end("From", from, a, s.from_text, s.message))
        s.faults |= Sweep::from;
    if (!sweep_end("To", to, b, s.to_text, s.message))
        s.faults |= Sweep::to;
    if (!steps_field(steps, s.count, s.message))
        s.faults |= Sweep::steps;
    if ((s.faults & (Sweep::from | Sweep::to)) == 0 && a == b) {
        s.message += "From and To: the same diameter; a sweep needs two different ends.\n";
        s.faults |= Sweep::from | Sweep::to;
    }
    if (s.faults != 0) {
        s.message.pop_back(); // the last line's end
        return s;
    }
    s.args = {"--from=" + std::string(trimmed(from)), "--to=" + std::string(trimmed(to)),
              "--steps=" + std::string(trimmed(steps))};
    s.from_metres = a;
    s.to_metres = b;
    return s;
}

std::string sweep_rows(const Sweep& s, std::string_view columns, std::uint64_t first, std::uint64_t count) {
    const ColumnList selected = parse_columns(columns);
    if (!selected.ok)
        return "";
    MemorySink out, err;
    {
        Buffer buffer(std::size_t{64} * 1024, 4096, out, nullptr);
        Table table(buffer, err, Format::csv, selected.columns);
        if (first == 0)
            table.header();
        const LogSweep sweep(s.from_metres, s.to_metres, s.count);
        for (std::uint64_t i = first; i < sweep.n && i - first < count; ++i)
            table.diameter(sweep.point(i), Place{"sweep step", i + 1});
        buffer.flush();
    }
    return std::move(out.text);
}

Values sweep_values(const Sweep& s, std::string_view columns, std::uint64_t first, std::uint64_t count) {
    const ColumnList selected = parse_columns(columns);
    Values v;
    if (!selected.ok)
        return v;
    RowSource source(selected.columns);
    const LogSweep sweep(s.from_metres, s.to_metres, s.count);
    std::vector<std::vector<double>> cells(selected.columns.size());
    for (std::uint64_t i = first; i < sweep.n && i - first < count; ++i) {
        if (!source.point(sweep.point(i)))
            continue;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const RowSource::Field& f = source.fields()[k];
            cells[k].push_back(f.flag != nullptr ? (*f.flag ? 1.0 : 0.0) : *f.number);
        }
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
        v.names.emplace_back(selected.columns[k]->name);
        v.numbers.insert(v.numbers.end(), cells[k].begin(), cells[k].end());
    }
    v.rows = cells.empty() ? 0 : cells[0].size();
    return v;
}

std::vector<std::string> rounded_numbers(const std::vector<double>& numbers) {
    std::vector<std::string> out;
    out.reserve(numbers.size());
    for (const double v : numbers)
        out.push_back(reader_number(v));
    return out;
}

Range accepted_range() {
    using limits = std::numeric_limits<double>;
    return {edge(1.0, limits::denorm_min()), edge(1.0, limits::max())};
}

std::string accepted_text(const Range& range) {
    return "velnor computes for any size from about " + reader_number(range.least) + " m to about " +
           reader_number(range.largest) +
           " m: beyond these, some of its figures would be too large or too small for a computer's numbers.";
}

std::vector<Sample> samples() { return velnor::samples(); }

// The lines before the samples' heading, which is the line before the
// first sample.
std::string introduction_text() {
    std::string text;
    for (std::size_t i = 0; i + 1 < std::size(introduction) && !sample_line(introduction[i + 1]); ++i)
        text += introduction[i];
    return text;
}

} // namespace velnor::web
