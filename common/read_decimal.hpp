// A decimal number read as the nearest double, done here rather than by the
// C++ library so that every build, WebAssembly included, reads the same
// double from the same text.
#pragma once

#include <cstddef>
#include <string_view>

namespace velnor {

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
