#include "model/energy.hpp"

#include <gtest/gtest.h>

#include "model/evaluate.hpp"

namespace {

using velnor::Evaluation;

const double diameters[] = {0.5, 300.0, 1500.0, 7000.0, 40000.0, 380000.0, 3.3e7};

Evaluation at(double d) {
    Evaluation e;
    velnor::evaluate(e, d);
    return e;
}

using velnor::SummaryLine;

// A printed value of the energy summary, by the name of its line.
double printed(const velnor::Block& b, std::size_t line, std::size_t value = 0) { return b[line].values[value]; }

TEST(EnergySummary, TwelveLinesInTheirOrder) {
    const velnor::Block b = velnor::energy_summary(at(7000.0));
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(b[0].text, "D = %3.3f km, M = %e Kg, Evap = %e MT.[iron pyrite]\n");
    EXPECT_EQ(b[11].text, "  Ice-Silicate Fragmentation Threshold = %e MegaTons\n");
}

// Figures worked by hand for the 7 km Chicxulub body: r = 3500 m,
// V = 4/3 pi r^3 = 1.795944e11 m^3, M = 5000 V = 8.979719e14 kg.
TEST(EnergySummary, ChicxulubByHand) {
    const Evaluation e = at(7000.0);
    EXPECT_DOUBLE_EQ(e.diam, 7.0);
    EXPECT_NEAR(e.mass, 8.979719e14, 1e8);
    // 3/5 G M^2 / r in megatons: 4.002e-11 * M^2 / 3500 / 4.184e15 = 2.2037.
    EXPECT_NEAR(e.ebind, 2.203651, 1e-6);
    // Vaporization: M / 3.076e9 = 2.919284e5 MT for the body, half per charge.
    EXPECT_NEAR(e.evap, 2.919284e5 / 2 + 2.203651 / 2, 0.1);
    // Fragmentation at 5e8 erg/g: M * 1000 * 5e8 / 4.184e22 = 1.073102e4 MT.
    EXPECT_NEAR(e.efrag, 1.073102e4 + 2.203651, 0.01);
}

TEST(EnergySummary, RelationsThatHoldForEveryDiameter) {
    const double ejecta_of_fragmentation = at(1.0).vejectf / 3.6 - at(1.0).vescape;
    for (double d : diameters) {
        SCOPED_TRACE(d);
        const Evaluation e = at(d);
        const velnor::Block b = velnor::energy_summary(e);
        // The doubled totals are each four per-charge figures: the binding
        // energy, half of it in each charge, counts twice over as well.
        EXPECT_NEAR(printed(b, SummaryLine::vaporization_doubled) / printed(b, SummaryLine::diameter_mass_evap, 2), 4.0,
                    1e-12);
        EXPECT_NEAR(printed(b, SummaryLine::melting_doubled) / printed(b, SummaryLine::comet_mass_emelt, 1), 4.0,
                    1e-12);
        // The thresholds carry no binding energy; the fragmentation total does.
        EXPECT_DOUBLE_EQ(e.rockthresh / e.rocktolarge, 16.0);
        EXPECT_NEAR((e.efrag - e.ebind) / e.rocktolarge, 1000.0, 1e-9);
        // The specific energies are fixed, so the ejecta velocities change
        // with the diameter only through the escape velocity.
        EXPECT_NEAR(e.vejectf / 3.6 - e.vescape, ejecta_of_fragmentation, 1e-9);
        EXPECT_DOUBLE_EQ(e.masscomet / e.mass, 917.0 / 5000.0);
    }
}

} // namespace
