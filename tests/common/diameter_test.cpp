#include "common/diameter.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using velnor::Diameter;

TEST(DiameterGrammar, LongestDecimalPrefix) {
    struct Case {
        const char* token;
        Diameter::Kind kind;
        double metres;
    };
    const Case cases[] = {
        {"7000", Diameter::accepted, 7000.0},
        {"7e3", Diameter::accepted, 7000.0},
        {"1500m", Diameter::accepted, 1500.0},
        {".5", Diameter::accepted, 0.5},
        {"5.", Diameter::accepted, 5.0},
        {"+7000", Diameter::accepted, 7000.0},
        {"2.5e+4x", Diameter::accepted, 25000.0},
        {"1E-2", Diameter::accepted, 0.01},
        {"1e+", Diameter::accepted, 1.0},
        {"1e", Diameter::accepted, 1.0},
        {"3.5e-x", Diameter::accepted, 3.5},
        {"007.50", Diameter::accepted, 7.5},
        {"1500,5", Diameter::accepted, 1500.0}, // no locale: the comma ends the number
        {"0.1", Diameter::accepted, 0.1},       // correctly rounded
        {"40000.0", Diameter::accepted, 40000.0},
        {"0x10", Diameter::not_positive, 0.0}, // decimal only: the prefix is 0
        {"inf", Diameter::not_positive, 0.0},
        {"nan", Diameter::not_positive, 0.0},
        {"abc", Diameter::not_positive, 0.0},
        {".", Diameter::not_positive, 0.0},
        {"+", Diameter::not_positive, 0.0},
        {"-.e5", Diameter::not_positive, 0.0},
        {"0", Diameter::not_positive, 0.0},
        {"-0", Diameter::not_positive, 0.0},
        {"0e5", Diameter::not_positive, 0.0},
        {"0E5", Diameter::not_positive, 0.0}, // zero before either exponent letter
        {"0.000", Diameter::not_positive, 0.0},
        {"-5", Diameter::not_positive, 0.0},
        {"-1e400", Diameter::not_positive, 0.0},
        {"1e400", Diameter::out_of_range, 0.0},
        {"1e-400", Diameter::out_of_range, 0.0},
        // The edges of the doubles: the least subnormal and the largest
        // double are numbers; less than half the least rounds to zero, and
        // a little past the largest to infinity.
        {"3e-324", Diameter::accepted, 3e-324},
        {"2.4e-324", Diameter::out_of_range, 0.0},
        {"1.7976931348623158e308", Diameter::accepted, 1.7976931348623158e308},
        {"1.7976931348623159e308", Diameter::out_of_range, 0.0},
        {"0.0000000000000000000000000000000000000000001e-300", Diameter::out_of_range, 0.0},
    };
    for (const Case& c : cases) {
        const Diameter d = velnor::parse_diameter(c.token);
        EXPECT_EQ(d.kind, c.kind) << c.token;
        if (c.kind == Diameter::accepted) {
            EXPECT_EQ(d.metres, c.metres) << c.token;
        }
    }
}

// The rules in the order they are applied: the length first (whatever the
// text kept), then the number, and only for a number the model's check,
// which is not asked otherwise.
TEST(DiameterVerdict, OneRuleAfterAnother) {
    struct Case {
        std::string text;
        std::size_t length; // of the whole word
        Diameter::Kind kind;
        bool finite;  // what the model's check answers
        bool checked; // whether the model's check was asked
    };
    const std::string longest = "7000." + std::string(44, '0');
    const Case cases[] = {
        {"7000", 4, Diameter::accepted, true, true},
        {longest, 49, Diameter::accepted, true, true},
        {longest + "0", 50, Diameter::too_long, true, false},
        {"7000", 1000, Diameter::too_long, true, false}, // only the start kept
        {"abc", 3, Diameter::not_positive, true, false},
        {"-5", 2, Diameter::not_positive, true, false},
        {"1e400", 5, Diameter::out_of_range, true, false},
        {"1e300", 5, Diameter::out_of_range, false, true},
        {"7000", 4, Diameter::out_of_range, false, true},
    };
    for (const Case& c : cases) {
        double asked = 0.0;
        const Diameter d = velnor::judge_diameter(c.text, c.length, [&](double metres) {
            asked = metres;
            return c.finite;
        });
        EXPECT_EQ(d.kind, c.kind) << c.text << " " << c.length;
        EXPECT_EQ(asked != 0.0, c.checked) << c.text << " " << c.length;
        if (c.kind == Diameter::accepted) {
            EXPECT_EQ(d.metres, 7000.0) << c.text;
            EXPECT_EQ(asked, 7000.0) << c.text;
        }
    }
}

} // namespace

// A diameter as a reader writes it: metres, or km, after the number or
// apart from it; anything velnor would read only in part is refused, with
// the number velnor would read and what it would leave.
TEST(WrittenDiameter, MetresOrKilometresAndNothingElse) {
    using velnor::WrittenDiameter;
    using W = WrittenDiameter;
    struct Case {
        const char* text;
        W::Kind kind;
        double metres;
        const char* number;
        const char* unit;
        const char* rest;
    };
    const Case cases[] = {
        {"7000", W::accepted, 7000.0, "7000", "", ""},
        {"  7e3 \n", W::accepted, 7000.0, "7e3", "", ""},
        {"7km", W::accepted, 7000.0, "7", "km", ""},
        {"7 km", W::accepted, 7000.0, "7", "km", ""},
        {"1.5 km", W::accepted, 1500.0, "1.5", "km", ""},
        {"1500m", W::accepted, 1500.0, "1500", "m", ""},
        {"+5", W::accepted, 5.0, "+5", "", ""},
        // Kilometres read afresh as metres, correctly rounded: 1.005 km is
        // 1005 m, which the double nearest 1.005 times 1000 is not (it rounds
        // to the double below 1005).
        {"1.1km", W::accepted, 1100.0, "1.1", "km", ""},
        {"1.005km", W::accepted, 1005.0, "1.005", "km", ""},
        {"0.3e-2 km", W::accepted, 3.0, "0.3e-2", "km", ""},
        {"2.5E+1km", W::accepted, 25000.0, "2.5E+1", "km", ""},
        {"1,5", W::partial, 0.0, "1", "", ",5"},
        {"7_000", W::partial, 0.0, "7", "", "_000"},
        {"1/2", W::partial, 0.0, "1", "", "/2"},
        {"7000ft", W::partial, 0.0, "7000", "", "ft"},
        {"12abc", W::partial, 0.0, "12", "", "abc"},
        {"7kmh", W::partial, 0.0, "7", "", "kmh"},
        {"7e", W::partial, 0.0, "7", "", "e"},
        {"7 000", W::more, 0.0, "7", "", "000"},
        {"7 mm", W::more, 0.0, "7", "", "mm"},
        {"7 km 3", W::more, 0.0, "7", "km", "3"},
        {"7km/h", W::partial, 0.0, "7", "", "km/h"},
        {"", W::empty, 0.0, "", "", ""},
        {" \t ", W::empty, 0.0, "", "", ""},
        {"km", W::not_positive, 0.0, "", "", ""},
        {"-5 km", W::not_positive, 0.0, "-5", "", ""},
        {"0 km", W::not_positive, 0.0, "0", "", ""},
        {"1e400", W::out_of_range, 0.0, "1e400", "", ""},
        {"1e308 km", W::out_of_range, 0.0, "1e308", "km", ""},
        {"1e-400 m", W::out_of_range, 0.0, "1e-400", "m", ""},
        {"1e99999999999 km", W::out_of_range, 0.0, "1e99999999999", "km", ""},
        // A kilometre's exponent by its value, whatever its length and its
        // leading zeros: ten digits, eleven.
        {"1e0000000003 km", W::accepted, 1e6, "1e0000000003", "km", ""},
        {"1e00000000003 km", W::accepted, 1e6, "1e00000000003", "km", ""},
        {"1e-00000000003km", W::accepted, 1.0, "1e-00000000003", "km", ""},
        {"7000.00000000000000000000000000000000000000000000 km", W::accepted, 7e6,
         "7000.00000000000000000000000000000000000000000000", "km", ""},
        {"7000.000000000000000000000000000000000000000000000 km", W::too_long, 0.0,
         "7000.000000000000000000000000000000000000000000000", "", ""}, // 50 characters
    };
    for (const Case& c : cases) {
        const W w = velnor::parse_written_diameter(c.text);
        EXPECT_EQ(w.kind, c.kind) << '"' << c.text << '"';
        if (c.kind == W::accepted) {
            EXPECT_EQ(w.metres, c.metres) << c.text;
        }
        EXPECT_EQ(w.number, c.number) << c.text;
        EXPECT_EQ(w.unit, c.unit) << c.text;
        EXPECT_EQ(w.rest, c.rest) << c.text;
    }
    // A number whose figures would not be finite, as for a word.
    const auto finite = [](double metres) { return metres < 1e50; };
    EXPECT_EQ(velnor::judge_written_diameter("1e46 km", finite).kind, W::accepted);
    EXPECT_EQ(velnor::judge_written_diameter("1e47 km", finite).kind, W::out_of_range);
}
