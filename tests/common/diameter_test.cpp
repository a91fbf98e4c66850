#include "common/diameter.hpp"

#include <gtest/gtest.h>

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
        {"0.000", Diameter::not_positive, 0.0},
        {"-5", Diameter::not_positive, 0.0},
        {"-1e400", Diameter::not_positive, 0.0},
        {"1e400", Diameter::out_of_range, 0.0},
        {"1e-400", Diameter::out_of_range, 0.0},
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

} // namespace
