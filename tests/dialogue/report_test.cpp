#include "dialogue/report.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/energy.hpp"
#include "model/evaluate.hpp"
#include "model/impact.hpp"
#include "model/reactant.hpp"

namespace {

using velnor::line;
using velnor::MemorySink;
using velnor::Report;

// The three conversions the program prints, as the C library does them.
std::string c_printf(double v) {
    std::vector<char> buf(1024);
    const int n = std::snprintf(buf.data(), buf.size(), "%e|%f|%3.3f\n", v, v, v);
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string channel(double v) {
    MemorySink screen;
    {
        Report out(screen, nullptr);
        out.print(line("%e|%f|%3.3f\n", v, v, v));
    }
    return screen.text;
}

// Doubles where a formatter goes wrong: random bit patterns over the whole
// finite range, powers of ten and their neighbours, exact ties at the digit
// each conversion rounds to, and the model's own figures.
std::vector<double> hard_doubles() {
    std::vector<double> v;
    std::mt19937_64 bits(20261222);
    while (v.size() < 20000) {
        const std::uint64_t b = bits();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d))
            v.push_back(d);
    }
    for (int p = -308; p <= 308; ++p) {
        const double ten = std::pow(10.0, p);
        v.insert(v.end(), {ten, std::nextafter(ten, 0.0), std::nextafter(ten, INFINITY), -ten});
    }
    for (int k = 1; k < 4000; k += 2) {
        v.push_back(1000000.0 + k * 1117.0 + 0.5); // 7 digits and a half: a tie for %e
        v.push_back(k / 128.0);                    // ends in 5 at the 7th decimal: a tie for %f
        v.push_back(k / 16.0);                     // ends in 5 at the 4th decimal: a tie for %3.3f
        v.push_back(-k / 16.0);
    }
    // Near ties and carries at every scale: the seventh digit followed by
    // 5 and then almost nothing, and 9.9999995 with its neighbours.
    for (int p = -300; p <= 300; p += 7) {
        const double scale = std::pow(10.0, p);
        for (double t : {1234567.5, 9999999.5, 1000000.5, 7654321.5}) {
            const double near_tie = t * scale / 1e6;
            v.insert(v.end(), {near_tie, std::nextafter(near_tie, 0.0), std::nextafter(near_tie, INFINITY),
                               near_tie * (1 + 1e-13), near_tie * (1 - 1e-13), near_tie * (1 + 3e-14)});
        }
    }
    v.insert(v.end(), {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.0005, 0.9995, 8.979719e14,
                       2.203651, 7.412104e-02, 1.361357e+03, 66.94444, 4.184e15});
    return v;
}

TEST(ReportFormatting, MatchesPrintfForEveryConversion) {
    int mismatches = 0;
    for (double d : hard_doubles()) {
        const std::string expected = c_printf(d);
        const std::string got = channel(d);
        if (got != expected && ++mismatches <= 10)
            ADD_FAILURE() << "for " << std::hexfloat << d << ": printf \"" << expected << "\", channel \"" << got
                          << "\"";
    }
    EXPECT_EQ(mismatches, 0);
}

// The scientific conversion over a dense sample of the range the figures
// live in, where printing is fastest and most used.
TEST(ReportFormatting, ScientificMatchesPrintfAcrossTheFiguresRange) {
    std::mt19937_64 random(4184);
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    int mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        const double d = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        char expected[64];
        const int n = std::snprintf(expected, sizeof expected, "%e", d);
        MemorySink screen;
        {
            Report out(screen, nullptr);
            out.print(line("%e", d));
        }
        if (screen.text != std::string_view(expected, static_cast<std::size_t>(n)) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << d << ": printf " << expected << ", channel " << screen.text;
    }
    EXPECT_EQ(mismatches, 0);
}

// A sink that records each write, and which sink made it, in one shared log.
struct Recorder : velnor::Sink {
    Recorder(std::vector<std::pair<char, std::string>>& log, char name) : log(log), name(name) {}
    void write(std::string_view bytes) override { log.emplace_back(name, std::string(bytes)); }
    std::vector<std::pair<char, std::string>>& log;
    char name;
};

TEST(ReportChannel, SameBytesToTheScreenThenTheFile) {
    std::vector<std::pair<char, std::string>> log;
    Recorder screen(log, 's'), file(log, 'f');
    Report out(screen, &file);
    out.print("Entered ");
    out.print(line("%f\n\n", 7000.0));
    EXPECT_TRUE(log.empty()) << "nothing is written before a flush or a full buffer";
    out.flush();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair('s', std::string("Entered 7000.000000\n\n")));
    EXPECT_EQ(log[1], std::make_pair('f', std::string("Entered 7000.000000\n\n")));
    out.flush();
    EXPECT_EQ(log.size(), 2u) << "an empty flush writes nothing";
}

// However much is printed, the channel holds at most one buffer and writes
// it in large pieces, each to both sinks.
TEST(ReportChannel, WritesLargePiecesFromAFixedBuffer) {
    std::vector<std::pair<char, std::string>> log;
    Recorder screen(log, 's'), file(log, 'f');
    {
        Report out(screen, &file);
        const std::string long_text(3 * Report::flush_at + 17, 'x');
        out.print(long_text);
        for (int i = 0; i < 20000; ++i)
            out.print(line(" %e < Asteroid Impact Energy   < %e in MegaTons.\n", i * 1.5, i * 2.5));
    }
    std::string on_screen, in_file;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const auto& [name, bytes] = log[i];
        ASSERT_EQ(name, i % 2 == 0 ? 's' : 'f') << "each piece goes to the screen, then the file";
        (name == 's' ? on_screen : in_file) += bytes;
        if (i + 2 < log.size()) {
            EXPECT_GE(bytes.size(), Report::flush_at);
        }
        EXPECT_LE(bytes.size(), Report::flush_at + 1024);
    }
    EXPECT_EQ(on_screen, in_file);
    EXPECT_EQ(on_screen.compare(0, 3 * Report::flush_at + 17, std::string(3 * Report::flush_at + 17, 'x')), 0);
    EXPECT_NE(on_screen.find(" 2.999850e+04 < Asteroid Impact Energy   < 4.999750e+04 in MegaTons.\n"),
              std::string::npos);
}

// What the channel does with texts beyond the program's own: a width pads
// on the left, as printf's does, and a % that starts no conversion, or has
// no value left to fill it, is copied as it stands.
TEST(ReportChannel, WidthsAndStrayPercentSigns) {
    struct Case {
        velnor::Line line;
        const char* expected;
    };
    const Case cases[] = {
        {line("[%12.3f]", 7.0), "[       7.000]"},       {line("[%14e]", -1.5), "[ -1.500000e+00]"},
        {line("[%3.3f]", 1234.5), "[1234.500]"},         {line("100% of %e", 2.0), "100% of 2.000000e+00"},
        {line("%e and %e", 1.0), "1.000000e+00 and %e"}, {line("50%"), "50%"},
        {line("[%.8e]", 1.0 / 3.0), "[3.33333333e-01]"}, {line("[%.1e]", 1234.5), "[1.2e+03]"},
    };
    for (const Case& c : cases) {
        MemorySink screen;
        {
            Report out(screen, nullptr);
            out.print(c.line);
        }
        EXPECT_EQ(screen.text, c.expected) << c.line.text;
    }
}

TEST(ReportChannel, WithoutAReportFileTheScreenStillGetsEverything) {
    MemorySink screen;
    {
        Report out(screen, nullptr);
        out.print(line("D = %3.3f km\n", 7.0));
    }
    EXPECT_EQ(screen.text, "D = 7.000 km\n");
}

} // namespace
