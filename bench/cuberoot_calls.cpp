// velnor_cuberoot_calls velnor|bisection PASSES: takes the cube roots of the
// impact energies in tons that the model passes for 1,000 diameters from 10
// m to 1,000 km (at 11.2 and at 40 km/s), PASSES times, by velnor's cuberoot
// or by the bisection it replaced, for bench/cuberoot.sh to count the
// instructions of a call.  velnor_cuberoot_calls time: times both on the
// same energies in one run, round after round.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/binary64.hpp"
#include "model/evaluate.hpp"
#include "model/roots.hpp"

namespace {

// The bisection as cuberoot did it before: up to 299 passes, stopping once
// a pass changes nothing.
double bisection(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    for (std::int16_t i = 1; i < 300; ++i) {
        const double was = mid;
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
        if (velnor::bits_of(mid) == velnor::bits_of(was))
            break;
    }
    return mid;
}

std::vector<double> energies() {
    std::vector<double> xs;
    velnor::Evaluation e;
    for (int i = 0; i < 1000; ++i) {
        velnor::evaluate(e, 10.0 * std::pow(10.0, 5.0 * i / 999.0));
        for (const double v : {11200.0, 40000.0}) {
            double tons = 0.5 * e.mass * v * v;
            tons = tons / 4189000000.0;
            xs.push_back(tons);
        }
    }
    return xs;
}

using Root = double (*)(double);

double all(const std::vector<double>& xs, Root root) {
    double sum = 0.0;
    for (const double x : xs)
        sum = sum + root(x);
    return sum;
}

void time_both(const std::vector<double>& xs) {
    constexpr int rounds = 41;
    const Root roots[2] = {velnor::cuberoot, bisection};
    std::vector<double> took[2];
    double sums[2] = {0.0, 0.0};
    for (int r = 0; r < rounds; ++r)
        for (int w = 0; w < 2; ++w) {
            const auto start = std::chrono::steady_clock::now();
            sums[w] = all(xs, roots[w]);
            const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - start;
            took[w].push_back(t.count() / static_cast<double>(xs.size()));
        }
    for (auto& t : took)
        std::sort(t.begin(), t.end());
    std::printf("%zu cube roots, %d rounds each, ns a call (best, median)\n", xs.size(), rounds);
    std::printf("  velnor::cuberoot: %7.1f %7.1f\n", took[0].front(), took[0][rounds / 2]);
    std::printf("  the bisection:    %7.1f %7.1f\n", took[1].front(), took[1][rounds / 2]);
    std::printf("  the bisection takes %.1f times as long (median)\n", took[1][rounds / 2] / took[0][rounds / 2]);
    if (velnor::bits_of(sums[0]) != velnor::bits_of(sums[1])) {
        std::printf("FAIL: the roots differ\n");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<double> xs = energies();
    if (argc == 2 && std::strcmp(argv[1], "time") == 0) {
        time_both(xs);
        return 0;
    }
    if (argc != 3 || (std::strcmp(argv[1], "velnor") != 0 && std::strcmp(argv[1], "bisection") != 0)) {
        (void)std::fprintf(stderr, "usage: velnor_cuberoot_calls velnor|bisection PASSES, or time\n");
        return 2;
    }
    const Root root = std::strcmp(argv[1], "velnor") == 0 ? velnor::cuberoot : bisection;
    const long passes = std::strtol(argv[2], nullptr, 10);
    double sum = 0.0;
    for (long p = 0; p < passes; ++p)
        sum = sum + all(xs, root);
    (void)std::printf("%a\n", sum);
    return 0;
}
