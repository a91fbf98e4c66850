// TEMPORARY: velnor-table's main as a call, until the table library has one.
// Usage errors still go to the process's standard error here.
#include <getopt.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/buffer.hpp"
#include "table/columns.hpp"
#include "table/options.hpp"
#include "table/table.hpp"
#include "web/table_run.hpp"

namespace velnor {

namespace {

// Steps are even in the logarithm, so neighbours differ by a constant ratio: from 1 to 100 with n
// = 3, i = 1 gives t = 0.5 and 10^(0 + 0.5 * 2) = 10. Both a and b must be above zero for log10 to
// be finite.
double sweep_point(double a, double b, std::uint64_t i, std::uint64_t n) {
    if (i == 0 || n == 1)
        return a;
    // The last point is b itself, not a value rounded through log10 and pow. The n == 1 case has
    // already returned, so n - 1 below is not zero.
    if (i == n - 1)
        return b;
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    return std::pow(10.0, std::log10(a) + t * (std::log10(b) - std::log10(a)));
}

void list_columns(Buffer& out) {
    std::size_t name_width = 0, unit_width = 0;
    for (const Column& c : columns()) {
        name_width = std::max(name_width, c.name.size());
        unit_width = std::max(unit_width, c.unit.size());
    }
    for (const Column& c : columns()) {
        out.append(c.name);
        // name_width is the longest name, so this unsigned subtraction can't wrap, and at least
        // two spaces follow each name.
        out.append(std::string(name_width + 2 - c.name.size(), ' '));
        out.append(c.unit);
        out.append(std::string(unit_width + 2 - c.unit.size(), ' '));
        out.append(c.meaning);
        out.append("\n");
    }
}

} // namespace

// Returns 2 on a usage error, 1 if the table refused something, otherwise 0.
int run_table(const std::vector<std::string>& args, InputSource& in, Sink& out_sink, Sink& err,
              const std::function<bool()>& stopped) {
    // argv points into these strings, so copies must not grow or change once the pointers are
    // taken.
    std::vector<std::string> copies;
    copies.emplace_back("velnor-table");
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // getopt keeps its place in globals; without this reset a second call in the same process
    // would start where the last one stopped.
    optind = 1;
    optreset = 1;
    const Options o = parse_options(static_cast<int>(copies.size()), argv.data());
    if (o.action == Options::usage)
        return 2;
    bool ok = true;
    Buffer out(64 * 1024, 4096, out_sink, nullptr);
    if (o.action == Options::help) {
        out.append(help_text);
    } else if (o.action == Options::version) {
        out.append("velnor-table 1.0\n");
    } else if (o.action == Options::list_columns) {
        list_columns(out);
    } else {
        Table table(out, err, o.format, o.columns);
        table.header();
        if (o.sweep) {
            for (std::uint64_t i = 0; i < o.steps && !stopped(); ++i)
                table.diameter(sweep_point(o.from, o.to, i, o.steps),
                               Place{"sweep step", static_cast<std::size_t>(i + 1)});
        } else if (!o.diameters.empty()) {
            // These are indexes into argv, not values; argv[0] is the program name, so the first
            // argument is 1.
            for (const int i : o.diameters) {
                const std::string_view arg(argv[static_cast<std::size_t>(i)]);
                table.token(arg, arg.size(), Place{"argument", static_cast<std::size_t>(i)});
            }
        } else {
            // All input is gathered before splitting, so a token that spans two chunks stays
            // whole.
            std::string all;
            char chunk[4096];
            for (long n; (n = in.read(chunk, sizeof chunk)) > 0;)
                all.append(chunk, static_cast<std::size_t>(n));
            std::size_t line = 1;
            for (std::size_t i = 0; i < all.size() && !stopped();) {
                if (is_space(all[i])) {
                    line += all[i] == '\n';
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < all.size() && !is_space(all[j]))
                    ++j;
                table.token(std::string_view(all).substr(i, j - i), j - i, Place{"line", line});
                i = j;
            }
        }
        ok = !table.refused();
    }
    out.flush();
    return ok ? 0 : 1;
}

} // namespace velnor
