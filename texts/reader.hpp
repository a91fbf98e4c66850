// Numbers as a reader reads them rather than as printf prints them: one
// rule for every number the page writes in words, from the digits printf
// gives (rounded as it rounds) or from the digits a reader typed.
//
// - From 0.001 up to a million (a first digit of 10^-3 to 10^5): in full,
//   the whole part in groups of three: 0.001234, 66.94, 135.5, 146,000.
//   Three zeros after the point, or six digits before it, are still read
//   at a glance.
// - From a million up to a million million: in millions and billions, the
//   words every reader knows: 13.44 million, 171.5 million, 2.1 billion.
// - Beyond either: in powers of ten, which is what a reader compares
//   there: 8.980 × 10¹⁴, 2.804 × 10⁻⁶.
#pragma once

#include <string>

#include "texts/decimal.hpp"

namespace velnor {

// The number by the rule above.
std::string reader_text(const Decimal& d);

// A finite v to four significant digits, by the rule: the figures as the
// page shows them.  Infinities and NaN as printf writes them.
std::string reader_number(double v);

// The same to two significant digits: a comparison, which is rough.
std::string rough_number(double v);

// An axis's label for the number written as digits and an exponent ("15e2"
// is 1,500): by the rule above, as the rows write their figures, a bare
// power of ten past the numbers in words without its "1 ×": 0.002, 1,500,
// 20,000, 1 million, 250 billion, 10¹⁴, 2 × 10⁻⁵.
std::string tick_text(std::string_view number);

} // namespace velnor
