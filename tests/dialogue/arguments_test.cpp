// The real program's arguments: --help and --version answer on standard
// output and leave the report file alone (not created, not opened, not
// changed), watched through inotify; every other argument is ignored, and
// the dialogue runs as without it.
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/files.hpp"

namespace {

namespace fs = std::filesystem;
using velnor::testing::ends_with;
using velnor::testing::read_file;
using velnor::testing::Scratch;

struct Outcome {
    int status = -1; // exit status, or -1 if it did not exit normally
    std::string out, err;
    std::vector<std::string> touched; // names in the folder that were accessed
};

// Runs velnor with these arguments in the folder dir, its input "7000 0"
// (a whole dialogue, should it start one) and its output in files outside
// dir; out_path, when given, is its standard output instead.  Every access
// to a file in dir while it runs is recorded.
Outcome velnor(const Scratch& dir, const std::vector<std::string>& args, const char* out_path = nullptr,
               const char* program = VELNOR_BINARY) {
    Scratch files;
    const fs::path in = files.dir / "in", out = out_path ? fs::path(out_path) : files.dir / "out",
                   err = files.dir / "err";
    std::ofstream(in) << "7000 0\n";
    std::ofstream(err).close();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, dir.dir.c_str(), IN_ALL_EVENTS) < 0)
        std::abort();

    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                           ::open(err.c_str(), O_WRONLY)};
        for (int target = 0; target < 3; ++target)
            if (fds[target] < 0 || ::dup2(fds[target], target) < 0)
                ::_exit(126);
        if (::chdir(dir.dir.c_str()) != 0)
            ::_exit(126);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    Outcome r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = out_path ? "" : read_file(out);
    r.err = read_file(err);

    alignas(inotify_event) char events[4096];
    ssize_t n;
    while ((n = ::read(watch, events, sizeof events)) > 0)
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            r.touched.emplace_back(e->len ? e->name : ".");
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    ::close(watch);
    return r;
}

const std::string exit_line = "\nEXIT, Output report file velnor.txt.\n";
const std::string version = "velnor " VELNOR_VERSION "\n";

// What --help must tell: how velnor is used, where it reads and writes,
// and where its two siblings are.
void expect_help(const std::string& out, const std::string& why) {
    EXPECT_EQ(out.rfind("Usage: velnor [--help | --version]\n", 0), 0u) << why << out;
    for (const char* said : {"standard input", "velnor.txt in the current folder", "velnor-table", "velnor.html",
                             "share/velnor/velnor.html"})
        EXPECT_NE(out.find(said), std::string::npos) << why << ": the help does not say " << said;
}

TEST(Arguments, HelpAndVersionLeaveTheReportAlone) {
    struct Case {
        std::vector<std::string> args;
        bool help; // else the version
    };
    const Case cases[] = {
        {{"--help"}, true},
        {{"--version"}, false},
        {{"ignored", "--version"}, false},
        {{"--version", "--help"}, false}, // the first one counts
        {{"-x", "--help", "--version"}, true},
    };
    for (const Case& c : cases)
        for (const bool earlier_report : {false, true}) {
            const std::string why = c.args.front() + (earlier_report ? ", with a report" : ", without a report");
            Scratch s;
            const std::string earlier = "the last run's report\n7000 2 3 0\n";
            if (earlier_report) {
                std::ofstream(s.report()) << earlier;
                fs::last_write_time(s.report(), fs::file_time_type::clock::now() - std::chrono::hours(24));
            }
            const auto stamp = earlier_report ? fs::last_write_time(s.report()) : fs::file_time_type{};
            const Outcome r = velnor(s, c.args);
            EXPECT_EQ(r.status, 0) << why;
            EXPECT_EQ(r.err, "") << why;
            if (c.help)
                expect_help(r.out, why);
            else
                EXPECT_EQ(r.out, version) << why;
            EXPECT_EQ(r.touched, std::vector<std::string>{}) << why << ": velnor touched its folder";
            if (earlier_report) {
                EXPECT_EQ(read_file(s.report()), earlier) << why;
                EXPECT_EQ(fs::last_write_time(s.report()), stamp) << why;
            } else {
                EXPECT_FALSE(fs::exists(s.report())) << why;
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(s.dir), fs::directory_iterator{}), earlier_report ? 1 : 0)
                << why;
        }
}

// --help names the page where the install put it beside the program, by
// its real path, whatever the prefix; where there is none, where to look.
// A link to the program leads to the page beside the program itself.
TEST(Arguments, HelpNamesThePageInstalledBesideTheProgram) {
    Scratch prefix, elsewhere, s;
    const fs::path program = prefix.dir / "bin" / "velnor", page = prefix.dir / "share" / "velnor" / "velnor.html";
    fs::create_directories(program.parent_path());
    fs::copy_file(VELNOR_BINARY, program);
    fs::permissions(program, fs::perms::owner_all);
    fs::create_symlink(program, elsewhere.dir / "velnor");
    const std::string offline = "velnor.html brings both to a web browser, offline:\n";
    const Outcome none = velnor(s, {"--help"}, nullptr, program.c_str());
    EXPECT_TRUE(ends_with(none.out, offline + "  docs/velnor.html in velnor's sources, or share/velnor/velnor.html\n"
                                              "  under the prefix velnor is installed in.\n"))
        << none.out;
    fs::create_directories(page.parent_path());
    std::ofstream(page) << "<!doctype html>\n";
    for (const fs::path& run : {program, elsewhere.dir / "velnor"}) {
        const Outcome r = velnor(s, {"--help"}, nullptr, run.c_str());
        EXPECT_TRUE(ends_with(r.out, offline + "  " + fs::canonical(page).string() + "\n")) << run << ": " << r.out;
        expect_help(r.out, run.string());
    }
}

// An answer that cannot be written is a failure, said on standard error;
// the report is still left alone.
TEST(Arguments, AnAnswerThatCannotBeWrittenFails) {
    for (const char* arg : {"--help", "--version"}) {
        Scratch s;
        const Outcome r = velnor(s, {arg}, "/dev/full");
        EXPECT_EQ(r.status, 1) << arg;
        EXPECT_EQ(r.err, "velnor: error writing standard output: " + std::string(std::strerror(ENOSPC)) + "\n") << arg;
        EXPECT_FALSE(fs::exists(s.report())) << arg;
    }
}

// Any other argument, even one that looks like an option or is one after
// "--", is ignored: the dialogue runs, and its report replaces the last.
TEST(Arguments, EveryOtherArgumentIsIgnored) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                      {"-h"},
                                                                                      {"-V"},
                                                                                      {"--hel"},
                                                                                      {"--help=yes"},
                                                                                      {"--HELP"},
                                                                                      {"help"},
                                                                                      {"--", "--help"},
                                                                                      {"--", "--version"}}) {
        const std::string why = args.empty() ? "no argument" : args.back();
        Scratch s;
        std::ofstream(s.report()) << "the last run's report\n";
        const Outcome r = velnor(s, args);
        EXPECT_EQ(r.status, 0) << why;
        EXPECT_EQ(r.err, "") << why;
        EXPECT_NE(r.out.find("Entered 7000.000000"), std::string::npos) << why;
        EXPECT_TRUE(ends_with(r.out, exit_line)) << why;
        EXPECT_EQ(read_file(s.report()), r.out) << why;
    }
}

} // namespace
