// velnor_math_calls FUNCTION LIBRARY PASSES: calls exp, log or log10, velnor's
// own or the C library's, PASSES times over 1,000 arguments of the kind the
// model passes, for bench/math.sh to count the instructions of a call.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/math.hpp"

namespace {

using Fn = double (*)(double);

struct Choice {
    const char* function;
    const char* library;
    Fn fn;
};

double c_exp(double x) { return std::exp(x); }
double c_log(double x) { return std::log(x); }
double c_log10(double x) { return std::log10(x); }

const Choice choices[] = {
    {"exp", "velnor", velnor::math::exp},
    {"log", "velnor", velnor::math::log},
    {"log10", "velnor", velnor::math::log10},
    {"exp", "c", c_exp},
    {"log", "c", c_log},
    {"log10", "c", c_log10},
};

// The arguments: for exp, log(1/1.9) times the log10 of crater radii from
// 1 m to 1,000 km (as the crater depth has it), and a few wider; for the
// logarithms, radii and energies from 1 to 1e30.  A fixed generator, so
// that every run counts the same.
std::vector<double> arguments(bool exp) {
    std::vector<double> xs;
    std::uint64_t s = 13;
    for (int i = 0; i < 1000; ++i) {
        s = s * 6364136223846793005u + 1442695040888963407u;
        const double u = static_cast<double>(s >> 11) * 0x1p-53;
        xs.push_back(exp ? -0.6418538861723947 * 6.0 * u * (i % 10 == 0 ? 10.0 : 1.0) : std::pow(10.0, 30.0 * u));
    }
    return xs;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        (void)std::fprintf(stderr, "usage: velnor_math_calls exp|log|log10 velnor|c PASSES\n");
        return 2;
    }
    for (const Choice& c : choices) {
        if (std::strcmp(argv[1], c.function) != 0 || std::strcmp(argv[2], c.library) != 0)
            continue;
        const std::vector<double> xs = arguments(std::strcmp(argv[1], "exp") == 0);
        const long passes = std::strtol(argv[3], nullptr, 10);
        double sum = 0.0;
        for (long p = 0; p < passes; ++p)
            for (const double x : xs)
                sum = sum + c.fn(x);
        (void)std::printf("%a\n", sum);
        return 0;
    }
    (void)std::fprintf(stderr, "velnor_math_calls: no such function: %s %s\n", argv[1], argv[2]);
    return 2;
}
