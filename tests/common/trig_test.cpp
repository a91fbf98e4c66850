// velnor::math's sin, cos, tan, atan and acos held against MPFR at 200
// bits: the error of each result, in units in the last place of the exact
// value, below a bound a little above the half ulp of the final rounding,
// over random arguments in every binade, the doubles nearest a multiple of
// pi/2 in each binade (where the reduction cancels most), and the special
// values to the bit.
#include "common/math.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Fn = double (*)(double);
using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function {
    const char* name;
    Fn ours;
    MpfrFn mpfr;
};

const Function sin_fn{"sin", velnor::math::sin, mpfr_sin};
const Function cos_fn{"cos", velnor::math::cos, mpfr_cos};
const Function tan_fn{"tan", velnor::math::tan, mpfr_tan};
const Function atan_fn{"atan", velnor::math::atan, mpfr_atan};
const Function acos_fn{"acos", velnor::math::acos, mpfr_acos};

// The largest error allowed, in ulps: the final rounding's half, and what
// the double-double steps before it leave, measured at 2^-14 of an ulp at
// most.
constexpr double bound_ulps = 0.5 + 0x1p-10;

// The error of f(x) in ulps of the exact value, which MPFR gives to 200
// bits; an ulp is that of the exact value's binade, 2^-1074 at least.
class Reference {
public:
    Reference() {
        mpfr_init2(x_, 53);
        mpfr_init2(exact_, 200);
        mpfr_init2(diff_, 200);
    }
    ~Reference() {
        mpfr_clears(x_, exact_, diff_, nullptr);
        mpfr_free_cache();
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    double ulps(const Function& f, double x, double got) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        f.mpfr(exact_, x_, MPFR_RNDN);
        if (mpfr_zero_p(exact_))
            return got == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
        const long e = std::max(mpfr_get_exp(exact_) - 53, -1074L);
        mpfr_set_d(diff_, got, MPFR_RNDN);
        mpfr_sub(diff_, diff_, exact_, MPFR_RNDN);
        mpfr_mul_2si(diff_, diff_, -e, MPFR_RNDN);
        return std::fabs(mpfr_get_d(diff_, MPFR_RNDN));
    }

private:
    mpfr_t x_, exact_, diff_;
};

// The largest error seen, where, and how many were not the nearest double.
struct Tally {
    std::uint64_t checked = 0, not_nearest = 0;
    double worst = 0.0, worst_x = 0.0;

    void check(Reference& ref, const Function& f, double x) {
        ++checked;
        const double e = ref.ulps(f, x, f.ours(x));
        if (e > 0.5)
            ++not_nearest;
        if (!(e <= worst)) {
            worst = e;
            worst_x = x;
        }
    }
    void add(const Tally& t) {
        checked += t.checked;
        not_nearest += t.not_nearest;
        if (!(t.worst <= worst)) {
            worst = t.worst;
            worst_x = t.worst_x;
        }
    }
    std::string where(const Function& f) const {
        std::ostringstream s;
        s << std::hexfloat << f.name << "(" << worst_x << ") is off by " << std::defaultfloat << worst << " ulp; "
          << not_nearest << " of " << checked << " not the nearest double";
        return s.str();
    }
};

void expect_within_bound(const Function& f, const Tally& t) {
    EXPECT_LE(t.worst, bound_ulps) << t.where(f);
    std::cout << t.where(f) << "\n";
}

// A double of uniform significand in the binade 2^e, of either sign.
double in_binade(std::mt19937_64& g, int e, bool negative) {
    const std::uint64_t significand = g() >> 12;
    const double m = std::bit_cast<double>(0x3ff0000000000000u | significand);
    const double x = std::ldexp(m, e);
    return negative ? -x : x;
}

// sin, cos, tan: the binades of the direct path, those reduced with pi/2
// in parts (below 2^20) and from 2/pi's bits (every binade above), and the
// doubles next to k pi/2 for k up to 2^21.
double circular_argument(std::mt19937_64& g) {
    const bool negative = (g() & 1) != 0;
    switch (g() % 5) {
    case 0:
        return in_binade(g, -30 + static_cast<int>(g() % 30), negative);
    case 1:
        return in_binade(g, static_cast<int>(g() % 20), negative);
    case 2:
        return in_binade(g, 20 + static_cast<int>(g() % 1004), negative);
    case 3: {
        const double k = static_cast<double>(1 + g() % (1u << 21));
        const double x = k * 0x1.921fb54442d18p+0;
        const auto step = static_cast<std::int64_t>(g() % 9) - 4;
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(step));
    }
    default:
        return -7.0 + 14.0 * static_cast<double>(g() >> 11) * 0x1p-53;
    }
}

// atan: any double (its bits at random), and the binades about 1.
double atan_argument(std::mt19937_64& g) {
    if (g() % 2 == 0) {
        double x = 0.0;
        do
            x = std::bit_cast<double>(g());
        while (!std::isfinite(x));
        return x;
    }
    return in_binade(g, -30 + static_cast<int>(g() % 60), (g() & 1) != 0);
}

// acos: [-1, 1] evenly, near +-1 within 2^-e, and near 0.
double acos_argument(std::mt19937_64& g) {
    const bool negative = (g() & 1) != 0;
    const double u = static_cast<double>(g() >> 11) * 0x1p-53;
    switch (g() % 3) {
    case 0:
        return negative ? -u : u;
    case 1: {
        const double x = 1.0 - std::ldexp(u, -static_cast<int>(g() % 53));
        return negative ? -x : x;
    }
    default:
        return in_binade(g, -60 + static_cast<int>(g() % 59), negative);
    }
}

// A tenth of VELNOR_MATH_SAMPLES a function: MPFR's trigonometric
// functions at 200 bits cost several times its exp.
std::uint64_t samples() {
    const char* s = std::getenv("VELNOR_MATH_SAMPLES");
    return (s != nullptr ? std::strtoull(s, nullptr, 10) : 200000) / 10;
}

void check_random(const Function& f, double (*argument)(std::mt19937_64&), std::uint64_t seed) {
    const std::uint64_t n = samples();
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < threads; ++w)
        pool.emplace_back([&, w] {
            Reference ref;
            std::mt19937_64 g(seed + w);
            const std::uint64_t share = n / threads + (w < n % threads ? 1 : 0);
            for (std::uint64_t i = 0; i < share; ++i)
                tallies[w].check(ref, f, argument(g));
        });
    Tally total;
    for (unsigned w = 0; w < threads; ++w) {
        pool[w].join();
        total.add(tallies[w]);
    }
    EXPECT_EQ(total.checked, n);
    expect_within_bound(f, total);
}

TEST(Trig, SinRandom) { check_random(sin_fn, circular_argument, 4000); }
TEST(Trig, CosRandom) { check_random(cos_fn, circular_argument, 5000); }
TEST(Trig, TanRandom) { check_random(tan_fn, circular_argument, 6000); }
TEST(Trig, AtanRandom) { check_random(atan_fn, atan_argument, 7000); }
TEST(Trig, AcosRandom) { check_random(acos_fn, acos_argument, 8000); }

// The doubles nearest a multiple of pi/2 in every binade from 1 up
// (trig-hard.txt), with their neighbours and negatives: sin, cos and tan
// there depend on the reduction's last bits.
TEST(Trig, NearestMultiplesOfHalfPi) {
    std::ifstream in(std::string(VELNOR_MATH_DATA_DIR) + "/trig-hard.txt");
    ASSERT_TRUE(in);
    std::vector<double> xs;
    std::string line;
    while (std::getline(in, line)) {
        const double x = std::strtod(line.c_str(), nullptr);
        for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY)}) {
            xs.push_back(y);
            xs.push_back(-y);
        }
    }
    EXPECT_EQ(xs.size(), 6u * 2048u);
    for (const Function* f : {&sin_fn, &cos_fn, &tan_fn}) {
        Reference ref;
        Tally t;
        for (const double x : xs)
            t.check(ref, *f, x);
        expect_within_bound(*f, t);
    }
}

// The edges, to the bit: zeros keep their sign where the function is odd,
// the infinities and out-of-range arguments give NaN (atan's the rounded
// pi/2), and the ends of acos.
TEST(Trig, SpecialValues) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double half_pi = 0x1.921fb54442d18p+0;
    const struct {
        Fn f;
        double x, want;
    } cases[] = {
        {velnor::math::sin, 0.0, 0.0},
        {velnor::math::sin, -0.0, -0.0},
        {velnor::math::sin, 0x1p-1074, 0x1p-1074},
        {velnor::math::sin, inf, nan},
        {velnor::math::sin, -inf, nan},
        {velnor::math::sin, nan, nan},
        {velnor::math::cos, 0.0, 1.0},
        {velnor::math::cos, -0.0, 1.0},
        {velnor::math::cos, inf, nan},
        {velnor::math::cos, nan, nan},
        {velnor::math::tan, -0.0, -0.0},
        {velnor::math::tan, 0.0, 0.0},
        {velnor::math::tan, -inf, nan},
        {velnor::math::atan, 0.0, 0.0},
        {velnor::math::atan, -0.0, -0.0},
        {velnor::math::atan, 1.0, 0x1.921fb54442d18p-1},
        {velnor::math::atan, inf, half_pi},
        {velnor::math::atan, -inf, -half_pi},
        {velnor::math::atan, 0x1.fffffffffffffp+1023, half_pi},
        {velnor::math::atan, nan, nan},
        {velnor::math::acos, 1.0, 0.0},
        {velnor::math::acos, -1.0, 0x1.921fb54442d18p+1},
        {velnor::math::acos, 0.0, half_pi},
        {velnor::math::acos, -0.0, half_pi},
        {velnor::math::acos, 0.5, 0x1.0c152382d7366p+0},
        {velnor::math::acos, std::nextafter(1.0, 2.0), nan},
        {velnor::math::acos, -std::nextafter(1.0, 2.0), nan},
        {velnor::math::acos, inf, nan},
        {velnor::math::acos, nan, nan},
    };
    for (const auto& c : cases) {
        const double got = c.f(c.x);
        if (std::isnan(c.want))
            EXPECT_TRUE(std::isnan(got)) << c.x;
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.want))
                << std::hexfloat << c.x << " gives " << got;
    }
}

} // namespace
