// Numbers as C's printf prints them with "%e", "%f" and "%w.pf", for the
// figures both front ends show.
#pragma once

#include <cstddef>
#include <string>

namespace velnor {

// The longest conversion: "%f" of the largest double is 309 digits, a sign,
// the point and up to 64 decimals; "%e" and "%3.3f" are shorter.
constexpr std::size_t longest_number = 400;

// One conversion ('e' or 'f', precision and width at most 64) at out, with
// the digits glibc's printf gives: the exact binary value correctly
// rounded.  Right aligned in width.  Returns the end of what it wrote:
// nothing unless limit leaves longest_number bytes.
char* convert(char* out, char* limit, char conversion, std::size_t width, int precision, double value);

// The same conversion as a string, unaligned: converted('e', 3, v) is what
// printf("%.3e", v) prints.
std::string converted(char conversion, int precision, double value);

// The exponent of a scientific number as printf writes it: 'e', a sign, and
// at least two digits.  Returns the end.
inline char* put_exponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100)
        *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

} // namespace velnor
