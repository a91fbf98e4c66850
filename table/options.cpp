#include "table/options.hpp"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "common/decimal.hpp"
#include "common/diameter.hpp"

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

// A usage error: one line on standard error; false, to stop the parsing.
bool complain(const char* message) {
    (void)std::fprintf(stderr, "velnor-table: %s\n", message);
    return false;
}

bool bad_value(const char* option_name, const char* what, const char* value) {
    (void)std::fprintf(stderr, "velnor-table: --%s: %s: \"%s\"\n", option_name, what, value);
    return false;
}

// A sweep end: a whole word that is a positive number.
bool sweep_end(const char* name, const char* value, double& out) {
    const std::string_view text(value);
    // The whole word must be the number that velnor would read from it,
    // with no sign.
    const Diameter d = parse_diameter(text);
    if (decimal_length(text) != text.size() || d.kind != Diameter::accepted)
        return bad_value(name, "not a positive number", value);
    out = d.metres;
    return true;
}

bool steps_value(const char* value, std::uint64_t& out) {
    const std::string_view text(value);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || out == 0)
        return bad_value("steps", "not a whole number of at least 1", value);
    return true;
}

bool format_value(const char* value, Format& out) {
    const std::string_view v(value);
    if (v == "csv")
        out = Format::csv;
    else if (v == "tsv")
        out = Format::tsv;
    else if (v == "jsonl")
        out = Format::jsonl;
    else
        return bad_value("format", "not csv, tsv or jsonl", value);
    return true;
}

bool columns_value(const char* value, std::vector<const Column*>& out) {
    std::string_view rest(value);
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        const Column* c = find_column(name);
        if (c == nullptr) {
            const std::string n(name);
            return bad_value("columns", "no such column (see --list-columns)", n.c_str());
        }
        out.push_back(c);
        if (comma == std::string_view::npos)
            return true;
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

Options parse_options(int argc, char** argv) {
    Options o;
    // getopt_long, returning the other arguments in order (the leading "-"),
    // sees each negative number as an empty word, so it stays a diameter.
    char empty[] = "";
    std::vector<char*> args(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (takes_next(argv[i]))
            ++i;
        else if (negative_number(argv[i]))
            args[static_cast<std::size_t>(i)] = empty;
    }
    args.push_back(nullptr);

    bool ok = true, from = false, to = false, steps = false;
    optind = 1;
    for (int c; ok && (c = getopt_long(argc, args.data(), "-", long_options, nullptr)) != -1;) {
        switch (c) {
        case 1:
            o.diameters.push_back(optind - 1);
            break;
        case format:
            ok = format_value(optarg, o.format);
            break;
        case columns_code:
            o.columns.clear();
            ok = columns_value(optarg, o.columns);
            break;
        case list_code:
            o.action = Options::list_columns;
            break;
        case from_code:
            ok = from = sweep_end("from", optarg, o.from);
            break;
        case to_code:
            ok = to = sweep_end("to", optarg, o.to);
            break;
        case steps_code:
            ok = steps = steps_value(optarg, o.steps);
            break;
        case help_code:
            o.action = Options::help;
            break;
        case version_code:
            o.action = Options::version;
            break;
        default: // getopt_long has said what is wrong
            ok = false;
        }
    }
    for (int i = optind; ok && i < argc; ++i) // after "--"
        o.diameters.push_back(i);

    o.sweep = from || to || steps;
    if (ok && o.sweep && !(from && to && steps))
        ok = complain("a sweep needs --from, --to and --steps");
    if (ok && o.sweep && !o.diameters.empty())
        ok = complain("a sweep takes no diameter arguments");
    if (o.columns.empty())
        for (const Column& c : columns())
            o.columns.push_back(&c);
    if (!ok) {
        (void)std::fputs("Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                         "Try 'velnor-table --help' for more information.\n",
                         stderr);
        o.action = Options::usage;
    }
    return o;
}

} // namespace velnor
