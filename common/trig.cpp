// sin, cos, tan, atan and acos, each within a little more than half a unit
// in the last place.  Each works in double-double (about 106 bits) and
// rounds once at the end, so that the error is the final rounding's half
// an ulp and a few units of 2^-60 of the result.
//
// sin, cos and tan reduce x to r = x - k pi/2, |r| <= pi/4, as a
// double-double: below 2^20 with pi/2 in four parts (the first three of 33
// bits, so that k times each is exact), above it from the bits of 2/pi
// (Payne and Hanek), to about 2^-137 absolute, far below the closest any
// double comes to a multiple of pi/2 (about 2^-61 of itself).  Then r =
// j/64 + t, |t| <= 1/128, and sin(j/64 + t), cos(j/64 + t) come from the
// table's values at j/64 and short series in t.  atan reduces to [0, 1] by
// atan x = pi/2 - atan(1/x), then to t = (y - j/64) / (1 + y j/64) and
// atan(j/64) + atan(t); acos x = 2 atan(sqrt((1 - x) / (1 + x))).
//
// Only +, -, *, / and sqrt, each rounded once to nearest: no fma (products
// are split, after Veltkamp and Dekker) and nothing from the C library, so
// every IEEE 754 platform computes the same bits.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "common/binary64.hpp"
#include "common/math.hpp"
#include "common/platform.hpp"

namespace velnor::math {
namespace {

// A value as the unevaluated sum h + l, |l| at most half an ulp of h.
struct Double2 {
    double h, l;
};

#include "trig_tables.inc" // beside this file, for it alone

constexpr double quiet_nan = std::numeric_limits<double>::quiet_NaN();
constexpr double quarter_pi = 0x1.921fb54442d18p-1;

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

// a as hi + lo, each of at most 26 bits (Veltkamp), for |a| below 2^995.
Double2 veltkamp(double a) {
    const double c = 134217729.0 * a; // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a b exactly, as the rounded product and its error (Dekker), for |a| and
// |b| below 2^995 and a product far from the subnormals.
Double2 two_prod(double a, double b) {
    const double p = a * b;
    const Double2 x = veltkamp(a);
    const Double2 y = veltkamp(b);
    const double e = ((x.h * y.h - p) + x.h * y.l + x.l * y.h) + x.l * y.l;
    return {p, e};
}

// a / b in double-double, to about 2^-104 of itself: the quotient, and the
// remainder (exact but for the low parts) divided again.
Double2 divide(Double2 a, Double2 b) {
    const double q = a.h / b.h;
    const Double2 p = two_prod(q, b.h);
    const double rest = (((a.h - p.h) - p.l) + a.l) - q * b.l;
    return fast_two_sum(q, rest / b.h);
}

// sqrt(a) in double-double for a > 0: the root, and a Newton step.
Double2 root(Double2 a) {
    const double s = std::sqrt(a.h);
    const Double2 p = two_prod(s, s);
    const double rest = ((a.h - p.h) - p.l) + a.l;
    return fast_two_sum(s, rest / (2.0 * s));
}

Double2 negate(Double2 a) { return {-a.h, -a.l}; }

// The integer nearest x (ties to even), for |x| < 2^51: 1.5 2^52 added
// leaves no fraction bits.
double nearest_integer(double x) { return (x + 0x1.8p52) - 0x1.8p52; }

// x = k pi/2 + r: the quadrant k mod 4, and r, |r| <= pi/4 and a rounding.
struct Reduced {
    int quadrant;
    Double2 r;
};

// Below 2^20: k x p1 is exact and within a factor of two of x, so x - k p1
// is exact too (Sterbenz); each later part's product is exact (the last's
// is rounded, at 2^-132), and the sums keep their errors.
Reduced reduce_medium(double x) {
    const double kd = nearest_integer(x * two_over_pi);
    const double t1 = x - kd * half_pi_parts[0];
    const Double2 a = two_sum(t1, -(kd * half_pi_parts[1]));
    const Double2 b = two_sum(a.h, -(kd * half_pi_parts[2]));
    const double low = (a.l + b.l) - kd * half_pi_parts[3];
    const auto k = static_cast<std::int64_t>(kd);
    return {static_cast<int>(k & 3), two_sum(b.h, low)};
}

// 192 bits of 2/pi, from bit position p (1 the first bit after the point,
// at most 0 the zeros before it, down to -63), as three words high to low.
struct Window {
    std::uint64_t w[3];
};

Window bits_from(int p) {
    const int start = p + 63; // the index of that bit in two_over_pi_bits, from 0
    // At most word 16, for the largest double (p = 970): the minimum only
    // keeps every reading inside the table.
    const int word = std::min(start / 64, static_cast<int>(std::size(two_over_pi_bits)) - 4);
    const int shift = start % 64;
    Window out{};
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t hi = two_over_pi_bits[word + i];
        const std::uint64_t lo = two_over_pi_bits[word + i + 1];
        out.w[i] = shift == 0 ? hi : (hi << shift) | (lo >> (64 - shift));
    }
    return out;
}

// |x| >= 2^20, finite: x = m 2^q, m an integer of 53 bits.  The bits of
// 2/pi from position q - 1 on, as a 192-bit integer W, give x 2/pi mod 4 as
// (m W mod 2^192) 2^-190, the earlier bits adding multiples of 4 and the
// later ones less than 2^-137.  Its top 128 bits (the rest is below 2^-126)
// rounded to the nearest integer give k and the fraction f, |f| <= 1/2;
// then r = f pi/2.
Reduced reduce_large(double x) {
    const double ax = std::fabs(x);
    std::uint64_t m = 0;
    int q = 0;
    velnor::split(bits_of(ax), m, q);
    const Window w = bits_from(q - 1);
    const u128 low = static_cast<u128>(m) * w.w[2];
    const u128 mid = static_cast<u128>(m) * w.w[1];
    const u128 high = static_cast<u128>(m) * w.w[0];
    // The product's words 1 and 2 (bits 64 to 191): word 0 is dropped.
    const u128 upper = (high << 64) + mid + (low >> 64);
    const u128 rounded = upper + (static_cast<u128>(1) << 125);
    const auto k = static_cast<int>(rounded >> 126);
    const u128 frac = upper - (static_cast<u128>(k) << 126); // signed, |f| 2^126
    const bool negative = (frac >> 127) != 0;
    const u128 mag = negative ? ~frac + 1 : frac;
    if (mag == 0)
        return {(x < 0.0 ? 4 - k : k) & 3, {0.0, 0.0}};
    // The fraction's leading 106 bits as two doubles of 53 (exact), scaled.
    const auto top = static_cast<std::uint64_t>(mag >> 64);
    const int zeros = top != 0 ? std::countl_zero(top) : 64 + std::countl_zero(static_cast<std::uint64_t>(mag));
    const u128 norm = mag << zeros;
    const auto h53 = static_cast<std::uint64_t>(norm >> 75);
    const auto l53 = static_cast<std::uint64_t>(norm >> 22) & ((std::uint64_t{1} << 53) - 1);
    const double scale = double_of(static_cast<std::uint64_t>(1023 - 51 - zeros) << 52); // 2^(-51 - zeros)
    const Double2 f = fast_two_sum(static_cast<double>(h53) * scale, static_cast<double>(l53) * (scale * 0x1p-53));
    const Double2 p = two_prod(f.h, half_pi.h);
    Double2 r = fast_two_sum(p.h, p.l + (f.h * half_pi.l + f.l * half_pi.h));
    int quadrant = k & 3;
    if (negative)
        r = negate(r);
    if (x < 0.0) {
        r = negate(r);
        quadrant = (4 - quadrant) & 3;
    }
    return {quadrant, r};
}

// x finite.
Reduced reduce(double x) {
    const double ax = std::fabs(x);
    if (ax <= quarter_pi)
        return {0, {x, 0.0}};
    if (ax < 0x1p20)
        return reduce_medium(x);
    return reduce_large(x);
}

// sin r and cos r, |r| <= pi/4 and a rounding.  r = +-(j/64 + t): t's high
// part is exact (|r.h| and j/64 lie within a factor of two, or j = 0), and
// for |t| <= 1/128 the series' parts left out are below 2^-70 of t.  With
// s, c the table's sin and cos at j/64:
//   sin(j/64 + t) = s + c t + c (sin t - t) + s (cos t - 1)
//   cos(j/64 + t) = c - s t + c (cos t - 1) - s (sin t - t)
// the last two terms small enough (below 2^-15) to take in double, from t's
// high part th but for their first order in its low part tl, -t tl (2^-61).
struct SinCos {
    Double2 sin, cos;
};

SinCos sincos_reduced(Double2 r) {
    const bool negative = r.h < 0.0;
    const double a = std::fabs(r.h);
    const int j = static_cast<int>(nearest_integer(a * 64.0));
    const double th = a - j * 0x1p-6;
    const double tl = negative ? -r.l : r.l;
    const double z = th * th;
    const double sin_t = th * z * (-1.0 / 6.0 + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0))));
    const double cos_t = z * (-0.5 + z * (1.0 / 24.0 + z * (-1.0 / 720.0 + z * (1.0 / 40320.0))));
    const Double2& s = sin_points[j];
    const Double2& c = cos_points[j];

    const Double2 ct = two_prod(c.h, th);
    const Double2 sin_sum = two_sum(s.h, ct.h);
    const double sin_low = sin_sum.l + ct.l + s.l + c.l * th + c.h * tl + (c.h * sin_t + s.h * cos_t - s.h * (th * tl));
    const Double2 sin_r = fast_two_sum(sin_sum.h, sin_low);

    const Double2 st = two_prod(s.h, th);
    const Double2 cos_sum = two_sum(c.h, -st.h);
    const double cos_low = cos_sum.l - st.l + c.l - s.l * th - s.h * tl + (c.h * cos_t - s.h * sin_t - c.h * (th * tl));
    const Double2 cos_r = fast_two_sum(cos_sum.h, cos_low);
    return {negative ? negate(sin_r) : sin_r, cos_r};
}

// atan y for y = y.h + y.l >= 0: for y > 1 as pi/2 - atan(1/y).  For y
// <= 1, j/64 is the table's point nearest y, y - j/64 is exact (the two
// lie within a factor of two, or j = 0), and t = (y - j/64) / (1 + y j/64),
// |t| <= 1/128, in double-double; the series' terms past t^11 are below
// 2^-84 of t.
Double2 atan_unit(Double2 y) {
    const int j = static_cast<int>(nearest_integer(y.h * 64.0));
    const double c = j * 0x1p-6;
    const Double2 num = {y.h - c, y.l};
    const Double2 yc = two_prod(y.h, c);
    const Double2 den1 = two_sum(1.0, yc.h);
    const Double2 den = fast_two_sum(den1.h, den1.l + yc.l + y.l * c);
    const Double2 t = divide(num, den);
    const double z = t.h * t.h;
    const double tail =
        t.h * z * (-1.0 / 3.0 + z * (1.0 / 5.0 + z * (-1.0 / 7.0 + z * (1.0 / 9.0 + z * (-1.0 / 11.0)))));
    const Double2& a = atan_points[j];
    const Double2 sum = two_sum(a.h, t.h);
    return fast_two_sum(sum.h, sum.l + a.l + t.l + tail);
}

Double2 atan_positive(Double2 y) {
    if (y.h <= 1.0)
        return atan_unit(y);
    // 1/y in double-double; past 2^53 its low part is below 2^-106 of pi/2.
    Double2 inverse = {1.0 / y.h, 0.0};
    if (y.h < 0x1p53)
        inverse = divide({1.0, 0.0}, y);
    const Double2 a = atan_unit(inverse);
    const Double2 d = two_sum(half_pi.h, -a.h);
    return fast_two_sum(d.h, d.l + half_pi.l - a.l);
}

} // namespace

// sin x: x itself below 2^-26, where x - sin x is below a quarter of an ulp.
double sin(double x) {
    if (!std::isfinite(x))
        return std::isnan(x) ? x : quiet_nan;
    if (std::fabs(x) < 0x1p-26)
        return x;
    const Reduced red = reduce(x);
    const SinCos sc = sincos_reduced(red.r);
    switch (red.quadrant) {
    case 0:
        return sc.sin.h;
    case 1:
        return sc.cos.h;
    case 2:
        return -sc.sin.h;
    default:
        return -sc.cos.h;
    }
}

// cos x: 1 below 2^-27, where 1 - cos x is below a quarter of an ulp of 1.
double cos(double x) {
    if (!std::isfinite(x))
        return std::isnan(x) ? x : quiet_nan;
    if (std::fabs(x) < 0x1p-27)
        return 1.0;
    const Reduced red = reduce(x);
    const SinCos sc = sincos_reduced(red.r);
    switch (red.quadrant) {
    case 0:
        return sc.cos.h;
    case 1:
        return -sc.sin.h;
    case 2:
        return -sc.cos.h;
    default:
        return sc.sin.h;
    }
}

// tan x = sin r / cos r, or -cos r / sin r in the odd quadrants, divided in
// double-double; x itself below 2^-27, where tan x - x is below a quarter
// of an ulp.
double tan(double x) {
    if (!std::isfinite(x))
        return std::isnan(x) ? x : quiet_nan;
    if (std::fabs(x) < 0x1p-27)
        return x;
    const Reduced red = reduce(x);
    const SinCos sc = sincos_reduced(red.r);
    if ((red.quadrant & 1) == 0)
        return divide(sc.sin, sc.cos).h;
    return -divide(sc.cos, sc.sin).h;
}

// atan x, odd: x itself below 2^-27; +-pi/2 rounded at the infinities.
double atan(double x) {
    if (std::isnan(x))
        return x;
    const double ax = std::fabs(x);
    if (ax < 0x1p-27)
        return x;
    const double a = atan_positive({ax, 0.0}).h;
    return x < 0.0 ? -a : a;
}

// acos x for -1 <= x <= 1, NaN beyond: 2 atan(sqrt((1 - x) / (1 + x))),
// 1 - x and 1 + x exact as double-doubles; 0 at 1 and pi rounded at -1.
double acos(double x) {
    if (std::isnan(x))
        return x;
    if (!(std::fabs(x) <= 1.0))
        return quiet_nan;
    if (x == 1.0)
        return 0.0;
    if (x == -1.0)
        return 2.0 * half_pi.h;
    const Double2 u = divide(two_sum(1.0, -x), two_sum(1.0, x));
    const Double2 a = atan_positive(root(u));
    return 2.0 * a.h;
}

} // namespace velnor::math
