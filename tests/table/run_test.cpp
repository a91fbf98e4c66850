// velnor-table's whole run in process, as the web page runs it: a command
// line, words from memory, and sinks that keep what is written or fail.
#include "table/run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "common/input.hpp"
#include "common/sink.hpp"
#include "model/figures.hpp"
#include "table/columns.hpp"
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
    const Outcome args = run({"velnor-table", "--columns=diameter_m,diameter_km", "7000", "abc", "2500"}, "9");
    EXPECT_EQ(args.status, 1);
    EXPECT_EQ(args.out, "diameter_m,diameter_km\r\n7000,7\r\n2500,2.5\r\n");
    EXPECT_EQ(args.err, "velnor-table: argument 3: not a positive number: \"abc\"\n");

    // Without diameter arguments the words of the input are read, each
    // refusal naming its line, whatever the pieces the input comes in.
    const std::string input = "7000\n\n abc 1e400\r\n\t" + std::string(50, '7') + "\n300";
    for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{3}, std::size_t{1}}) {
        const Outcome words = run({"velnor-table", "--columns=diameter_m,diameter_km", "--format=tsv"}, input, chunk);
        EXPECT_EQ(words.status, 1) << chunk;
        EXPECT_EQ(words.out, "diameter_m\tdiameter_km\n7000\t7\n300\t0.3\n") << chunk;
        EXPECT_EQ(words.err, "velnor-table: line 3: not a positive number: \"abc\"\n"
                             "velnor-table: line 3: out of range, the figures would not be finite: \"1e400\"\n"
                             "velnor-table: line 4: longer than 49 characters: \"" +
                                 std::string(50, '7') + "\"\n")
            << chunk;
    }
    EXPECT_EQ(run({"velnor-table", "--columns=diameter_m"}, "").out, "diameter_m\r\n");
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
         "'--steps' '--help' '--version'\n"},
        {{"vt", "--format=xml"}, "velnor-table: --format: not csv, tsv or jsonl: \"xml\"\n"},
        {{"vt", "--from=1", "--to=10"}, "velnor-table: a sweep needs --from, --to and --steps\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args, "7000");
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_EQ(r.err, c.said + usage) << c.args.back();
    }
    // And a run that parses afresh after them all.
    const Outcome after = run({"velnor-table", "--columns=diameter_km", "--to=7000", "--from=7000", "--steps=1"});
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.out, "diameter_km\r\n7\r\n");
    EXPECT_EQ(after.err, "");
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
