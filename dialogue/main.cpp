// velnor: what two nuclear charges on its surface would need to vaporize,
// melt or fragment an asteroid, and what its impact on the Earth would do.
// The dialogue runs on standard input and output, with a transcript of
// everything shown in velnor.txt.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include "common/input.hpp"
#include "common/sink.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"
#ifdef VELNOR_LINE_EDITING
#include "dialogue/line_editor.hpp"
#endif

namespace {

constexpr const char* report_name = "velnor.txt";

// One diagnostic line on standard error; false, for the exit status.
bool complain(const char* what, const char* name, int error) {
    (void)std::fprintf(stderr, "velnor: %s %s: %s\n", what, name, std::strerror(error));
    return false;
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

int main() {
    // A closed pipe on standard output, or a report file that reaches the
    // file-size limit, is a failed write to report at exit, not a silent
    // death that would also cut the session short.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);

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
