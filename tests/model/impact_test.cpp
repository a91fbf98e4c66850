#include "model/impact.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/binary64.hpp"
#include "common/math.hpp"
#include "model/constants.hpp"
#include "model/evaluate.hpp"

namespace {

using velnor::Evaluation;

Evaluation at(double d) {
    Evaluation e;
    velnor::evaluate(e, d);
    return e;
}

TEST(ImpactBlock, RelationsThatHoldForEveryDiameter) {
    const double speed_ratio = (40000.0 / 11200.0) * (40000.0 / 11200.0);
    for (double d : {0.5, 300.0, 7000.0, 40000.0, 380000.0}) {
        SCOPED_TRACE(d);
        const Evaluation e = at(d);
        EXPECT_NEAR(e.emax / e.emin, speed_ratio, 1e-12);
        // Natural logarithms: a factor k in energy moves the magnitude by
        // 0.3012048 ln k (with log10 it would be 0.3012048 log10 k).
        EXPECT_NEAR(e.richtermax - e.richtermin, 0.3012048 * std::log(speed_ratio), 1e-12);
        // The dust layer is the ejected mass over a shell of radius 637.8 km.
        EXPECT_NEAR(e.wmax / e.wmin, e.dmassmax / e.dmassmin, 1e-9);
    }
}

// The 7 km body by hand: E = 0.5 M v^2 / 4.189e9 J/ton at 11.2 km/s is
// 1.344493e13 tons; r = 5.7 E^(1/3) = 135.54 km; h = 0.4332 r (1/1.9)^log10 r.
TEST(ImpactBlock, ChicxulubByHand) {
    const Evaluation e = at(7000.0);
    EXPECT_NEAR(e.emin, 1.344493e7, 10.0);
    EXPECT_NEAR(e.rmin, 5.7 * std::cbrt(1.344493e13) / 1000.0, 1e-3);
    const double r = e.rmin * 1000.0;
    EXPECT_NEAR(e.hmin, 0.4332 * r * std::pow(1.0 / 1.9, std::log10(r)) / 1000.0, 1e-9);
    EXPECT_NEAR(e.richtermin, 12.1432, 1e-4);
    EXPECT_NEAR(e.rhop, 1361.357, 1e-3);
}

// The notes a crater of depths hmin to hmax (km) prints, as impact_block
// prints them from the record's crust notes.
std::vector<std::string> notes(double hmin, double hmax) {
    Evaluation e = at(7000.0);
    for (std::size_t i = 0; i < e.crust.size(); ++i)
        e.crust[i] = velnor::crust_note(hmin, hmax, velnor::crust_depths[i].km);
    const velnor::Block b = velnor::impact_block(e);
    std::vector<std::string> out;
    for (std::size_t i = velnor::ImpactLine::count; i < b.size(); ++i)
        out.emplace_back(b[i].text);
    return out;
}

TEST(ImpactBlock, CrustNotes) {
    const std::string min5 = " Minimum crater depth > minimum Earth Crust Depth of 5 Km.\n";
    const std::string max5 = " Maximum crater depth > minimum Earth Crust Depth of 5 Km.\n";
    const std::string min35 = " Minimum crater depth > Earth Crust Depth of 35 Km.\n";
    const std::string max35 = " Maximum crater depth > Earth Crust Depth of 35 Km.\n";
    struct Case {
        double hmin, hmax;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {2.0, 4.0, {}},
        {2.0, 5.0, {}}, // strict: equal is not deeper
        {2.0, 6.0, {max5}},
        {5.0, 6.0, {}}, // neither 5 km note at hmin == 5
        {6.0, 30.0, {min5}},
        {6.0, 35.0, {min5}},
        {6.0, 40.0, {min5, max35}},
        {35.0, 40.0, {min5}},        // neither 35 km note at hmin == 35
        {36.0, 60.0, {min5, min35}}, // wholly below the crust
        {2.0, 40.0, {max5, max35}},  // spans both depths
    };
    for (const Case& c : cases)
        EXPECT_EQ(notes(c.hmin, c.hmax), c.expected) << c.hmin << " .. " << c.hmax;
}

// The depth's constant exponent is velnor's own log of 1/1.9, to the bit.
TEST(ImpactBlock, TheDepthsExponentIsTheLogOfItsRatio) {
    EXPECT_EQ(velnor::bits_of(velnor::math::log(1.0 / velnor::depth_ratio)), velnor::bits_of(velnor::ln_depth_ratio));
}

// The density line by its name, which velnor-table's columns read it by:
// the crust's first, as its label comes first.
TEST(ImpactBlock, DensitiesPrintCrustThenDust) {
    const velnor::Block b = velnor::impact_block(at(7000.0));
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(b[velnor::ImpactLine::densities].text, " Densities:EarthCrust= %e, DustCarpet= %e, Kg/m**3.\n");
    EXPECT_EQ(b[velnor::ImpactLine::densities].values[0], 2600.0);
}

} // namespace
