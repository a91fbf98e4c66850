// velnor-table run as a script runs it: arguments, standard input, pipes
// that close early, and writes that fail.  The command lines are those of
// command_lines.txt beside this file, which the page's core is held to as
// well.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "table/columns.hpp"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"

namespace {

namespace fs = std::filesystem;
using velnor::testing::Child;
using velnor::testing::Outcome;
using velnor::testing::read_file;
using velnor::testing::Scratch;
using velnor::testing::Streams;

// A command line of command_lines.txt: the arguments and standard input.
struct CommandLine {
    std::vector<std::string> args;
    std::string input;
};

// A field of the file with its escapes undone: \t \n \v \f \r \\, \xHH,
// and \{c*N} for c N times.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char c = field[++i];
        if (c == 'x') {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (c == '{') {
            const std::size_t close = field.find('}', i);
            out.append(std::stoul(field.substr(i + 3, close - i - 3)), field[i + 1]);
            i = close;
        } else {
            const std::string plain = "tnvfr\\", bytes = "\t\n\v\f\r\\";
            out += bytes.at(plain.find(c));
        }
    }
    return out;
}

// Every command line of the file, by name.
const std::map<std::string, CommandLine>& command_lines() {
    static const std::map<std::string, CommandLine> all = [] {
        std::map<std::string, CommandLine> lines;
        std::ifstream f(VELNOR_TABLE_COMMAND_LINES);
        EXPECT_TRUE(f.is_open()) << VELNOR_TABLE_COMMAND_LINES;
        CommandLine* current = nullptr;
        for (std::string line; std::getline(f, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            if (line[0] == '[')
                current = &lines[line.substr(1, line.find(']') - 1)];
            else if (line[0] == '<')
                current->input = unescaped(line.size() > 2 ? line.substr(2) : "");
            else
                current->args.push_back(unescaped(line));
        }
        return lines;
    }();
    return all;
}

// The command line of that name.
const CommandLine& command_line(const std::string& name) {
    const auto it = command_lines().find(name);
    if (it == command_lines().end())
        ADD_FAILURE() << "no command line named [" << name << "] in " << VELNOR_TABLE_COMMAND_LINES;
    static const CommandLine none;
    return it == command_lines().end() ? none : it->second;
}

// The names of those in the group "group/...", in the order of their names.
std::vector<std::string> group(const std::string& name) {
    std::vector<std::string> names;
    for (const auto& [n, c] : command_lines())
        if (n.starts_with(name + "/"))
            names.push_back(n);
    EXPECT_FALSE(names.empty()) << "no command line in the group " << name;
    return names;
}

// velnor-table run on args and input in a directory of its own, as set up.
Outcome table(const std::vector<std::string>& args, const std::string& input = "", const Streams& setup = {}) {
    const Scratch s;
    return Child(VELNOR_TABLE_BINARY, args, s.dir, setup).finish(input);
}

// How a command line reads its diameters: by default, whole; or by
// velnor's rule, --read=velnor given last (before a "--", whose arguments
// after it are then numbered one more).
enum class Rule { whole, velnor };

// The command line of that name run, by the rule.
Outcome table(const std::string& name, const Streams& setup = {}, Rule rule = Rule::whole) {
    CommandLine c = command_line(name);
    if (rule == Rule::velnor)
        c.args.insert(std::find(c.args.begin(), c.args.end(), "--"), "--read=velnor");
    return table(c.args, c.input, setup);
}

Outcome by_velnor(const std::string& name) { return table(name, {}, Rule::velnor); }

constexpr const char* refused_range = "out of range, the figures would not be finite";

// The refusals every word without a number, or none above zero, gets.
constexpr const char* no_number = "starts with no number: type a number of metres, such as 7000, or of kilometres, "
                                  "such as 7 km\n";
constexpr const char* not_positive = "is not a positive number: a diameter is more than 0 m, such as 7000\n";

// By velnor's rule, today's bytes: the longest number at the start of each
// word.
TEST(TableProgram, DiametersFromTheArgumentsAndTheirRefusalsByVelnorsRule) {
    // 7000 written in 49 characters, the longest word read, and in 50.
    const std::string longest = "7000." + std::string(44, '0'), too_long = longest + "0";
    const Outcome r = by_velnor("arguments");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "diameter_m,mass_kg\r\n7000,897971900151082.5\r\n1500,8835729338221.293\r\n7000,897971900151082.5\r\n");
    EXPECT_EQ(r.err, "velnor-table: argument 3: not a positive number: \"abc\"\n"
                     "velnor-table: argument 4: not a positive number: \"-5\"\n"
                     "velnor-table: argument 5: not a positive number: \"-.5\"\n"
                     "velnor-table: argument 6: " +
                         std::string(refused_range) +
                         ": \"1e400\"\n"
                         "velnor-table: argument 7: not a positive number: \"a\\x01\\x7f\\\"\\\\b\"\n"
                         "velnor-table: argument 10: longer than 49 characters: \"" +
                         too_long +
                         "\"\n"
                         "velnor-table: argument 13: not a positive number: \"-0.5\"\n"
                         "velnor-table: argument 14: longer than 49 characters: \"" +
                         std::string(60, '7') +
                         "\"\n"
                         "velnor-table: argument 15: longer than 49 characters: \"" +
                         std::string(64, 'y') + "\"... (70 bytes)\n");
    // Whatever its first digit, a negative number is a diameter, not options;
    // a space, which only an argument can hold, is echoed as it stands.
    for (const std::string& name : group("negative")) {
        const std::string refused = command_line(name).args.at(1);
        const Outcome n = by_velnor(name);
        EXPECT_EQ(n.status, 1) << name;
        EXPECT_EQ(n.err, "velnor-table: argument 2: not a positive number: \"" + refused + "\"\n") << name;
    }
    // Words read in part.
    const Outcome part = by_velnor("whole/arguments");
    EXPECT_EQ(part.status, 0) << part.err;
    EXPECT_EQ(part.out, "diameter_m\r\n7\r\n1\r\n1.5\r\n7\r\n7\r\n");
}

// By default, each argument read whole, or refused with what to type.
TEST(TableProgram, DiametersFromTheArgumentsAndTheirRefusals) {
    const std::string longest = "7000." + std::string(44, '0'), too_long = longest + "0";
    const Outcome r = table("arguments");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "diameter_m,mass_kg\r\n7000,897971900151082.5\r\n1500,8835729338221.293\r\n7000,897971900151082.5\r\n");
    EXPECT_EQ(r.err, std::string("velnor-table: argument 3: \"abc\" ") + no_number +
                         "velnor-table: argument 4: \"-5\" " + not_positive + "velnor-table: argument 5: \"-.5\" " +
                         not_positive +
                         "velnor-table: argument 6: \"1e400\" is out of range: velnor's figures for it would not be "
                         "finite numbers\n"
                         "velnor-table: argument 7: \"a\\x01\\x7f\\\"\\\\b\" " +
                         no_number + "velnor-table: argument 10: \"" + too_long +
                         "\" is longer than 49 characters: type 7000, the same number written shorter\n"
                         "velnor-table: argument 12: \"-0.5\" " +
                         not_positive + "velnor-table: argument 13: \"" + std::string(60, '7') +
                         "\" is out of range: velnor's figures for it would not be finite numbers\n"
                         "velnor-table: argument 14: \"" +
                         std::string(64, 'y') + "\"... (70 bytes) " + no_number);
    for (const std::string& name : group("negative")) {
        const std::string refused = command_line(name).args.at(1);
        const Outcome n = table(name);
        EXPECT_EQ(n.status, 1) << name;
        EXPECT_EQ(n.err, "velnor-table: argument 2: \"" + refused + "\" " +
                             (name.ends_with("space") ? no_number : not_positive))
            << name;
    }
    // velnor's own rule would read these in part, and silently.
    const Outcome whole = table("whole/arguments");
    EXPECT_EQ(whole.status, 1);
    EXPECT_EQ(whole.out, "diameter_m\r\n7000\r\n1500\r\n7000\r\n");
    EXPECT_EQ(whole.err, "velnor-table: argument 3: \"1,5\" has a comma for its decimal point: type 1.5\n"
                         "velnor-table: argument 6: \"7 mm\" is in millimetres, and velnor takes m or km: type 0.007, "
                         "the same in metres\n");
}

TEST(TableProgram, AFilterOnStandardInputNamesTheLineOfEachRefusal) {
    const Outcome r = by_velnor("input/refusals by line");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "diameter_m\r\n100\r\n200\r\n300\r\n");
    EXPECT_EQ(r.err, "velnor-table: line 2: not a positive number: \"abc\"\n"
                     "velnor-table: line 4: " +
                         std::string(refused_range) +
                         ": \"1e99\"\n"
                         "velnor-table: line 5: longer than 49 characters: \"" +
                         std::string(64, 'x') +
                         "\"... (100000 bytes)\n"
                         "velnor-table: line 6: not a positive number: \"\\xff\"\n");
    const Outcome good = by_velnor("input/accepted");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, "diameter_m\r\n7000\r\n1500\r\n");
    EXPECT_EQ(good.err, "");

    // By default, a diameter a line: white space around it and blank lines
    // left out, a line not read whole refused.
    const Outcome lines = table("input/refusals by line");
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.out, "diameter_m\r\n100\r\n");
    EXPECT_EQ(lines.err,
              "velnor-table: line 2: \"200 abc\" has \"abc\" after the number, which is no unit velnor takes: "
              "it takes m or km, as in 7000 m or 7 km\n"
              "velnor-table: line 4: \"1e99\" is out of range: velnor's figures for it would not be finite "
              "numbers\n"
              "velnor-table: line 5: \"" +
                  std::string(64, 'x') +
                  "\"... (100004 bytes) is longer than velnor reads: write it shorter, with an exponent if "
                  "need be, as in 7e3 for 7000\n"
                  "velnor-table: line 6: \"\\xff\" " +
                  no_number);
    const Outcome two = table("input/accepted");
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.out, "diameter_m\r\n");
    EXPECT_EQ(two.err,
              "velnor-table: line 1: \"7000 1500\" has \"1500\" after the diameter: type one diameter, such as "
              "7000 or 7 km\n");
    const Outcome whole = table("whole/lines");
    EXPECT_EQ(whole.status, 1);
    EXPECT_EQ(whole.out, "diameter_m\r\n7000\r\n1500\r\n7000\r\n");
    EXPECT_EQ(whole.err, "velnor-table: line 2: \"1,5\" has a comma for its decimal point: type 1.5\n"
                         "velnor-table: line 7: \"7 mm\" is in millimetres, and velnor takes m or km: type 0.007, "
                         "the same in metres\n");
    for (const Rule rule : {Rule::whole, Rule::velnor}) {
        const Outcome none = table("input/empty", {}, rule);
        EXPECT_EQ(none.status, 0);
        EXPECT_EQ(none.out, "diameter_m\r\n");
    }
}

TEST(TableProgram, ASweepOnALogScaleIncludesBothEnds) {
    const std::map<std::string, std::string> cases = {
        {"sweep/decades", "1\r\n10\r\n100\r\n1000\r\n10000\r\n"},
        {"sweep/down, each value apart", "10000\r\n100\r\n1\r\n"},
        {"sweep/one step", "7000\r\n"},
        {"sweep/the ends exact", "0.3\r\n3.1\r\n"},     // not 3.0999999999999996
        {"sweep/the upper end exact", "1\r\n9000\r\n"}, // not 8999.999999999998
        // Between decades, up and down: 10^whole e^(f ln10) for the exponent y
        // and its fraction f = y - whole, whole the nearest integer to y, as
        // tests/table/sweep_points.py computes them independently.
        {"sweep/within a decade", "1\r\n"
                                  "1.4677992676220697\r\n"
                                  "2.154434690031884\r\n"
                                  "3.1622776601683795\r\n"
                                  "4.641588833612778\r\n"
                                  "6.812920690579613\r\n"
                                  "10\r\n"},
        {"sweep/across a decade", "0.3\r\n"
                                  "0.40169951706373364\r\n"
                                  "0.5378750066974561\r\n"
                                  "0.7202137681034022\r\n"
                                  "0.9643650760992953\r\n"
                                  "1.2912832844740594\r\n"
                                  "1.7290262392190046\r\n"
                                  "2.3151633509493266\r\n"
                                  "3.1\r\n"},
        {"sweep/Chicxulub to Ceres", "7000\r\n"
                                     "10436.7816037173\r\n"
                                     "15560.915749098835\r\n"
                                     "23200.839889598497\r\n"
                                     "34591.728421507425\r\n"
                                     "51575.18783291051\r\n"
                                     "76896.9959403978\r\n"
                                     "114651.02180169536\r\n"
                                     "170941.09645533212\r\n"
                                     "254867.8415434678\r\n"
                                     "380000\r\n"},
        {"sweep/down across decades", "2.5\r\n"
                                      "1.0933620739432781\r\n"
                                      "0.47817624989501856\r\n"
                                      "0.20912791051825477\r\n"
                                      "0.09146101038546534\r\n"
                                      "0.04\r\n"},
    };
    for (const auto& [name, out] : cases) {
        const Outcome r = table(name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "diameter_m\r\n" + out) << name;
    }
}

TEST(TableProgram, FormatsAndAChoiceOfColumns) {
    const std::pair<const char*, std::string> cases[] = {
        {"format/csv", "mass_kg,diameter_m,note_min_depth_over_5km\r\n897971900151082.5,7000,"
                       "0\r\n143654560073149267968,380000,1\r\n"},
        {"format/tsv", "mass_kg\tdiameter_m\tnote_min_depth_over_5km\n897971900151082."
                       "5\t7000\t0\n143654560073149267968\t380000\t1\n"},
        {"format/jsonl",
         "{\"mass_kg\":897971900151082.5,\"diameter_m\":7000,\"note_min_depth_over_5km\":false}\n"
         "{\"mass_kg\":143654560073149267968,\"diameter_m\":380000,\"note_min_depth_over_5km\":true}\n"},
    };
    for (const auto& [name, out] : cases) {
        const Outcome r = table(name);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out) << name;
    }
    // The last --columns is the one that counts.
    const Outcome last = table("columns/the last counts");
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.out, "diameter_m\r\n7000\r\n");
    // All columns by default, as many in every row as in the header.
    const Outcome all = table("columns/all by default");
    const std::string header = all.out.substr(0, all.out.find("\r\n"));
    const auto commas = static_cast<std::ptrdiff_t>(velnor::all_columns().size() - 1);
    EXPECT_EQ(header.substr(0, 30), "diameter_m,diameter_km,mass_kg");
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), commas);
    const std::string row = all.out.substr(header.size() + 2);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), commas);
}

TEST(TableProgram, HelpVersionAndTheListOfColumns) {
    const Outcome help = table("help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: velnor-table [OPTION]... [DIAMETER]...\n", 0), 0u);
    EXPECT_EQ(help.err, "");
    const Outcome version = table("version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("velnor-table ", 0), 0u);
    const Outcome list = table("list-columns");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'),
              static_cast<std::ptrdiff_t>(velnor::figures().size()));
    // Names padded to the longest (hli6_comet_ice_fragmentation_loads, 34)
    // and units to the longest (magnitude, 9), each with two spaces more.
    EXPECT_EQ(list.out.substr(0, list.out.find('\n') + 1),
              "diameter_m" + std::string(26, ' ') + "m" + std::string(10, ' ') + "diameter entered\n");
    const std::size_t last = list.out.find("\nhli6_binding_loads ");
    ASSERT_NE(last, std::string::npos);
    const std::string line = list.out.substr(last + 1, list.out.find('\n', last + 1) - last);
    EXPECT_NE(line.find(" loads "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("  Space Shuttle loads of that hydrogen-lithium-6\n")) << line;
}

TEST(TableProgram, UsageErrorsExitWithStatusTwo) {
    for (const std::string& name : group("usage")) {
        for (const Rule rule : {Rule::whole, Rule::velnor}) {
            const Outcome r = table(name, {}, rule);
            EXPECT_EQ(r.status, 2) << name;
            EXPECT_EQ(r.out, "") << name;
            EXPECT_NE(r.err.find("\nUsage: velnor-table [OPTION]... [DIAMETER]...\n"), std::string::npos)
                << name << ": " << r.err;
        }
    }
    // Said once, in the words of GNU's getopt_long, led by the name the
    // program ran by as those are.
    EXPECT_EQ(table("usage/an unknown option").err, std::string(VELNOR_TABLE_BINARY) +
                                                        ": unrecognized option '--bogus'\n"
                                                        "Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                                                        "Try 'velnor-table --help' for more information.\n");
    // A negative number after an option that takes a value, named in full or
    // by a prefix, is that value.
    for (const char* name : {"usage/a negative sweep end", "usage/a negative sweep end, the option by a prefix"}) {
        EXPECT_EQ(by_velnor(name).err.rfind("velnor-table: --from: not a positive number: \"-5\"\n", 0), 0u) << name;
        EXPECT_EQ(table(name).err.rfind(std::string("velnor-table: --from: \"-5\" ") + not_positive, 0), 0u) << name;
    }
    // A sweep's end is refused before any row, saying which end and why: by
    // velnor's rule, as it says it; by default, as every face says it.
    const std::string range = "is out of range: velnor's figures for it would not be finite numbers\n";
    const std::tuple<const char*, const char*, std::string> ends[] = {
        {"usage/a sweep end past the finite figures", "--to: the figures for it would not be finite: \"1e60\"",
         "--to: \"1e60\" " + range},
        {"usage/a sweep end too small for a double", "--from: too small to be a double other than 0: \"1e-400\"",
         "--from: \"1e-400\" " + range},
        {"usage/a sweep end too large for a double", "--to: too large to be a double: \"1e400\"",
         "--to: \"1e400\" " + range},
        {"usage/a sweep end of zero", "--from: not a positive number: \"0.0\"",
         std::string("--from: \"0.0\" ") + not_positive},
        {"usage/a sweep end in feet", "--from: not a positive number: \"1ft\"",
         "--from: \"1ft\" is in feet, and velnor takes m or km: type 0.3048, the same in metres\n"},
        {"usage/a sweep end not a number", "--from: not a positive number: \"abc\"",
         std::string("--from: \"abc\" ") + no_number},
    };
    for (const auto& [name, velnor_said, said] : ends) {
        EXPECT_EQ(by_velnor(name).err.rfind(std::string("velnor-table: ") + velnor_said + "\n", 0), 0u)
            << by_velnor(name).err;
        EXPECT_EQ(table(name).err.rfind("velnor-table: " + said, 0), 0u) << table(name).err;
    }
    // Ends with units, read whole as every diameter is.
    const Outcome units = table("sweep/ends with units");
    EXPECT_EQ(units.status, 0) << units.err;
    EXPECT_EQ(units.out, "diameter_m\r\n7000\r\n51575.18783291051\r\n380000\r\n");
}

// The reader going away ends the run quietly, as with any filter; every
// other failed write is reported, with status 1, and the run stops.
TEST(TableProgram, AClosedPipeEndsQuietlyOtherWriteErrorsAreReported) {
    std::string input;
    for (int i = 0; i < 200000; ++i)
        input += std::to_string(100 + i % 900) + "\n";
    const Scratch s;
    std::ofstream(s.dir / "in") << input;
    // Shared with the program, so that its offset tells how much it read.
    const int in = ::open((s.dir / "in").c_str(), O_RDONLY);
    {
        Child c(VELNOR_TABLE_BINARY, {}, s.dir, {.in_fd = in});
        std::string none;
        ASSERT_TRUE(c.pump(none, [](const std::string& out) { return !out.empty(); }));
        c.close_output();
        const Outcome r = c.finish();
        EXPECT_EQ(r.status, 0) << "-1: killed by SIGPIPE";
        EXPECT_EQ(r.err, "");
    }
    EXPECT_LT(::lseek(in, 0, SEEK_CUR), static_cast<off_t>(input.size() / 4)) << "it read on with no one to write to";
    ::close(in);

    // The first failed write ends the run: the diameters after it, whose
    // refusals would show that it went on, are not reached.  A full device
    // and a closed standard output are such failures; only a reader that
    // went away is not.
    const struct {
        Streams streams;
        const char* said;
    } failures[] = {
        {{.out = "/dev/full"}, "No space left on device"},
        {{.out = ""}, "Bad file descriptor"},
    };
    std::vector<std::string> many(200, "7000");
    many.emplace_back("abc");
    const CommandLine runs[] = {command_line("sweep/a thousand steps"), {many, ""}, {{"7000"}, ""}};
    for (const auto& f : failures) {
        for (const CommandLine& c : runs) {
            const Outcome r = table(c.args, c.input, f.streams);
            EXPECT_EQ(r.status, 1) << c.args.at(0) << ": " << f.said;
            EXPECT_EQ(r.err, std::string("velnor-table: error writing standard output: ") + f.said + "\n")
                << c.args.at(0);
        }
    }

    const std::string out = (s.dir / "out").string();
    const Outcome big = table("sweep/a thousand steps", {.out = out.c_str(), .file_size = 20000});
    EXPECT_EQ(big.status, 1) << "killed by SIGXFSZ?";
    EXPECT_EQ(big.err, "velnor-table: error writing standard output: File too large\n");
    EXPECT_EQ(fs::file_size(out), 20000u);
}

// A person typing diameters sees each row before the program waits for the
// next one.
TEST(TableProgram, EachRowIsWrittenBeforeItWaitsForInput) {
    const Scratch s;
    Child c(VELNOR_TABLE_BINARY, {"--columns=diameter_m"}, s.dir);
    std::string typed = "7000\n";
    const std::string want = "diameter_m\r\n7000\r\n";
    const auto shown = [&](const std::string& out) { return out.size() >= want.size(); };
    EXPECT_TRUE(c.pump(typed, shown, std::chrono::seconds(10)));
    EXPECT_EQ(c.run.out, want) << "with standard input still open";
    const Outcome r = c.finish();
    EXPECT_EQ(r.status, 0);
}

TEST(TableProgram, AnUnreadableStandardInputIsReported) {
    const Outcome r = table({}, "", {.in = "/"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "velnor-table: error reading standard input: Is a directory\n");
}

} // namespace
