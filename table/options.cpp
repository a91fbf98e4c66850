#include "table/options.hpp"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/diameter.hpp"
#include "common/null_sink.hpp"
#include "common/refusal.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "table/sweep.hpp"

namespace velnor {

const char* const help_text = "Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                              "Print every figure velnor gives for each diameter (in metres) as one row.\n"
                              "The diameters come from the arguments, from a sweep, or else from\n"
                              "standard input, one a line.\n"
                              "\n"
                              "      --format=FORMAT   csv (the default, RFC 4180), tsv, or jsonl (one\n"
                              "                        JSON object per line)\n"
                              "      --columns=A,B,... print only these columns, in this order\n"
                              "      --list-columns    list the columns with their units and meanings\n"
                              "      --from=A --to=B --steps=N\n"
                              "                        N diameters from A to B, evenly spaced on a log\n"
                              "                        scale, both ends included\n"
                              "      --read=RULE       whole (the default), or velnor: each diameter read\n"
                              "                        as velnor reads it, the longest decimal number at\n"
                              "                        the start of a word, and standard input's words\n"
                              "                        rather than its lines\n"
                              "      --help            print this help and exit\n"
                              "      --version         print the version and exit\n"
                              "\n"
                              "A diameter is a positive number of metres, or of kilometres with km\n"
                              "after it (7000, 7e3, 1.5 km, 7km; m, metres, meters, km, kilometres or\n"
                              "kilometers, in any case), of at most 49 characters and with every figure\n"
                              "a finite number, read whole or refused with a line on standard error\n"
                              "that says what to type instead, and the exit status is then 1.  Each\n"
                              "number is printed as the shortest decimal that reads back as the same\n"
                              "double.\n";
static_assert(longest_diameter == 49, "the help names the longest diameter");

namespace {

// The parse so far: the options, and which sweep options have come.
struct Parse {
    Options o;
    bool from = false, to = false, steps = false;
};

// A usage error: one line on the error sink; false, to stop the parsing.
bool complain(Sink& err, std::string_view message) {
    err.write(std::string("velnor-table: ").append(message).append("\n"));
    return false;
}

bool bad_value(Sink& err, std::string_view option_name, std::string_view what, std::string_view value) {
    std::string m = "--";
    m.append(option_name).append(": ").append(what).append(": \"").append(value).append("\"");
    return complain(err, m);
}

// A sweep end: a diameter by the rule of the run, whose figures are
// finite; by velnor's rule, a whole word that is a positive number.
bool sweep_end(const Parse& p, Sink& err, std::string_view name, std::string_view value, double& out) {
    if (p.o.read == Options::Rule::velnor) {
        const SweepEnd end = judge_sweep_end(value);
        if (end.kind != SweepEnd::accepted)
            return bad_value(err, name, sweep_end_reason(end.kind), value);
        out = end.metres;
        return true;
    }
    Evaluation e;
    const Written w = judge_written(value, [&e](double metres) { return evaluate(e, metres); });
    if (w.kind != Written::accepted)
        return complain(err,
                        std::string("--").append(name).append(": ").append(refusal(w, value, value.size(), quoted)));
    out = w.metres;
    return true;
}

bool read_value(Sink& err, std::string_view value, Options::Rule& out) {
    if (value == "whole")
        out = Options::Rule::whole;
    else if (value == "velnor")
        out = Options::Rule::velnor;
    else
        return bad_value(err, "read", "not whole or velnor", value);
    return true;
}

bool steps_value(Sink& err, std::string_view value, std::uint64_t& out) {
    const auto r = std::from_chars(value.data(), value.data() + value.size(), out);
    if (r.ec != std::errc() || r.ptr != value.data() + value.size() || out == 0)
        return bad_value(err, "steps", "not a whole number of at least 1", value);
    return true;
}

bool format_value(Sink& err, std::string_view value, Format& out) {
    if (value == "csv")
        out = Format::csv;
    else if (value == "tsv")
        out = Format::tsv;
    else if (value == "jsonl")
        out = Format::jsonl;
    else
        return bad_value(err, "format", "not csv, tsv or jsonl", value);
    return true;
}

bool columns_value(Sink& err, std::string_view value, std::vector<const Figure*>& out) {
    ColumnList list = parse_columns(value);
    if (!list.ok)
        return bad_value(err, "columns", "no such column (see --list-columns)", list.unknown);
    out = std::move(list.columns);
    return true;
}

// Taking --list-columns, --help or --version: what the run does instead.
template <Options::Action action>
bool act(Parse& p, Sink&, std::string_view) {
    p.o.action = action;
    return true;
}

// The long options: each with whether it takes a value, and what taking it
// does (false when its value will not do, with a line on err).
struct LongOption {
    std::string_view name;
    bool takes_value;
    bool (*take)(Parse& p, Sink& err, std::string_view value);
};

constexpr LongOption long_options[] = {
    {"format", true, [](Parse& p, Sink& err, std::string_view v) { return format_value(err, v, p.o.format); }},
    {"columns", true, [](Parse& p, Sink& err, std::string_view v) { return columns_value(err, v, p.o.columns); }},
    {"list-columns", false, act<Options::list_columns>},
    {"from", true,
     [](Parse& p, Sink& err, std::string_view v) { return p.from = sweep_end(p, err, "from", v, p.o.from); }},
    {"to", true, [](Parse& p, Sink& err, std::string_view v) { return p.to = sweep_end(p, err, "to", v, p.o.to); }},
    {"steps", true, [](Parse& p, Sink& err, std::string_view v) { return p.steps = steps_value(err, v, p.o.steps); }},
    {"read", true, [](Parse& p, Sink& err, std::string_view v) { return read_value(err, v, p.o.read); }},
    {"help", false, act<Options::help>},
    {"version", false, act<Options::version>},
};

// An option rather than a diameter: a dash and more, but not a negative
// number, which is a diameter to be refused.
bool is_option(std::string_view arg) {
    const auto digit = [&](std::size_t k) { return k < arg.size() && arg[k] >= '0' && arg[k] <= '9'; };
    return arg.size() > 1 && arg[0] == '-' && !digit(1) && !(arg[1] == '.' && digit(2));
}

// What is wrong with an option, said as GNU's getopt_long says it, led by
// the name the program ran by; false.
bool getopt_complaint(Sink& err, std::string_view program, std::string_view what) {
    err.write(std::string(program).append(": ").append(what).append("\n"));
    return false;
}

// The option at args[i], named in full or by a prefix of one option only,
// with its value after '=' or in the next argument: taken into p, or else a
// complaint.  i moves past the value it takes.
bool take_option(Parse& p, const std::vector<std::string>& args, std::size_t& i, Sink& err) {
    const std::string_view program = args[0], arg = args[i];
    if (!arg.starts_with("--"))
        return getopt_complaint(err, program, std::string("invalid option -- '").append(arg.substr(1, 1)).append("'"));
    const std::string_view body = arg.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    std::vector<const LongOption*> matches;
    for (const LongOption& o : long_options) {
        if (o.name == name) { // a name in full is never ambiguous
            matches = {&o};
            break;
        }
        if (o.name.starts_with(name))
            matches.push_back(&o);
    }
    if (matches.empty())
        return getopt_complaint(err, program, std::string("unrecognized option '").append(arg).append("'"));
    if (matches.size() > 1) {
        std::string m = std::string("option '").append(arg).append("' is ambiguous; possibilities:");
        for (const LongOption* o : matches)
            m.append(" '--").append(o->name).append("'");
        return getopt_complaint(err, program, m);
    }
    const LongOption& o = *matches.front();
    const std::string full = std::string("option '--").append(o.name).append("'");
    std::string_view value;
    if (equals != std::string_view::npos) {
        if (!o.takes_value)
            return getopt_complaint(err, program, full + " doesn't allow an argument");
        value = body.substr(equals + 1);
    } else if (o.takes_value) {
        if (i + 1 == args.size())
            return getopt_complaint(err, program, full + " requires an argument");
        value = args[++i];
    }
    return o.take(p, err, value);
}

// The rule the command line reads by, wherever --read stands in it: the
// options before "--" taken in turn, whatever else is wrong with them.
Options::Rule read_rule(const std::vector<std::string>& args) {
    Parse p;
    NullSink nothing;
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        if (is_option(args[i]))
            (void)take_option(p, args, i, nothing);
    return p.o.read;
}

} // namespace

// The arguments in order: options, and diameters among them; after "--",
// diameters only.  The sweep's ends are judged as they come, by the rule
// of the whole command line.
Options parse_options(const std::vector<std::string>& args, Sink& err) {
    Parse p;
    p.o.read = read_rule(args);
    bool ok = true;
    std::size_t i = 1;
    for (; ok && i < args.size() && args[i] != "--"; ++i) {
        if (is_option(args[i]))
            ok = take_option(p, args, i, err);
        else
            p.o.diameters.push_back(static_cast<int>(i));
    }
    for (++i; ok && i < args.size(); ++i) // past the "--"
        p.o.diameters.push_back(static_cast<int>(i));

    Options& o = p.o;
    o.sweep = p.from || p.to || p.steps;
    if (ok && o.sweep && !(p.from && p.to && p.steps))
        ok = complain(err, "a sweep needs --from, --to and --steps");
    if (ok && o.sweep && !o.diameters.empty())
        ok = complain(err, "a sweep takes no diameter arguments");
    if (o.columns.empty())
        o.columns = all_columns();
    if (!ok) {
        // The help's first line, then where to find the rest.
        const std::string_view help(help_text);
        err.write(std::string(help.substr(0, help.find('\n') + 1))
                      .append("Try 'velnor-table --help' for more information.\n"));
        o.action = Options::usage;
    }
    return o;
}

} // namespace velnor
