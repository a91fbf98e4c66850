// velnor-table's whole run in process, as the web page runs it: a command
// line, words from memory, and sinks that keep what is written or fail.
#include "table/run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/input.hpp"
#include "common/shortest.hpp"
#include "common/sink.hpp"
#include "model/figures.hpp"
#include "table/columns.hpp"
#include "tests/support/diameters.hpp"
#include "texts/prose.hpp"

namespace {

using velnor::MemoryInput;
using velnor::MemorySink;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// One run on args (argv[0] first) with input, read chunk bytes at a time.
Outcome run(const std::vector<std::string>& args, std::string_view input = "", std::size_t chunk = 1 << 16) {
    MemoryInput in(input, chunk);
    MemorySink out, err;
    const int status = velnor::run_table(args, in, out, err);
    return {status, out.text, err.text};
}

const std::string usage = "Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                          "Try 'velnor-table --help' for more information.\n";

TEST(RunTable, DiametersFromTheArgumentsOrFromTheInputByLine) {
    const Outcome args = run({"velnor-table", "--columns=diameter_m,diameter_km", "7000", "7 km", "abc", "2500"}, "9");
    EXPECT_EQ(args.status, 1);
    EXPECT_EQ(args.out, "diameter_m,diameter_km\r\n7000,7\r\n7000,7\r\n2500,2.5\r\n");
    EXPECT_EQ(args.err, "velnor-table: argument 4: \"abc\" starts with no number: type a number of metres, such as "
                        "7000, or of kilometres, such as 7 km\n");

    // Without diameter arguments the lines of the input are read, blank
    // ones left out, each refusal naming its line, whatever the pieces the
    // input comes in.
    const std::string input = "7000\n\n 1.5 km\r\n 7000 300 \n\t" + std::string(50, '7') + "\n\v\f\n300";
    for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{3}, std::size_t{1}}) {
        const Outcome lines = run({"velnor-table", "--columns=diameter_m,diameter_km", "--format=tsv"}, input, chunk);
        EXPECT_EQ(lines.status, 1) << chunk;
        EXPECT_EQ(lines.out, "diameter_m\tdiameter_km\n7000\t7\n1500\t1.5\n300\t0.3\n") << chunk;
        EXPECT_EQ(lines.err, "velnor-table: line 4: \"7000 300\" has \"300\" after the diameter: type one diameter, "
                             "such as 7000 or 7 km\n"
                             "velnor-table: line 5: \"" +
                                 std::string(50, '7') +
                                 "\" is longer than 49 characters: type 7.777777777777778e49, the same number "
                                 "written shorter\n")
            << chunk;
    }
    EXPECT_EQ(run({"velnor-table", "--columns=diameter_m"}, "").out, "diameter_m\r\n");
    EXPECT_EQ(run({"velnor-table", "--columns=diameter_m"}, " \n\t\n").out, "diameter_m\r\n");

    // By velnor's rule, wherever the option stands and however it is
    // named: the longest number at the start of each word, and the input's
    // words.
    const std::string words = "7000\n\n abc 1e400\r\n\t" + std::string(50, '7') + "\n7km 300";
    const std::string said = "velnor-table: line 3: not a positive number: \"abc\"\n"
                             "velnor-table: line 3: out of range, the figures would not be finite: \"1e400\"\n"
                             "velnor-table: line 4: longer than 49 characters: \"" +
                             std::string(50, '7') + "\"\n";
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--read=velnor", "--format=tsv"},
                                                    {"--format=tsv", "--read", "velnor"},
                                                    {"--re=whole", "--format=tsv", "--rea=velnor"}}) {
        std::vector<std::string> command{"velnor-table", "--columns=diameter_m,diameter_km"};
        command.insert(command.end(), options.begin(), options.end());
        const Outcome velnor = run(command, words, 3);
        EXPECT_EQ(velnor.status, 1) << options[0];
        EXPECT_EQ(velnor.out, "diameter_m\tdiameter_km\n7000\t7\n7\t0.007\n300\t0.3\n") << options[0];
        EXPECT_EQ(velnor.err, said) << options[0];
    }
    const Outcome velnor = run({"velnor-table", "--columns=diameter_m", "1,5", "7km", "--read=velnor", "abc"});
    EXPECT_EQ(velnor.out, "diameter_m\r\n1\r\n7\r\n");
    EXPECT_EQ(velnor.err, "velnor-table: argument 5: not a positive number: \"abc\"\n");
}

// --list-columns gives each column's meaning as the figures table has it,
// written out in ASCII: velnor-table keeps them written out already
// (table/columns.cpp), and a table kept so must not go stale.
TEST(RunTable, TheListOfColumnsSaysWhatTheFiguresTableSays) {
    const Outcome list = run({"velnor-table", "--list-columns"});
    EXPECT_EQ(list.status, 0);
    std::string_view rest = list.out;
    for (const velnor::Figure& f : velnor::figures()) {
        const std::string meaning = velnor::prose(f.meaning, velnor::Style::ascii);
        EXPECT_EQ(velnor::column_meaning(f), meaning) << f.name;
        const std::string_view line = rest.substr(0, rest.find('\n') + 1);
        EXPECT_TRUE(line.starts_with(std::string(f.name) + " ") && line.ends_with("  " + meaning + "\n")) << line;
        rest.remove_prefix(line.size());
    }
    EXPECT_EQ(rest, "");
}

// The usage errors in the words of GNU's getopt_long, byte for byte, on
// every C library, each led by the name the program ran by.  Each case runs
// after the one before in the same process, so a parse that stopped
// half-way through "-xy" must not leak into the next.
TEST(RunTable, UsageErrorsInTheWordsOfTheGnuCLibrary) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"velnor-table", "-xy"}, "velnor-table: invalid option -- 'x'\n"},
        {{"/usr/bin/velnor-table", "7000", "--bogus=1"}, "/usr/bin/velnor-table: unrecognized option '--bogus=1'\n"},
        {{"vt", "--format"}, "vt: option '--format' requires an argument\n"},
        {{"vt", "--fo"}, "vt: option '--format' requires an argument\n"},
        {{"vt", "--he=3"}, "vt: option '--help' doesn't allow an argument\n"},
        {{"vt", "--f=csv"}, "vt: option '--f=csv' is ambiguous; possibilities: '--format' '--from'\n"},
        {{"vt", "--="},
         "vt: option '--=' is ambiguous; possibilities: '--format' '--columns' '--list-columns' '--from' '--to' "
         "'--steps' '--read' '--help' '--version'\n"},
        {{"vt", "--format=xml"}, "velnor-table: --format: not csv, tsv or jsonl: \"xml\"\n"},
        {{"vt", "--read=strict"}, "velnor-table: --read: not whole or velnor: \"strict\"\n"},
        {{"vt", "--read"}, "vt: option '--read' requires an argument\n"},
        // A sweep's end by the rule of the whole command line, wherever
        // --read stands.
        {{"vt", "--from=7 mm", "--to=1", "--steps=2"},
         "velnor-table: --from: \"7 mm\" is in millimetres, and velnor takes m or km: type 0.007, the same in "
         "metres\n"},
        {{"vt", "--from=7km", "--to=1", "--steps=2", "--read=velnor"},
         "velnor-table: --from: not a positive number: \"7km\"\n"},
        {{"vt", "--read=velnor", "--from=1", "--to", "+5", "--steps=2"},
         "velnor-table: --to: not a positive number: \"+5\"\n"},
        {{"vt", "--from=1", "--to=10"}, "velnor-table: a sweep needs --from, --to and --steps\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, "7000");
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_EQ(r.err, c.said + usage) << c.args.back();
    }
    // And a run that parses afresh after them all, reading its ends by the
    // rule for a diameter.
    const Outcome after = run({"velnor-table", "--columns=diameter_km", "--to=7 km", "--from=+7000", "--steps=1"});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.out, "diameter_km\r\n7\r\n");
    EXPECT_EQ(after.err, "");
}

// Each word of the table every face is held to, on each of velnor-table's
// faces: an argument, a line of standard input (where a blank one is no
// diameter, and left out) and a sweep's end; a refusal says what the
// table's advice says to type, and typed, that gives the metres it offers.
TEST(RunTable, EachFaceReadsTheTableOfDiameters) {
    for (const velnor::testing::WrittenCase& c : velnor::testing::written_cases()) {
        const bool accepted = c.verdict == "accepted";
        const std::string row = c.metres == "-" ? "" : velnor::shortest_text(std::strtod(c.metres.c_str(), nullptr));
        const Outcome argument = run({"velnor-table", "--columns=diameter_m", "--", c.word});
        EXPECT_EQ(argument.status, accepted ? 0 : 1) << c.field;
        EXPECT_EQ(argument.out, "diameter_m\r\n" + (accepted ? row + "\r\n" : "")) << c.field;
        const std::string where = "velnor-table: argument 3: ";
        EXPECT_EQ(argument.err.substr(0, where.size()), accepted ? "" : where) << c.field << ": " << argument.err;
        const std::string said = accepted ? "" : argument.err.substr(where.size()); // with its line's end
        if (c.advice != "-") {
            EXPECT_NE(argument.err.find(": type " + c.advice), std::string::npos) << c.field << ": " << argument.err;
            EXPECT_EQ(run({"velnor-table", "--columns=diameter_m", c.advice}).out, "diameter_m\r\n" + row + "\r\n")
                << c.field << ": " << c.advice;
        }

        const Outcome line = run({"velnor-table", "--columns=diameter_m"}, "7000\n" + c.word + "\n");
        const bool blank = c.verdict == "empty";
        EXPECT_EQ(line.out, "diameter_m\r\n7000\r\n" + (accepted ? row + "\r\n" : "")) << c.field;
        EXPECT_EQ(line.err, accepted || blank ? "" : "velnor-table: line 2: " + said) << c.field;

        const Outcome end = run({"velnor-table", "--columns=diameter_m", "--from=" + c.word, "--to=3.5", "--steps=2"});
        EXPECT_EQ(end.status, accepted ? 0 : 2) << c.field;
        EXPECT_EQ(end.out, accepted ? "diameter_m\r\n" + row + "\r\n3.5\r\n" : "") << c.field;
        if (!accepted) {
            EXPECT_EQ(end.err.substr(0, end.err.find('\n') + 1), "velnor-table: --from: " + said) << c.field;
        }
    }
}

// A sink that takes the first bytes offered, then fails with error.
class FailingSink : public velnor::Sink {
public:
    FailingSink(std::size_t room, int error) : room_(room), error_(error) {}
    void write(std::string_view bytes) override {
        if (error() != 0 || bytes.size() > room_)
            return fail(error_);
        room_ -= bytes.size();
        text.append(bytes);
    }
    std::string text;

private:
    std::size_t room_;
    int error_;
};

// A source that gives a text, then fails with error.
class FailingInput : public velnor::InputSource {
public:
    FailingInput(std::string_view text, int error) : text_(text), error_(error) {}
    long read(char* buffer, std::size_t n) override {
        if (text_.empty()) {
            fail(error_);
            return -1;
        }
        const std::size_t k = std::min(n, text_.size());
        text_.copy(buffer, k);
        text_.remove_prefix(k);
        return static_cast<long>(k);
    }

private:
    std::string_view text_;
    int error_;
};

// The reader going away ends the run quietly; any other failed write is
// reported, and the run stops at it: the refusal at the end is not reached.
TEST(RunTable, FailedWritesAndReadsAreTheSinksAndSourcesOwn) {
    std::vector<std::string> args(3000, "7000");
    args[0] = "velnor-table";
    args.emplace_back("abc");
    for (const int error : {EPIPE, EIO}) {
        MemoryInput in("");
        FailingSink out(1000, error);
        MemorySink err;
        EXPECT_EQ(velnor::run_table(args, in, out, err), error == EPIPE ? 0 : 1);
        EXPECT_EQ(err.text, error == EPIPE ? "" : "velnor-table: error writing standard output: Input/output error\n");
        EXPECT_EQ(out.text, "") << "rows are written out in large pieces";
    }

    FailingInput in("7000\n", EIO);
    MemorySink out, err;
    EXPECT_EQ(velnor::run_table({"velnor-table", "--columns=diameter_km"}, in, out, err), 1);
    EXPECT_EQ(out.text, "diameter_km\r\n7\r\n");
    EXPECT_EQ(err.text, "velnor-table: error reading standard input: Input/output error\n");
}

} // namespace
