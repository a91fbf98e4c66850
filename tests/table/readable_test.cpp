// The readable view's table: every row names real columns, in the pairs its
// kind needs; every column of velnor-table is shown but for the few left out
// on purpose; and each value is the column's figure as C's printf writes it
// with "%.3e".
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "model/figures.hpp"
#include "table/readable.hpp"

namespace {

using velnor::Readable;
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

TEST(Readable, EveryRowNamesRealColumnsInTheRightPairs) {
    for (const Readable& r : velnor::readable_rows()) {
        const velnor::Figure* c = velnor::find_figure(r.column);
        ASSERT_NE(c, nullptr) << "no column " << r.column;
        EXPECT_EQ(c->unit_words.empty(), r.shows == Shows::note) << r.column;
        switch (r.shows) {
        case Shows::one:
            EXPECT_TRUE(r.other.empty()) << r.column;
            EXPECT_FALSE(c->is_note()) << r.column;
            break;
        case Shows::range:
            EXPECT_EQ(r.other, max_of(r.column)) << r.column;
            break;
        case Shows::reactant:
            EXPECT_EQ(r.other, with_suffix(r.column, "_tons", "_loads")) << r.column;
            break;
        case Shows::note:
            EXPECT_TRUE(c->is_note()) << r.column;
            EXPECT_EQ(r.other, max_of(r.column)) << r.column;
            break;
        }
        if (r.shows != Shows::one) {
            const velnor::Figure* other = velnor::find_figure(r.other);
            ASSERT_NE(other, nullptr) << "no column " << r.other;
            EXPECT_EQ(other->group, c->group) << r.column << " and " << r.other;
        }
    }
}

TEST(Readable, RowsComeGroupByGroupAndEveryGroupHasSome) {
    std::size_t group = 0;
    std::set<std::size_t> seen;
    for (const Readable& r : velnor::readable_rows()) {
        const auto g = static_cast<std::size_t>(velnor::first_figure(r).group);
        EXPECT_GE(g, group) << r.column << ": out of its group's order";
        group = g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), velnor::groups().size());
}

// A column added to velnor-table must find its row, or join this list.
TEST(Readable, ShowsEveryColumnButThoseLeftOut) {
    const std::set<std::string_view> left_out = {
        "diameter_km", // the diameter is shown in metres, as typed
        "vaporization_doubled_mt",
        "melting_doubled_mt", // the totals are shown as they are
        "crust_density_kg_m3",
        "dust_density_kg_m3", // constants, named in the sentences
    };
    std::set<std::string_view> shown;
    for (const Readable& r : velnor::readable_rows()) {
        shown.insert(r.column);
        if (!r.other.empty())
            shown.insert(r.other);
    }
    for (const velnor::Figure& c : velnor::figures())
        EXPECT_NE(shown.count(c.name) + left_out.count(c.name), 0u) << c.name << " is neither shown nor left out";
    for (std::string_view name : left_out)
        EXPECT_EQ(shown.count(name), 0u) << name;
}

// printf's own "%.3e", from the C library: the readable values' digits come
// from the project's conversion, and must be the same.
std::string c_printf(double v) {
    char text[64];
    (void)std::snprintf(text, sizeof text, "%.3e", v);
    return text;
}

TEST(Readable, ValuesAreTheColumnsAsPrintfRoundsThem) {
    // The samples, odd digits, and near the ends velnor accepts.
    for (const double d : {7000.0, 380000.0, 300.0, 28000.0, 1.0, 0.3, 12345.678, 4e-107, 9.3e51, 1e-50}) {
        velnor::Evaluation e;
        ASSERT_TRUE(velnor::evaluate(e, d)) << d;
        const auto values = velnor::readable_values(e);
        ASSERT_EQ(values.size(), velnor::readable_rows().size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Readable& r = velnor::readable_rows()[i];
            if (r.shows == Shows::note)
                continue;
            EXPECT_EQ(values[i].value, c_printf(velnor::find_figure(r.column)->number(e))) << d << " " << r.column;
            const std::string other = r.shows == Shows::one ? "" : c_printf(velnor::find_figure(r.other)->number(e));
            EXPECT_EQ(values[i].other, other) << d << " " << r.column;
        }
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
        const auto values = velnor::readable_values(e);
        std::vector<std::string> notes;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (velnor::readable_rows()[i].shows == Shows::note)
                notes.push_back(values[i].value);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[0], c.five) << c.d;
        EXPECT_EQ(notes[1], c.thirty_five) << c.d;
    }
}

} // namespace
