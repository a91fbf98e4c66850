#include "model/evaluate.hpp"

#include <cmath>

#include "model/energy.hpp"
#include "model/impact.hpp"
#include "model/reactant.hpp"

namespace velnor {

void evaluate(Evaluation& e, double d) {
    e.d = d;
    e.rad = e.d / 2.0;
    compute_energy(e);
    compute_impact(e);
}

Printout printout(const Evaluation& e) {
    return {energy_summary(e), impact_block(e), reactant_table(e, Reactant::deuterium_tritium),
            reactant_table(e, Reactant::hydrogen_lithium6)};
}

static bool finite(const Block& b) {
    for (const Line& l : b)
        for (std::size_t i = 0; i < l.count; ++i)
            if (!std::isfinite(l.values[i]))
                return false;
    return true;
}

// Checked on the very lines that would be printed, so the test cannot drift
// from what the blocks show.
bool finite(const Printout& p) {
    return finite(p.summary) && finite(p.impact) && finite(p.deuterium_tritium) && finite(p.hydrogen_lithium6);
}

bool evaluate(Evaluation& e, Printout& p, double d) {
    evaluate(e, d);
    p = printout(e);
    return finite(p);
}

} // namespace velnor
