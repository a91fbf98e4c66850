// Decimal numbers for a reader: a number taken apart into its digits, from
// whichever source gives them (the shortest digits of a double, printf's,
// the digits a reader typed), and written out in each form the texts use,
// in each kind of document.  The one place the project writes a number
// for people rather than for a program.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// The kinds of document a text is written for.
enum class Style {
    ascii,   // --list-columns, the Python module's help
    unicode, // the page, the README
    roff,    // the manual pages: ASCII, with roff's escapes
};

// A decimal number taken apart: its significant digits, the power of ten
// of the first, and its sign.  Zero is the digits "0...", exponent 0.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// The shortest decimal that reads back as the finite v, its zeros trimmed:
// 2600 is "26", exponent 3; 0.4332 is "4332", exponent -1.
Decimal shortest_digits(double v);

// printf's "%.*e" of a finite v with that many significant digits, taken
// apart: the digits are printf's, trailing zeros kept ("1.460e+05" is 1460,
// exponent 5).
Decimal printf_digits(double v, int significant);

// A decimal number as written (an optional sign, digits with an optional
// point, an optional exponent) times 10^shift, taken apart: every digit as
// written, but the zeros before the first nonzero digit and after the
// last, which say nothing of its value.  "1.500" with shift 3 is 15,
// exponent 3.
Decimal written_digits(std::string_view number, int shift);

// In full, with no exponent: 2600, 637.8, 0.4332, 0.001000 (every digit
// kept); with grouped, a comma between each three digits of the whole part:
// 1,000, 146,000.
std::string in_full(const Decimal& d, Style style, bool grouped);

// In scientific notation: 3.076e9, 6.67e-11 (roff 6.67e\-11), or in
// Unicode 3.076 × 10⁹, 8.980 × 10¹⁴.
std::string scientific(const Decimal& d, Style style);

// 10 to the power, in Unicode's superscripts: 10¹⁴, 10⁻⁷.
std::string ten_to_the(int exponent);

// A whole number from zero to ten in words ("five"), or "" for any other.
std::string_view in_words(const Decimal& d);

// The text with its first letter a capital: what starts a sentence.
std::string capitalized(std::string text);

} // namespace velnor
