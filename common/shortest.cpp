#include "common/shortest.hpp"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "common/binary64.hpp"
#include "common/convert.hpp"

// The digits come from Giulietti's Schubfach method: scale the double's
// rounding interval by a power of ten, held to 126 bits, so that whole
// numbers of 16 or 17 digits fall in it, then take the shortest of them (one
// digit fewer, or the two nearest), the closest one on a choice.  The
// libstdc++ conversion computes the same decimal by Ryu; writing it out
// here, fixed or scientific, gives its bytes.

namespace velnor {

namespace {

// 10^e as g 2^r with 2^125 <= g < 2^126, g rounded up.
struct Power {
    std::uint64_t high; // g >> 63
    std::uint64_t low;  // g & (2^63 - 1)
};

constexpr Power powers[] = {
#include "common/powers_of_ten.inc"
};
constexpr int first_power = -292;

constexpr char digit_pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

inline std::uint64_t high64(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>((static_cast<u128>(a) * b) >> 64);
}

// g cp / 2^127, rounded to odd: the last bit set when the rest is nonzero.
inline std::uint64_t scaled(const Power& g, std::uint64_t cp) {
    const std::uint64_t x1 = high64(g.low, cp);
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
inline int floor_log2_pow10(int e) { return static_cast<int>((e * 913124641741LL) >> 38); }

// Two digits, 00 to 99, just before p.
inline void put_pair(char*& p, std::uint32_t r) {
    p -= 2;
    std::memcpy(p, digit_pairs + 2 * static_cast<std::size_t>(r), 2);
}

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

// The exact value of c 2^q, a whole number under 10^22 (so q <= 21), in
// digits: c is split at 10^8 so that each part times 2^q stays under 2^64.
char* put_whole(char* o, std::uint64_t c, int q) {
    constexpr std::uint64_t ten8 = 100000000;
    std::uint64_t high = (c / ten8) << q;
    std::uint64_t low = (c % ten8) << q;
    high += low / ten8;
    low %= ten8;
    char digits[24];
    char* p = digits + sizeof digits;
    for (int i = 0; i < 8; ++i, low /= 10)
        *--p = static_cast<char>('0' + low % 10);
    for (; high != 0; high /= 10)
        *--p = static_cast<char>('0' + high % 10);
    const auto n_digits = static_cast<std::size_t>(digits + sizeof digits - p);
    std::memcpy(o, p, n_digits);
    return o + n_digits;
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

// Zero, an infinity or a NaN, spelled as the C++ library spells them.
char* special(char* o, std::uint64_t bits) {
    if (bits >> 63)
        *o++ = '-';
    const bool zero = bits << 1 == 0;
    const char* word = zero ? "0" : (bits & (hidden_bit - 1)) == 0 ? "inf" : "nan";
    const std::size_t length = zero ? 1 : 3;
    std::memcpy(o, word, length);
    return o + length;
}

} // namespace

// First the decimal, then its spelling.  The two steps share this file so
// that the first is inlined into the second: a call between files made a
// table row 3.5 % dearer.
char* shortest(char* out, double v) {
    const auto bits = bits_of(v);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0x7ff || bits << 1 == 0) // infinite, NaN, zero: rare
        return special(out, bits);
    std::uint64_t c = 0;
    int q = 0;
    split(bits, c, q);
    Decimal d = shortest_decimal(c, q);

    // The digits, two at a time, then without trailing zeros.
    // Up to 17 digits end at digits + 20; the rest lets every copy below
    // take 17 bytes, whatever the count.
    char digits[20 + 17] = {};
    char* p = digits + 20;
    std::uint64_t f = d.digits;
    while (f >= 100000000) {
        auto r = static_cast<std::uint32_t>(f % 100000000);
        f /= 100000000;
        for (int i = 0; i < 4; ++i, r /= 100)
            put_pair(p, r % 100);
    }
    auto r = static_cast<std::uint32_t>(f);
    for (; r >= 100; r /= 100)
        put_pair(p, r % 100);
    if (r >= 10)
        put_pair(p, r);
    else
        *--p = static_cast<char>('0' + r);
    const char* const first = p;
    int n = static_cast<int>(digits + 20 - p);
    while (first[n - 1] == '0') {
        --n;
        ++d.exponent;
    }

    // Fixed or scientific, whichever is shorter, fixed on a tie; from 2^53
    // fixed spells the exact integer, not the shortest digits.  (A
    // subnormal, under 1e-307, is always scientific.)
    const int x = d.exponent + n - 1;
    const int ax = x < 0 ? -x : x;
    const int sci_length = n + (n > 1 ? 1 : 0) + 2 + (ax >= 100 ? 3 : 2);
    const int fixed_length = x >= n - 1 ? x + 1 : x >= 0 ? n + 1 : n + 1 - x;
    char* o = out;
    if (bits >> 63)
        *o++ = '-';
    if (fixed_length <= sci_length && q > 0)
        return put_whole(o, c, q);
    if (fixed_length > sci_length) {
        *o++ = first[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, first + 1, 17);
            o += n - 1;
        }
        o = put_exponent(o, x);
    } else if (x < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = -1; i > x; --i)
            *o++ = '0';
        std::memcpy(o, first, 17);
        o += n;
    } else if (x >= n - 1) {
        std::memcpy(o, first, 17);
        o += n;
        for (int i = n - 1; i < x; ++i)
            *o++ = '0';
    } else {
        std::memcpy(o, first, 17);
        o += x + 1;
        *o++ = '.';
        std::memcpy(o, first + x + 1, 17);
        o += n - x - 1;
    }
    return o;
}

} // namespace velnor
