// exp, log and log10, correctly rounded.  Each function first works in
// double-double (about 106 bits) to a known error bound, and returns at once
// when every value within that bound rounds to the same double: all but
// about one argument in 100,000 for the logarithms, and for exp all but
// those of subnormal results.  The rest go to an accurate path in
// triple-double (about 150 bits), whose error, below 2^-140 of the result,
// is far below the closest a double's exact result comes to a midpoint
// between two doubles: in the worst cases of the exhaustive searches (the
// tests' data), 2^-70 of a unit in the last place, 2^-122 of the result.
//
// Only +, -, *, / and fma, each rounded once to nearest: no long double, no
// x87, nothing a compiler may contract (velnor builds with
// -ffp-contract=off), so every IEEE 754 platform computes the same bits.
#include "common/math.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/binary64.hpp"
#include "common/platform.hpp"
#ifdef VELNOR_MATH_FAST_PATHS
#include "common/math_fast.hpp"
#endif

namespace velnor::math {
namespace {

// A value as the unevaluated sum h + l, or h + m + l, each part below the
// last bit of the part before it.
struct Double2 {
    double h, l;
};
struct Triple {
    double h, m, l;
};

#include "math_tables.inc" // beside this file, for it alone

// Relative error bounds of the fast paths, with a margin of at least 2^4
// over the sums of their parts worked out above exp and log_fast.
constexpr double exp_fast_error = 0x1p-84;
constexpr double log_fast_error = 0x1p-70;
constexpr double log10_fast_error = 0x1p-69;

// The NaNs glibc's log and log10 give for a negative argument on x86-64
// (log the processor's default NaN, sign bit set; log10 a positive one),
// here on every platform, so that velnor prints "-nan" and "nan" where it
// always has.
constexpr std::uint64_t log_invalid = 0xfff8000000000000u;
constexpr std::uint64_t log10_invalid = 0x7ff8000000000000u;

// a + b exactly, as the rounded sum and its error (Knuth's TwoSum).
Double2 two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b exactly, when a == 0 or |a| >= |b| (Dekker's FastTwoSum).
Double2 fast_two_sum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// a b exactly: fma rounds a b - p once, and it is a double.
Double2 two_prod(double a, double b) {
    const double p = a * b;
    const double e = std::fma(a, b, -p);
    return {p, e};
}

// a b in double-double, to about 2^-102 of itself.
Double2 mul2(Double2 a, Double2 b) {
    const Double2 p = two_prod(a.h, b.h);
    const double cross = a.h * b.l + a.l * b.h;
    return fast_two_sum(p.h, p.l + cross);
}

// a + b + c exactly, as a Triple whose parts do not overlap.
Triple renorm(double a, double b, double c) {
    const Double2 t = two_sum(b, c);
    const Double2 u = two_sum(a, t.h);
    const Double2 v = two_sum(u.l, t.l);
    return {u.h, v.h, v.l};
}

// a + b to about 2^-155 of the larger; all that is rounded is the sum of
// the low parts and the errors of the others.
Triple add3(const Triple& a, const Triple& b) {
    const Double2 s0 = two_sum(a.h, b.h);
    const Double2 s1 = two_sum(a.m, b.m);
    const Double2 s2 = two_sum(s1.h, s0.l);
    const double low = a.l + b.l + s1.l + s2.l;
    return renorm(s0.h, s2.h, low);
}

// a b to about 2^-153 of itself: the products below 2^-106 of it are
// summed in double, those below 2^-159 left out.
Triple mul3(const Triple& a, const Triple& b) {
    const Double2 p0 = two_prod(a.h, b.h);
    const Double2 p1 = two_prod(a.h, b.m);
    const Double2 p2 = two_prod(a.m, b.h);
    const Double2 s1 = two_sum(p1.h, p2.h);
    const Double2 s2 = two_sum(s1.h, p0.l);
    const double low = a.h * b.l + a.l * b.h + a.m * b.m + p1.l + p2.l + s1.l + s2.l;
    return renorm(p0.h, s2.h, low);
}

// 2^e, for -1022 <= e <= 1023.
double power_of_two(int e) { return double_of(static_cast<std::uint64_t>(e + 1023) << 52); }

// v 2^e, exactly, for v near 1 and -1022 <= e <= 1024 (overflowing to
// infinity as the rounded result would).
double scale(double v, int e) {
    if (e > 1023) {
        const double half = v * power_of_two(e - 1);
        return half * 2.0;
    }
    return v * power_of_two(e);
}

// The double nearest y, for y > 0 whose parts do not overlap: y.h + y.m
// rounded, then moved to a neighbour if the rest carries it past the
// midpoint.  (No exact midpoint arises: e^x, log x and log10 x are exact
// doubles only where the callers return before.)
double round3(const Triple& y) {
    const Double2 a = two_sum(y.h, y.m);
    const Double2 w = two_sum(a.l, y.l);
    const double r = a.h;
    const auto bits = bits_of(r);
    const double up = double_of(bits + 1);
    const double down = double_of(bits - 1);
    const double half_up = (up - r) * 0.5;
    const double half_down = (r - down) * 0.5;
    if ((w.h - half_up) + w.l > 0.0)
        return up;
    if ((-half_down - w.h) - w.l > 0.0)
        return down;
    return r;
}

// y 2^e rounded to the nearest multiple of 2^-1074, for results below
// 2^-1022 (the subnormals, and 0 below half the least of them): y is rounded
// to the multiple of q = 2^(-1074-e) by adding 2^52 q, whose last bit is q,
// then moved by q if the rest carries it past the midpoint.
double round_subnormal(const Triple& y, int e) {
    const double q = power_of_two(-1074 - e);
    const double big = q * 0x1p52;
    const double s = y.h + big;
    double r = s - big;
    const double d = y.h - r;
    const Double2 w = two_sum(d, y.m);
    const double wl = w.l + y.l;
    const double half = 0.5 * q;
    if ((w.h - half) + wl > 0.0)
        r = r + q;
    else if ((-half - w.h) - wl > 0.0)
        r = r - q;
    const double scaled = r * power_of_two(e + 200);
    return scaled * power_of_two(-200);
}

// The argument of e^x = 2^(k/4096) e^r, r = x - k ln2/4096, |r| <=
// ln2/8192 < 2^-13.5, with 2^(k/4096) = 2^e 2^(i/64) 2^(j/4096) from two
// tables of 64.  rh = x - k times the first part of ln2/4096 is exact: both
// are multiples of 2^-66 and |rh| < 2^-13, so it has at most 53 bits.  p is
// k times the second part, exactly.
struct ExpReduction {
    double kd;
    int e, i, j;
    double rh;
    Double2 p;
};

ExpReduction reduce_exp(double x) {
    const double shifted = x * exp_k_per_x + 0x1.8p52;
    const double kd = shifted - 0x1.8p52;
    const auto k = static_cast<std::int64_t>(kd);
    const int e = static_cast<int>(k >> 12);
    const int i = static_cast<int>((k >> 6) & 63);
    const int j = static_cast<int>(k & 63);
    const double rh = std::fma(-kd, exp_step.h, x);
    return {kd, e, i, j, rh, two_prod(kd, exp_step.m)};
}

// e^x 2^-e in double-double.  e^r = 1 + r + r^2/2 (exact) + r^3 (1/6 + ...
// + r^3/720) in double (2^-50 of a term below 2^-40) + rl (1 + r), cut
// after r^6/720 (2^-106); r itself is off by k times the last part of
// ln2/4096 (2^-96); the two products add 2^-101.
Double2 exp_fast(const ExpReduction& x) {
    const Double2 r0 = two_sum(x.rh, -x.p.h);
    const double rl = r0.l - x.p.l;
    const double r = r0.h;
    const Double2 sq = two_prod(r, r);
    double q = exp_taylor[5].h + r * exp_taylor[6].h;
    q = exp_taylor[4].h + r * q;
    q = exp_taylor[3].h + r * q;
    const double cube = sq.h * r;
    const double q3 = cube * q;
    const Double2 a = fast_two_sum(1.0, r);
    const Double2 b = fast_two_sum(a.h, 0.5 * sq.h);
    const double low = a.l + b.l + ((0.5 * sq.l + q3) + (rl + rl * r));
    const Double2 er = fast_two_sum(b.h, low);
    const Double2 t = mul2({exp_coarse[x.i].h, exp_coarse[x.i].m}, {exp_fine[x.j].h, exp_fine[x.j].m});
    return mul2(t, er);
}

// e^x for the arguments the fast path leaves: r = x - k ln2/4096 to about
// 2^-149 (rh and p.h, p.l are exact; k times the last part of ln2/4096 is
// exact too), e^r by its Taylor series to r^9/9! (|r| < 2^-13.5, so the
// first term left out is below 2^-156), times 2^(i/64) 2^(j/4096).
double exp_accurate(const ExpReduction& x) {
    const Double2 q = two_prod(x.kd, exp_step.l);
    const Double2 s = two_sum(x.rh, -x.p.h);
    const double low = (-x.p.l - q.h) - q.l;
    const Triple r = renorm(s.h, s.l, low);
    Triple poly = exp_taylor[9];
    for (int k = 8; k >= 0; --k)
        poly = add3(exp_taylor[k], mul3(r, poly));
    const Triple t = mul3(exp_coarse[x.i], exp_fine[x.j]);
    const Triple y = mul3(t, poly);
    if (x.e >= -1021 || (x.e == -1022 && y.h >= 1.0))
        return scale(round3(y), x.e);
    return round_subnormal(y, x.e);
}

// Arguments of log x for finite x > 0: x = 2^e m, 1 <= m < 2, and r near
// 1/m from the cell of m's top eight bits, so that log x =
// e ln2 - log r + log1p(z) with z = m r - 1, |z| < 2^-8.  From the cell of
// sqrt(2) up, e counts one more and the table's offset one ln2 less.  z is
// exact as zh + zl: m r is (p.h, p.l) exactly, p.h - 1 is exact (p.h lies
// in [1/2, 2]), and both are multiples of the last bit of p.h.
struct Reduction {
    double e;
    int cell;
    double zh, zl;
};

Reduction reduce(double x) {
    auto bits = bits_of(x);
    int e = -1023;
    if (bits < (std::uint64_t{1} << 52)) {
        bits = bits_of(x * 0x1p52);
        e -= 52;
    }
    e += static_cast<int>(bits >> 52);
    const int cell = static_cast<int>((bits >> 44) & 255);
    const double m = double_of((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    if (cell >= log_upper_cell)
        ++e;
    const Double2 p = two_prod(m, log_inverse[cell]);
    const double zh = p.h - 1.0;
    const Double2 z = fast_two_sum(zh, p.l);
    return {static_cast<double>(e), cell, z.h, z.l};
}

// log x in double-double, to about 2^-75 of itself.  log1p(z) = z - z^2/2 +
// z^3/3 (each to 2^-100) + z^4 (-1/4 + ... - z^6/10) in double (2^-50 of a
// term below 2^-26 of z) + zl (1 - zh + zh^2 - zh^3) (zl, nonzero only
// away from x = 1, where the result is above 2^-9, is below 2^-53); the
// series is cut after z^10 (2^-83 of z).  Near x = 1, e = 0 and the
// offset is 0, and the result is log1p(z) itself; elsewhere |log x| is at
// least a third of the largest of its three terms, which the double-double
// sums hold to 2^-104.
Double2 log_fast(const Reduction& r) {
    const double zh = r.zh;
    const Double2 sq = two_prod(zh, zh);
    const Double2 cube = two_prod(sq.h, zh);
    const double cube_l = cube.l + sq.l * zh;
    const Triple& c3 = log1p_taylor[2];
    const Double2 third = two_prod(cube.h, c3.h);
    const double third_l = third.l + (cube_l * c3.h + cube.h * c3.m);
    double q = log1p_taylor[9].h;
    for (int k = 8; k >= 3; --k)
        q = log1p_taylor[k].h + zh * q;
    const double fourth = sq.h * sq.h;
    const double tail = fourth * q;
    const double slope = r.zl * (((1.0 - zh) + sq.h) - cube.h);
    const Double2 a = fast_two_sum(zh, -0.5 * sq.h);
    const Double2 b = fast_two_sum(a.h, third.h);
    const double low = a.l + b.l + (((third_l - 0.5 * sq.l) + tail) + slope);
    const Double2 el = two_prod(r.e, ln2.h);
    const double el_l = el.l + r.e * ln2.m;
    const Triple& o = log_offset[r.cell];
    const Double2 s1 = two_sum(el.h, o.h);
    const double s1_l = s1.l + (el_l + o.m);
    const Double2 s2 = two_sum(s1.h, b.h);
    const double s2_l = s2.l + (s1_l + low);
    return fast_two_sum(s2.h, s2_l);
}

// log x in triple-double, to about 2^-145 of itself: e ln2 (exact but for
// e times the last part of ln2), the offset, and log1p(z) by its Taylor
// series to z^18 (the first term left out is below 2^-148 of z).
Triple log_accurate(const Reduction& r) {
    const Double2 a = two_prod(r.e, ln2.h);
    const Double2 b = two_prod(r.e, ln2.m);
    const Double2 mid = two_sum(a.l, b.h);
    const double low = mid.l + b.l + r.e * ln2.l;
    const Triple el = renorm(a.h, mid.h, low);
    const Triple z = {r.zh, r.zl, 0.0};
    Triple p = log1p_taylor[17];
    for (int k = 16; k >= 0; --k)
        p = add3(log1p_taylor[k], mul3(z, p));
    const Triple l1p = mul3(z, p);
    return add3(add3(el, log_offset[r.cell]), l1p);
}

// log x / ln10 in double-double: log x times 1/ln10 (one more product,
// 2^-102).
Double2 log10_fast(const Reduction& r) { return mul2(log_fast(r), {inverse_ln10.h, inverse_ln10.m}); }

// The double nearest y, of either sign.
double round3_signed(const Triple& y) {
    if (y.h < 0.0)
        return -round3({-y.h, -y.m, -y.l});
    return round3(y);
}

// The special arguments of log and log10, as C has them, invalid the bits
// of the NaN below 0; false for finite x > 0 other than 1.
bool log_special(double x, std::uint64_t invalid, double& out) {
    if (std::isnan(x)) {
        out = x;
        return true;
    }
    if (x < 0.0) {
        out = double_of(invalid);
        return true;
    }
    if (x == 0.0) {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (x == std::numeric_limits<double>::infinity() || x == 1.0) {
        out = x == 1.0 ? 0.0 : x;
        return true;
    }
    return false;
}

// h + l when every value within err of it rounds the same, in out.
bool rounds_surely(Double2 y, double err, double& out) {
    const double hi = y.h + (y.l + err);
    const double lo = y.h + (y.l - err);
    out = hi;
    return hi == lo;
}

} // namespace

double exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 710.0)
        return std::numeric_limits<double>::infinity();
    if (x < -746.0)
        return 0.0;
    // Here e^x = 1 + x + x^2/2 ... lies within a quarter of an ulp of 1.
    if (std::fabs(x) < 0x1p-54)
        return 1.0 + x;
    const ExpReduction r = reduce_exp(x);
    const Double2 y = exp_fast(r);
    double out = 0.0;
    if (r.e >= -1021 && rounds_surely(y, y.h * exp_fast_error, out))
        return scale(out, r.e);
    return exp_accurate(r);
}

double log(double x) {
    double out = 0.0;
    if (log_special(x, log_invalid, out))
        return out;
    const Reduction r = reduce(x);
    const Double2 y = log_fast(r);
    if (rounds_surely(y, std::fabs(y.h) * log_fast_error, out))
        return out;
    return round3_signed(log_accurate(r));
}

// log x / ln10.  At x = 10^k the result is the double k, no midpoint, so
// the paths find it.
double log10(double x) {
    double out = 0.0;
    if (log_special(x, log10_invalid, out))
        return out;
    const Reduction r = reduce(x);
    const Double2 y = log10_fast(r);
    if (rounds_surely(y, std::fabs(y.h) * log10_fast_error, out))
        return out;
    return round3_signed(mul3(log_accurate(r), inverse_ln10));
}

#ifdef VELNOR_MATH_FAST_PATHS
// The fast paths on their own (common/math_fast.hpp), for the tests of
// their error bounds.
FastPath exp_fast_path(double x) {
    const ExpReduction r = reduce_exp(x);
    const Double2 y = exp_fast(r);
    return {y.h, y.l, r.e, exp_fast_error};
}

FastPath log_fast_path(double x) {
    const Double2 y = log_fast(reduce(x));
    return {y.h, y.l, 0, log_fast_error};
}

FastPath log10_fast_path(double x) {
    const Double2 y = log10_fast(reduce(x));
    return {y.h, y.l, 0, log10_fast_error};
}
#endif

} // namespace velnor::math
