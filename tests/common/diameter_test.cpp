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
