// velnor_effects_calls effects|velnor PASSES: PASSES times over 1,000
// diameters from 1 m to 100 km, each seen from its own distance between 1 and
// 10,000 km, either the regional-effects model at velnor's two speeds
// (at_velnor_speeds of velnor_scenario, as a face computes it) or velnor's
// own evaluation of the diameter (compute(), every figure of a row), for
// bench/effects.sh to count the instructions of one.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/effects.hpp"
#include "model/evaluate.hpp"

namespace {

struct Point {
    double diameter, distance;
};

std::vector<Point> points() {
    std::vector<Point> out;
    out.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        out.push_back({std::pow(10.0, 5.0 * i / 999.0), 1000.0 * std::pow(10.0, 4.0 * ((i * 7) % 1000) / 999.0)});
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const bool effects = argc == 3 && std::strcmp(argv[1], "effects") == 0;
    if (argc != 3 || (!effects && std::strcmp(argv[1], "velnor") != 0)) {
        (void)std::fprintf(stderr, "usage: velnor_effects_calls effects|velnor PASSES\n");
        return 2;
    }
    const std::vector<Point> ps = points();
    const long passes = std::strtol(argv[2], nullptr, 10);
    double sum = 0.0;
    velnor::Evaluation e;
    for (long p = 0; p < passes; ++p)
        for (const Point& q : ps) {
            if (effects) {
                const velnor::effects::SpeedRange r =
                    velnor::effects::at_velnor_speeds(velnor::effects::velnor_scenario(q.diameter, q.distance));
                sum = sum + r.slow.overpressure + r.fast.overpressure;
            } else {
                velnor::compute(e, q.diameter);
                sum = sum + e.emax;
            }
        }
    (void)std::printf("%a\n", sum);
    return 0;
}
