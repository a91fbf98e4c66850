/*
 * Checks reactant figures by restating the formula, by comparing the two reactants' tables, and by
 * working one load backwards. The table tests must run evaluate first, since reactant_table takes
 * its energies from the record. Both tables come from one record, so they differ only through the
 * reactant.
 */
#include "model/reactant.hpp"

#include <gtest/gtest.h>

#include "model/evaluate.hpp"

namespace {

using velnor::Block;
using velnor::Reactant;

TEST(ReactantTable, HeadingThenSevenRowsOfThreeLines) {
    velnor::Evaluation e;
    velnor::evaluate(e, 7000.0);
    const Block dt = velnor::reactant_table(e, Reactant::deuterium_tritium);
    const Block hli = velnor::reactant_table(e, Reactant::hydrogen_lithium6);
    ASSERT_EQ(dt.size(), 22u);
    ASSERT_EQ(hli.size(), 22u);
    EXPECT_EQ(dt[0].text, "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n");
    EXPECT_EQ(hli[0].text, "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n");
    // Rows print E itself; the reactant is for 2 E.
    const double energies[] = {e.megv, e.megm, e.efrag, e.rockthresh, e.rocktolarge, e.icefrag, e.ebind};
    for (std::size_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const std::size_t first = 1 + 3 * row;
        EXPECT_EQ(dt[first].values[0], energies[row]);
        EXPECT_EQ(dt[first + 1].text, "               Weight of reactants = %e tons.\n");
        EXPECT_EQ(dt[first + 2].text, "               Space Shuttle loads = %e loads.\n");
        EXPECT_NEAR(dt[first + 1].values[0], 2.0 * energies[row] * 12.39 * 2.205 / 2000.0,
                    1e-12 * dt[first + 1].values[0]);
    }
}

TEST(ReactantTable, HydrogenLithiumIsTheDeuteriumTritiumFigureScaled) {
    for (double d : {0.5, 1500.0, 7000.0, 380000.0}) {
        velnor::Evaluation e;
        velnor::evaluate(e, d);
        const Block dt = velnor::reactant_table(e, Reactant::deuterium_tritium);
        const Block hli = velnor::reactant_table(e, Reactant::hydrogen_lithium6);
        for (std::size_t i = 1; i < dt.size(); ++i) {
            const double ratio = i % 3 == 1 ? 1.0 : 29.23 / 12.39;
            EXPECT_NEAR(hli[i].values[0] / dt[i].values[0], ratio, 1e-14) << "d = " << d << ", line " << i;
        }
    }
}

TEST(ReactantTable, OneShuttleLoadIs27AndAHalfTons) {
    // 27.5 tons a load, 2000 lb a ton, 2.205 lb a kg, 12.39 kg a megaton,
    // and two charges: one load lifts reactant for 27.5*2000/2.205/12.39/2 MT.
    const double megatons = 27.5 * 2000.0 / 2.205 / 12.39 / 2.0;
    // About 1006.59 MT: doubled and times 12.39 gives 24943.3 kg, which is 27.5 tons, or one load.
    const velnor::ReactantRow row = velnor::reactant_row(megatons, 12.39);
    EXPECT_NEAR(row.shuttleloads, 1.0, 1e-14);
    EXPECT_NEAR(row.reactanttonage, 27.5, 1e-12);
    EXPECT_NEAR(row.reactantmass, 27.5 * 2000.0 / 2.205, 1e-9);
}

} // namespace
