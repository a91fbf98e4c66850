#include "common/read_decimal.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/binary64.hpp"
#include "common/platform.hpp"

// A decimal number is d 10^e exactly, d an integer.  Reading guesses the
// double in floating point, then compares the decimal with the halfway
// points next to the guess exactly, in integers, and steps until it lies
// between them.

// The fast path of reading is one product or quotient of exact doubles,
// rounded once (common/platform.hpp): not so in x87's wider registers.

namespace velnor {

namespace {

// A natural number in 32-bit limbs, least significant first, the top one
// not zero.  4096 bits hold either side of a comparison of 781 digits with
// a halfway point between doubles (under 2700 bits).  Binary limbs, unlike
// the exact value that printing builds in limbs of nine decimal digits:
// the comparisons scale by powers of two, a shift here, and in decimal
// limbs a reading took four times as long.
struct Big {
    static constexpr int capacity = 128;
    std::uint32_t limb[capacity];
    int size = 0;
};

Big from_u64(std::uint64_t v) {
    Big b;
    for (; v != 0; v >>= 32)
        b.limb[b.size++] = static_cast<std::uint32_t>(v);
    return b;
}

// b = b m + add.
void multiply_add(Big& b, std::uint32_t m, std::uint32_t add) {
    std::uint64_t carry = add;
    for (int i = 0; i < b.size; ++i) {
        const std::uint64_t t = std::uint64_t{b.limb[i]} * m + carry;
        b.limb[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        b.limb[b.size++] = static_cast<std::uint32_t>(carry);
}

// b = b m.
void multiply(Big& b, std::uint64_t m) {
    u128 carry = 0;
    for (int i = 0; i < b.size; ++i) {
        const u128 t = static_cast<u128>(b.limb[i]) * m + carry;
        b.limb[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    for (; carry != 0; carry >>= 32)
        b.limb[b.size++] = static_cast<std::uint32_t>(carry);
}

// b = b 5^n, 5^27 (under 2^63) at a time.
void multiply_pow5(Big& b, int n) {
    constexpr std::uint64_t five27 = 7450580596923828125u;
    for (; n >= 27; n -= 27)
        multiply(b, five27);
    std::uint64_t rest = 1;
    for (; n > 0; --n)
        rest *= 5;
    if (rest != 1)
        multiply(b, rest);
}

// b = b 2^n.
void shift_left(Big& b, int n) {
    if (b.size == 0 || n == 0)
        return;
    const int words = n / 32;
    const int bits = n % 32;
    if (bits == 0) {
        for (int i = b.size - 1; i >= 0; --i)
            b.limb[i + words] = b.limb[i];
    } else {
        b.limb[b.size + words] = b.limb[b.size - 1] >> (32 - bits);
        for (int i = b.size - 1; i > 0; --i)
            b.limb[i + words] = (b.limb[i] << bits) | (b.limb[i - 1] >> (32 - bits));
        b.limb[words] = b.limb[0] << bits;
        ++b.size;
    }
    for (int i = 0; i < words; ++i)
        b.limb[i] = 0;
    b.size += words;
    if (b.limb[b.size - 1] == 0)
        --b.size;
}

// -1, 0 or 1 as a < b, a = b, a > b.
int compare(const Big& a, const Big& b) {
    if (a.size != b.size)
        return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i])
            return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The significant digits of a decimal number and its exponent: the number
// is d[0] ... d[n - 1] times 10^exponent, d[0] not 0.  Past 780 digits only
// whether any is not 0 counts: it becomes one more digit 1, which no
// halfway point between doubles (767 digits at most) can separate from the
// digits it stands for.
struct Digits {
    static constexpr int most = 780;
    char d[most + 1];
    int n = 0;
    std::int64_t exponent = 0;
};

void significant_digits(Digits& s, std::string_view text) {
    bool point = false;
    bool sticky = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (!is_digit(c)) {
            break;
        } else if (s.n == 0 && c == '0') {
            s.exponent -= point ? 1 : 0;
        } else if (s.n < Digits::most) {
            s.d[s.n++] = c;
            s.exponent -= point ? 1 : 0;
        } else {
            sticky = sticky || c != '0';
            s.exponent += point ? 0 : 1;
        }
    }
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negative = text[j] == '-';
        j += text[j] == '-' || text[j] == '+' ? 1 : 0;
        std::int64_t power = 0;
        for (; j < text.size() && is_digit(text[j]); ++j)
            power = std::min<std::int64_t>(power * 10 + (text[j] - '0'), 1000000000);
        s.exponent += negative ? -power : power;
    }
    if (sticky) {
        s.d[s.n++] = '1';
        --s.exponent;
    }
    for (; s.n > 0 && s.d[s.n - 1] == '0'; --s.n)
        ++s.exponent;
}

// d 10^e, d of at most 15 digits and e small, as one correctly rounded
// operation on exact doubles; false when it is not that simple.
bool simple(const Digits& s, int e, double& out) {
    if (s.n > 15 || e < -22 || e > 22 + (15 - s.n))
        return false;
    std::uint64_t d = 0;
    for (int i = 0; i < s.n; ++i)
        d = d * 10 + static_cast<std::uint64_t>(s.d[i] - '0');
    for (; e > 22; --e)
        d *= 10;
    const auto x = static_cast<double>(d);
    out = e >= 0 ? x * power_of_ten(e) : x / power_of_ten(-e);
    return true;
}

// A guess within a few units in the last place: the first 19 digits, scaled
// in floating point; the largest double for a number past it.
double guess(const Digits& s, int e) {
    const int first = std::min(s.n, 19);
    std::uint64_t w = 0;
    for (int i = 0; i < first; ++i)
        w = w * 10 + static_cast<std::uint64_t>(s.d[i] - '0');
    int k = e + (s.n - first);
    double x = static_cast<double>(w);
    if (k >= 0) {
        x *= power_of_ten(std::min(k, 300));
        if (k > 300)
            x *= power_of_ten(k - 300);
    } else {
        if (k < -300) {
            x /= power_of_ten(300);
            k += 300;
        }
        x /= power_of_ten(-k);
    }
    return x > std::numeric_limits<double>::max() ? std::numeric_limits<double>::max() : x;
}

// The decimal d 10^e, d and 5^|e| prepared once: the side that holds the
// power of five, and the binary exponent of each.
struct Scaled {
    Big left;  // d 5^e when e >= 0, else d
    Big fives; // 5^-e when e < 0
    int e = 0;
};

// -1, 0 or 1 as the decimal is below, at or above h 2^t.
int compare_with(const Scaled& s, std::uint64_t h, int t) {
    Big left = s.left;
    Big right = s.e < 0 ? s.fives : from_u64(1);
    multiply(right, h);
    const int low = std::min(s.e, t);
    shift_left(left, s.e - low);
    shift_left(right, t - low);
    return compare(left, right);
}

// From the guess, one step at a time, to the double nearest the decimal:
// above the halfway point to the next double up (or at it, from an odd
// mantissa) is a step up; likewise down.  False past the largest double.
bool nearest(const Scaled& s, double& x) {
    for (int step = 0; step < 1000; ++step) { // a few; the bound keeps a fault from hanging
        const auto bits = bits_of(x);
        std::uint64_t m = 0;
        int e = 0;
        split(bits, m, e);
        const bool odd = (m & 1) != 0;
        const int above = compare_with(s, 2 * m + 1, e - 1);
        if (above > 0 || (above == 0 && odd)) {
            if (x == std::numeric_limits<double>::max())
                return false;
            x = double_of(bits + 1);
            continue;
        }
        if (m == 0)
            return true;
        // Below a power of two the next double down is half as far.
        const bool narrow = m == hidden_bit && (bits >> 52) > 1;
        const int below = narrow ? compare_with(s, 4 * m - 1, e - 2) : compare_with(s, 2 * m - 1, e - 1);
        if (below < 0 || (below == 0 && odd)) {
            x = double_of(bits - 1);
            continue;
        }
        break;
    }
    return true;
}

} // namespace

std::size_t decimal_length(std::string_view text) {
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; is_digit(at(i)); ++i)
        ++digits;
    if (at(i) == '.') {
        std::size_t j = i + 1;
        for (; is_digit(at(j)); ++j)
            ++digits;
        if (digits > 0)
            i = j;
    }
    if (digits == 0)
        return 0;
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        if (is_digit(at(j))) {
            while (is_digit(at(j)))
                ++j;
            i = j;
        }
    }
    return i;
}

Reading read_decimal(std::string_view text) {
    Digits s;
    significant_digits(s, text);
    if (s.n == 0)
        return {0.0, true};
    // The first digit's place: past 309 the number is over 1e310, under
    // -325 it is below 1e-325, less than half the smallest double.
    const std::int64_t place = s.exponent + s.n - 1;
    if (place > 309)
        return {std::numeric_limits<double>::infinity(), false};
    if (place < -325)
        return {0.0, false};
    const auto e = static_cast<int>(s.exponent);

    double x = 0.0;
    if (simple(s, e, x))
        return {x, true};

    Scaled scaled;
    scaled.e = e;
    for (int i = 0; i < s.n;) {
        const int take = std::min(9, s.n - i);
        std::uint32_t chunk = 0;
        std::uint32_t ten = 1;
        for (int k = 0; k < take; ++k, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(s.d[i] - '0');
            ten *= 10;
        }
        multiply_add(scaled.left, ten, chunk);
    }
    if (e >= 0) {
        multiply_pow5(scaled.left, e);
    } else {
        scaled.fives = from_u64(1);
        multiply_pow5(scaled.fives, -e);
    }
    x = guess(s, e);
    if (!nearest(scaled, x))
        return {std::numeric_limits<double>::infinity(), false};
    return {x, x != 0.0};
}

} // namespace velnor
