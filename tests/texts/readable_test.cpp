// The readable view's rows: each pairs the columns its kind needs; every
// column of velnor-table is in one but those the table leaves out; and each
// value is the column's figure as C's printf writes it with "%.3e".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/intro.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "model/figures.hpp"
#include "texts/context.hpp"
#include "texts/readable.hpp"
#include "texts/reader.hpp"

namespace {

using velnor::PageRow;
using velnor::Shows;

// The min column's max, as the impact columns pair up.
std::string max_of(std::string_view min) {
    std::string name(min);
    const std::size_t at = name.find("_min");
    return at == std::string::npos ? "" : name.replace(at, 4, "_max");
}

std::string with_suffix(std::string_view name, std::string_view from, std::string_view to) {
    if (!name.ends_with(from))
        return "";
    return std::string(name.substr(0, name.size() - from.size())).append(to);
}

TEST(Readable, EveryRowPairsTheRightColumns) {
    for (const PageRow& r : velnor::page_rows()) {
        const std::string_view name = r.figure->name;
        EXPECT_EQ(r.figure->unit_words.empty(), r.shows == Shows::note) << name;
        EXPECT_EQ(r.figure->shows, r.shows) << name;
        switch (r.shows) {
        case Shows::one:
        case Shows::given:
            EXPECT_EQ(r.other, nullptr) << name;
            EXPECT_FALSE(r.figure->is_note()) << name;
            break;
        case Shows::range:
        case Shows::note:
            ASSERT_NE(r.other, nullptr) << name;
            EXPECT_EQ(r.other->name, max_of(name)) << name;
            EXPECT_EQ(r.other->is_note(), r.shows == Shows::note) << name;
            break;
        case Shows::reactant:
            ASSERT_NE(r.other, nullptr) << name;
            EXPECT_EQ(r.other->name, with_suffix(name, "_tons", "_loads")) << name;
            break;
        case Shows::second:
        case Shows::left_out:
            ADD_FAILURE() << name << ": a row of a figure that starts none";
            break;
        }
        if (r.other != nullptr) {
            EXPECT_EQ(r.other->group, r.figure->group) << name << " and " << r.other->name;
            EXPECT_EQ(r.other->first, r.figure) << r.other->name;
        }
    }
}

TEST(Readable, RowsComeGroupByGroupAndEveryGroupHasSome) {
    std::size_t group = 0;
    std::set<std::size_t> seen;
    for (const PageRow& r : velnor::page_rows()) {
        const auto g = static_cast<std::size_t>(r.figure->group);
        EXPECT_GE(g, group) << r.figure->name << ": out of its group's order";
        group = g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), velnor::groups().size());
}

// Every column is in one row of the page, as its first or its second
// figure, but those the table leaves out, which are in none.
TEST(Readable, ShowsEveryColumnOnceButThoseLeftOut) {
    std::multiset<std::string_view> shown;
    for (const PageRow& r : velnor::page_rows()) {
        shown.insert(r.figure->name);
        if (r.other != nullptr)
            shown.insert(r.other->name);
    }
    std::size_t left_out = 0;
    for (const velnor::Figure& c : velnor::figures()) {
        const bool out = c.shows == Shows::left_out;
        left_out += out ? 1 : 0;
        EXPECT_EQ(shown.count(c.name), out ? 0u : 1u) << c.name;
    }
    EXPECT_EQ(shown.size() + left_out, velnor::figures().size());
}

// printf's own "%.3e", from the C library, taken apart: the readable
// values' digits come from the project's conversion, and must be the same.
velnor::Decimal c_printf(double v) {
    char text[64];
    (void)std::snprintf(text, sizeof text, "%.3e", v);
    velnor::Decimal d;
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

TEST(Readable, ValuesAreTheColumnsAsPrintfRoundsThem) {
    // The samples, odd digits, and near the ends velnor accepts.
    for (const double d : {7000.0, 380000.0, 300.0, 28000.0, 1.0, 0.3, 12345.678, 4e-107, 9.3e51, 1e-50}) {
        velnor::Evaluation e;
        ASSERT_TRUE(velnor::evaluate(e, d)) << d;
        const auto values = velnor::readable_values(e, {"7000", false});
        ASSERT_EQ(values.size(), velnor::page_rows().size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const PageRow& r = velnor::page_rows()[i];
            if (r.shows == Shows::note || r.shows == Shows::given)
                continue;
            const auto text = [](double v) { return velnor::reader_text(c_printf(v)); };
            EXPECT_EQ(values[i].value, text(r.figure->number(e))) << d << " " << r.figure->name;
            const std::string other = r.other == nullptr ? "" : text(r.other->number(e));
            EXPECT_EQ(values[i].other, other) << d << " " << r.figure->name;
        }
    }
}

// One rule for every number a reader reads, by the power of ten of its
// first digit: in full from 10^-3 up to a million, in words to a million
// million, else as a power of ten; the digits printf's, the sign a minus.
TEST(Reader, NumbersAsAReaderReadsThem) {
    struct Case {
        double v;
        std::string_view text;
    };
    const Case cases[] = {
        {66.94443539041296, "66.94"},
        {12.143201649514301, "12.14"},
        {135.53797756384557, "135.5"},
        {146000.0, "146,000"},
        {145965.3248670714, "146,000"},
        {12345.0, "12,340"}, // printf rounds the tie to even
        {1234.5, "1,234"},
        {999999.4, "1.000 million"}, // rounded to four digits, a million
        {13444926.61195414, "13.44 million"},
        {171491410.866762, "171.5 million"},
        {2.1e9, "2.100 billion"},
        {999.96e9, "1.000 \u00d7 10\u00b9\u00b2"},
        {897971900151082.5, "8.980 \u00d7 10\u00b9\u2074"},
        {0.0012345, "0.001234"},
        {0.001, "0.001000"},
        {0.00099994, "9.999 \u00d7 10\u207b\u2074"},
        {2.8041247000690016e-06, "2.804 \u00d7 10\u207b\u2076"},
        {-2.5, "\u22122.500"},
        {0.0, "0.000"},
        {3.9794371956444507e-107, "3.979 \u00d7 10\u207b\u00b9\u2070\u2077"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velnor::reader_number(c.v), c.text) << c.v;
    EXPECT_EQ(velnor::rough_number(268898.5), "270,000");
    EXPECT_EQ(velnor::rough_number(3429828.2), "3.4 million");
    EXPECT_EQ(velnor::reader_number(1.0 / 0.0), "inf");
}

// The diameter as the reader gave it: every digit kept, none rounded; in
// metres, the same digits three powers of ten on.
TEST(Reader, TheDiameterAsGiven) {
    struct Case {
        std::string_view number;
        bool km;
        std::string_view given, metres;
    };
    const Case cases[] = {
        {"12345", false, "12,345", "12,345"},
        {"12.345", true, "12.345", "12,345"},
        {"7", true, "7", "7,000"},
        {"1.500", true, "1.5", "1,500"},
        {"+5", false, "5", "5"},
        {"7e3", false, "7,000", "7,000"},
        {".5", false, "0.5", "0.5"},
        {"0.3e-2", true, "0.003", "3"},
        {"2.5E+1", true, "25", "25,000"},
        {"12345678", false, "12.345678 million", "12.345678 million"},
        {"1e-50", false, "1 \u00d7 10\u207b\u2075\u2070", "1 \u00d7 10\u207b\u2075\u2070"},
        {"1111111111111111111111111111111111111111111111111", false,
         "1.111111111111111111111111111111111111111111111111 \u00d7 10\u2074\u2078",
         "1.111111111111111111111111111111111111111111111111 \u00d7 10\u2074\u2078"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velnor::given_number({c.number, c.km}), c.given) << c.number;
        EXPECT_EQ(velnor::given_metres({c.number, c.km}), c.metres) << c.number;
    }
    // The row shows the number as given, in the unit given.
    velnor::Evaluation e;
    ASSERT_TRUE(velnor::evaluate(e, 12345.0));
    EXPECT_EQ(velnor::readable_values(e, {"12.345", true})[0].value, "12.345");
    EXPECT_EQ(velnor::readable_values(e, {"12.345", true})[0].unit, "kilometres");
    EXPECT_EQ(velnor::readable_values(e, {"12345", false})[0].unit, "");
}

// The axes' labels: the rows' numbers, in full from 0.001 up to a million,
// in words up to a million million, powers of ten beyond, a bare one
// without its "1 x".
TEST(Reader, Ticks) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"5e-3", "0.005"},
        {"1e-3", "0.001"},
        {"1e-4", "10\u207b\u2074"},
        {"2e-5", "2 \u00d7 10\u207b\u2075"},
        {"1e0", "1"},
        {"15e2", "1,500"},
        {"2e4", "20,000"},
        {"22e3", "22,000"},
        {"1e5", "100,000"},
        {"1e6", "1 million"},
        {"25e10", "250 billion"},
        {"1e11", "100 billion"},
        {"1e12", "10\u00b9\u00b2"},
        {"5e12", "5 \u00d7 10\u00b9\u00b2"},
        {"1e14", "10\u00b9\u2074"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(velnor::tick_text(number), text) << number;
}

// The comparisons beyond the model, against values worked by hand:
// 110 E^0.77 years (E = 1: 110; E = 1000: 110 x 10^2.31 = 22,459; E =
// 1.3444927e7: 110 x e^(0.77 x 16.4140) = 3.4e7; E = 1.7149141e8: 2.4e8),
// and the energy over the bomb's (7000 m: 13.44 million MT over 50 MT is
// 268,899; 171.5 million over 50, 3,429,828; 0.15 MT over 15 kt, 10).
TEST(Context, AgainstValuesWorkedByHand) {
    EXPECT_DOUBLE_EQ(velnor::impact_interval(1.0), 110.0);
    EXPECT_NEAR(velnor::impact_interval(1000.0), 22459.0, 1.0);
    EXPECT_EQ(velnor::impact_frequency(1.0, 1000.0), "about once in 110 to 22,000 years");
    velnor::Evaluation e;
    ASSERT_TRUE(velnor::evaluate(e, 7000.0));
    EXPECT_EQ(velnor::impact_frequency(e.emin, e.emax), "about once in 34 million to 240 million years");
    EXPECT_EQ(velnor::bomb_comparison(e.emin, e.emax),
              "about 270,000 to 3.4 million times the largest bomb ever tested");
    EXPECT_EQ(velnor::bomb_comparison(0.15), "about 10 times the Hiroshima bomb");
    EXPECT_EQ(velnor::bomb_comparison(20.0, 100.0), "about 1,300 to 6,700 times the Hiroshima bomb");
    // The largest bomb from its own energy up: 49 megatons is 3,267
    // Hiroshima bombs, 50 one largest bomb, 500 ten.
    EXPECT_EQ(velnor::bomb_comparison(49.0), "about 3,300 times the Hiroshima bomb");
    EXPECT_EQ(velnor::bomb_comparison(50.0), "about 1.0 times the largest bomb ever tested");
    EXPECT_EQ(velnor::bomb_comparison(500.0), "about 10 times the largest bomb ever tested");
    // Beyond a year at one end, or the Earth's age at the other.
    EXPECT_EQ(velnor::impact_frequency(1e-4, 1e-3),
              "more often than once a year at 11.2 km/s, more often than once a year at 40 km/s");
    EXPECT_EQ(velnor::impact_frequency(1e3, 1e12),
              "about once in 22,000 years at 11.2 km/s, less often than once in the Earth's 4.5 billion years at "
              "40 km/s");
    // Between the Earth's age and ten times it: 100 km at 11.2 km/s is
    // 3.92e10 MT, once in 110 x 10^(0.77 x 10.593) = 1.6e10 years, which
    // the Earth has not lived (40 km/s: 5.0e11 MT, 1.1e11 years).
    ASSERT_TRUE(velnor::evaluate(e, 100000.0));
    EXPECT_EQ(velnor::impact_frequency(e.emin, e.emax),
              "less often than once in the Earth's 4.5 billion years at 11.2 km/s, less often than once in the "
              "Earth's 4.5 billion years at 40 km/s");
}

// Every sample of velnor's introduction has its name for a reader, and
// today's size where velnor's differs.
TEST(Readable, EverySampleHasItsText) {
    const auto all = velnor::samples();
    ASSERT_EQ(all.size(), velnor::sample_texts().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const velnor::SampleText* t = velnor::find_sample_text(all[i].name);
        ASSERT_NE(t, nullptr) << all[i].name;
        EXPECT_EQ(t, &velnor::sample_texts()[i]) << all[i].name;
    }
    EXPECT_EQ(velnor::find_sample_text("Ceres  - Largest Asteroid -")->today, "about {ceres_km} km");
}

// The headline and the notes on the model's limits, from the record: 7 km
// has no note; 20 m the note that such a body mostly breaks up in the air;
// 10,000 km the one that its crater is the formulas', not a prediction.
TEST(Readable, HeadlineAndLimits) {
    velnor::Evaluation e;
    ASSERT_TRUE(velnor::evaluate(e, 7000.0));
    EXPECT_EQ(velnor::headline(e, {"7", true}),
              "A sphere of iron pyrite 7 km across has a mass of 8.980 \u00d7 10\u00b9\u2074 kilograms. Each of two "
              "charges on its surface would need 146,000 megatons of TNT to vaporize it. Striking the Earth at 11.2 "
              "to 40 km/s, it would release 13.44 million to 171.5 million megatons of TNT and leave a crater 271.1 "
              "to 633.4 km wide.");
    ASSERT_TRUE(velnor::evaluate(e, 5.0));
    EXPECT_NE(velnor::headline(e, {"5", false}).find("a crater 193.6 to 452.4 m wide."), std::string::npos);
    // The notes on either side of each bound: below 50 m, above 1,000 km.
    struct Case {
        double metres;
        const char* note; // the note's start, or nullptr for none
    };
    const Case cases[] = {
        {20.0, "Below about 50 m across"},
        {49.0, "Below about 50 m across"},
        {50.0, nullptr},
        {7000.0, nullptr},
        {1e6, nullptr},
        {1.001e6, "Above about 1,000 km across"},
        {1e7, "Above about 1,000 km across"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> notes = velnor::limit_notes(c.metres);
        if (c.note == nullptr) {
            EXPECT_TRUE(notes.empty()) << c.metres << ": " << notes[0];
        } else {
            ASSERT_EQ(notes.size(), 1u) << c.metres;
            EXPECT_TRUE(notes[0].starts_with(c.note)) << c.metres << ": " << notes[0];
        }
    }
}

// What Copy gives in the explained view: the quantity, the value, the unit,
// a line each, the reactant groups only where asked for; the Shuttle loads
// in loads, the tons in short tons.
TEST(Readable, ExplainedAsText) {
    velnor::Evaluation e;
    ASSERT_TRUE(velnor::evaluate(e, 7000.0));
    const std::string without = velnor::explained_text(e, {"7000", false}, false, false);
    const std::string with = velnor::explained_text(e, {"7000", false}, true, false);
    EXPECT_TRUE(without.starts_with("velnor's figures for a diameter of 7,000 metres\n\nThe body\nDiameter: 7,000 "
                                    "metres\nMass: 8.980 \u00d7 10\u00b9\u2074 kilograms\n"))
        << without;
    EXPECT_NE(without.find("\nImpact energy: 13.44 million to 171.5 million megatons of TNT\n"), std::string::npos);
    EXPECT_EQ(without.find("deuterium"), std::string::npos);
    EXPECT_NE(with.find("\nTo vaporize it: "), std::string::npos);
    EXPECT_NE(with.find(" short tons, "), std::string::npos);
    EXPECT_NE(with.find(" Space Shuttle loads\n"), std::string::npos);
    EXPECT_EQ(with.find("Hydrogen"), std::string::npos);
    // The comparisons marked as the page's, and where the figures come from.
    EXPECT_NE(without.find("\nGravitational binding energy: 2.204 megatons of TNT\n  (Beyond velnor's model: About 150 "
                           "times the Hiroshima bomb.)\n"),
              std::string::npos)
        << without;
    EXPECT_TRUE(without.ends_with("\n\n" + velnor::model_note() + "\n" + velnor::context_source() + "\n")) << without;
}

// What Copy gives for 7 km, line by line in the page's order, each under
// its group's heading: each figure in its group and in its place there,
// in its unit in words, its values to four digits of the ones velnor
// prints for 7 km (tests/golden/chicxulub.txt).
TEST(Readable, EachFigureUnderItsGroupInItsUnit) {
    velnor::Evaluation e;
    ASSERT_TRUE(velnor::evaluate(e, 7000.0));
    const std::string text = velnor::explained_text(e, {"7000", false}, true, true);
    struct Case {
        std::string_view heading, line;
    };
    const Case cases[] = {
        // No comparison but for an energy.
        {"The body", "Mass: 8.980 \u00d7 10\u00b9\u2074 kilograms\nMass of an icy comet of the same size: 1.647 "
                     "\u00d7 10\u00b9\u2074 kilograms"},
        {"The body", "Gravitational binding energy: 2.204 megatons of TNT"},
        {"The body", "Binding energy of the comet: 0.07412 megatons of TNT"},
        {"To destroy it with two charges", "Both charges together, to vaporize it: 291,900 megatons of TNT"},
        {"To destroy it with two charges", "Speed of the vapour and debris: 66.94 kilometres per hour"},
        {"To destroy it with two charges", "Energy per charge to melt it: 87,270 megatons of TNT"},
        {"To destroy it with two charges", "Speed of the molten debris: 52.26 kilometres per hour"},
        {"To destroy it with two charges", "Speed of the fragments: 24.91 kilometres per hour"},
        {"If it struck the Earth, between 11.2 and 40 km/s", "Crater deeper than the thinnest crust: no"},
        {"Fusion reactant: deuterium-tritium", "To vaporize it: 7,976 short tons, 290.0 Space Shuttle loads"},
    };
    std::size_t last = 0;
    for (const Case& c : cases) {
        std::string line = "\n";
        line.append(c.line).append("\n");
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << c.line << "\n" << text;
        EXPECT_GT(at, last) << c.line << ": out of the page's order";
        last = at;
        // The heading is the line after the last blank one before it.
        const std::size_t blank = text.rfind("\n\n", at);
        ASSERT_NE(blank, std::string::npos) << c.line;
        EXPECT_EQ(text.substr(blank + 2, text.find('\n', blank + 2) - blank - 2), c.heading) << c.line;
    }
}

// Each plot's curves, in its legend's order, as the page draws them: the
// impact's band first, then what it takes to destroy the body.
TEST(Readable, EachPlotsCurvesInItsLegendsOrder) {
    struct Case {
        velnor::Plot plot;
        std::vector<std::string_view> columns;
    };
    const Case cases[] = {
        {velnor::Plot::energy,
         {"impact_energy_min_mt", "impact_energy_max_mt", "vaporization_per_charge_mt", "melting_per_charge_mt",
          "fragmentation_mt"}},
        {velnor::Plot::crater,
         {"crater_radius_min_km", "crater_radius_max_km", "crater_depth_min_km", "crater_depth_max_km"}},
        {velnor::Plot::dust, {"dust_layer_min_m", "dust_layer_max_m"}},
    };
    ASSERT_EQ(velnor::plots().size(), std::size(cases));
    for (const Case& c : cases) {
        std::vector<std::string_view> drawn;
        for (const velnor::Figure* f : velnor::curves(c.plot))
            drawn.push_back(f->name);
        EXPECT_EQ(drawn, c.columns) << velnor::plots()[static_cast<std::size_t>(c.plot) - 1].key;
    }
}

// The crust notes in words, for the three cases velnor's notes make.
TEST(Readable, CrustNotesInWords) {
    struct Case {
        double d;
        std::string_view five, thirty_five;
    };
    // 7 km: no note; 10 km: only the fast crater below 5 km; 200 km: the
    // whole range below 5 km, only the fast crater below 35 km; 380 km:
    // the whole range below both.
    constexpr std::string_view every = "yes, at every speed from 11.2 to 40 km/s";
    constexpr std::string_view fast = "at 40 km/s, not at 11.2 km/s";
    const Case cases[] = {
        {7000.0, "no", "no"},
        {10000.0, fast, "no"},
        {200000.0, every, fast},
        {380000.0, every, every},
    };
    for (const Case& c : cases) {
        velnor::Evaluation e;
        ASSERT_TRUE(velnor::evaluate(e, c.d));
        const auto values = velnor::readable_values(e, {"7000", false});
        std::vector<std::string> notes;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (velnor::page_rows()[i].shows == Shows::note)
                notes.push_back(values[i].value);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0], c.five) << c.d;
        EXPECT_EQ(notes[1], c.thirty_five) << c.d;
    }
}

} // namespace
