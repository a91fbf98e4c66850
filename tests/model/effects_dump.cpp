// velnor_effects_dump: every figure, regime, note and level of the
// regional-effects model, each double as its 64 bits in hexadecimal (as
// every C library prints an integer alike), for a fixed
// spread of 3,000 scenarios over the model's ranges, one line each.  The
// sweep step compares its output from each build (g++ -O2, g++ without
// optimisation, clang++) byte for byte: the model's figures are the same
// bits from every compiler; and the test no_c_library_exp_log reads its
// imports, as it links the model's every function.
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "common/binary64.hpp"
#include "common/math.hpp"
#include "effects_fields.hpp"
#include "model/effects.hpp"

namespace {

using namespace velnor::effects;

// A fixed generator: the same spread from every build.
struct Generator {
    std::uint64_t state = 29;
    double uniform() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) * 0x1p-53;
    }
    // 10^(low + span u), through the model's own exp.
    double decades(double low, double span) { return velnor::math::exp((low + span * uniform()) * 2.302585092994046); }
};

Scenario scenario(Generator& g) {
    Scenario s;
    s.diameter = g.decades(-0.5, 6.0);
    s.density = 500.0 + 8500.0 * g.uniform();
    s.speed = 11000.0 + 61000.0 * g.uniform();
    s.angle = 1.0 + 89.0 * g.uniform();
    const double t = g.uniform();
    s.target = t < 0.3 ? Target::sedimentary : t < 0.6 ? Target::crystalline : Target::water;
    s.water_depth = s.target == Target::water ? 6000.0 * g.uniform() : 0.0;
    s.distance = g.decades(0.0, 7.3);
    return s;
}

} // namespace

int main() {
    Generator g;
    for (int i = 0; i < 3000; ++i) {
        const Scenario s = scenario(g);
        const Effects e = evaluate(s);
        for (const double x : {s.diameter, s.density, s.speed, s.angle, s.water_depth, s.distance})
            std::printf("%016" PRIx64 " ", velnor::bits_of(x));
        std::printf("%d: %s %s %s %s %s %08" PRIx32, static_cast<int>(s.target), key(e.refusal).data(),
                    key(e.entry).data(), key(e.crater).data(), key(e.seismic).data(), key(e.blast).data(), e.notes);
        for (const auto& f : velnor::effects::test::level_fields)
            std::printf(" %d", e.*f.field);
        for (const auto& f : velnor::effects::test::number_fields)
            std::printf(" %016" PRIx64, velnor::bits_of(e.*f.field));
        std::printf("\n");
    }
    return 0;
}
