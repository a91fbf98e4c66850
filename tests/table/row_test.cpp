// One model, two front ends: every number velnor prints for a diameter is in
// that diameter's row, and each column holds the figure its name says.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/buffer.hpp"
#include "common/convert.hpp"
#include "common/input.hpp"
#include "common/shortest.hpp"
#include "common/sink.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"
#include "model/evaluate.hpp"
#include "model/figures.hpp"
#include "table/columns.hpp"
#include "table/rows.hpp"
#include "table/table.hpp"

namespace {

using velnor::Figure;
using velnor::MemorySink;

// velnor's whole dialogue for one diameter, both reactant tables shown.
std::string velnor_says(const std::string& token) {
    MemorySink screen;
    // The session is scripted up front: the diameter, then 2, 3 and 0 as the answers to what
    // follows, all on one line.
    const std::string input = token + " 2 3 0\n";
    {
        // The inner block ends the report's life before screen.text is read, so the transcript
        // holds whatever it writes up to and including its destruction.
        velnor::Report out(screen, nullptr);
        velnor::MemoryInput in(input);
        velnor::run_session(in, out);
    }
    return screen.text;
}

// The table's csv row for one diameter token, split into its fields; empty
// if it was refused.
std::vector<std::string> row(const std::string& token, std::string* refusal = nullptr) {
    MemorySink out, err;
    {
        // The sinks come first and the buffer before the table, so each object outlives the one
        // that writes to it.
        velnor::Buffer buffer(1024, 4096, out, nullptr);
        velnor::Table t(buffer, err, velnor::Format::csv, velnor::all_columns());
        // The pair names where the token came from; a refusal repeats it, which is why the first
        // test looks for "argument 1: " in the message.
        t.token(token, token.size(), {"argument", 1});
        buffer.flush();
    }
    if (refusal != nullptr)
        *refusal = err.text;
    std::vector<std::string> fields;
    // No output is a valid result here, not a failure: the caller compares it with velnor's own
    // refusal.
    if (out.text.empty())
        return fields;
    EXPECT_EQ(out.text.substr(out.text.size() - 2), "\r\n");
    // The line end is cut off first, or the last field would carry a "\r" and number() would
    // reject it.
    std::string_view rest(out.text.data(), out.text.size() - 2);
    // Each pass takes the text before one comma and drops it with the comma; what follows the last
    // comma is added after the loop. "1,2,3" gives 1 and 2 here and 3 there. An empty field is
    // kept as an empty string, so later positions do not shift.
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
        fields.emplace_back(rest.substr(0, comma));
    fields.emplace_back(rest);
    // One field per figure is what lets the tests index a row by a figure's position in figures().
    EXPECT_EQ(fields.size(), velnor::figures().size());
    return fields;
}

// A column's place in a full row.
std::size_t column_index(const Figure* f) {
    for (std::size_t i = 0; i < velnor::figures().size(); ++i)
        if (&velnor::figures()[i] == f)
            return i;
    ADD_FAILURE() << f->name << " is not a column";
    return 0;
}

double number(const std::string& field) {
    double v = 0.0;
    // The whole field must be one number: trailing characters fail the check as much as a bad
    // start. On failure from_chars leaves v alone, so the caller goes on with 0.0 after the
    // failure is recorded.
    const auto r = std::from_chars(field.data(), field.data() + field.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == field.data() + field.size()) << field;
    return v;
}

// A value as velnor prints it with one of its three conversions.
std::string printed(double v, char conversion, std::size_t width, int precision) {
    char text[velnor::longest_number];
    const char* end = velnor::convert(text, text + sizeof text, conversion, width, precision, v);
    std::string s(text, static_cast<std::size_t>(end - text));
    // Padding is dropped because numbers_in cuts numbers out without blanks, and the two are
    // compared as text.
    return s.substr(s.find_first_not_of(' '));
}

// The numbers in a transcript from the echo of the diameter on: each run of
// digits with a point, with its sign and exponent.
std::vector<std::string> numbers_in(std::string_view text) {
    std::vector<std::string> found;
    // The text must contain "Entered ", as the position found is used as it is. A caller with a
    // single line puts the word in front to meet this.
    text.remove_prefix(text.find("Entered "));
    // The bounds check sits inside digit, so the scan may ask about positions past the end and
    // simply gets false.
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A number starts only at the first digit of a run, and not right after a point, so the
        // tail of something already passed over is not taken for a new number.
        if (!digit(i) || (i > 0 && (digit(i - 1) || text[i - 1] == '.')))
            continue;
        std::size_t j = i;
        while (digit(j))
            ++j;
        // Whole numbers are skipped, as is a number that merely ends a sentence: the "5" of "5
        // Km." and a "35." before a blank both stop here.
        if (j >= text.size() || text[j] != '.' || !digit(j + 1))
            continue;
        for (++j; digit(j);)
            ++j;
        // An exponent counts only with its sign and at least one digit: "1.5e+07" is taken whole,
        // while "1.5e" followed by anything else gives "1.5".
        if (j + 2 < text.size() && text[j] == 'e' && (text[j + 1] == '+' || text[j + 1] == '-') && digit(j + 2))
            for (j += 2; digit(j);)
                ++j;
        // A hyphen touching the number is read as its sign, so "1.0-2.5" gives "1.0" and "-2.5".
        const std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        found.emplace_back(text.substr(start, j - start));
        i = j;
    }
    return found;
}

// Each note column and the line velnor prints when it is 1.
const std::pair<std::string_view, std::string_view> notes[] = {
    {"note_min_depth_over_5km", " Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n"},
    {"note_max_depth_over_5km", " Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n"},
    {"note_min_depth_over_35km", " Minimum crater depth > Earth Crust Depth of 35 Km.\n"},
    {"note_max_depth_over_35km", " Maximum crater depth > Earth Crust Depth of 35 Km.\n"},
};

// Diameters over the whole range a double can hold, irregular in their
// digits, with the sample asteroids and the diameters where crust notes
// start and stop; the ends are refused by both front ends.
std::vector<std::string> diameters() {
    std::vector<std::string> d;
    // The exponent runs from -320 to 320 in steps of about 0.107; i = 3000 gives 10^0 and the
    // token 1.2345678 to 17 digits. At the top pow overflows, so those tokens read "inf"; at the
    // bottom they are subnormal.
    for (int i = 0; i <= 6000; ++i) {
        char token[40];
        (void)std::snprintf(token, sizeof token, "%.17g", std::pow(10.0, -320.0 + 640.0 * i / 6000) * 1.2345678);
        d.emplace_back(token);
    }
    // Some of these are here for their spelling too: "2e3", "1e5" and "7e-3" put exponents through
    // both parsers.
    for (const char* t : {"40000", "7000", "380000", "100000", "1500", "300", "500", "28000", "0.3", "1", "2e3", "2500",
                          "12000", "60000", "290000", "1e5", "7e-3"})
        d.emplace_back(t);
    return d;
}

TEST(OneModel, EveryNumberVelnorPrintsIsInTheRow) {
    int accepted = 0, refused = 0;
    for (const std::string& d : diameters()) {
        const std::string transcript = velnor_says(d);
        std::string refusal;
        const std::vector<std::string> fields = row(d, &refusal);
        const bool velnor_refuses = transcript.find("\n Diameter ") != std::string::npos;
        ASSERT_EQ(fields.empty(), velnor_refuses) << d << ": velnor and the table disagree on refusing it";
        if (velnor_refuses) {
            EXPECT_NE(refusal.find("velnor-table: argument 1: "), std::string::npos) << d;
            ++refused;
            continue;
        }
        ++accepted;
        std::set<std::string> in_row;
        for (const std::string& f : fields) {
            const double v = number(f);
            in_row.insert({printed(v, 'e', 0, 6), printed(v, 'f', 0, 6), printed(v, 'f', 3, 3)});
        }
        const std::vector<std::string> shown = numbers_in(transcript);
        EXPECT_GE(shown.size(), 74u) << d;
        for (const std::string& n : shown)
            EXPECT_TRUE(in_row.count(n) == 1) << d << ": velnor prints " << n << ", not in the row";

        // The notes: 1 exactly when velnor prints them.
        for (const auto& [name, note] : notes) {
            const Figure* f = velnor::find_figure(name);
            ASSERT_NE(f, nullptr) << name;
            const std::size_t i = column_index(f);
            EXPECT_EQ(fields[i], transcript.find(note) != std::string::npos ? "1" : "0") << d << " " << name;
        }
    }
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

// Each column against the line of velnor's text that labels it: the marker
// that starts the line, which such line it is, and which number on it.
struct Label {
    std::string column;
    std::string marker;
    // Occurrence and index both count from 0. The index counts only numbers with a point, as
    // numbers_in returns them, so whole numbers in a label do not shift it.
    int occurrence;
    int index;
};

std::vector<Label> labels() {
    std::vector<Label> l = {
        {"diameter_m", "Entered ", 0, 0},
        {"diameter_km", "D = ", 0, 0},
        {"mass_kg", "D = ", 0, 1},
        {"vaporization_per_charge_mt", "D = ", 0, 2},
        {"comet_mass_kg", " Icy CometMass", 0, 0},
        {"melting_per_charge_mt", " Icy CometMass", 0, 1},
        {"vaporization_doubled_mt", " Asteroid Vaporization Energy", 0, 0},
        {"vaporization_ejecta_kmh", "   [Asteroid ejectae velocity", 0, 0},
        {"melting_doubled_mt", " Asteroid Melting Point Energy", 0, 0},
        {"melting_ejecta_kmh", "   [Asteroid ejectae velocity", 1, 0},
        {"fragmentation_mt", " Asteroid Fragmentation Energy", 0, 0},
        {"fragmentation_ejecta_kmh", "   [Asteroid ejectae velocity", 2, 0},
        {"rock_shattering_mt", " Asteroid Rock Shattering", 0, 0},
        {"rock_few_pieces_mt", " Asteroid Rock Break", 0, 0},
        {"comet_ice_fragmentation_mt", " Comet Ice Fragmentation", 0, 0},
        {"ice_silicate_fragmentation_mt", "  Ice-Silicate", 0, 0},
        {"impact_energy_min_mt", "Asteroid Impact Energy", 0, 0},
        {"impact_energy_max_mt", "Asteroid Impact Energy", 0, 1},
        {"richter_magnitude_min", "Impact Richter", 0, 0},
        {"richter_magnitude_max", "Impact Richter", 0, 1},
        {"crater_radius_min_km", "Asteroid Crater Radius", 0, 0},
        {"crater_radius_max_km", "Asteroid Crater Radius", 0, 1},
        {"crater_depth_min_km", "Asteroid Crater Depth", 0, 0},
        {"crater_depth_max_km", "Asteroid Crater Depth", 0, 1},
        {"ejected_mass_min_kg", "Ejected Crater Mass", 0, 0},
        {"ejected_mass_max_kg", "Ejected Crater Mass", 0, 1},
        {"dust_layer_min_m", "Earth Dust Carpet", 0, 0},
        {"dust_layer_max_m", "Earth Dust Carpet", 0, 1},
        {"crust_density_kg_m3", " Densities:", 0, 0},
        {"dust_density_kg_m3", " Densities:", 0, 1},
        {"binding_mt", " Asteroid Ebind_grav", 0, 0},
        {"comet_binding_mt", " Asteroid Ebind_grav", 0, 1},
        {"vaporization_total_mt", "Vaporization megatonage", 0, 0},
        {"melting_total_mt", "Melting megatonage", 0, 0},
    };
    // The order must be that of the entries in each reactant table, because the position becomes
    // the occurrence looked up.
    const char* energies[] = {"vaporization",    "melting",         "fragmentation",
                              "rock_shattering", "rock_few_pieces", "comet_ice_fragmentation",
                              "binding"};
    for (int table = 0; table < 2; ++table)
        for (int k = 0; k < 7; ++k) {
            const std::string prefix = std::string(table == 0 ? "dt_" : "hli6_") + energies[k];
            // The second table's lines follow the first's seven: hli6_melting has table 1 and k 1,
            // so it is occurrence 8, the ninth such line.
            l.push_back({prefix + "_tons", "               Weight of reactants", table * 7 + k, 0});
            l.push_back({prefix + "_loads", "               Space Shuttle loads", table * 7 + k, 0});
        }
    return l;
}

// The whole line of text holding marker, the occurrence-th such.
std::string labelled_line(const std::string& transcript, const std::string& marker, int occurrence) {
    // Starting at the echo keeps any marker text in the introduction from being counted.
    std::size_t at = transcript.find("Entered ");
    for (int seen = 0; (at = transcript.find(marker, at)) != std::string::npos; ++seen, at += marker.size())
        if (seen == occurrence) {
            // With no newline before the marker, rfind gives npos and adding 1 wraps to 0, the
            // start of the transcript.
            const std::size_t start = transcript.rfind('\n', at) + 1;
            return transcript.substr(start, transcript.find('\n', at) - start);
        }
    // An empty line yields no numbers, so the caller's bounds check fails and names the column.
    return "";
}

TEST(OneModel, EachColumnHoldsTheFigureItsNameSays) {
    for (const char* d : {"7000", "380000", "0.5"}) {
        const std::string transcript = velnor_says(d);
        const std::vector<std::string> fields = row(d);
        ASSERT_FALSE(fields.empty());
        for (const Label& l : labels()) {
            const Figure* c = velnor::find_figure(l.column);
            ASSERT_NE(c, nullptr) << l.column;
            const std::string text = labelled_line(transcript, l.marker, l.occurrence);
            const std::vector<std::string> shown = numbers_in("Entered " + text);
            ASSERT_LT(static_cast<std::size_t>(l.index), shown.size()) << l.column << ": " << text;
            const double v = number(fields[column_index(c)]);
            const bool km = l.column == "diameter_km";
            const std::string want = shown[static_cast<std::size_t>(l.index)];
            EXPECT_EQ(printed(v,
                              km                         ? 'f'
                              : l.column == "diameter_m" ? 'f'
                                                         : 'e',
                              km ? 3 : 0, km ? 3 : 6),
                      want)
                << d << " " << l.column << ": " << text;
        }
    }
    // A column velnor does not print has no label here: the independent
    // computation holds every column, bit for bit (EveryColumnBitForBit...).
}

// rows.hex holds, for the diameters of figures.hex, a whole row as the
// independent computation (tests/golden/independent.py) finds it: every
// column in velnor-table's order, named on its first line, each number in
// hexadecimal and each note 0 or 1.  The row source must give each column
// bit for bit, printed by velnor or not: a column pointed at another field
// of the record fails here.
TEST(RowSource, EveryColumnBitForBitAgainstTheIndependentComputation) {
    std::ifstream f(std::string(VELNOR_GOLDEN_DIR) + "/rows.hex");
    ASSERT_TRUE(f.is_open());
    std::string line;
    ASSERT_TRUE(std::getline(f, line));
    std::istringstream header(line);
    std::vector<const Figure*> columns;
    for (std::string name; header >> name;) {
        columns.push_back(velnor::find_figure(name));
        ASSERT_NE(columns.back(), nullptr) << "the oracle's " << name << " is no column";
    }
    ASSERT_EQ(columns.size(), velnor::figures().size()) << "a column the oracle does not compute";
    for (std::size_t k = 0; k < columns.size(); ++k)
        EXPECT_EQ(columns[k], &velnor::figures()[k]) << columns[k]->name << ": not in the table's order";
    velnor::RowSource source(columns);
    int rows = 0, mismatches = 0;
    for (; std::getline(f, line); ++rows) {
        std::istringstream cells(line);
        std::vector<std::string> want;
        for (std::string c; cells >> c;)
            want.push_back(c);
        ASSERT_EQ(want.size(), columns.size()) << "row " << rows + 1;
        const double d = std::strtod(want[0].c_str(), nullptr);
        ASSERT_EQ(source.number(d).kind, velnor::Diameter::accepted) << d;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const velnor::RowSource::Field& got = source.fields()[k];
            bool same = false;
            if (got.flag != nullptr) {
                same = want[k] == (*got.flag ? "1" : "0");
            } else {
                const double v = std::strtod(want[k].c_str(), nullptr);
                same = std::memcmp(got.number, &v, sizeof v) == 0;
            }
            if (!same && ++mismatches <= 10)
                ADD_FAILURE() << "d = " << d << ", " << columns[k]->name << ": " << std::hexfloat
                              << (got.flag != nullptr ? static_cast<double>(*got.flag) : *got.number) << " instead of "
                              << want[k];
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(rows, 30);
}

// A figure of another kind, as a group of another model's figures would
// add one: not among the default columns, a column only where it is named,
// its value read from a field of the row's records that velnor does not
// print.  The stand-in here is the impact energy at 40 km/s in joules,
// 1/2 M v^2 with M the pyrite sphere's mass, in a table of two columns.
const double& fast_joules(const velnor::Records& r) { return r.velnor->emaxj; }

TEST(Columns, AColumnOutsideTheDefaultsIsAColumnWhereNamed) {
    const Figure& diameter = velnor::figures()[0];
    Figure joules = diameter;
    joules.name = "stand_in_energy_j";
    joules.unit = "J";
    joules.by_default = false;
    joules.shows = velnor::Shows::left_out;
    joules.number = {&fast_joules};
    const std::vector<const Figure*> both = {&diameter, &joules};
    const velnor::FigureList table(both);

    EXPECT_EQ(velnor::all_columns(table), std::vector<const Figure*>{&diameter});
    const velnor::ColumnList named = velnor::parse_columns("stand_in_energy_j,diameter_m", table);
    ASSERT_TRUE(named.ok);
    EXPECT_EQ(named.columns, (std::vector<const Figure*>{&joules, &diameter}));
    EXPECT_FALSE(velnor::parse_columns("stand_in_energy_j", velnor::figures()).ok);

    MemorySink out, err;
    {
        velnor::Buffer buffer(1024, 4096, out, nullptr);
        velnor::Table t(buffer, err, velnor::Format::csv, named.columns);
        t.header();
        t.token("7000", 4, {"argument", 1});
        buffer.flush();
    }
    const double pi = 3.141592653589793, r = 3500.0, v = 40000.0;
    const double mass = 5000.0 * (4.0 * pi / 3.0 * r * r * r);
    const double energy = 0.5 * mass * v * v;
    EXPECT_EQ(out.text, "stand_in_energy_j,diameter_m\r\n" + velnor::shortest_text(energy) + ",7000\r\n");
    EXPECT_EQ(err.text, "");
}

// A sink that keeps the size of each write.
struct Sizes : velnor::Sink {
    // Only sizes are kept, so the tens of millions of bytes this test produces are not held in
    // memory.
    void write(std::string_view bytes) override {
        sizes.push_back(bytes.size());
        total += bytes.size();
    }
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
};

// However many rows, one fixed buffer, written out in pieces of its size.
TEST(TableOutput, RowsGoOutInLargeWritesFromOneBuffer) {
    // A write falls between 65,536 and 69,632 bytes: the buffer goes out once it reaches flush_at,
    // and slack is the room for what runs past it.
    constexpr std::size_t flush_at = 64 * 1024, slack = 4096;
    Sizes out;
    MemorySink err;
    {
        velnor::Buffer buffer(flush_at, slack, out, nullptr);
        velnor::Table t(buffer, err, velnor::Format::jsonl, velnor::all_columns());
        for (int i = 0; i < 20000; ++i)
            t.diameter(1.0 + i, {"sweep step", static_cast<std::size_t>(i)});
        buffer.flush();
    }
    ASSERT_GT(out.sizes.size(), 100u);
    // The last write is left out, since the final flush sends whatever remains, however little.
    for (std::size_t i = 0; i + 1 < out.sizes.size(); ++i) {
        EXPECT_GE(out.sizes[i], flush_at);
        EXPECT_LE(out.sizes[i], flush_at + slack);
    }
    EXPECT_GT(out.total, 20000u * 2000u);
    EXPECT_EQ(err.text, "");
}

// A row source refuses a point exactly where some figure velnor prints
// would not be finite, whichever columns it was asked for: at each figure's
// own edge, where it turns infinite or NaN first or with others.
TEST(RowSource, RefusesAPointWhereAnyFigureIsNotFiniteWhateverTheColumns) {
    const auto bits_of = [](double d) {
        std::uint64_t b = 0;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    const auto of_bits = [](std::uint64_t b) {
        double d = 0.0;
        std::memcpy(&d, &b, sizeof d);
        return d;
    };
    velnor::Evaluation e;
    const Figure* diameter = &velnor::figures()[0];
    int edges = 0;
    for (const Figure& f : velnor::figures()) {
        if (f.number == nullptr)
            continue;
        const auto finite_figure = [&](double d) {
            velnor::compute(e, d);
            return std::isfinite(f.number(e));
        };
        // The figure's edges over the doubles' bits: from 1 m down to the
        // least double, and up to the largest, where it is not finite there.
        for (const double end : {0x1p-1074, 0x1.fffffffffffffp+1023}) {
            if (finite_figure(end))
                continue;
            std::uint64_t in = bits_of(1.0), out = bits_of(end);
            while (in + 1 != out && out + 1 != in) {
                const std::uint64_t m = in < out ? in + (out - in) / 2 : out + (in - out) / 2;
                (finite_figure(of_bits(m)) ? in : out) = m;
            }
            ++edges;
            for (const std::vector<const Figure*>& columns :
                 {std::vector<const Figure*>{diameter}, std::vector<const Figure*>{&f}, velnor::all_columns()}) {
                velnor::RowSource source(columns);
                for (const std::uint64_t b : {in, out}) {
                    const double d = of_bits(b);
                    velnor::compute(e, d);
                    const bool all_finite = velnor::finite(e);
                    EXPECT_EQ(source.point(d), all_finite) << f.name << " " << std::hexfloat << d;
                }
                EXPECT_FALSE(source.point(of_bits(out))) << f.name;
            }
        }
    }
    EXPECT_GT(edges, 10);
}

} // namespace
