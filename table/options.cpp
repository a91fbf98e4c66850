#include "table/options.hpp"

#include <getopt.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "common/diameter.hpp"
#include "common/read_decimal.hpp"

namespace velnor {

const char* const help_text = "Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                              "Print every figure velnor gives for each diameter (in metres) as one row.\n"
                              "The diameters come from the arguments, from a sweep, or else from\n"
                              "standard input, separated by white space.\n"
                              "\n"
                              "      --format=FORMAT   csv (the default, RFC 4180), tsv, or jsonl (one\n"
                              "                        JSON object per line)\n"
                              "      --columns=A,B,... print only these columns, in this order\n"
                              "      --list-columns    list the columns with their units and meanings\n"
                              "      --from=A --to=B --steps=N\n"
                              "                        N diameters from A to B, evenly spaced on a log\n"
                              "                        scale, both ends included\n"
                              "      --help            print this help and exit\n"
                              "      --version         print the version and exit\n"
                              "\n"
                              "A diameter is read as velnor reads it: the longest decimal number at the\n"
                              "start of its word, positive, at most 49 characters, with every figure a\n"
                              "finite number.  Any other is refused with a line on standard error, and\n"
                              "the exit status is 1.  Each number is printed as the shortest decimal\n"
                              "that reads back as the same double.\n";
static_assert(longest_diameter == 49, "the help names the longest diameter");

namespace {

enum Code { format = 256, columns_code, list_code, from_code, to_code, steps_code, help_code, version_code };

constexpr option long_options[] = {
    {"format", required_argument, nullptr, format},
    {"columns", required_argument, nullptr, columns_code},
    {"list-columns", no_argument, nullptr, list_code},
    {"from", required_argument, nullptr, from_code},
    {"to", required_argument, nullptr, to_code},
    {"steps", required_argument, nullptr, steps_code},
    {"help", no_argument, nullptr, help_code},
    {"version", no_argument, nullptr, version_code},
    {nullptr, 0, nullptr, 0},
};

// A negative number is a diameter (to be refused), not an option.
bool negative_number(const char* arg) {
    return arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || (arg[1] == '.' && arg[2] >= '0' && arg[2] <= '9'));
}

// True when arg names, in full or by a prefix, a long option that takes its
// value from the next argument.
bool takes_next(const char* arg) {
    if (std::strncmp(arg, "--", 2) != 0 || std::strchr(arg, '=') != nullptr || arg[2] == '\0')
        return false;
    const std::string_view name(arg + 2);
    for (const option& o : long_options)
        if (o.name != nullptr && o.has_arg == required_argument && std::string_view(o.name).starts_with(name))
            return true;
    return false;
}

// What is wrong with arg, the option getopt_long stopped at, in the words of
// GNU's C library.  Said here, with getopt_long kept quiet, so that every C
// library prints the same bytes; program is the name the command ran by, as
// getopt_long's own messages begin with it.
std::string option_error(std::string_view program, std::string_view arg) {
    std::string m(program);
    if (!arg.starts_with("--"))
        return m.append(": invalid option -- '").append(arg.substr(1, 1)).append("'\n");
    const std::string_view body = arg.substr(2);
    const std::string_view name = body.substr(0, body.find('='));
    std::vector<const option*> matches;
    for (const option& o : long_options) {
        if (o.name == nullptr || !std::string_view(o.name).starts_with(name))
            continue;
        if (o.name == name) { // a name in full is never ambiguous
            matches = {&o};
            break;
        }
        matches.push_back(&o);
    }
    if (matches.empty())
        return m.append(": unrecognized option '").append(arg).append("'\n");
    if (matches.size() > 1) {
        m.append(": option '").append(arg).append("' is ambiguous; possibilities:");
        for (const option* o : matches)
            m.append(" '--").append(o->name).append("'");
        return m.append("\n");
    }
    const option& o = *matches.front();
    const bool valued = name.size() < body.size();
    return m.append(": option '--")
        .append(o.name)
        .append(valued && o.has_arg == no_argument ? "' doesn't allow an argument\n" : "' requires an argument\n");
}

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

// A sweep end: a whole word that is a positive number.
bool sweep_end(Sink& err, const char* name, const char* value, double& out) {
    const std::string_view text(value);
    // The whole word must be the number that velnor would read from it,
    // with no sign.
    const Diameter d = parse_diameter(text);
    if (decimal_length(text) != text.size() || d.kind != Diameter::accepted)
        return bad_value(err, name, "not a positive number", value);
    out = d.metres;
    return true;
}

bool steps_value(Sink& err, const char* value, std::uint64_t& out) {
    const std::string_view text(value);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || out == 0)
        return bad_value(err, "steps", "not a whole number of at least 1", value);
    return true;
}

bool format_value(Sink& err, const char* value, Format& out) {
    const std::string_view v(value);
    if (v == "csv")
        out = Format::csv;
    else if (v == "tsv")
        out = Format::tsv;
    else if (v == "jsonl")
        out = Format::jsonl;
    else
        return bad_value(err, "format", "not csv, tsv or jsonl", value);
    return true;
}

bool columns_value(Sink& err, const char* value, std::vector<const Column*>& out) {
    std::string_view rest(value);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const Column* c = find_column(name);
        if (c == nullptr)
            return bad_value(err, "columns", "no such column (see --list-columns)", name);
        out.push_back(c);
        if (comma == std::string_view::npos)
            return true;
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

Options parse_options(const std::vector<std::string>& args, Sink& err) {
    Options o;
    // getopt_long, returning the other arguments in order (the leading "-"),
    // sees each negative number as an empty word, so it stays a diameter.
    std::vector<std::string> words(args);
    const int argc = static_cast<int>(words.size());
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "--")
            break;
        if (takes_next(words[i].c_str()))
            ++i;
        else if (negative_number(words[i].c_str()))
            words[i].clear();
    }
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    bool ok = true, from = false, to = false, steps = false;
    // 0 starts getopt_long afresh, in GNU's C library and in musl alike, so
    // that one process can parse many command lines; it says nothing itself.
    optind = 0;
    opterr = 0;
    int at = 1; // the argument the next call starts at, which a complaint names
    for (int c; ok && (c = getopt_long(argc, argv.data(), "-", long_options, nullptr)) != -1; at = optind) {
        switch (c) {
        case 1:
            o.diameters.push_back(optind - 1);
            break;
        case format:
            ok = format_value(err, optarg, o.format);
            break;
        case columns_code:
            o.columns.clear();
            ok = columns_value(err, optarg, o.columns);
            break;
        case list_code:
            o.action = Options::list_columns;
            break;
        case from_code:
            ok = from = sweep_end(err, "from", optarg, o.from);
            break;
        case to_code:
            ok = to = sweep_end(err, "to", optarg, o.to);
            break;
        case steps_code:
            ok = steps = steps_value(err, optarg, o.steps);
            break;
        case help_code:
            o.action = Options::help;
            break;
        case version_code:
            o.action = Options::version;
            break;
        default: // no option of ours, or its value missing or not wanted
            err.write(option_error(args[0], args[static_cast<std::size_t>(at)]));
            ok = false;
        }
    }
    for (int i = optind; ok && i < argc; ++i) // after "--"
        o.diameters.push_back(i);

    o.sweep = from || to || steps;
    if (ok && o.sweep && !(from && to && steps))
        ok = complain(err, "a sweep needs --from, --to and --steps");
    if (ok && o.sweep && !o.diameters.empty())
        ok = complain(err, "a sweep takes no diameter arguments");
    if (o.columns.empty())
        for (const Column& c : columns())
            o.columns.push_back(&c);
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
