// velnor-table run as a script runs it: arguments, standard input, pipes
// that close early, and writes that fail.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.hpp"

namespace {

namespace fs = std::filesystem;
using velnor::testing::read_file;

struct Outcome {
    int status = -1; // exit status, or -1 if killed by a signal
    std::string out, err;
};

struct Streams {
    std::string input;       // standard input
    std::string stdin_path;  // instead of input, if set
    std::string stdout_path; // instead of a file of the test's, if set
    long file_limit = -1;    // RLIMIT_FSIZE in bytes, if set
};

// Runs velnor-table with args; standard output and error go to files.
Outcome run(const std::vector<std::string>& args, const Streams& s = {}) {
    char name[] = "/tmp/velnor-table-test-XXXXXX";
    const fs::path dir = ::mkdtemp(name);
    const fs::path in = dir / "in", out = dir / "out", err = dir / "err";
    std::ofstream(in, std::ios::binary) << s.input;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string out_path = s.stdout_path.empty() ? out.string() : s.stdout_path;
        const int i = ::open(s.stdin_path.empty() ? in.c_str() : s.stdin_path.c_str(), O_RDONLY);
        const int o = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || e < 0 || ::dup2(i, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
            ::_exit(126);
        if (s.file_limit >= 0) {
            const rlimit r{static_cast<rlim_t>(s.file_limit), static_cast<rlim_t>(s.file_limit)};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        std::vector<char*> argv{const_cast<char*>(VELNOR_TABLE_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VELNOR_TABLE_BINARY, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    fs::remove_all(dir);
    return r;
}

constexpr const char* refused_range = "out of range, the figures would not be finite";

TEST(TableProgram, DiametersFromTheArgumentsAndTheirRefusals) {
    // 7000 written in 49 characters, the longest word read, and in 50.
    const std::string longest = "7000." + std::string(44, '0'), too_long = longest + "0";
    const Outcome r = run({"--columns=diameter_m,mass_kg", "7000", "abc", "-5", "-.5", "1e400", "a\x01\x7f\"\\b",
                           "1500m", longest, too_long, "--", "-0.5", std::string(60, '7'), std::string(70, 'y')});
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
                         "velnor-table: argument 12: not a positive number: \"-0.5\"\n"
                         "velnor-table: argument 13: longer than 49 characters: \"" +
                         std::string(60, '7') +
                         "\"\n"
                         "velnor-table: argument 14: longer than 49 characters: \"" +
                         std::string(64, 'y') + "\"... (70 bytes)\n");
    // Whatever its first digit, a negative number is a diameter, not options;
    // a space, which only an argument can hold, is echoed as it stands.
    for (const std::string refused : {"-0", "-9.5", "-.5", "a b"}) {
        const Outcome n = run({"--columns=diameter_m", refused});
        EXPECT_EQ(n.status, 1) << refused;
        EXPECT_EQ(n.err, "velnor-table: argument 2: not a positive number: \"" + refused + "\"\n") << refused;
    }
}

TEST(TableProgram, AFilterOnStandardInputNamesTheLineOfEachRefusal) {
    Streams s;
    s.input = "100\n200 abc\n\n\t1e99 \v\f\r\n" + std::string(100000, 'x') + " 300\n\xff";
    const Outcome r = run({"--columns=diameter_m"}, s);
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

    s.input = "7000 1500\n";
    const Outcome good = run({"--columns=diameter_m"}, s);
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
}

TEST(TableProgram, ASweepOnALogScaleIncludesBothEnds) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"--from=1", "--to=1e4", "--steps=5"}, "1\r\n10\r\n100\r\n1000\r\n10000\r\n"},
        {{"--from", "1e4", "--to", "1", "--steps", "3"}, "10000\r\n100\r\n1\r\n"},
        {{"--from=7000", "--to=9000", "--steps=1"}, "7000\r\n"},
        {{"--from=0.3", "--to=3.1", "--steps=2"}, "0.3\r\n3.1\r\n"}, // the ends exact, not 3.0999999999999996
        {{"--from=1", "--to=9000", "--steps=2"}, "1\r\n9000\r\n"},   // not 8999.999999999998
        // Between decades, up and down: 10^whole e^(f ln10) for the exponent y
        // and its fraction f = y - whole, whole the nearest integer to y, as
        // tests/table/sweep_points.py computes them independently.
        {{"--from=1", "--to=10", "--steps=7"},
         "1\r\n"
         "1.4677992676220697\r\n"
         "2.154434690031884\r\n"
         "3.1622776601683795\r\n"
         "4.641588833612778\r\n"
         "6.812920690579613\r\n"
         "10\r\n"},
        {{"--from=0.3", "--to=3.1", "--steps=9"},
         "0.3\r\n"
         "0.40169951706373364\r\n"
         "0.5378750066974561\r\n"
         "0.7202137681034022\r\n"
         "0.9643650760992953\r\n"
         "1.2912832844740594\r\n"
         "1.7290262392190046\r\n"
         "2.3151633509493266\r\n"
         "3.1\r\n"},
        {{"--from=7000", "--to=380000", "--steps=11"},
         "7000\r\n"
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
        {{"--from=2.5", "--to=0.04", "--steps=6"},
         "2.5\r\n"
         "1.0933620739432781\r\n"
         "0.47817624989501856\r\n"
         "0.20912791051825477\r\n"
         "0.09146101038546534\r\n"
         "0.04\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.emplace_back("--columns=diameter_m");
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "diameter_m\r\n" + c.out) << c.args[1];
    }
    const Outcome beyond = run({"--from=1e40", "--to=1e60", "--steps=3", "--columns=diameter_m"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.out, "diameter_m\r\n1e+40\r\n1e+50\r\n");
    EXPECT_EQ(beyond.err, "velnor-table: sweep step 3: " + std::string(refused_range) + ": \"1e+60\"\n");
}

TEST(TableProgram, FormatsAndAChoiceOfColumns) {
    const std::vector<std::string> cols = {"--columns=mass_kg,diameter_m,note_min_depth_over_5km", "7000", "380000"};
    struct Case {
        const char* format;
        std::string out;
    };
    const Case cases[] = {
        {"--format=csv", "mass_kg,diameter_m,note_min_depth_over_5km\r\n897971900151082.5,7000,"
                         "0\r\n143654560073149267968,380000,1\r\n"},
        {"--format=tsv", "mass_kg\tdiameter_m\tnote_min_depth_over_5km\n897971900151082."
                         "5\t7000\t0\n143654560073149267968\t380000\t1\n"},
        {"--format=jsonl",
         "{\"mass_kg\":897971900151082.5,\"diameter_m\":7000,\"note_min_depth_over_5km\":false}\n"
         "{\"mass_kg\":143654560073149267968,\"diameter_m\":380000,\"note_min_depth_over_5km\":true}\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = cols;
        args.insert(args.begin(), c.format);
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.format;
    }
    // The last --columns is the one that counts.
    const Outcome last = run({"--columns=mass_kg,diameter_km", "--columns=diameter_m", "7000"});
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_EQ(last.out, "diameter_m\r\n7000\r\n");
    // All columns by default, as many in every row as in the header.
    const Outcome all = run({"7000"});
    const std::string header = all.out.substr(0, all.out.find("\r\n"));
    EXPECT_EQ(header.substr(0, 30), "diameter_m,diameter_km,mass_kg");
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 65);
    const std::string row = all.out.substr(header.size() + 2);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','), 65);
}

TEST(TableProgram, HelpVersionAndTheListOfColumns) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: velnor-table [OPTION]... [DIAMETER]...\n", 0), 0u);
    EXPECT_EQ(help.err, "");
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("velnor-table ", 0), 0u);
    const Outcome list = run({"--list-columns"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 66);
    // Names padded to the longest (hli6_comet_ice_fragmentation_loads, 34)
    // and units to the longest (magnitude, 9), each with two spaces more.
    EXPECT_EQ(list.out.substr(0, list.out.find('\n') + 1),
              "diameter_m" + std::string(26, ' ') + "m" + std::string(10, ' ') + "diameter entered\n");
    const std::size_t last = list.out.find("\nhli6_binding_loads ");
    ASSERT_NE(last, std::string::npos);
    const std::string line = list.out.substr(last + 1);
    EXPECT_NE(line.find(" loads "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("  Space Shuttle loads of that hydrogen-lithium-6\n")) << line;
}

TEST(TableProgram, UsageErrorsExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"-x"},
        {"--format=xml", "7000"},
        {"--format"},
        {"--columns=mass_kg,nope", "7000"},
        {"--columns="},
        {"--from=1", "--to=10"},
        {"--from=1", "--to=10", "--steps=0"},
        {"--from=1", "--to=10", "--steps=2x"},
        {"--from=abc", "--to=10", "--steps=2"},
        {"--from", "-5", "--to=10", "--steps=2"},
        {"--from=1m", "--to=10", "--steps=2"},
        {"--from=1", "--to=10", "--steps=2", "7000"},
    };
    for (const auto& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_NE(r.err.find("\nUsage: velnor-table [OPTION]... [DIAMETER]...\n"), std::string::npos)
            << args[0] << ": " << r.err;
    }
    // Said once, in the program's own words (not getopt_long's as well), led
    // by the name it ran by as getopt_long's own messages are.
    EXPECT_EQ(run({"--bogus"}).err, std::string(VELNOR_TABLE_BINARY) +
                                        ": unrecognized option '--bogus'\n"
                                        "Usage: velnor-table [OPTION]... [DIAMETER]...\n"
                                        "Try 'velnor-table --help' for more information.\n");
    // A negative number after an option that takes a value, named in full or
    // by a prefix, is that value.
    for (const char* name : {"--from", "--fro"})
        EXPECT_EQ(run({name, "-5", "--to=10", "--steps=2"})
                      .err.rfind("velnor-table: --from: not a positive number: \"-5\"\n", 0),
                  0u)
            << name;
}

// The reader going away ends the run quietly, as with any filter; every
// other failed write is reported, with status 1, and the run stops.
TEST(TableProgram, AClosedPipeEndsQuietlyOtherWriteErrorsAreReported) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string input;
    for (int i = 0; i < 200000; ++i)
        input += std::to_string(100 + i % 900) + "\n";
    char name[] = "/tmp/velnor-table-pipe-XXXXXX";
    const fs::path dir = ::mkdtemp(name);
    std::ofstream(dir / "in") << input;
    // Shared with the child, so that its offset tells how much it read.
    const int in = ::open((dir / "in").c_str(), O_RDONLY);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        const int err = ::open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(err, 2);
        // As a shell may leave it: the program must not rely on SIGPIPE.
        ::signal(SIGPIPE, SIG_DFL);
        ::execl(VELNOR_TABLE_BINARY, VELNOR_TABLE_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char some[4096];
    ASSERT_GT(::read(fds[0], some, sizeof some), 0);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_file(dir / "err"), "");
    EXPECT_LT(::lseek(in, 0, SEEK_CUR), static_cast<off_t>(input.size() / 4)) << "it read on with no one to write to";
    ::close(in);
    fs::remove_all(dir);

    // The first failed write ends the run: the diameters after it, whose
    // refusals would show that it went on, are not reached.
    Streams full;
    full.stdout_path = "/dev/full";
    std::vector<std::string> many(200, "7000");
    many.emplace_back("abc");
    const std::vector<std::string> runs[] = {
        {"--from=1", "--to=1e5", "--steps=1000"}, {"--from=1", "--to=1e60", "--steps=1000"}, many};
    for (const auto& args : runs) {
        const Outcome r = run(args, full);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.err, "velnor-table: error writing standard output: No space left on device\n") << args[1];
    }

    Streams limited;
    limited.file_limit = 20000;
    const Outcome big = run({"--from=1", "--to=1e5", "--steps=1000"}, limited);
    EXPECT_EQ(big.status, 1) << "killed by SIGXFSZ?";
    EXPECT_EQ(big.err, "velnor-table: error writing standard output: File too large\n");
}

// A person typing diameters sees each row before the program waits for the
// next one.
TEST(TableProgram, EachRowIsWrittenBeforeItWaitsForInput) {
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        ::execl(VELNOR_TABLE_BINARY, VELNOR_TABLE_BINARY, "--columns=diameter_m", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ASSERT_EQ(::write(in[1], "7000\n", 5), 5);
    std::string seen;
    const std::string want = "diameter_m\r\n7000\r\n";
    for (pollfd p{out[0], POLLIN, 0}; seen.size() < want.size() && ::poll(&p, 1, 10000) == 1;) {
        char bytes[256];
        const ssize_t n = ::read(out[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        seen.append(bytes, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(seen, want) << "with standard input still open";
    ::close(in[1]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TableProgram, AnUnreadableStandardInputIsReported) {
    Streams s;
    s.stdin_path = "/";
    const Outcome r = run({}, s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "velnor-table: error reading standard input: Is a directory\n");
}

} // namespace
