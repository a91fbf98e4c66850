// velnor: what two nuclear charges on its surface would need to vaporize,
// melt or fragment an asteroid, and what its impact on the Earth would do.
// The dialogue runs on standard input and output, with a transcript of
// everything shown in velnor.txt.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/input.hpp"
#include "common/sink.hpp"
#include "common/version.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"
#ifdef VELNOR_LINE_EDITING
#include "dialogue/line_editor.hpp"
#endif

namespace {

constexpr const char* report_name = "velnor.txt";

// What --help prints: what velnor does, what it reads and writes, and
// where its two siblings are (then where the page is: page_text).
constexpr std::string_view help_text = "Usage: velnor [--help | --version]\n"
                                       "Print the energy that two nuclear charges on its surface would need to\n"
                                       "vaporize, melt or fragment an asteroid, and what its impact on the Earth\n"
                                       "would do.\n"
                                       "\n"
                                       "velnor reads the asteroid's diameter in metres and then the answers to its\n"
                                       "menu (0 ends, 1 asks for a new diameter, 2 and 3 add the fusion reactant\n"
                                       "tables) from standard input, as typed at a terminal or piped in:\n"
                                       "  printf '7000 2 3 0\\n' | velnor\n"
                                       "Everything it shows goes to standard output and to the report file\n"
                                       "velnor.txt in the current folder, which each run replaces.\n"
                                       "\n"
                                       "      --help     print this help and exit\n"
                                       "      --version  print the version and exit\n"
                                       "Neither touches velnor.txt.  velnor takes no other argument, and ignores\n"
                                       "any it is given.\n"
                                       "\n"
                                       "velnor-table gives the same figures for many diameters as csv, tsv or\n"
                                       "JSON lines (velnor-table --help).  The manuals: man velnor,\n"
                                       "man velnor-table.  velnor.html brings both to a web browser, offline:\n";

// Where the page is, as the install put it beside the program: from the
// folder velnor is in, VELNOR_PAGE_FROM_PROGRAM (../share/velnor/velnor.html
// for bin/ and share/ under one prefix, whatever the prefix), if it is
// there; else nothing.
std::string installed_page() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string page(self, static_cast<std::size_t>(length));
    page.erase(page.rfind('/') + 1);
    page += VELNOR_PAGE_FROM_PROGRAM;
    char real[PATH_MAX];
    if (::realpath(page.c_str(), real) == nullptr || ::access(real, R_OK) != 0)
        return {};
    return real;
}

// The page's line of --help: where it is installed, or where to find it.
std::string page_text() {
    const std::string page = installed_page();
    if (!page.empty())
        return "  " + page + "\n";
    return "  docs/velnor.html in velnor's sources, or share/velnor/velnor.html\n"
           "  under the prefix velnor is installed in.\n";
}

// The arguments velnor answers without starting the dialogue, and what it
// answers to each.
struct Answer {
    std::string_view argument, text;
    bool page; // followed by page_text()
};
constexpr Answer answers[] = {
    {"--help", help_text, true},
    {"--version", "velnor " VELNOR_VERSION "\n", false},
};

// One diagnostic line on standard error; false, for the exit status.
bool complain(const char* what, const char* name, int error) {
    (void)std::fprintf(stderr, "velnor: %s %s: %s\n", what, name, std::strerror(error));
    return false;
}

// The answer the arguments ask for, if any: the first argument that is one
// of the answered ones, before a "--".  velnor takes no arguments, and
// every other is ignored.
const Answer* asked_for(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        for (const Answer& a : answers)
            if (argument == a.argument)
                return &a;
    }
    return nullptr;
}

// Prints the answer on standard output; false if it could not be written.
bool answer(const Answer& a) {
    velnor::FdSink out(STDOUT_FILENO);
    out.write(a.page ? std::string(a.text) + page_text() : std::string(a.text));
    return out.error() == 0 || complain("error writing", "standard output", out.error());
}

// The whole session on one input source; everything printed is written out.
void converse(velnor::InputSource& input, velnor::Sink& screen, velnor::Sink* file) {
    velnor::Report report(screen, file);
    velnor::run_session(input, report);
    report.flush();
}

#ifdef VELNOR_LINE_EDITING
// A person at a terminal: lines are edited and recalled there.  Any other
// way of running, even with only one of the two on a terminal, reads the
// bytes as they come.
bool at_terminal() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }
#endif

} // namespace

int main(int argc, char** argv) {
    // A closed pipe on standard output, or a report file that reaches the
    // file-size limit, is a failed write to report at exit, not a silent
    // death that would also cut the session short.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);

    // --help and --version answer before the report file is opened: the
    // last run's report stays as it was.
    if (const Answer* a = asked_for(argc, argv))
        return answer(*a) ? 0 : 1;

    bool ok = true;
    velnor::FdSink screen(STDOUT_FILENO);
    std::optional<velnor::FdSink> file;
    int fd = ::open(report_name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 && fd <= STDERR_FILENO) {
        // A standard stream was closed, and the report took its number: move
        // it on, so that the screen's writes fail instead of doubling the
        // report, and reading does not read the report.
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(fd);
        fd = moved;
    }
    if (fd >= 0)
        file.emplace(fd);
    else
        ok = complain("cannot create report file", report_name, errno);

    velnor::Sink* report_file = file ? &*file : nullptr;
    int read_error = 0;
#ifdef VELNOR_LINE_EDITING
    if (at_terminal()) {
        velnor::ScreenLine shown(screen);
        velnor::LineEditor input(shown, stdin, stdout);
        converse(input, shown, report_file);
        read_error = input.error();
    } else
#endif
    {
        velnor::FdInput input(STDIN_FILENO);
        converse(input, screen, report_file);
        read_error = input.error();
    }

    // A failed read ended the session as the end of input does; it is
    // still a failure.
    if (read_error != 0)
        ok = complain("error reading", "standard input", read_error);
    if (screen.error() != 0)
        ok = complain("error writing", "standard output", screen.error());
    if (file) {
        file->close();
        if (file->error() != 0)
            ok = complain("error writing report file", report_name, file->error());
    }
    return ok ? 0 : 1;
}
