// velnor at a terminal: a pseudo-terminal stands for the person's, the test
// types keys into it and reads what the program shows.  Each wait is bounded,
// and each step waits for the program to ask before it types.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/line_editor.hpp"
#include "tests/support/files.hpp"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using velnor::testing::ends_with;
using velnor::testing::read_file;
using velnor::testing::Scratch;

const std::string diameter_prompt = " Enter floating-point object diameter in meters: ";
const std::string first_prompt = "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: ";
const std::string second_prompt = "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: ";
const std::string third_prompt = "ENTER 0 TO EXIT, 1 TO RESTART: ";
const std::string exit_line = "\nEXIT, Output report file velnor.txt.\n";

// The keys, as a terminal sends them.
const std::string up = "\033[A", down = "\033[B", left = "\033[D", home = "\033[H", end_key = "\033[F",
                  backspace = "\177";
const std::string ctrl_a = "\001", ctrl_d = "\004", ctrl_e = "\005", ctrl_k = "\013", ctrl_u = "\025", ctrl_w = "\027",
                  ctrl_c = "\003";

// Long enough for a loaded machine, short enough that a hang fails the test.
constexpr seconds patience(20);

std::size_t count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        ++n;
    return n;
}

// Runs velnor in dir with its standard input and output redirected from and
// to files there (a name of "" leaves the stream as it is); the exit status.
int run_in(const fs::path& dir, const char* in, const char* out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        if (*in != '\0')
            ::dup2(::open(in, O_RDONLY), 0);
        if (*out != '\0')
            ::dup2(::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::execl(VELNOR_BINARY, VELNOR_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same answers piped in: what velnor prints then.
std::string piped(const std::string& input) {
    Scratch s;
    std::ofstream(s.dir / "in.txt", std::ios::binary) << input;
    EXPECT_EQ(run_in(s.dir, "in.txt", "out.txt"), 0);
    EXPECT_EQ(read_file(s.report()), read_file(s.dir / "out.txt"));
    return read_file(s.report());
}

// What a terminal shows for text written to it: each line feed as a
// carriage return and a line feed.
std::string on_terminal(const std::string& text) {
    std::string shown;
    for (char c : text)
        shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return shown;
}

// Which of velnor's standard streams are on the terminal; unreadable: both,
// but standard input opened for writing only, so that reading it fails with
// EBADF, and standard error to err.txt.
enum class Streams { both, input_only, output_only, unreadable };

// velnor on a pseudo-terminal of 80 by 24, as if started at a shell; a
// stream not on the terminal is redirected, standard output to out.txt or
// standard input from in.txt.
class Terminal {
public:
    explicit Terminal(const fs::path& dir, Streams streams = Streams::both, bool ignore_hang_up = false) : dir_(dir) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0)
                ::_exit(126);
            if (streams == Streams::input_only)
                ::dup2(::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            if (streams == Streams::output_only)
                ::dup2(::open("in.txt", O_RDONLY), 0);
            if (streams == Streams::unreadable) {
                ::dup2(::open(::ttyname(1), O_WRONLY), 0);
                ::dup2(::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            }
            ::setenv("TERM", "xterm", 1);
            if (ignore_hang_up) {
                // It outlives the terminal: its diagnostics go to a file.
                (void)::signal(SIGHUP, SIG_IGN);
                ::dup2(::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            }
            ::execl(VELNOR_BINARY, VELNOR_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ > 0)
            ::fcntl(master_, F_SETFL, O_NONBLOCK);
    }
    ~Terminal() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The terminal's modes now: velnor's, or the line editor's while it reads.
    termios modes() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return t;
    }

    // Whether the line editor has the terminal: it reads key by key.
    bool editing() const { return (modes().c_lflag & ICANON) == 0; }

    // Waits for velnor to ask again, with prompt, and for the line editor to
    // take the terminal: the report has grown since the last question and
    // ends with the prompt.  False if that does not come in time.
    bool asks(const std::string& prompt) {
        return until([&] {
            const std::string report = read_file(dir_ / "velnor.txt");
            if (report.size() <= asked_ || !ends_with(report, prompt) || !editing())
                return false;
            asked_ = report.size();
            return true;
        });
    }

    // Types keys, reading what the terminal shows meanwhile so that neither
    // side blocks.
    bool type(std::string keys) {
        return until([&] {
            const ssize_t n = ::write(master_, keys.data(), keys.size());
            if (n > 0)
                keys.erase(0, static_cast<std::size_t>(n));
            return keys.empty();
        });
    }

    // Closes the terminal, as when its window is closed.
    void hang_up() {
        ::close(master_);
        master_ = -1;
        closed_ = true;
    }

    // Waits for velnor to end and the terminal to close; its wait status.
    int finish() {
        EXPECT_TRUE(until([&] { return closed_; })) << "velnor did not end in time";
        int status = 0;
        if (!closed_)
            ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    std::string screen; // every byte the terminal was sent

private:
    // Reads the terminal until done() holds or time runs out.
    template <class Done>
    bool until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            pollfd p{master_, POLLIN, 0};
            if (closed_)
                ::usleep(10000);
            else if (::poll(&p, 1, 10) > 0)
                drain();
        }
        return true;
    }

    // Reads what is there; at the end (EIO once velnor is gone) the
    // terminal stays open, for its modes.
    void drain() {
        char buf[65536];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            screen.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EAGAIN) {
            closed_ = true;
        }
    }

    fs::path dir_;
    pid_t pid_ = -1;
    int master_ = -1;
    bool closed_ = false;
    std::size_t asked_ = 0;
};

// The modes a terminal starts in, as velnor found its own.
termios fresh_terminal_modes() {
    int master = -1, slave = -1;
    termios t{};
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        ::tcgetattr(master, &t);
        ::close(master);
        ::close(slave);
    }
    return t;
}

bool exited_cleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Whether the screen shows everything velnor printed, each piece between
// two questions whole and in order, with only the editor's bytes between.
bool shows_in_order(const std::string& screen, const std::string& printed) {
    std::size_t from = 0;
    std::size_t at = 0;
    for (;;) {
        std::size_t next = std::string::npos;
        for (const std::string* p : {&diameter_prompt, &first_prompt, &second_prompt, &third_prompt}) {
            const std::size_t found = printed.find(*p, from);
            if (found != std::string::npos && found + p->size() < next)
                next = found + p->size();
        }
        const std::string piece = on_terminal(printed.substr(from, next - from));
        at = screen.find(piece, at);
        if (at == std::string::npos)
            return false;
        at += piece.size();
        if (next == std::string::npos)
            return true;
        from = next;
    }
}

// Up and Down recall what was entered at the same question before, each
// line once however often it was entered in a row.
TEST(Terminal, UpRecallsTheDiameterEnteredBefore) {
    Scratch s;
    Terminal t(s.dir);
    const std::pair<const std::string&, std::string> steps[] = {
        {diameter_prompt, "500\r"},
        {first_prompt, "1\r"},
        {diameter_prompt, "7000\r"},
        {first_prompt, "1\r"},
        {diameter_prompt, up + "\r"},                                    // 7000 again
        {first_prompt, up + "\r"},                                       // the 1 answered before: a fourth cycle
        {diameter_prompt, up + up + up + down + up + backspace + "5\r"}, // back past 7000 to 500
        {first_prompt, "1\r"},
        // A blank line is not kept, and 7000 entered twice in a row is
        // recalled once: three steps back from 505 is 500.
        {diameter_prompt, "  \r" + up + up + up + backspace + "6\r"},
        {first_prompt, "0\r"},
    };
    for (const auto& [prompt, keys] : steps) {
        ASSERT_TRUE(t.asks(prompt)) << prompt;
        ASSERT_TRUE(t.type(keys)) << prompt;
    }
    EXPECT_TRUE(exited_cleanly(t.finish()));

    const std::string report = read_file(s.report());
    EXPECT_EQ(count(report, "Entered 7000.000000"), 2u);
    EXPECT_EQ(count(report, "Entered 505.000000"), 1u);
    EXPECT_EQ(count(report, "Entered 506.000000"), 1u);
    // The same bytes as the same answers piped, in the report and on the screen.
    const std::string expected = piped("500\n1\n7000\n1\n7000\n1\n505\n1\n  \n506\n0\n");
    EXPECT_EQ(report, expected);
    EXPECT_TRUE(shows_in_order(t.screen, expected)) << t.screen;
}

TEST(Terminal, EditingKeys) {
    const struct {
        const char* what;
        std::string keys;
        const char* entered;
    } cases[] = {
        {"Left, Home and Backspace", "9000" + left + left + backspace + "7" + home + "1", "19700.000000"},
        {"Ctrl-A and Ctrl-E, End", "00" + ctrl_a + "7" + ctrl_e + "1" + ctrl_a + end_key + "2", "70012.000000"},
        {"Home and End as other terminals send them", "00\033[1~7\033[4~1\033[7~2\033[8~3", "270013.000000"},
        {"Ctrl-K", "7000123" + left + left + left + ctrl_k, "7000.000000"},
        {"Ctrl-U", "123 456" + ctrl_u + "7000", "7000.000000"},
        {"Ctrl-W", "7000 123" + ctrl_w + ctrl_w + "6000", "6000.000000"},
        {"Ctrl-D in a line deletes, at its end does nothing", "70000" + left + ctrl_d + ctrl_e + ctrl_d, "7000.000000"},
    };
    for (const auto& c : cases) {
        Scratch s;
        Terminal t(s.dir);
        ASSERT_TRUE(t.asks(diameter_prompt)) << c.what;
        ASSERT_TRUE(t.type(c.keys + "\r")) << c.what;
        ASSERT_TRUE(t.asks(first_prompt)) << c.what;
        ASSERT_TRUE(t.type("0\r")) << c.what;
        EXPECT_TRUE(exited_cleanly(t.finish())) << c.what;
        EXPECT_NE(read_file(s.report()).find(std::string("Entered ") + c.entered), std::string::npos) << c.what;
    }
}

// Ctrl-D on an empty line is the end of input, at every question: the exit
// line, status 0, and the report the same as for the same answers piped.
TEST(Terminal, CtrlDAtEachPromptEndsCleanly) {
    const struct {
        std::vector<std::string> answers;
        const std::string& prompt;
    } cases[] = {
        {{}, diameter_prompt},
        {{"7000"}, first_prompt},
        {{"7000", "2"}, second_prompt},
        {{"7000", "2", "3"}, third_prompt},
    };
    const std::string* asked[] = {&diameter_prompt, &first_prompt, &second_prompt, &third_prompt};
    for (const auto& c : cases) {
        Scratch s;
        Terminal t(s.dir);
        std::string input;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            ASSERT_TRUE(t.asks(*asked[i])) << c.prompt;
            ASSERT_TRUE(t.type(c.answers[i] + "\r")) << c.prompt;
            input += c.answers[i] + "\n";
        }
        ASSERT_TRUE(t.asks(c.prompt));
        ASSERT_TRUE(t.type(ctrl_d)) << c.prompt;
        EXPECT_TRUE(exited_cleanly(t.finish())) << c.prompt;
        const std::string report = read_file(s.report());
        EXPECT_TRUE(ends_with(report, c.prompt + exit_line)) << c.prompt;
        EXPECT_EQ(report, piped(input)) << c.prompt;
    }
}

// Ctrl-C, or the terminal hanging up, ends the run as the signal does, with
// the report written up to the question; after Ctrl-C the terminal is back
// in the modes it had.
TEST(Terminal, CtrlCAndHangUpLeaveTheReportWholeAndTheTerminalSane) {
    const struct {
        const char* what;
        std::string keys; // "": the terminal hangs up
        int signal;
    } cases[] = {
        {"Ctrl-C", ctrl_c, SIGINT},
        {"Ctrl-C within a line", "2" + left + ctrl_c, SIGINT},
        {"hang-up", "", SIGHUP},
    };
    for (const auto& c : cases) {
        Scratch s;
        Terminal t(s.dir);
        ASSERT_TRUE(t.asks(diameter_prompt)) << c.what;
        ASSERT_TRUE(t.type("7000\r")) << c.what;
        ASSERT_TRUE(t.asks(first_prompt)) << c.what;
        if (c.keys.empty())
            t.hang_up();
        else
            ASSERT_TRUE(t.type(c.keys)) << c.what;
        const int status = t.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.what << ": " << status;
        const std::string expected = piped("7000\n");
        EXPECT_EQ(read_file(s.report()), expected.substr(0, expected.find(first_prompt) + first_prompt.size()))
            << c.what;
        if (c.keys.empty())
            continue;
        const termios after = t.modes();
        const termios sane = fresh_terminal_modes();
        EXPECT_EQ(after.c_lflag, sane.c_lflag) << c.what;
        EXPECT_EQ(after.c_iflag, sane.c_iflag) << c.what;
        EXPECT_EQ(after.c_oflag, sane.c_oflag) << c.what;
    }
}

// Started with hang-ups ignored (nohup), velnor outlives its terminal: the
// read that fails ends the session as the end of input would, but as a
// failure, with the report whole.
TEST(Terminal, ATerminalThatCannotBeReadEndsTheSession) {
    Scratch s;
    Terminal t(s.dir, Streams::both, true);
    ASSERT_TRUE(t.asks(diameter_prompt));
    ASSERT_TRUE(t.type("7000\r"));
    ASSERT_TRUE(t.asks(first_prompt));
    t.hang_up();
    const int status = t.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(read_file(s.report()), piped("7000\n"));
    // Both the read and the exit line's write fail on a closed terminal.
    EXPECT_EQ(read_file(s.dir / "err.txt"), "velnor: error reading standard input: " + std::string(std::strerror(EIO)) +
                                                "\nvelnor: error writing standard output: " + std::strerror(EIO) +
                                                "\n");
}

// A terminal that cannot be read at all: the read's own error is the one
// reported, not a stand-in.
TEST(Terminal, TheReadsOwnErrorIsReported) {
    Scratch s;
    Terminal t(s.dir, Streams::unreadable);
    const int status = t.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(read_file(s.report()), piped(""));
    EXPECT_EQ(read_file(s.dir / "err.txt"),
              "velnor: error reading standard input: " + std::string(std::strerror(EBADF)) + "\n");
}

// Answers typed ahead, on one line or on several before velnor asks, answer
// the questions in order; a tab is white space, not a completion; a refused
// word is refused and the question asked again.
TEST(Terminal, AnswersTypedAhead) {
    const std::pair<std::string, std::string> cases[] = {
        {"7000 2 3 1 500 0\r", "7000 2 3 1 500 0\n"},
        {"7000\r2\r3\r1\r500\r0\r", "7000 2 3 1 500 0\n"},
        {"7000\t2 3\t1 500\t0\r", "7000 2 3 1 500 0\n"},
        {"abc -5 7000 x 2 3 0\r", "abc -5 7000 x 2 3 0\n"},
    };
    for (const auto& [keys, answers] : cases) {
        Scratch s;
        Terminal t(s.dir);
        ASSERT_TRUE(t.asks(diameter_prompt)) << answers;
        ASSERT_TRUE(t.type(keys)) << answers;
        EXPECT_TRUE(exited_cleanly(t.finish())) << answers;
        EXPECT_EQ(read_file(s.report()), piped(answers)) << answers;
    }
}

// A line longer than the terminal is wide, and longer than the terminal's
// own line discipline would take (4095 bytes): read whole.
TEST(Terminal, AVeryLongLine) {
    Scratch s;
    Terminal t(s.dir);
    const std::string line = std::string(6000, '7') + " 7000";
    ASSERT_TRUE(t.asks(diameter_prompt));
    ASSERT_TRUE(t.type(line + "\r"));
    ASSERT_TRUE(t.asks(first_prompt));
    ASSERT_TRUE(t.type("0\r"));
    EXPECT_TRUE(exited_cleanly(t.finish()));
    EXPECT_EQ(read_file(s.report()), piped(line + "\n0\n"));
}

// With only one of standard input and output on the terminal, velnor reads
// the bytes as they come: Left is three bytes of the word, not an edit, and
// nothing but velnor's own output reaches the file.
TEST(Terminal, OnlyOneStreamOnTheTerminalReadsPlainly) {
    const std::string keys = "7" + left + "1\r0\r";
    const std::string expected = piped("7\033[D1\n0\n");
    ASSERT_NE(expected.find("Entered 7.000000"), std::string::npos);
    {
        Scratch s; // velnor > out.txt, typed at a terminal
        Terminal t(s.dir, Streams::input_only);
        ASSERT_TRUE(t.type(keys));
        EXPECT_TRUE(exited_cleanly(t.finish()));
        EXPECT_EQ(read_file(s.dir / "out.txt"), expected);
        EXPECT_EQ(read_file(s.report()), expected);
    }
    {
        Scratch s; // velnor < in.txt, shown at a terminal
        std::ofstream(s.dir / "in.txt", std::ios::binary) << "7\033[D1\n0\n";
        Terminal t(s.dir, Streams::output_only);
        EXPECT_TRUE(exited_cleanly(t.finish()));
        EXPECT_EQ(read_file(s.report()), expected);
    }
}

// A shell command's standard output.
std::string output_of(const std::string& command) {
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        (void)::pclose(p);
    }
    return out;
}

// What a person sees, drawn by a real terminal emulator (tmux): the prompt
// once, the line as edited after it, on a wide terminal and on one so
// narrow that the prompt wraps.
TEST(Terminal, WhatAPersonSees) {
    if (std::system("tmux -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmux not found";
    const struct {
        const char* columns;
        const char* shown;
    } cases[] = {
        {"80", " Enter floating-point object diameter in meters: 9700"},
        {"40", " Enter floating-point object diameter in\n meters: 9700"},
    };
    for (const auto& c : cases) {
        Scratch s;
        // A server of its own, its socket in the scratch directory.
        const std::string tmux = "TMUX_TMPDIR=" + s.dir.string() + " tmux -f /dev/null -L velnor ";
        const std::string start = tmux + "new-session -d -x " + c.columns + " -y 24 -c " + s.dir.string() + " " +
                                  VELNOR_BINARY + "\\; set-option remain-on-exit on";
        ASSERT_EQ(std::system(start.c_str()), 0);
        // The rows shown, without the blanks tmux leaves at their ends.
        const auto pane = [&] {
            std::string rows = output_of(tmux + "capture-pane -p");
            rows.erase(rows.find_last_not_of(" \n") + 1);
            return rows;
        };
        // The pane's terminal, to see when the line editor has it.
        std::string tty = output_of(tmux + "display-message -p '#{pane_tty}'");
        tty.erase(tty.find_last_not_of('\n') + 1);
        const int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY);
        const auto editing = [&] {
            termios t{};
            return ::tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) == 0;
        };
        const auto shows = [&](const std::string& text) {
            const auto deadline = std::chrono::steady_clock::now() + patience;
            while (!(ends_with(pane(), text) && editing()) && std::chrono::steady_clock::now() < deadline)
                ::usleep(20000);
            return ends_with(pane(), text);
        };
        EXPECT_TRUE(shows("meters:")) << c.columns << ":\n" << pane();
        EXPECT_EQ(std::system((tmux + "send-keys 9000 Left Left BSpace 7").c_str()), 0);
        EXPECT_TRUE(shows(c.shown)) << c.columns << ":\n" << pane();
        EXPECT_EQ(count(pane(), "Enter floating-point"), 1u) << pane();
        // Whether the server was still there is no concern of the test's.
        [[maybe_unused]] const int killed = std::system((tmux + "kill-server").c_str());
        ::close(fd);
    }
}

// The screen remembers the text after its last line feed, across writes,
// and passes every byte on unchanged.
TEST(ScreenLine, RemembersTheTextAfterTheLastLineFeed) {
    velnor::MemorySink screen;
    velnor::ScreenLine shown(screen);
    EXPECT_EQ(shown.last(), "");
    const std::pair<std::string_view, std::string_view> writes[] = {
        {"intro\n Enter", " Enter"}, {": ", " Enter: "}, {"\n\nENTER: ", "ENTER: "}, {"done\n", ""}};
    std::string all;
    for (const auto& [bytes, last] : writes) {
        shown.write(bytes);
        all += bytes;
        EXPECT_EQ(shown.last(), last) << bytes;
    }
    EXPECT_EQ(screen.text, all);
}

// The part of a prompt on the terminal's last row, which the editor redraws.
TEST(ScreenLine, LastRowOfAWrappedPrompt) {
    const std::string prompt(68, 'p');
    const struct {
        std::size_t length, columns, last;
    } cases[] = {{68, 80, 68}, {68, 0, 68}, {68, 40, 28}, {68, 34, 34}, {68, 67, 1}, {68, 1, 1}, {0, 80, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(velnor::last_row(std::string_view(prompt).substr(0, c.length), c.columns).size(), c.last)
            << c.length << " in " << c.columns;
}

} // namespace
