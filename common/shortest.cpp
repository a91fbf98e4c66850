#include "common/shortest.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "common/binary64.hpp"
#ifdef VELNOR_SHORTEST_PATHS
#include "common/shortest_paths.hpp"
#endif

// Most doubles take their digits from one product (from_one_product): the
// upper end of the rounding interval scaled by a power of ten, its whole
// part and 64 bits of its fraction.  Where that product cannot tell, and
// for powers of two and subnormals, the digits come from Giulietti's
// Schubfach method: scale the interval's ends and the double, each held to
// 126 bits, so that whole numbers of 16 or 17 digits fall in the interval,
// then take the shortest of them (one digit fewer, or the two nearest), the
// closest one on a choice.  Both give the shortest decimal that reads back
// as the double, the closest to it of that length, an even one on a tie:
// the decimal the libstdc++ conversion computes by Ryu.  Writing it out
// here, fixed or scientific, eight digits at a time, gives its bytes.

namespace velnor {

namespace {

// The digits are written eight at a time from a word, the first digit in
// its lowest byte.
static_assert(std::endian::native == std::endian::little, "the digits need a little-endian machine");

// 10^e as g 2^r with 2^125 <= g < 2^126, g rounded up.
struct Power {
    std::uint64_t high; // g >> 63
    std::uint64_t low;  // (g & (2^63 - 1)) << 1
};

constexpr Power powers[] = {
#include "common/powers_of_ten.inc"
};
constexpr int first_power = -292;

inline std::uint64_t high64(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>((static_cast<u128>(a) * b) >> 64);
}

// g cp / 2^127, rounded to odd: the last bit set when the rest is nonzero.
inline std::uint64_t scaled(const Power& g, std::uint64_t cp) {
    const std::uint64_t x1 = high64(g.low, cp) >> 1;
    const std::uint64_t y0 = g.high * cp;
    const std::uint64_t y1 = high64(g.high, cp);
    const std::uint64_t z = (y0 >> 1) + x1;
    const std::uint64_t vbp = y1 + (z >> 63);
    return vbp | (((z & 0x7fffffffffffffffu) + 0x7fffffffffffffffu) >> 63);
}

// floor(log10(3/4 2^q)) and floor(e log2 10), exact over the exponents of a
// double, as floor_log10_pow2 is.
inline int floor_log10_three_quarters_pow2(int q) {
    return static_cast<int>((q * 661971961083LL - 274743187321LL) >> 41);
}
constexpr int floor_log2_pow10(int e) { return static_cast<int>((e * 913124641741LL) >> 38); }

struct Decimal {
    std::uint64_t digits;
    int exponent;
};

// The shortest decimal in the rounding interval of c 2^q, the closest one if
// there are several, an even one on a tie; the interval's ends belong to it
// when c is even, as a correctly rounded reading takes them.
Decimal schubfach(int q, std::uint64_t c) {
    constexpr std::uint64_t c_min = std::uint64_t{1} << 52;
    const std::uint64_t out = c & 1;
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl;
    int k;
    if (c != c_min || q == -1074) {
        cbl = cb - 2;
        k = floor_log10_pow2(q);
    } else {
        cbl = cb - 1;
        k = floor_log10_three_quarters_pow2(q);
    }
    const int h = q + floor_log2_pow10(-k) + 2;
    const Power& g = powers[-k - first_power];
    const std::uint64_t vb = scaled(g, cb << h);
    const std::uint64_t vbl = scaled(g, cbl << h);
    const std::uint64_t vbr = scaled(g, cbr << h);

    const std::uint64_t s = vb >> 2;
    if (s >= 100) {
        const std::uint64_t sp10 = s / 10 * 10;
        const std::uint64_t tp10 = sp10 + 10;
        const bool upin = vbl + out <= sp10 << 2;
        const bool wpin = (tp10 << 2) + out <= vbr;
        if (upin != wpin)
            return {upin ? sp10 : tp10, k};
    }
    const std::uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    if (uin != win)
        return {uin ? s : t, k};
    const auto cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
    return {cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t, k};
}

// The same for a subnormal c 2^-1074, whose rounding interval is so wide
// that the shortest decimal may have any number of digits down to one.  The
// interval is 2^-1074 wide, under ten units of 10^-324 (k): a multiple of ten
// units in it is the only one, so the shortest (its trailing zeros go
// later); else the nearer of the two whole units round v.  Never a tie: v
// has some 750 digits.
Decimal subnormal(std::uint64_t c) {
    constexpr int q = -1074;
    const std::uint64_t out = c & 1;
    const std::uint64_t cb = c << 2;
    const int k = floor_log10_pow2(q);
    const int h = q + floor_log2_pow10(-k) + 2;
    const Power& g = powers[-k - first_power];
    const std::uint64_t vb = scaled(g, cb << h);
    const std::uint64_t lowest = scaled(g, (cb - 2) << h) + out;
    const std::uint64_t highest = scaled(g, (cb + 2) << h) - out;
    const std::uint64_t tens = vb / 40;
    for (const std::uint64_t t : {tens, tens + 1})
        if (t * 40 >= lowest && t * 40 <= highest)
            return {t, k + 1};
    const std::uint64_t s = vb >> 2; // s and s + 1 are both within 2.47 units of v
    return {vb < (2 * s + 1) << 1 ? s : s + 1, k};
}

// The shortest decimal of c 2^q, a finite double other than zero: an
// integer below 2^53 is its own, a subnormal has its rounding interval of
// its own.
Decimal shortest_decimal(std::uint64_t c, int q) {
    if (c < hidden_bit) [[unlikely]]
        return subnormal(c);
    if (q < 0 && q > -53 && (c & ((std::uint64_t{1} << -q) - 1)) == 0)
        return {c >> -q, 0};
    return schubfach(q, c);
}

// What the fast path takes for each biased exponent of a normal double, q
// + 1075, in one word; 0 for the exponents of zero, subnormals, infinities
// and NaNs.  Its fields start at these bits:
namespace field {
constexpr int index = 4;     // 10 bits: 10^e's index in powers (so the word holds its byte offset)
constexpr int beta = 14;     // 4 bits
constexpr int delta = 18;    // 10 bits: the width's whole part
constexpr int whole = 28;    // a bit: Z, the width and its half are whole for every c
constexpr int half = 29;     // 19 bits: ((delta >> 1) - 50) 656
constexpr int exponent = 48; // 16 bits, signed: 2 - e, the last digit's of 17
} // namespace field
struct Scales {
    std::uint64_t of[2048];
};
constexpr Scales scales = [] {
    Scales t{};
    for (int biased = 1; biased < 2047; ++biased) {
        const int q = biased - 1075;
        const int e = 2 - floor_log10_pow2(q);
        const int beta = q + floor_log2_pow10(e) + 1;
        const std::uint64_t delta = powers[e - first_power].high >> (63 - beta);
        const bool whole = q - 1 + e >= 0 && e >= 0;
        t.of[biased] = static_cast<std::uint64_t>(e - first_power) << field::index |
                       static_cast<std::uint64_t>(beta) << field::beta | delta << field::delta |
                       static_cast<std::uint64_t>(whole ? 1 : 0) << field::whole |
                       ((delta >> 1) - 50) * 656 << field::half |
                       static_cast<std::uint64_t>(static_cast<std::uint16_t>(2 - e)) << field::exponent;
    }
    return t;
}();

// The exponent of the last of 17 digits.
inline int exponent_of(std::uint64_t scale) {
    return static_cast<int>(static_cast<std::int64_t>(scale) >> field::exponent);
}

// A decimal as it is spelt: its 17 digits (trailing zeros included) are 10
// head + last, head from 10^15 to under 10^16 and last under 100 (the
// digits but the last, and the last; or, for 16 digits made 17 by a zero,
// both of those times ten); and the exponent of the last digit.
struct Spelt {
    std::uint64_t head;
    int last;
    int exponent;
};

inline Spelt spelt(Decimal d) { return {d.digits / 10, static_cast<int>(d.digits % 10), d.exponent}; }

// What one product made of a double: its decimal, the same made exactly
// where Z is whole, or why it could not tell (Z within two units of 2^-64
// of a whole number, r == delta, or 100 dividing dist).
enum class Outcome { decided, whole, cut, equal, tie };

// For 2^-2 <= 2^q <= 2^9 (the doubles from 2^50 to 2^62) Z, the width and
// its half are whole (e >= 1 - q), and the product gives Z exactly: the
// same choices as from_one_product's, made on whole numbers, with the ends
// of the interval in it when c is even.  A tie (the double half way between
// two multiples of 100) goes to the even one.
[[gnu::noinline]] Spelt from_whole_end(std::uint64_t c, std::uint64_t zi, std::uint64_t scale) {
    const std::uint64_t delta = scale >> field::delta & 1023;
    const bool ends = (c & 1) == 0;
    std::uint64_t thousands = zi / 1000;
    std::uint64_t r = zi % 1000;
    std::uint64_t digits = thousands * 10;
    if (!((r < delta && (r != 0 || ends)) || (r == delta && ends))) {
        if (r < delta) { // Z itself, not in it: the next multiple down is too far
            --thousands;
            r += 1000;
        }
        const std::uint64_t dist = r - (delta >> 1) + 50;
        const std::uint64_t hundreds = dist / 100;
        digits = thousands * 10 + hundreds - (dist % 100 == 0 ? hundreds & 1 : 0);
    }
    const std::uint64_t sixteen = digits < 10000000000000000u ? 1 : 0;
    return spelt({digits * (1 + 9 * sixteen), exponent_of(scale) - static_cast<int>(sixteen)});
}

// The shortest decimal of c 2^q, for a normal double that is not a power of
// two (2^52 < c < 2^53), as 17 digits (trailing zeros included) and the
// exponent of the last, from one product where it can tell.
//
// Scaled by 10^e, e = 2 - floor(q log10 2), the interval's width 2^q 10^e
// lies between 100 and 1000, its upper end Z = (2c + 1) 2^(q-1) 10^e has
// 18 or 19 digits, and the candidates are the multiples of 100 in it (16 or
// 17 digits), or of 1000 (one fewer).  Both ends belong to the interval
// when c is even, as a correctly rounded reading takes them.
//
// Z is u g / 2^127 for u = (2c + 1) 2^beta, beta 7 to 10 (u below 2^64),
// with g rounded up by at most 1: z, the product u g / 2^63 cut to whole
// units, is Z 2^64 less at most one unit for the cut, and more by under
// two for g (u < 2^64).  So z mod 2^64 >= 2 means that Z lies strictly
// between zi = z >> 64 and zi + 1: its whole part is zi, and it is not
// whole.  The width's whole part, delta, is g's high bits shifted
// (tools/powers_of_ten.py proves it for every exponent).  With r = zi mod
// 1000 and f = Z - zi:
//   - r < delta: the multiple of 1000 at or below zi lies within r + f <
//     delta of Z, strictly inside the interval, and is the only one there
//     (the width is under 1000).  It is the shortest.
//   - r > delta: no multiple of 1000 is in it (Z less that multiple is r +
//     f > delta + 1, more than the width), and the answer is the multiple
//     of 100 nearest to the double, Z less half the width: strictly inside,
//     as half the width is over 50 (it is 50 only for 2^q = 1, where Z is
//     whole).  Half the width is delta >> 1 and a fraction h, so the double
//     lies r - (delta >> 1) + (f - h) above the multiple of 1000, and with
//     dist = r - (delta >> 1) + 50 the nearest multiple of 100 is dist / 100
//     hundreds above it, unless 100 divides dist: then f - h, between -1 and
//     1, could go either way or make a tie.
//   - r == delta: f against the width's fraction decides.
// The two undecided cases, and z mod 2^64 < 2 (Z whole, or too near it to
// tell) where from_whole_end does not apply, are left to the Schubfach
// method: a few in a thousand doubles.
inline Outcome from_one_product(std::uint64_t bits, std::uint64_t scale, Spelt& d) {
    const std::uint64_t c = (bits & (hidden_bit - 1)) | hidden_bit;
    const Power& g = powers[scale >> field::index & 1023];
    const std::uint64_t u = (2 * c + 1) << (scale >> field::beta & 15);
    const u128 z = static_cast<u128>(u) * g.high + high64(u, g.low);
    const auto zi = static_cast<std::uint64_t>(z >> 64);
    const std::uint64_t delta = scale >> field::delta & 1023;
    const std::uint64_t thousands = zi / 1000;
    const std::uint64_t r = zi - thousands * 1000;
    // dist 656 >> 16 is dist / 100, and its low 16 bits are under 656
    // exactly when 100 divides dist, for dist up to 1000 (used only for r >
    // delta, where 51 <= dist <= 999).
    const std::uint64_t hundreds = r * 656 - (scale >> field::half & 0x7ffff);
    const bool above = r > delta;
    const bool cut = static_cast<std::uint64_t>(z) < 2;
    if (cut | (r == delta) | (above & ((hundreds & 0xffff) < 656))) [[unlikely]] {
        if (cut && (scale >> field::whole & 1) != 0) {
            d = from_whole_end(c, zi, scale);
            return Outcome::whole;
        }
        return cut ? Outcome::cut : r == delta ? Outcome::equal : Outcome::tie;
    }
    // The choices by masks rather than branches, which could not be
    // foretold: the multiple of 1000, or dist / 100 hundreds more; and 16
    // digits when Z has 18 (the double is 2^52 to 2^53 times 1 to 10 units
    // of 10^(2-e)), both parts then times ten.
    const std::uint64_t last = (hundreds >> 16) & (0 - static_cast<std::uint64_t>(above));
    const std::uint64_t sixteen = zi < 1000000000000000000u ? 1 : 0;
    const std::uint64_t ten = 1 + 9 * sixteen;
    d = {thousands * ten, static_cast<int>(last * ten), exponent_of(scale) - static_cast<int>(sixteen)};
    return Outcome::decided;
}

// The 656 and the 1000 above, exactly.
static_assert([] {
    for (std::uint64_t dist = 0; dist <= 1000; ++dist)
        if ((dist * 656 >> 16) != dist / 100 || (((dist * 656) & 0xffff) < 656) != (dist % 100 == 0))
            return false;
    return true;
}());

// The same decimal with 17 digits, trailing zeros added: 1 <= digits <
// 10^17 before.
Decimal seventeen_digits(Decimal d) {
    static constexpr std::uint64_t tens[] = {1u,
                                             10u,
                                             100u,
                                             1000u,
                                             10000u,
                                             100000u,
                                             1000000u,
                                             10000000u,
                                             100000000u,
                                             1000000000u,
                                             10000000000u,
                                             100000000000u,
                                             1000000000000u,
                                             10000000000000u,
                                             100000000000000u,
                                             1000000000000000u,
                                             10000000000000000u,
                                             100000000000000000u};
    // floor(log10 2^bits) is (bits 1233) >> 12 for bits up to 64; one more
    // digit if digits reaches the next power of ten.
    const int guess = ((64 - std::countl_zero(d.digits)) * 1233) >> 12;
    const int count = guess + (d.digits >= tens[guess] ? 1 : 0);
    return {d.digits * tens[17 - count], d.exponent - (17 - count)};
}

// The decimal of a finite double other than zero with 17 digits, by the
// Schubfach method (or for a subnormal or an integer below 2^53 its own
// way), out of line: for the doubles one product cannot tell, powers of two
// and subnormals.
[[gnu::noinline]] Spelt slow_decimal(std::uint64_t bits) {
    std::uint64_t c = 0;
    int q = 0;
    split(bits, c, q);
    return spelt(seventeen_digits(shortest_decimal(c, q)));
}

// Eight digits of n < 10^8, the last in the lowest byte, each as 0 to 9: n
// split into two lanes of four digits, each lane into two of two digits,
// each of those into two of one, the lanes of the word all at once (a lane
// v with quotient t becomes v - t d + t 2^w: the remainder, and above it the
// quotient).  n 109951163 >> 40 is n / 10^4 for n < 10^8, x 5243 >> 19 is
// x / 100 for x < 43699, x 103 >> 10 is x / 10 for x < 179; no lane
// carries into the next.
inline std::uint64_t eight_digits(std::uint64_t n) {
    std::uint64_t x = n + (n * 109951163 >> 40) * ((std::uint64_t{1} << 32) - 10000);
    x += ((x * 5243 >> 19) & 0x0000007f0000007fu) * ((1u << 16) - 100);
    x += ((x * 103 >> 10) & 0x000f000f000f000fu) * ((1u << 8) - 10);
    return x;
}

// The lanes' quotients, over every lane value.
static_assert([] {
    for (std::uint64_t x = 0; x < 10000; ++x)
        if ((x * 5243 >> 19) != x / 100 || (x < 100 && (x * 103 >> 10) != x / 10))
            return false;
    return true;
}());

// The digits in ASCII, the first in the lowest byte, as they are written.
constexpr std::uint64_t zeros = 0x3030303030303030u;
inline std::uint64_t in_ascii(std::uint64_t digits) { return __builtin_bswap64(digits) | zeros; }

inline void put8(char* p, std::uint64_t w) { std::memcpy(p, &w, sizeof w); }
inline void put16(char* p, u128 w) { std::memcpy(p, &w, sizeof w); }

// The exponent of a scientific number as printf writes it, 'e', a sign and
// at least two digits, for every exponent of a double's shortest decimal:
// its bytes and, in the last, their count.
struct Exponents {
    std::uint64_t words[324 + 308 + 1];
};
constexpr Exponents exponents = [] {
    Exponents t{};
    for (int x = -324; x <= 308; ++x) {
        const int a = x < 0 ? -x : x;
        const std::uint64_t sign = x < 0 ? std::uint64_t{'-'} : std::uint64_t{'+'};
        const std::uint64_t tens = '0' + a / 10 % 10, units = '0' + a % 10;
        t.words[x + 324] = a < 100 ? 'e' | sign << 8 | tens << 16 | units << 24 | std::uint64_t{4} << 56
                                   : 'e' | sign << 8 | ('0' + static_cast<std::uint64_t>(a) / 100) << 16 | tens << 24 |
                                         units << 32 | std::uint64_t{5} << 56;
    }
    return t;
}();

inline char* put_exponent(char* o, int x) {
    const std::uint64_t w = exponents.words[x + 324];
    put8(o, w);
    return o + (w >> 56);
}

// Zero, an infinity or a NaN, spelled as the C++ library spells them.
[[gnu::noinline]] char* special(char* o, std::uint64_t bits) {
    if (char* end = put_sign_and_non_finite(o, bits))
        return end;
    *o = '0';
    return o + 1;
}

// The exact value of c 2^q, a whole number from 2^53 to under 10^22 (so
// 1 <= q <= 21), in digits: c is split at 10^8 so that each part times 2^q
// stays under 2^64, and the whole number is then three words of eight
// digits, the first with at least two leading zeros (10^22 has 23 digits)
// or none at all (below 10^16).
[[gnu::noinline]] char* put_whole(char* o, std::uint64_t bits) {
    std::uint64_t c = 0;
    int q = 0;
    split(bits, c, q);
    constexpr std::uint64_t ten8 = 100000000;
    std::uint64_t high = (c / ten8) << q;
    std::uint64_t low = (c % ten8) << q;
    high += low / ten8;
    low %= ten8;
    const std::uint64_t top = high / ten8;
    if (top != 0) {
        const std::uint64_t w = eight_digits(top);
        const int leading = std::countl_zero(w) >> 3;
        put8(o, in_ascii(w) >> (8 * leading));
        o += 8 - leading;
    }
    put8(o, in_ascii(eight_digits(high % ten8)));
    put8(o + 8, in_ascii(eight_digits(low)));
    return o + 16;
}

// The 17 digits spelt at out (the sign already written) for the double
// of these bits: fixed or scientific, whichever is shorter, fixed on a tie;
// from 2^53 fixed spells the exact integer, not the shortest digits.  Every
// byte from out up to 34 past it may be written (the digits, and their copy
// a place along to make room for the point), within shortest_room.
inline char* spell(char* out, Spelt d, std::uint64_t bits) {
    // The first digit, then two words of eight; n of them count, the rest
    // are trailing zeros (in the words, the low bytes that are 0).  The
    // first 9 digits are head's first 8: last is too small to carry into
    // them (a multiple of 10 when it is over 9, and head is then one too).
    // high9 1441151881 >> 57 is high9 / 10^8 for high9 < 2^30.
    const std::uint64_t high9 = d.head / 10000000;
    const std::uint64_t leading = high9 * 1441151881 >> 57;
    const auto first = static_cast<char>('0' + leading);
    const std::uint64_t high = eight_digits(high9 - leading * 100000000);
    const std::uint64_t low = eight_digits((d.head - high9 * 10000000) * 10 + static_cast<std::uint64_t>(d.last));
    const int n = 17 - (std::countr_zero(low) >> 3) - (low == 0 ? std::countr_zero(high) >> 3 : 0);
    const std::uint64_t rest0 = in_ascii(high), rest1 = in_ascii(low);
    const int x = d.exponent + 16; // the first digit's place

    // Fixed is no longer than scientific (n digits, a point unless n is 1,
    // and e+XX) from 10^-4 up to n + 4 places; for one digit from 10^-3 up
    // to 4.
    if (static_cast<unsigned>(x + 4) > static_cast<unsigned>(n + 8) || (n == 1 && (x == -4 || x == 5))) {
        out[0] = first;
        out[1] = '.';
        put8(out + 2, rest0);
        put8(out + 10, rest1);
        return put_exponent(out + n + (n == 1 ? 0 : 1), x);
    }
    if ((bits << 1) >= (std::uint64_t{1076} << 53)) // q > 0: from 2^53
        return put_whole(out, bits);
    if (x < 0) {
        put8(out, 0x3030303030302e30u); // "0.000000"
        char* p = out + 1 - x;
        p[0] = first;
        put8(p + 1, rest0);
        put8(p + 9, rest1);
        return p + n;
    }
    // Below 2^53, so x < 16: the digits, then those after the point again
    // one place along.  A whole number (x >= n - 1) ends before the point,
    // its last places the digits' trailing zeros.
    const u128 rest = static_cast<u128>(rest1) << 64 | rest0;
    out[0] = first;
    put16(out + 1, rest);
    put16(out + x + 2, rest >> (8 * x));
    out[x + 1] = '.';
    return out + (x + 1 < n ? n + 1 : x + 1);
}

// Zero, infinities and NaNs, subnormals and powers of two, out of line.
[[gnu::noinline]] char* uncommon(char* out, std::uint64_t bits) {
    if ((bits << 1) - 1 >= 0xffdfffffffffffffu) // zero (less one, the largest), or all ones in the exponent
        return special(out, bits);
    *out = '-';
    out += bits >> 63;
    return spell(out, slow_decimal(bits), bits);
}

} // namespace

// First the decimal, then its spelling.  The steps share this file so that
// they are inlined into one function: a call between files made a table
// row 3.5 % dearer.
char* shortest(char* out, double v) {
    const auto bits = bits_of(v);
    // Most doubles are normal (their exponents have scales) and not powers
    // of two (a fraction field other than 0).
    const std::uint64_t scale = scales.of[bits >> 52 & 0x7ff];
    if (scale == 0 || bits << 12 == 0) [[unlikely]]
        return uncommon(out, bits);
    *out = '-';
    out += bits >> 63;
    Spelt d{};
    if (from_one_product(bits, scale, d) > Outcome::whole) [[unlikely]]
        d = slow_decimal(bits);
    return spell(out, d, bits);
}

#ifdef VELNOR_SHORTEST_PATHS
ShortestPath shortest_from_one_product(double v, ShortestDecimal& d) {
    const auto bits = bits_of(v);
    Spelt got{};
    const Outcome outcome = from_one_product(bits, scales.of[bits >> 52 & 0x7ff], got);
    d = {got.head * 10 + static_cast<std::uint64_t>(got.last), got.exponent};
    static constexpr ShortestPath paths[] = {ShortestPath::decided, ShortestPath::whole, ShortestPath::cut,
                                             ShortestPath::equal, ShortestPath::tie};
    return paths[static_cast<int>(outcome)];
}

ShortestDecimal shortest_by_schubfach(double v) {
    const Spelt d = slow_decimal(bits_of(v));
    return {d.head * 10 + static_cast<std::uint64_t>(d.last), d.exponent};
}
#endif

} // namespace velnor
