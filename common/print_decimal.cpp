#include "common/print_decimal.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/binary64.hpp"
#include "common/convert.hpp"

// A double is m 2^e exactly, so its exact decimal value is an integer of at
// most 767 digits times a power of ten: m 2^e, or m 5^-e / 10^-e.  Printing
// writes that integer's digits and rounds them as a string.

namespace velnor {

namespace {

// The digits of v just before end, none when v is 0; returns the first.
char* put_digits(char* end, std::uint64_t v) {
    for (; v != 0; v /= 10)
        *--end = static_cast<char>('0' + v % 10);
    return end;
}

// n digits of v, leading zeros included, just before end.
char* put_digits(char* end, std::uint64_t v, int n) {
    for (; n > 0; --n, v /= 10)
        *--end = static_cast<char>('0' + v % 10);
    return end;
}

// The exact value of a finite, nonzero |v|: the digits of an integer, no
// leading zero, and how many of them follow the point.  The integer, m 2^e
// or m 5^-e, is built in limbs of nine decimal digits, least significant
// first, so that its digits need no division: 86 limbs hold the largest
// (2^52 5^1074 has 767 digits).  Reading's binary limbs would serve too,
// but dividing their digits out made printing nearly twice as slow.
struct Exact {
    char buffer[800];
    char* digits = nullptr;
    int count = 0;
    int scale = 0;
};

void exact(Exact& x, std::uint64_t m, int e) {
    constexpr std::uint32_t billion = 1000000000;
    const int zeros = std::countr_zero(m);
    const int drop = e < 0 ? std::min(zeros, -e) : 0; // fewer factors of 5
    m >>= drop;
    e += drop;
    std::uint32_t limb[90] = {static_cast<std::uint32_t>(m % billion), static_cast<std::uint32_t>(m / billion)};
    int size = limb[1] != 0 ? 2 : 1;
    // Times 2^33 or 5^14 at a time: a limb times either stays under 2^64.
    const std::uint64_t factor = e >= 0 ? std::uint64_t{1} << 33 : 6103515625u;
    const int step = e >= 0 ? 33 : 14;
    const std::uint64_t one = e >= 0 ? 2 : 5;
    for (int left = e >= 0 ? e : -e; left > 0; left -= step) {
        std::uint64_t f = factor;
        if (left < step) {
            f = 1;
            for (int i = 0; i < left; ++i)
                f *= one;
        }
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t t = limb[i] * f + carry;
            limb[i] = static_cast<std::uint32_t>(t % billion);
            carry = t / billion;
        }
        for (; carry != 0; carry /= billion)
            limb[size++] = static_cast<std::uint32_t>(carry % billion);
    }
    char* const end = x.buffer + sizeof x.buffer;
    char* first = end;
    for (int i = 0; i < size - 1; ++i)
        first = put_digits(first, limb[i], 9);
    first = put_digits(first, limb[size - 1]);
    x.digits = first;
    x.count = static_cast<int>(end - first);
    x.scale = e < 0 ? -e : 0;
}

// Whether the first keep of n digits round up on the rest: above one half
// of the last kept place, or exactly one half and that digit odd (no digit
// kept counts as an even 0).
bool rounds_up(const char* d, int n, int keep) {
    if (keep < 0 || keep >= n)
        return false;
    if (d[keep] != '5')
        return d[keep] > '5';
    for (int i = keep + 1; i < n; ++i)
        if (d[i] != '0')
            return true;
    return keep > 0 && (d[keep - 1] - '0') % 2 != 0;
}

// Adds one to the last of the first keep digits; true when it carries out
// of the first (they are all 0 then).
bool increment(char* d, int keep) {
    for (int i = keep - 1; i >= 0; --i) {
        if (d[i] != '9') {
            ++d[i];
            return false;
        }
        d[i] = '0';
    }
    return true;
}

char* put_zeros(char* out, int n) {
    if (n > 0) {
        std::memset(out, '0', static_cast<std::size_t>(n));
        out += n;
    }
    return out;
}

// The common case of fixed(): |v| 10^p = m 5^p / 2^s with m 5^p under
// 2^116 (p at most 27) and 0 <= s < 128, rounded in 128 bits, a tie to
// even; its digits at n when the integer is under 2^64.  Returns the count,
// or -1 when the value is not that simple.
int fixed_digits(char* n, std::uint64_t m, int e, int p) {
    const int s = -(e + p);
    if (p > 27 || s < 0 || s > 127)
        return -1;
    std::uint64_t five = 1;
    for (int i = 0; i < p; ++i)
        five *= 5;
    const u128 a = static_cast<u128>(m) * five;
    u128 whole = a >> s;
    if (s > 0) {
        const u128 rest = a - (whole << s);
        const u128 half = static_cast<u128>(1) << (s - 1);
        if (rest > half || (rest == half && (whole & 1) != 0))
            ++whole;
    }
    if (whole >> 64 != 0)
        return -1;
    char digits[20];
    char* const end = digits + sizeof digits;
    const char* first = put_digits(end, static_cast<std::uint64_t>(whole));
    const auto count = static_cast<std::size_t>(end - first);
    std::memcpy(n, first, count);
    return static_cast<int>(count);
}

// The same for any value, from its exact digits.
int exact_fixed_digits(char* n, std::uint64_t m, int e, int p) {
    Exact x;
    exact(x, m, e);
    char* d = x.digits;
    const int keep = x.count - x.scale + p;
    const bool up = rounds_up(d, x.count, keep);
    const int kept = std::clamp(keep, 0, x.count);
    int length = 0;
    if (up && increment(d, kept))
        n[length++] = '1';
    std::memcpy(n + length, d, static_cast<std::size_t>(kept));
    length += kept;
    return static_cast<int>(put_zeros(n + length, keep - kept) - n);
}

} // namespace

char* fixed(char* out, double v, int p) {
    p = std::clamp(p, 0, most_decimals);
    const auto bits = bits_of(v);
    if (char* end = put_sign_and_non_finite(out, bits))
        return end;

    // n: the digits of |v| 10^p rounded to an integer, none for 0.
    char n[310 + most_decimals + 1];
    int length = 0;
    std::uint64_t m = 0;
    int e = 0;
    split(bits, m, e);
    // Under 2^(e + 53) <= 10^-(p + 2) the value rounds to 0 without its
    // digits.
    const bool tiny = floor_log10_pow2(e + 53) + 1 <= -(p + 2);
    if (m != 0 && !tiny) {
        length = fixed_digits(n, m, e, p);
        if (length < 0)
            length = exact_fixed_digits(n, m, e, p);
    }

    if (length <= p) {
        *out++ = '0';
        if (p > 0) {
            *out++ = '.';
            out = put_zeros(out, p - length);
        }
        std::memcpy(out, n, static_cast<std::size_t>(length));
        return out + length;
    }
    const auto whole = static_cast<std::size_t>(length - p);
    std::memcpy(out, n, whole);
    out += whole;
    if (p > 0) {
        *out++ = '.';
        std::memcpy(out, n + whole, static_cast<std::size_t>(p));
        out += p;
    }
    return out;
}

char* scientific(char* out, double v, int p) {
    p = std::clamp(p, 0, most_decimals);
    const auto bits = bits_of(v);
    if (char* end = put_sign_and_non_finite(out, bits))
        return end;

    std::uint64_t m = 0;
    int e = 0;
    split(bits, m, e);
    if (m == 0) {
        *out++ = '0';
        if (p > 0) {
            *out++ = '.';
            out = put_zeros(out, p);
        }
        return put_exponent(out, 0);
    }
    Exact x;
    exact(x, m, e);
    char* d = x.digits;
    int exponent = x.count - 1 - x.scale;
    const int keep = p + 1;
    if (rounds_up(d, x.count, keep) && increment(d, keep)) { // 9.99..5 to 10.0
        d[0] = '1';
        ++exponent;
    }
    const int kept = std::min(keep, x.count);
    *out++ = d[0];
    if (p > 0) {
        *out++ = '.';
        std::memcpy(out, d + 1, static_cast<std::size_t>(kept - 1));
        out = put_zeros(out + (kept - 1), keep - kept);
    }
    return put_exponent(out, exponent);
}

} // namespace velnor
