// A diameter as both front ends read it from a token.
#pragma once

#include <string_view>

namespace velnor {

// What a diameter token denotes.
struct Diameter {
    enum Kind { accepted, not_positive, out_of_range } kind = not_positive;
    double metres = 0.0;
};

// The longest prefix of the token that is a decimal number: optional sign;
// digits with an optional point and fraction, or a point and digits; an
// optional exponent, taken only when it has a digit.  Converted correctly
// rounded.  No valid prefix, zero or a negative number is not_positive; a
// positive number outside the range of a double is out_of_range.
Diameter parse_diameter(std::string_view token);

} // namespace velnor
