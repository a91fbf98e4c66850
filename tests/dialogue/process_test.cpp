// The real program, run as a user or a script runs it: through pipes, in a
// directory of its own, with its report file beside it.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/files.hpp"
#include "tests/support/process.hpp"

namespace {

namespace fs = std::filesystem;
using velnor::testing::Child;
using velnor::testing::ends_with;
using velnor::testing::Outcome;
using velnor::testing::read_file;
using velnor::testing::Scratch;
using velnor::testing::Streams;

// velnor started in dir, with arguments, which it ignores.
Child started(const fs::path& dir, const Streams& setup = {}) {
    return Child(VELNOR_BINARY, {"ignored", "--arguments"}, dir, setup);
}

Outcome velnor(const Scratch& s, const std::string& input) { return started(s.dir).finish(input); }

std::string golden(const std::string& name) { return read_file(fs::path(VELNOR_GOLDEN_DIR) / (name + ".txt")); }

const std::string exit_line = "\nEXIT, Output report file velnor.txt.\n";

// The whole diagnostic line: the program's name, what failed and on what,
// and the system's message.
std::string diagnostic(const std::string& what, int error) {
    return "velnor: " + what + ": " + std::strerror(error) + "\n";
}

const std::string first_prompt = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: ";

// The transcript of the Chicxulub session cut at text, then the exit line:
// what a session ending there shows.
std::string chicxulub_ending_at(const std::string& text) {
    const std::string whole = golden("chicxulub");
    return whole.substr(0, whole.find(text) + text.size()) + exit_line;
}

TEST(Program, PipedSessionMatchesTheGoldenTranscriptOnBothSinks) {
    Scratch s;
    // An earlier report longer than this run's: none of it may survive.
    std::ofstream old(s.report());
    for (int i = 0; i < 1000; ++i)
        old << "an earlier run's report, to be replaced\n";
    old.close();
    ASSERT_GT(fs::file_size(s.report()), golden("chicxulub").size());
    const Outcome r = velnor(s, "7000\n2\n3\n0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, golden("chicxulub"));
    EXPECT_EQ(read_file(s.report()), r.out);
}

TEST(Program, EndOfInputAtEachPromptIsANormalExit) {
    // A umask that lets the group write, as many systems set it: under 022 a
    // report made 0644 would pass for one made 0666.
    const mode_t umask = 002;
    const mode_t saved = ::umask(umask);
    for (const char* input : {"", "7000", "7000 2", "7000 2 3", "7000 1", "abc", "7000 abc"}) {
        Scratch s;
        const Outcome r = velnor(s, input);
        EXPECT_EQ(r.status, 0) << input;
        EXPECT_EQ(r.err, "") << input;
        EXPECT_TRUE(ends_with(r.out, exit_line)) << input;
        EXPECT_EQ(read_file(s.report()), r.out) << input;
        // A new report is as readable as the user's umask lets any new file be.
        EXPECT_EQ(fs::status(s.report()).permissions(), static_cast<fs::perms>(0666 & ~umask)) << input;
    }
    ::umask(saved);
}

TEST(Program, AReportFileThatCannotBeCreated) {
    Scratch s;
    fs::create_directory(s.report());
    const Outcome r = velnor(s, "7000 0");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, diagnostic("cannot create report file velnor.txt", EISDIR));
    EXPECT_EQ(r.out, chicxulub_ending_at(first_prompt)) << "the session goes on on the screen";
}

TEST(Program, FailedWritesAreReportedAtExit) {
    {
        Scratch s;
        fs::create_symlink("/dev/full", s.report());
        const Outcome r = velnor(s, "7000 2 3 0");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, diagnostic("error writing report file velnor.txt", ENOSPC));
        EXPECT_EQ(r.out, golden("chicxulub")) << "the screen still gets everything";
    }
    {
        Scratch s;
        const Outcome r = started(s.dir, {.out = "/dev/full"}).finish("7000 2 3 0");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, diagnostic("error writing standard output", ENOSPC));
        EXPECT_EQ(read_file(s.report()), golden("chicxulub")) << "the report still gets everything";
    }
}

// Past the file-size limit a write fails with EFBIG, like any failed
// write; the program is not killed by SIGXFSZ.
TEST(Program, AReportPastTheFileSizeLimitIsAFailedWrite) {
    Scratch s;
    constexpr rlim_t limit = 4096;
    ASSERT_GT(golden("chicxulub").size(), limit);
    const Outcome r = started(s.dir, {.file_size = limit}).finish("7000 2 3 0");
    EXPECT_EQ(r.status, 1) << "-1: killed by a signal";
    EXPECT_EQ(r.err, diagnostic("error writing report file velnor.txt", EFBIG));
    EXPECT_EQ(r.out, golden("chicxulub")) << "the screen gets the whole session";
    EXPECT_EQ(read_file(s.report()), golden("chicxulub").substr(0, limit)) << "the report keeps what fit";
}

TEST(Program, AClosedStandardOutputIsAFailedWriteNotADoubledReport) {
    Scratch s;
    const Outcome r = started(s.dir, {.out = ""}).finish("7000 2 3 0");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, diagnostic("error writing standard output", EBADF));
    EXPECT_EQ(read_file(s.report()), golden("chicxulub"));
}

// A standard stream that is closed or cannot be read.  The report file must
// not take a closed stream's descriptor (a diagnostic would go into it), and
// a read that fails ends the session as the end of input does, but as a
// failure.
TEST(Program, StandardStreamsClosedOrUnreadable) {
    struct Case {
        const char* what;
        Streams setup;
        int status;
        std::string err, out, report;
    };
    const std::string whole = golden("chicxulub");
    const std::string none = chicxulub_ending_at(" Enter floating-point object diameter in meters: ");
    Scratch dir; // a directory as standard input: read fails with EISDIR
    const Case cases[] = {
        {"input a directory",
         {.in = dir.dir.c_str()},
         1,
         diagnostic("error reading standard input", EISDIR),
         none,
         none},
        {"input closed", {.in = ""}, 1, diagnostic("error reading standard input", EBADF), none, none},
        {"input a directory, output full",
         {.in = dir.dir.c_str(), .out = "/dev/full"},
         1,
         diagnostic("error reading standard input", EISDIR) + diagnostic("error writing standard output", ENOSPC),
         "",
         none},
        {"error closed", {.err = ""}, 0, "", whole, whole},
        // The report must not take standard error's number either.
        {"input and error closed", {.in = "", .err = ""}, 1, "", none, none},
        {"error closed, output full", {.out = "/dev/full", .err = ""}, 1, "", "", whole},
    };
    for (const Case& c : cases) {
        Scratch s;
        const Outcome r = started(s.dir, c.setup).finish("7000 2 3 0");
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(read_file(s.report()), c.report) << c.what;
    }
}

TEST(Program, AReaderThatGoesAwayIsAFailedWriteNotALostReport) {
    Scratch s;
    Child c = started(s.dir);
    std::string input = "7000\n";
    ASSERT_TRUE(c.pump(input, [&](const std::string& out) { return ends_with(out, first_prompt); }));
    c.close_output();
    const Outcome r = c.finish("2 3 0\n");
    EXPECT_EQ(r.status, 1) << "-1: killed by SIGPIPE";
    EXPECT_EQ(r.err, diagnostic("error writing standard output", EPIPE));
    EXPECT_EQ(read_file(s.report()), golden("chicxulub"));
}

TEST(Program, AVeryLongTokenIsRefusedAndTheSessionGoesOn) {
    Scratch s;
    const Outcome r = velnor(s, std::string(1 << 20, '7') + " 7000 2 3 0");
    EXPECT_EQ(r.status, 0);
    const std::string refusal = "\n Diameter must be at most 49 characters.\n";
    const std::string prompt = " Enter floating-point object diameter in meters: ";
    const std::string expected = golden("chicxulub");
    const std::size_t at = expected.find(prompt) + prompt.size();
    EXPECT_EQ(r.out, expected.substr(0, at) + refusal + prompt + expected.substr(at));
    EXPECT_EQ(read_file(s.report()), r.out);
}

// Input no person would type: the program refuses what it cannot use, never
// crashes or hangs, and both sinks stay identical.
TEST(Program, BadInputAtScale) {
    std::mt19937 bytes(7000);
    std::string garbage(1 << 16, '\0');
    for (char& c : garbage)
        c = static_cast<char>(bytes());
    const std::string nul_and_control = std::string("\0\x01\x02\x1b[2J\x7f 7000\0 \x04 ", 17) + "7000 2 3 0\n";
    const std::pair<const char*, std::string> cases[] = {
        {"binary garbage", garbage},
        {"binary garbage, then a session", garbage + " 7000 2 3 0\n"},
        {"NUL and control bytes", nul_and_control},
        {"a 1 MiB token of NUL bytes", std::string(1 << 20, '\0') + " 7000 0"},
    };
    for (const auto& [what, input] : cases) {
        Scratch s;
        const Outcome r = velnor(s, input);
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.err, "") << what;
        EXPECT_TRUE(ends_with(r.out, exit_line)) << what;
        EXPECT_EQ(read_file(s.report()), r.out) << what;
    }
}

TEST(Program, CrlfLineEndsReadAsWhiteSpace) {
    Scratch s;
    const Outcome r = velnor(s, "7000\r\n2\r\n3\r\n0\r\n");
    EXPECT_EQ(r.out, golden("chicxulub"));
}

std::string cycles(int n) {
    std::string input;
    for (int i = 0; i < n; ++i)
        input += std::to_string(300 + 37 * i) + " 2 3 1 ";
    return input + "7000 2 3 0\n";
}

// Answers typed ahead for hundreds of cycles: each cycle whole and in
// order, on both sinks, in memory that does not grow with the run.
TEST(Program, HundredsOfCyclesTypedAheadInFlatMemory) {
    Scratch small, large;
    const Outcome few = velnor(small, cycles(10));
    const Outcome many = velnor(large, cycles(1500));
    ASSERT_EQ(many.status, 0);
    const std::string heading = "ASTEROID DIAMETER,";
    std::size_t count = 0;
    for (auto at = many.out.find(heading); at != std::string::npos; at = many.out.find(heading, at + 1))
        ++count;
    EXPECT_EQ(count, 1501u);
    EXPECT_TRUE(ends_with(many.out, golden("chicxulub").substr(golden("chicxulub").find("Entered"))));
    EXPECT_EQ(read_file(large.report()), many.out);
    EXPECT_LT(many.peak_kib - few.peak_kib, 2048)
        << few.peak_kib << " KiB for 10 cycles, " << many.peak_kib << " KiB for 1500";
}

// A person at the console sees each prompt before typing the answer: the
// test writes nothing until the prompt has arrived, so an unflushed prompt
// makes it time out.
TEST(Program, EachPromptIsVisibleBeforeTheProgramWaits) {
    Scratch s;
    Child c = started(s.dir);
    const std::pair<const char*, const char*> steps[] = {
        {" Enter floating-point object diameter in meters: ", "7000\n"},
        {"ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: ", "2\n"},
        {"ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: ", "3\n"},
        {"ENTER 0 TO EXIT, 1 TO RESTART: ", "1\n"},
        {" Enter floating-point object diameter in meters: ", "abc\n"},
        {"\n Diameter must be a positive number of meters.\n Enter floating-point object diameter in meters: ",
         "0.5\n"},
        {"ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: ", "0\n"},
    };
    for (const auto& step : steps) {
        const std::string prompt = step.first;
        std::string none;
        const auto shown = [&](const std::string& out) { return ends_with(out, prompt); };
        ASSERT_TRUE(c.pump(none, shown, std::chrono::seconds(10))) << "not shown: " << prompt;
        // The report file is current while the program waits (it is written
        // just after the screen, so give it a moment).
        for (int i = 0; i < 500 && read_file(s.report()) != c.run.out; ++i)
            ::usleep(10000);
        EXPECT_EQ(read_file(s.report()), c.run.out);
        std::string typed = step.second;
        ASSERT_TRUE(c.pump(typed, [&](const std::string&) { return typed.empty(); }));
    }
    const Outcome r = c.finish();
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, exit_line));
    EXPECT_EQ(read_file(s.report()), r.out);
}

} // namespace
