// velnor::math's exp, log and log10 held, bit for bit, against MPFR's
// correctly rounded results: the published hard cases, the special values,
// the arguments around every threshold, the powers of ten, and millions of
// random arguments across every binade; and each fast path's error bound
// held to its real error where that is largest.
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

#include "common/math_fast.hpp"

namespace {

using Fn = double (*)(double);
using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR's function, and for the logarithms the same of 1 + t, which MPFR
// computes several times faster near 1, where t = x - 1 is exact; and the
// fast path of ours.
struct Function {
    const char* name;
    Fn ours;
    MpfrFn mpfr;
    MpfrFn mpfr_of_one_plus;
    velnor::math::FastPath (*fast)(double);
};

const Function exp_fn{"exp", velnor::math::exp, mpfr_exp, nullptr, velnor::math::exp_fast_path};
const Function log_fn{"log", velnor::math::log, mpfr_log, mpfr_log1p, velnor::math::log_fast_path};
const Function log10_fn{"log10", velnor::math::log10, mpfr_log10, mpfr_log10p1, velnor::math::log10_fast_path};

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

// log2 of a fast path's error at x, relative to the h it rounds against:
// |(h + l) 2^e - f(x)| / |h 2^e|, f(x) from MPFR at 300 bits.
class FastError {
public:
    FastError() {
        mpfr_init2(exact_, 300);
        mpfr_init2(fast_, 300);
    }
    ~FastError() {
        mpfr_clear(exact_);
        mpfr_clear(fast_);
        mpfr_free_cache();
    }
    FastError(const FastError&) = delete;
    FastError& operator=(const FastError&) = delete;

    double operator()(const Function& f, double x) {
        const velnor::math::FastPath p = f.fast(x);
        mpfr_set_d(exact_, x, MPFR_RNDN);
        f.mpfr(exact_, exact_, MPFR_RNDN);
        mpfr_set_d(fast_, p.h, MPFR_RNDN);
        mpfr_add_d(fast_, fast_, p.l, MPFR_RNDN);
        mpfr_mul_2si(fast_, fast_, p.e, MPFR_RNDN);
        mpfr_sub(fast_, fast_, exact_, MPFR_RNDN);
        if (mpfr_zero_p(fast_))
            return -std::numeric_limits<double>::infinity();
        long exponent = 0;
        const double m = std::fabs(mpfr_get_d_2exp(&exponent, fast_, MPFR_RNDN));
        return std::log2(m / std::fabs(p.h)) + static_cast<double>(exponent - p.e);
    }

private:
    mpfr_t exact_, fast_;
};

// Where each fast path errs most, as the search below found it against
// MPFR, over every cell of the reductions and then densely where the error
// peaked (40 million arguments a function, and runs of the same kind of 160
// million near 1 for the logarithms and 100 million at exp's cell edges).
// The logarithms peak just above 1, in the first cell, x in [1 + 2^-9,
// 1 + 2^-8), where z^4 and the terms after it are taken in double: at
// 2^-77.47 of the result, against bounds of 2^-70 (log) and 2^-69 (log10);
// below 1 they reach 2^-80.0.  exp errs alike in every cell, most at its
// edges, where |r| nears ln2/8192: at 2^-93.57, against a bound of 2^-84.
// Each argument must lie within the bound its path rounds against, so that
// a bound set below the real error fails here; and the largest error of
// them must still be the worst measured, so that a change that moves the
// peaks sends the search round again.
TEST(MathFastPath, EachBoundHoldsWhereItsErrorPeaks) {
    struct Peaks {
        const Function& f;
        double worst; // log2 of the largest error the search found
        std::vector<double> xs;
    };
    const Peaks peaks[] = {
        {exp_fn,
         -93.5692,
         {0x1.f3bf1b489efbp+8, -0x1.1decdf7700fdep+9, 0x1.4a12450782bccp+9, -0x1.b4fd8900d0bd8p+6,
          -0x1.5b24a0a6d4314p+9}},
        {log_fn,
         -77.4686,
         {0x1.00f01cfbfaf76p+0, 0x1.00d92d05c4ad5p+0, 0x1.00fa2326995cdp+0, 0x1.00f080e6e529cp+0, 0x1.00f324617bfe4p+0,
          0x1.ff0012167a667p-1}},
        {log10_fn,
         -77.4686,
         {0x1.00f01cfbfaf76p+0, 0x1.00d92d05c4ad5p+0, 0x1.00fa2326995cdp+0, 0x1.00f080e6e529cp+0, 0x1.00d820b530afdp+0,
          0x1.ff0012167a667p-1}},
    };
    FastError error;
    for (const Peaks& p : peaks) {
        double largest = -std::numeric_limits<double>::infinity();
        for (const double x : p.xs) {
            const double e = error(p.f, x);
            const double bound = std::log2(p.f.fast(x).bound);
            EXPECT_LE(e, bound) << p.f.name << "(" << std::hexfloat << x << std::defaultfloat
                                << ")'s fast path errs by 2^" << e << ", past its bound of 2^" << bound;
            largest = std::max(largest, e);
        }
        EXPECT_NEAR(largest, p.worst, 0.001) << p.f.name << "'s fast path errs otherwise than when it was searched";
    }
}

// Arguments whose fast-path value lies nearer to a midpoint between doubles
// than the path's real error, with the exact value on the midpoint's other
// side: a bound below that distance rounds them the wrong way.  log's lies
// 2^-77.9 of the result from it (the bound 2^-78 misrounded it), log10's
// 2^-78.6.
TEST(Math, WhereTheFastPathsComeNearestAMidpointWithinTheirError) {
    Reference ref;
    Tally t;
    t.check(ref, log_fn, 0x1.00f324617bfe4p+0);
    t.check(ref, log10_fn, 0x1.00d820b530afdp+0);
    EXPECT_EQ(t.wrong, 0u) << t.examples;
}

// The search for the arguments above, run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*Search*': for exp, each
// of the 4096 cells of k mod 4096 (at exponents drawn from the whole range),
// then VELNOR_MATH_SAMPLES arguments at the cells' edges; for the
// logarithms, each cell of [1/2, 2), then VELNOR_MATH_SAMPLES in the cell
// where the error peaked.  It prints the twelve largest errors found.
TEST(MathFastPath, DISABLED_SearchForThePeaks) {
    constexpr double step = 0x1.62e42fefa39efp-13; // ln2/4096
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    // The largest errors of count arguments drawn by pick, with the
    // arguments.
    const auto search = [&](const Function& f, std::uint64_t count, auto pick) {
        std::vector<std::vector<std::pair<double, double>>> found(threads);
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < threads; ++w)
            pool.emplace_back([&, w] {
                FastError error;
                std::mt19937_64 g(w + 1);
                for (std::uint64_t i = w; i < count; i += threads) {
                    const double x = pick(g, i);
                    found[w].emplace_back(error(f, x), x);
                    std::sort(found[w].rbegin(), found[w].rend());
                    if (found[w].size() > 12)
                        found[w].pop_back();
                }
            });
        std::vector<std::pair<double, double>> all;
        for (unsigned w = 0; w < threads; ++w) {
            pool[w].join();
            all.insert(all.end(), found[w].begin(), found[w].end());
        }
        std::sort(all.rbegin(), all.rend());
        all.resize(std::min<std::size_t>(all.size(), 12));
        return all;
    };
    const auto unit = [](std::mt19937_64& g) { return static_cast<double>(g() >> 11) * 0x1p-53; };
    const auto show = [](const char* what, const std::vector<std::pair<double, double>>& errors) {
        std::ostringstream s;
        s << what << ":\n";
        for (const auto& [e, x] : errors)
            s << "  2^" << e << " at " << std::hexfloat << x << std::defaultfloat << "\n";
        std::printf("%s", s.str().c_str());
    };
    const std::uint64_t n = samples();

    // exp: cell c of k mod 4096 (k = 4096 e + c), r anywhere in it.
    double exp_cell_worst = -1e9;
    for (std::uint64_t c = 0; c < 4096; c += 64) {
        const auto worst = search(exp_fn, 64 * 300, [&](std::mt19937_64& g, std::uint64_t i) {
            const double e = static_cast<double>(static_cast<int>(g() % 2040) - 1020);
            return (e * 4096 + static_cast<double>(c + i % 64) + unit(g) - 0.5) * step;
        });
        exp_cell_worst = std::max(exp_cell_worst, worst.front().first);
    }
    std::printf("exp: every cell, 300 arguments each: the worst 2^%g\n", exp_cell_worst);
    show("exp at the cells' edges", search(exp_fn, n, [&](std::mt19937_64& g, std::uint64_t) {
             const double k = static_cast<double>(static_cast<int>(g() % (2040 * 4096)) - 1020 * 4096);
             const double u = 0.49 + 0.01 * unit(g);
             return (k + ((g() & 1) != 0 ? u : -u)) * step;
         }));

    for (const Function* f : {&log_fn, &log10_fn}) {
        // Cell c of [1, 2) in the binades of 1/2 and 1.
        double worst = -1e9;
        int worst_cell = 0;
        for (int c = 0; c < 512; ++c) {
            const double low = std::ldexp(1.0 + (c % 256) / 256.0, c / 256 - 1);
            const auto cell = search(
                *f, 2000, [&](std::mt19937_64& g, std::uint64_t) { return low + std::ldexp(unit(g), c / 256 - 9); });
            if (cell.front().first > worst) {
                worst = cell.front().first;
                worst_cell = c;
            }
        }
        const double low = std::ldexp(1.0 + (worst_cell % 256) / 256.0, worst_cell / 256 - 1);
        std::printf("%s: every cell of [1/2, 2), 2000 arguments each: the worst 2^%g, from %a\n", f->name, worst, low);
        show(f->name, search(*f, n, [&](std::mt19937_64& g, std::uint64_t) {
                 return low + std::ldexp(unit(g), worst_cell / 256 - 9);
             }));
    }
}

} // namespace
