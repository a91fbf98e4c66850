/*
 * Fills the record from a diameter, then tests the figures to be printed for finiteness. The
 * radius is set first because compute_energy() works from it.
 */
#include "model/evaluate.hpp"

#include <cmath>

#include "model/energy.hpp"
#include "model/figures.hpp"
#include "model/impact.hpp"
#include "model/reactant.hpp"

namespace velnor {

void compute(Evaluation& e, double d) {
    e.d = d;
    e.rad = e.d / 2.0;
    compute_energy(e);
    compute_impact(e);
    compute_reactants(e);
}

bool evaluate(Evaluation& e, double d) {
    compute(e, d);
    // The record is already overwritten when this returns false.
    return finite(e);
}

Printout printout(const Evaluation& e) {
    return {energy_summary(e), impact_block(e), reactant_table(e, Reactant::deuterium_tritium),
            reactant_table(e, Reactant::hydrogen_lithium6)};
}

static bool finite(const Block& b) {
    // Only the first l.count values are tested, so a line without values passes.
    for (const Line& l : b)
        for (std::size_t i = 0; i < l.count; ++i)
            if (!std::isfinite(l.values[i]))
                return false;
    return true;
}

bool finite(const Printout& p) {
    return finite(p.summary) && finite(p.impact) && finite(p.deuterium_tritium) && finite(p.hydrogen_lithium6);
}

} // namespace velnor
