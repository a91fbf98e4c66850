#include "common/convert.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/binary64.hpp"
#include "common/print_decimal.hpp"

namespace velnor {

// "%e" (six digits after the point) by scaling in double arithmetic: x
// times a power of ten gives the seven significant digits as an integer part
// and a fraction.  The scaled value is within 18 roundings (2e-15 relative,
// 2e-8 in a value below 1e7) of the exact one, so its nearest integer is the
// correctly rounded one whenever the fraction is farther than 1e-6 from one
// half.  Otherwise, and outside the range where the powers of ten stay
// normal doubles, it returns null and the exact conversion decides.
static char* scientific6(char* out, double x) {
    constexpr double margin = 1e-6;
    const double a = std::fabs(x);
    if (!(a >= 1e-290 && a < 1e290))
        return nullptr;

    // The decimal exponent: that of the power of two at or below a, or one
    // more.
    const int binary = static_cast<int>(bits_of(a) >> 52) - 1023;
    int exponent = floor_log10_pow2(binary);

    double scaled = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const int k = 6 - exponent;
        const double p = power_of_ten(k < 0 ? -k : k);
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

std::string converted(char conversion, int precision, double value) {
    char text[longest_number];
    return {text, convert(text, text + sizeof text, conversion, 0, precision, value)};
}

} // namespace velnor
