// velnor-table: every figure velnor prints, one row per diameter, for
// scripts, spreadsheets and plots.  The diameters come from the arguments,
// a sweep on a log scale, or standard input.

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/buffer.hpp"
#include "common/math.hpp"
#include "common/sink.hpp"
#include "table/columns.hpp"
#include "table/options.hpp"
#include "table/table.hpp"
#include "table/words.hpp"

#ifndef VELNOR_VERSION
#define VELNOR_VERSION "unknown"
#endif

namespace {

using velnor::Place;

// Rows are written out in pieces of this size; the reader closing the pipe
// ends the run quietly, as it would a filter's.
constexpr std::size_t flush_at = std::size_t{64} * 1024;
constexpr std::size_t slack = 4096;

bool stopped(const velnor::FdSink& screen) { return screen.error() != 0; }

// 10^n correctly rounded, as the diameter "1e<n>" is read: the decades of
// a sweep are the diameters the same words give.
double decade(int n) {
    char text[16] = "1e";
    const auto end = std::to_chars(text + 2, text + sizeof text, n).ptr;
    double p = 0.0;
    (void)std::from_chars(text, end, p);
    return p;
}

// Diameter i of a sweep of n from a to b, evenly spaced on a log scale; the
// ends are a and b exactly.  10^y is 10^whole times e^(f ln10) for the
// fraction f = y - whole (exact), through velnor's own log10, log and exp,
// so that a sweep gives the same diameters on every platform; a whole
// decade in the exponent, where f is 0, gives that decade exactly.
double sweep_point(double a, double b, std::uint64_t i, std::uint64_t n) {
    if (i == 0 || n == 1)
        return a;
    if (i == n - 1)
        return b;
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    const double la = velnor::math::log10(a);
    const double lb = velnor::math::log10(b);
    const double y = la + t * (lb - la);
    const double whole = std::nearbyint(y);
    const double f = y - whole;
    const double ln10 = velnor::math::log(10.0);
    return decade(static_cast<int>(whole)) * velnor::math::exp(f * ln10);
}

// The diameters of the run, from wherever they come, each a row or a
// refusal; false if standard input could not be read.
bool tabulate(const velnor::Options& o, char** argv, velnor::Table& table, velnor::Buffer& out,
              const velnor::FdSink& screen) {
    if (o.sweep) {
        for (std::uint64_t i = 0; i < o.steps && !stopped(screen); ++i)
            table.diameter(sweep_point(o.from, o.to, i, o.steps), Place{"sweep step", i + 1});
        return true;
    }
    if (!o.diameters.empty()) {
        for (const int i : o.diameters) {
            if (stopped(screen))
                break;
            const std::string_view arg(argv[i]);
            table.token(arg, arg.size(), Place{"argument", static_cast<std::size_t>(i)});
        }
        return true;
    }
    velnor::WordReader in(STDIN_FILENO, out);
    velnor::InputWord w;
    while (!stopped(screen) && in.next(w))
        table.token(w.text(), w.length, Place{"line", w.line});
    if (in.error() != 0) {
        (void)std::fprintf(stderr, "velnor-table: error reading standard input: %s\n", std::strerror(in.error()));
        return false;
    }
    return true;
}

// The columns with their units and meanings, aligned.
void list_columns(velnor::Buffer& out) {
    std::size_t name_width = 0, unit_width = 0;
    for (const velnor::Column& c : velnor::columns()) {
        name_width = std::max(name_width, c.name.size());
        unit_width = std::max(unit_width, c.unit.size());
    }
    for (const velnor::Column& c : velnor::columns()) {
        out.append(c.name);
        out.append(std::string(name_width + 2 - c.name.size(), ' '));
        out.append(c.unit);
        out.append(std::string(unit_width + 2 - c.unit.size(), ' '));
        out.append(c.meaning);
        out.append("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Write errors come back as errors: a closed pipe (EPIPE) ends the run
    // quietly, and a file past its size limit (EFBIG) is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)std::signal(SIGXFSZ, SIG_IGN);

    const velnor::Options o = velnor::parse_options(argc, argv);
    if (o.action == velnor::Options::usage)
        return 2;

    velnor::FdSink screen(STDOUT_FILENO);
    velnor::FdSink errors(STDERR_FILENO);
    bool ok = true;
    {
        velnor::Buffer out(flush_at, slack, screen, nullptr);
        if (o.action == velnor::Options::help) {
            out.append(velnor::help_text);
        } else if (o.action == velnor::Options::version) {
            out.append("velnor-table " VELNOR_VERSION "\n");
        } else if (o.action == velnor::Options::list_columns) {
            list_columns(out);
        } else {
            velnor::Table table(out, errors, o.format, o.columns);
            table.header();
            ok = tabulate(o, argv, table, out, screen) && !table.refused();
        }
        out.flush();
    }
    if (screen.error() != 0 && screen.error() != EPIPE) {
        (void)std::fprintf(stderr, "velnor-table: error writing standard output: %s\n", std::strerror(screen.error()));
        ok = false;
    }
    return ok ? 0 : 1;
}
