// velnor-table: every figure velnor prints, one row per diameter, for
// scripts, spreadsheets and plots.  The diameters come from the arguments,
// a sweep on a log scale, or standard input.

#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "common/input.hpp"
#include "common/sink.hpp"
#include "table/run.hpp"

int main(int argc, char** argv) {
    // Write errors come back as errors: a closed pipe (EPIPE) ends the run
    // quietly, and a file past its size limit (EFBIG) is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);

    velnor::FdInput in(STDIN_FILENO);
    velnor::FdSink out(STDOUT_FILENO);
    velnor::FdSink err(STDERR_FILENO);
    return velnor::run_table(std::vector<std::string>(argv, argv + argc), in, out, err);
}
