#include "common/convert.hpp"

#include "common/decimal.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace velnor {

// "%e" (six digits after the point) by scaling in double arithmetic: x
// times a power of ten gives the seven significant digits as an integer part
// and a fraction.  The scaled value is within 18 roundings (2e-15 relative,
// 2e-8 in a value below 1e7) of the exact one, so its nearest integer is the
// correctly rounded one whenever the fraction is farther than 1e-6 from one
// half.  Otherwise, and outside the range where the powers of ten stay
// normal doubles, it returns null and the exact conversion decides.
static char* scientific6(char* out, double x) {
    constexpr double powers[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
    constexpr double margin = 1e-6;
    const double a = std::fabs(x);
    if (!(a >= 1e-290 && a < 1e290))
        return nullptr;

    // The decimal exponent: floor(log10(2) x the binary one), or one more
    // (78913 / 2^18 is log10(2) to 2e-7 relative; >> rounds down).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int exponent = (binary * 78913) >> 18;

    double scaled = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const int k = 6 - exponent;
        double p = 1.0;
        for (int i = 0, n = k < 0 ? -k : k; n != 0; ++i, n >>= 1)
            if ((n & 1) != 0)
                p *= powers[i];
        scaled = k < 0 ? a / p : a * p;
        if (scaled < 1e7)
            break;
        ++exponent;
    }
    if (!(scaled >= 1e6 && scaled < 1e7))
        return nullptr;

    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= margin)
        return nullptr;
    auto n = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    if (n == 10000000u) { // 9.9999995 and up carry into the next decade
        n = 1000000u;
        ++exponent;
    }

    if (std::signbit(x))
        *out++ = '-';
    char digits[7];
    for (int i = 6; i >= 0; --i, n /= 10)
        digits[i] = static_cast<char>('0' + n % 10);
    *out++ = digits[0];
    *out++ = '.';
    std::memcpy(out, digits + 1, 6);
    out += 6;
    return put_exponent(out, exponent);
}

char* convert(char* out, char* limit, char conversion, std::size_t width, int precision, double value) {
    if (limit - out < static_cast<std::ptrdiff_t>(longest_number))
        return out;
    char* end = conversion == 'e' && precision == 6 ? scientific6(out, value) : nullptr;
    if (end == nullptr)
        end = conversion == 'e' ? scientific(out, value, precision) : fixed(out, value, precision);
    const auto length = static_cast<std::size_t>(end - out);
    if (length < width) {
        std::memmove(out + (width - length), out, length);
        std::memset(out, ' ', width - length);
        end = out + width;
    }
    return end;
}

} // namespace velnor
