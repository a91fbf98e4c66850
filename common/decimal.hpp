// Exact conversions between doubles and decimal text, done here rather than
// by the C++ library so that every build, WebAssembly included, gives the
// same digits: printf's "%.pf" and "%.pe", and the correctly rounded reading
// of a decimal number.
#pragma once

#include <cstddef>
#include <string_view>

namespace velnor {

// The most digits after the point that fixed() and scientific() take.
constexpr int most_decimals = 64;

// "%.pf" of v: the exact binary value rounded to p decimals, a tie to an
// even last digit; "-" for a negative value and for -0; "inf", "-inf",
// "nan" and "-nan" as they are.  At most 1 + 309 + 1 + p bytes.  Returns the
// end.
char* fixed(char* out, double v, int p);

// "%.pe" of v: p + 1 significant digits, rounded as fixed() rounds, then
// 'e', a sign and at least two exponent digits.  Returns the end.
char* scientific(char* out, double v, int p);

// The length of the decimal number at the start of text: digits with an
// optional point and fraction, or a point and digits; then an exponent
// ('e' or 'E', an optional sign, digits) when it has a digit.  0 if text
// does not start with one.  No sign is taken.
std::size_t decimal_length(std::string_view text);

// A decimal number read as the nearest double, a tie to an even last bit.
// Not in_range when the number is not zero but rounds to zero, or rounds
// past the largest double (value 0 or infinity then).
struct Reading {
    double value = 0.0;
    bool in_range = true;
};

// Reads the number at the start of text, which decimal_length() measures
// (and is not 0); any number of digits.
Reading read_decimal(std::string_view text);

} // namespace velnor
