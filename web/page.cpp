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
#include "common/read_decimal.hpp"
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

// What the page says to a field without a diameter, and to one it
// refuses, by the rule that refused it; {number}, {word} and {rest} stand
// for the number velnor would read, the field and what follows the number.
constexpr std::string_view type_a_number = "Type a diameter in metres: one number, such as 7000.";
constexpr std::string_view no_number =
    "Type a number of metres, such as 7000: velnor finds no number at the start of \u201c{word}\u201d.";
constexpr std::string_view not_positive = "A diameter is a positive number of metres: \u201c{number}\u201d is not one.";
constexpr std::string_view too_long =
    "Too long: velnor takes a number of at most {longest} characters. Write it shorter, with an exponent if "
    "need be: 7e3 is 7000.";
constexpr std::string_view out_of_range =
    "Out of range: velnor's figures for \u201c{number}\u201d would not be finite numbers.";
constexpr std::string_view read_in_part =
    "velnor would read only the number {number} at the start of \u201c{word}\u201d and ignore \u201c{rest}\u201d.";
constexpr std::string_view more_words =
    "One number, please: \u201c{word}\u201d has \u201c{rest}\u201d after the number{unit}.";
// What to type instead, by what follows the number.
constexpr std::string_view use_a_point = " For a decimal, type a point: {number}.{digits}.";
constexpr std::string_view thousands =
    " For a whole number, leave the commas out: {joined}; for a decimal, type a point: {number}.{digits}.";
constexpr std::string_view join_them = " For {joined}, type it without spaces.";
constexpr std::string_view no_fraction = " For a fraction, type it as a decimal number, with a point.";
constexpr std::string_view exponent_digits = " An exponent needs its digits: {number}e3 is {number} thousand.";
constexpr std::string_view metres_or_km =
    " The page takes a number of metres, with m or km after it if you like: {number} or {number} km.";
constexpr std::string_view read_as = "Read as {metres} metres.";

// A text with each of its placeholders filled, in one pass: what is filled
// in is never read again as a placeholder.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool found = false;
        for (const auto& [name, value] : values) {
            if (text.substr(i).starts_with(name)) {
                out += value;
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found)
            out += text[i++];
    }
    return out;
}

bool digits_only(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Commas between groups of three digits after a number of digits: 7,000.
bool thousands_groups(std::string_view number, std::string_view rest) {
    if (!digits_only(number) || number.size() > 3 || rest.size() % 4 != 0)
        return false;
    for (std::size_t i = 0; i < rest.size(); i += 4)
        if (rest[i] != ',' || !digits_only(rest.substr(i + 1, 3)))
            return false;
    return true;
}

// What to type instead of a word velnor would read only in part.
std::string advice(std::string_view number, std::string_view rest) {
    std::string joined(number), digits;
    for (const char c : rest)
        if (c != ',' && c != ' ')
            (c >= '0' && c <= '9' ? digits : joined) += c;
    const auto fill = [&](std::string_view text) {
        return filled(text, {{"{number}", number}, {"{digits}", digits}, {"{joined}", std::string(number) + digits}});
    };
    if (thousands_groups(number, rest))
        return fill(thousands);
    if (rest.size() > 1 && rest[0] == ',' && digits_only(rest.substr(1)) && digits_only(number))
        return fill(use_a_point);
    if (rest.starts_with('/'))
        return fill(no_fraction);
    if ((rest[0] == 'e' || rest[0] == 'E') && (rest.size() == 1 || !(rest[1] >= 'a' && rest[1] <= 'z')))
        return fill(exponent_digits);
    return fill(metres_or_km);
}

// The page's words for a field it refuses.
std::string refused_words(const WrittenDiameter& w, std::string_view field) {
    const std::string_view word = trimmed(field);
    const auto fill = [&](std::string_view text) {
        return filled(text, {{"{number}", w.number},
                             {"{word}", word},
                             {"{rest}", w.rest},
                             {"{unit}", w.unit.empty() ? "" : " and its unit"}});
    };
    switch (w.kind) {
    case WrittenDiameter::not_positive:
        return fill(w.number.empty() ? no_number : not_positive);
    case WrittenDiameter::too_long: {
        static_assert(longest_diameter == 49, "the message names the longest diameter");
        return filled(too_long, {{"{longest}", "49"}});
    }
    case WrittenDiameter::out_of_range:
        return fill(out_of_range);
    case WrittenDiameter::partial:
        return fill(read_in_part) + advice(w.number, w.rest);
    case WrittenDiameter::more:
        return fill(more_words) + (digits_only(w.number) && digits_only(w.rest) && w.unit.empty()
                                       ? filled(join_them, {{"{joined}", std::string(w.number) + std::string(w.rest)}})
                                       : advice(w.number, w.rest));
    default:
        return std::string(type_a_number);
    }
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

// What the page says to a sweep end refused, by the verdict of the rule
// every front end judges a sweep's ends by.
constexpr std::string_view only_the_number =
    "only the number here, in digits with a point or an exponent if need be (such as 1500 or 1.5e3): no sign, "
    "unit or other character.";
constexpr std::string_view end_refusals[] = {
    "",                                                                   // accepted
    only_the_number,                                                      // not_a_number
    "a diameter is a positive number of metres, not 0.",                  // not_positive
    "too small: as a number velnor computes with, it would be 0.",        // too_small
    "too large for any number velnor computes with.",                     // too_large
    "out of range: velnor's figures for it would not be finite numbers.", // not_finite
};
static_assert(std::size(end_refusals) == SweepEnd::kinds, "one message for each verdict");

// A sweep end: one word, judged by the rule for a sweep's ends.  Adds what
// is wrong to message.
bool sweep_end(std::string_view name, std::string_view field, double& metres, std::string& message) {
    const std::string_view word = trimmed(field);
    std::string_view what;
    if (word.empty())
        what = "type a diameter in metres.";
    else if (std::any_of(word.begin(), word.end(), [](char c) { return is_space(static_cast<unsigned char>(c)); }))
        what = "type one number, without spaces.";
    else if (const SweepEnd end = judge_sweep_end(word); end.kind != SweepEnd::accepted)
        what = end_refusals[end.kind];
    else
        metres = end.metres;
    if (what.empty())
        return true;
    message += fault(name, what);
    return false;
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

// A text as "%.3e" prints the number it holds (a sign, then a decimal
// number, and nothing else); any other text as it is.
std::string rounded_text(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view number = text.substr(negative ? 1 : 0);
    if (number.empty() || decimal_length(number) != number.size())
        return std::string(text);
    const double v = read_decimal(number).value;
    return reader_number(negative ? -v : v);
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

Run session(std::string_view input) { return session_in_memory(input); }

Run table(const std::vector<std::string>& args, std::string_view input) { return run_table_in_memory(args, input); }

View view(std::string_view field) {
    View v;
    Evaluation e;
    const WrittenDiameter w = judge_written_diameter(field, [&](double metres) { return evaluate(e, metres); });
    if (w.kind == WrittenDiameter::empty) {
        v.message = type_a_number;
        return v;
    }
    if (w.kind != WrittenDiameter::accepted) {
        v.kind = View::refused;
        v.message = refused_words(w, field);
        return v;
    }
    v.kind = View::accepted;
    const Given given{w.number, w.unit == "km"};
    // The number as written, which velnor reads as the same double; in
    // kilometres, the shortest digits of the metres, which it reads so too.
    v.word = given.km ? shortest_text(w.metres) : std::string(w.number);
    v.shown = given_number(given) + (given.km ? " km" : " m");
    if (!w.unit.empty() || w.number.find_first_of("eE+-") != std::string_view::npos)
        v.message = filled(read_as, {{"{metres}", given_metres(given)}});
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
    const WrittenDiameter w = judge_written_diameter(field, [&](double metres) { return evaluate(e, metres); });
    if (w.kind != WrittenDiameter::accepted)
        return "";
    return explained_text(e, Given{w.number, w.unit == "km"}, deuterium_tritium, hydrogen_lithium6);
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
    if (!sweep_end("From", from, a, s.message))
        s.faults |= Sweep::from;
    if (!sweep_end("To", to, b, s.message))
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

Columns sweep_columns(const Sweep& s, std::string_view columns, std::uint64_t first, std::uint64_t count) {
    std::vector<const Figure*> chosen;
    Columns c = named(columns, chosen);
    if (c.names.empty())
        return c;
    RowSource source(chosen);
    const LogSweep sweep(s.from_metres, s.to_metres, s.count);
    for (std::uint64_t i = first; i < sweep.n && i - first < count; ++i)
        if (source.point(sweep.point(i)))
            add_row(c, source);
    return c;
}

std::vector<std::string> rounded_texts(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& t : texts)
        out.push_back(rounded_text(t));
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
