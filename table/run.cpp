#include "table/run.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/bounded.hpp"
#include "common/buffer.hpp"
#include "common/diameter.hpp"
#include "common/version.hpp"
#include "common/words.hpp"
#include "table/columns.hpp"
#include "table/options.hpp"
#include "table/sweep.hpp"
#include "table/table.hpp"

namespace velnor {

namespace {

// Rows are written out in pieces of this size, a pipe's whole capacity on
// Linux, so that the reader downstream wakes once a pipeful; the reader
// closing the pipe ends the run quietly, as it would a filter's.
constexpr std::size_t flush_at = std::size_t{64} * 1024;
// Room for any field at once (its separator, its quoted name in JSON and a
// number: under 100 bytes), with a page to spare.
constexpr std::size_t slack = 4096;

// One diagnostic line on the error sink: what failed, and why.
void complain(Sink& err, std::string_view what, int error) {
    err.write(std::string("velnor-table: ").append(what).append(": ").append(std::strerror(error)).append("\n"));
}

// The diameters of the run, from wherever they come, each a row or a
// refusal, until out fails; false if in could not be read.
bool tabulate(const Options& o, const std::vector<std::string>& args, Table& table, Buffer& buffer, InputSource& in,
              const Sink& out, Sink& err) {
    if (o.sweep) {
        const LogSweep sweep(o.from, o.to, o.steps);
        for (std::uint64_t i = 0; i < sweep.n && out.error() == 0; ++i)
            table.diameter(sweep.point(i), Place{"sweep step", i + 1});
        return true;
    }
    const bool whole = o.read == Options::Rule::whole;
    if (!o.diameters.empty()) {
        for (const int i : o.diameters) {
            if (out.error() != 0)
                break;
            const std::string_view arg = args[static_cast<std::size_t>(i)];
            const Place where{"argument", static_cast<std::size_t>(i)};
            whole ? table.written(arg, arg.size(), where) : table.token(arg, arg.size(), where);
        }
        return true;
    }
    WordReader words(in, buffer);
    if (whole) {
        // A line is judged on what is kept of it: every line short enough
        // to be a diameter must be kept whole.
        Word<longest_written> line;
        while (out.error() == 0 && words.next_line(line))
            table.written(line.text(), line.length, Place{"line", words.line()}, Table::Blank::passed);
    } else {
        // The same for a word.
        static_assert(echoed >= longest_diameter, "a diameter word is kept whole");
        Word<echoed> w;
        while (out.error() == 0 && words.next(w))
            table.token(w.text(), w.length, Place{"line", words.line()});
    }
    if (in.error() != 0) {
        complain(err, "error reading standard input", in.error());
        return false;
    }
    return true;
}

// The columns with their units and meanings, aligned.
void list_columns(Buffer& out) {
    std::size_t name_width = 0, unit_width = 0;
    for (const Figure& f : figures()) {
        name_width = std::max(name_width, f.name.size());
        unit_width = std::max(unit_width, f.unit.size());
    }
    for (const Figure& f : figures()) {
        out.append(f.name);
        out.append(std::string(name_width + 2 - f.name.size(), ' '));
        out.append(f.unit);
        out.append(std::string(unit_width + 2 - f.unit.size(), ' '));
        out.append(column_meaning(f));
        out.append("\n");
    }
}

} // namespace

int run_table(const std::vector<std::string>& args, InputSource& in, Sink& out, Sink& err) {
    const Options o = parse_options(args.empty() ? std::vector<std::string>{"velnor-table"} : args, err);
    if (o.action == Options::usage)
        return 2;

    bool ok = true;
    {
        Buffer buffer(flush_at, slack, out, nullptr);
        if (o.action == Options::help) {
            buffer.append(help_text);
        } else if (o.action == Options::version) {
            buffer.append("velnor-table " VELNOR_VERSION "\n");
        } else if (o.action == Options::list_columns) {
            list_columns(buffer);
        } else {
            Table table(buffer, err, o.format, o.columns);
            table.header();
            ok = tabulate(o, args, table, buffer, in, out, err) && !table.refused();
        }
        buffer.flush();
    }
    if (out.error() != 0 && out.error() != EPIPE) {
        complain(err, "error writing standard output", out.error());
        ok = false;
    }
    return ok ? 0 : 1;
}

InMemoryRun run_table_in_memory(const std::vector<std::string>& args, std::string_view input,
                                const std::atomic<bool>* stop) {
    BoundedSink out(nullptr, stop);
    BoundedSink err(&out, stop);
    BoundedInput in(input, out);
    std::vector<std::string> command{"velnor-table"};
    command.insert(command.end(), args.begin(), args.end());
    InMemoryRun r;
    r.status = run_table(command, in, out, err);
    r.out = std::move(out.text);
    r.err = std::move(err.text);
    return r;
}

} // namespace velnor
