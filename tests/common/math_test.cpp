// velnor::math's exp, log and log10 held, bit for bit, against MPFR's
// correctly rounded results: the published hard cases, the special values,
// the arguments around every threshold, the powers of ten, and millions of
// random arguments across every binade.
#include "common/math.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Fn = double (*)(double);
using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR's function, and for the logarithms the same of 1 + t, which MPFR
// computes several times faster near 1, where t = x - 1 is exact.
struct Function {
    const char* name;
    Fn ours;
    MpfrFn mpfr;
    MpfrFn mpfr_of_one_plus;
};

const Function exp_fn{"exp", velnor::math::exp, mpfr_exp, nullptr};
const Function log_fn{"log", velnor::math::log, mpfr_log, mpfr_log1p};
const Function log10_fn{"log10", velnor::math::log10, mpfr_log10, mpfr_log10p1};

// f(x) correctly rounded to a double: 53 bits, the exponent range of
// doubles (so that overflow gives infinity), and the subnormals rounded
// once, from the exact result, with the ternary value.  Between 1/2 and 2,
// x - 1 is exact (Sterbenz), and log1p(x - 1) is log x.
class Reference {
public:
    Reference() {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(v_, 53);
    }
    // MPFR keeps constants such as log 2 for each thread: freed here, or
    // LeakSanitizer reports every thread's.
    ~Reference() {
        mpfr_clear(v_);
        mpfr_free_cache();
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    double operator()(const Function& f, double x) {
        const bool near_one = f.mpfr_of_one_plus != nullptr && x > 0.5 && x < 2.0;
        mpfr_set_d(v_, near_one ? x - 1.0 : x, MPFR_RNDN);
        const int t = near_one ? f.mpfr_of_one_plus(v_, v_, MPFR_RNDN) : f.mpfr(v_, v_, MPFR_RNDN);
        mpfr_subnormalize(v_, t, MPFR_RNDN);
        return mpfr_get_d(v_, MPFR_RNDN);
    }

private:
    mpfr_t v_;
};

// Equal bits, or both NaN (MPFR's NaN has no sign to compare).
bool same(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The count of mismatches against MPFR over xs, the first few described.
struct Tally {
    std::uint64_t checked = 0, wrong = 0;
    std::string examples;

    void check(Reference& ref, const Function& f, double x) {
        ++checked;
        const double want = ref(f, x);
        const double got = f.ours(x);
        if (same(got, want))
            return;
        if (++wrong <= 5) {
            std::ostringstream s;
            s << std::hexfloat << f.name << "(" << x << ") = " << got << ", not " << want << "\n";
            examples += s.str();
        }
    }
    void add(const Tally& t) {
        checked += t.checked;
        wrong += t.wrong;
        examples += t.examples;
    }
};

std::string data_path(const std::string& name) { return std::string(VELNOR_MATH_DATA_DIR) + "/" + name; }

// Every published worst case, read from the copy in the tests' data.
void check_hard_cases(const Function& f, const std::string& file, std::uint64_t expected) {
    std::ifstream in(data_path(file));
    ASSERT_TRUE(in) << data_path(file);
    Reference ref;
    Tally t;
    std::string line;
    while (std::getline(in, line))
        t.check(ref, f, std::strtod(line.c_str(), nullptr));
    EXPECT_EQ(t.checked, expected);
    EXPECT_EQ(t.wrong, 0u) << t.examples;
}

TEST(Math, ExpHardCases) { check_hard_cases(exp_fn, "exp-hard.txt", 6728); }
TEST(Math, LogHardCases) { check_hard_cases(log_fn, "log-hard.txt", 134952); }
TEST(Math, Log10HardCases) { check_hard_cases(log10_fn, "log10-hard.txt", 65514); }

// The edges as C gives them, to the bit: the sign of a zero, and the sign
// of the NaN a negative argument gives (glibc's on x86-64, where velnor has
// always printed "-nan" for a log and "nan" for a log10).
TEST(Math, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Fn f;
        double x;
        std::uint64_t bits;
    };
    const Case cases[] = {
        {velnor::math::exp, 0.0, 0x3ff0000000000000u},       {velnor::math::exp, -0.0, 0x3ff0000000000000u},
        {velnor::math::exp, inf, 0x7ff0000000000000u},       {velnor::math::exp, -inf, 0x0000000000000000u},
        {velnor::math::exp, 1000.0, 0x7ff0000000000000u},    {velnor::math::exp, -1000.0, 0x0000000000000000u},
        {velnor::math::exp, nan, 0x7ff8000000000000u},       {velnor::math::exp, -nan, 0xfff8000000000000u},
        {velnor::math::log, 1.0, 0x0000000000000000u},       {velnor::math::log, 0.0, 0xfff0000000000000u},
        {velnor::math::log, -0.0, 0xfff0000000000000u},      {velnor::math::log, inf, 0x7ff0000000000000u},
        {velnor::math::log, -inf, 0xfff8000000000000u},      {velnor::math::log, -1.0, 0xfff8000000000000u},
        {velnor::math::log, -4.9e-324, 0xfff8000000000000u}, {velnor::math::log, nan, 0x7ff8000000000000u},
        {velnor::math::log, -nan, 0xfff8000000000000u},      {velnor::math::log10, 1.0, 0x0000000000000000u},
        {velnor::math::log10, 0.0, 0xfff0000000000000u},     {velnor::math::log10, -0.0, 0xfff0000000000000u},
        {velnor::math::log10, inf, 0x7ff0000000000000u},     {velnor::math::log10, -inf, 0x7ff8000000000000u},
        {velnor::math::log10, -1.0, 0x7ff8000000000000u},    {velnor::math::log10, nan, 0x7ff8000000000000u},
        {velnor::math::log10, -nan, 0xfff8000000000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c.f(c.x)), c.bits) << std::hexfloat << c.x;
}

// 2^-1074 ... 2^1024: each double within `reach` of `centre`, both ways.
void check_around(Reference& ref, Tally& t, const Function& f, double centre, int reach) {
    double up = centre, down = centre;
    for (int k = 0; k <= reach; ++k) {
        t.check(ref, f, up);
        t.check(ref, f, down);
        up = std::nextafter(up, std::numeric_limits<double>::infinity());
        down = std::nextafter(down, -std::numeric_limits<double>::infinity());
    }
}

// Doubles drawn at random within width of centre, count of them: the
// doubles next to a centre share its low bits, where a fault near a
// threshold may show only in others.
void check_near(Reference& ref, Tally& t, const Function& f, double centre, double width, int count) {
    std::mt19937_64 g(std::bit_cast<std::uint64_t>(centre));
    for (int k = 0; k < count; ++k) {
        const double u = 2.0 * static_cast<double>(g() >> 11) * 0x1p-53 - 1.0;
        t.check(ref, f, centre + width * u);
    }
}

// Overflow, the normal and subnormal results, the last subnormal and 0 for
// exp; where it stops being 1 and where its fast path hands over; near 1,
// at the ends of the doubles and at the binades' edges for the logarithms.
TEST(Math, AroundEveryThreshold) {
    Reference ref;
    Tally t;
    const double exp_centres[] = {
        0x1.62e42fefa39efp+9,  // largest finite result
        -0x1.6232bdd7abcd2p+9, // ln(2^-1022): normal to subnormal
        -0x1.74910d52d3051p+9, // ln(2^-1074): the least subnormal
        -0x1.74910d52d3052p+9, // below, 0
        -0x1.6232bdd7abcd2p+9 + 0.000169,
        -0x1.6232bdd7abcd2p+9 - 0.000169, // e = -1021, -1022
        -0x1.628b76e3a7b61p+9,            // 2^-1023
        0x1p-54,
        -0x1p-54,
        0x1p-53,
        -0x1p-53,
        0x1p-52,
        -0x1p-52, // e^x leaves 1
        0x1.62e42fefa39efp-13,
        0x1.62e42fefa39efp-14, // one step of k, half a step
        710.0,
        -746.0,
        -745.0,
        709.0,
        0.0,
        1.0,
        -1.0,
    };
    for (const double c : exp_centres) {
        check_around(ref, t, exp_fn, c, 200);
        check_near(ref, t, exp_fn, c, 0x1.62e42fefa39efp-12, 2000); // two steps of k
    }
    const double log_centres[] = {
        1.0,
        2.0,
        0.5,
        0x1.6a09e667f3bcdp+0,
        0x1.6a09e667f3bcdp-1,
        0x1.69p+0,
        0x1.6ap+0,
        0x1.ffp+0,
        0x1.01p+0,
        0x1p-1022,
        0x1p-1074,
        std::numeric_limits<double>::max(),
        10.0,
        0.1,
        2.718281828459045,
    };
    for (const double c : log_centres) {
        check_around(ref, t, log_fn, c, 200);
        check_around(ref, t, log10_fn, c, 200);
        check_near(ref, t, log_fn, c, c * 0x1p-8, 1000); // a cell of the reduction
        check_near(ref, t, log10_fn, c, c * 0x1p-8, 1000);
    }
    // From the least subnormal up, where the reduction first scales.
    for (double x = 0x1p-1074; x < 0x1p-1000; x *= 1.7) {
        t.check(ref, log_fn, x);
        t.check(ref, log10_fn, x);
    }
    EXPECT_GT(t.checked, 20000u);
    EXPECT_EQ(t.wrong, 0u) << t.examples;
}

// e^x between 2^-1021 and 2^-1020, the lowest binade that the fast path
// serves, where these arguments (from a random search of about a thousand
// million) come too close to a midpoint for it: the accurate path must
// round them as normal doubles, not as the subnormals below.
TEST(Math, ExpAccuratePathAboveTheSubnormals) {
    const double xs[] = {
        -0x1.61b9707794682p+9, -0x1.6189b24b1fde8p+9, -0x1.61d5d2ccc93a8p+9,
        -0x1.61bc724f6b0dbp+9, -0x1.619c6efa18c1cp+9, -0x1.618a40b86ddeap+9,
        -0x1.61b18afc671c2p+9, -0x1.61a643c1d138fp+9, -0x1.618b7c4f1ab13p+9,
    };
    Reference ref;
    Tally t;
    for (const double x : xs)
        t.check(ref, exp_fn, x);
    EXPECT_EQ(t.wrong, 0u) << t.examples;
}

// log10(10^k) is k exactly wherever 10^k is a double, and every nearest
// double to a power of ten, 1e-323 to 1e308, rounds as MPFR has it.
TEST(Math, PowersOfTen) {
    double p = 1.0;
    for (int k = 0; k <= 22; ++k) {
        EXPECT_EQ(velnor::math::log10(p), static_cast<double>(k)) << "10^" << k;
        p *= 10.0;
    }
    Reference ref;
    Tally t;
    for (int k = -323; k <= 308; ++k) {
        const double x = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        t.check(ref, log10_fn, x);
        t.check(ref, log_fn, x);
        t.check(ref, exp_fn, static_cast<double>(k));
    }
    EXPECT_EQ(t.wrong, 0u) << t.examples;
}

// How many random arguments a function's test draws: VELNOR_MATH_SAMPLES,
// ten million in the optimised build, fewer where each costs more.
std::uint64_t samples() {
    const char* s = std::getenv("VELNOR_MATH_SAMPLES");
    return s != nullptr ? std::strtoull(s, nullptr, 10) : 200000;
}

// A double of uniform significand in the binade 2^e, of either sign.
double in_binade(std::mt19937_64& g, int e, bool negative) {
    const std::uint64_t significand = g() >> 12;
    const double m = std::bit_cast<double>(0x3ff0000000000000u | significand);
    const double x = std::ldexp(m, e);
    return negative ? -x : x;
}

// exp: every binade from 2^-1074 to 2^10 (past overflow and underflow),
// the binades near 1 and the range of finite results drawn most.
double exp_argument(std::mt19937_64& g) {
    const std::uint64_t pick = g() % 8;
    const bool negative = (g() & 1) != 0;
    if (pick == 0)
        return in_binade(g, -1074 + static_cast<int>(g() % 1015), negative);
    if (pick == 1)
        return -746.0 + 1456.0 * static_cast<double>(g() >> 11) * 0x1p-53;
    return in_binade(g, -60 + static_cast<int>(g() % 70), negative);
}

// log and log10: any positive double (its bits drawn at random, so every
// binade, the subnormals included, comes up as often), or one near 1.
double log_argument(std::mt19937_64& g) {
    const std::uint64_t pick = g() % 4;
    if (pick == 0) {
        const int e = -1 - static_cast<int>(g() % 60);
        return 1.0 + in_binade(g, e, (g() & 1) != 0);
    }
    double x = 0.0;
    do
        x = std::bit_cast<double>(g() & 0x7fffffffffffffffu);
    while (!std::isfinite(x));
    return x;
}

// The random test of f, split over the processor's threads.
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
    EXPECT_EQ(total.wrong, 0u) << total.examples;
}

TEST(Math, ExpRandom) { check_random(exp_fn, exp_argument, 1000); }
TEST(Math, LogRandom) { check_random(log_fn, log_argument, 2000); }
TEST(Math, Log10Random) { check_random(log10_fn, log_argument, 3000); }

} // namespace
