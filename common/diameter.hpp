// A diameter as every front end reads it from a word: the longest word it
// takes, the grammar of the number, and one verdict on the word.
#pragma once

#include <concepts>
#include <cstddef>
#include <limits>
#include <string_view>

#include "common/shortest.hpp"

namespace velnor {

// The longest diameter word taken, in characters; a longer one is refused
// whole, whatever number it starts with.
constexpr std::size_t longest_diameter = 49;

// What a diameter word denotes: accepted with its value in metres, or the
// rule that refused it.  Front ends map each refusal to their own message
// through a table indexed by the kind.
struct Diameter {
    enum Kind {
        accepted,
        too_long,     // more than longest_diameter characters
        not_positive, // no number at its start, zero, or a negative number
        out_of_range, // the number, or a figure printed for it, is not finite
    } kind = not_positive;
    double metres = 0.0;
    static constexpr std::size_t kinds = 4;
};

// The longest prefix of the word that is a decimal number: optional sign;
// digits with an optional point and fraction, or a point and digits; an
// optional exponent, taken only when it has a digit.  Converted correctly
// rounded.  No valid prefix, zero or a negative number is not_positive; a
// positive number outside the range of a double is out_of_range.
Diameter parse_diameter(std::string_view word);

// The verdict on a word of length characters (text holds all of it unless
// it is too long anyway), rule by rule: too long; else its number as
// parse_diameter reads it; else out_of_range unless finite(metres), the
// model's check that every figure printed for it is a finite number.  Each
// front end passes that check in, so that the rule needs nothing of the
// model.
template <std::predicate<double> Finite>
Diameter judge_diameter(std::string_view text, std::size_t length, Finite&& finite) {
    if (length > longest_diameter)
        return {Diameter::too_long, 0.0};
    const Diameter d = parse_diameter(text);
    if (d.kind == Diameter::accepted && !finite(d.metres))
        return {Diameter::out_of_range, 0.0};
    return d;
}

// The verdict on a number given rather than typed (the Python module's
// floats, a sweep's ends as numbers): the verdict on the word of its
// shortest digits ("7000", "1e+300", "-5", "inf", "nan"), so that a number
// is taken exactly when the word it prints as would be.  Those digits read
// back as the same double, and are never too long, so the word need not be
// written: a number is not positive unless it is greater than 0 and finite
// (the words "-0", "inf" and "nan" are no positive numbers), and then its
// figures judge it.
template <std::predicate<double> Finite>
Diameter judge_number(double d, Finite&& finite) {
    if (!(d > 0.0 && d <= std::numeric_limits<double>::max()))
        return {Diameter::not_positive, 0.0};
    if (!finite(d))
        return {Diameter::out_of_range, 0.0};
    return {Diameter::accepted, d};
}

// A diameter as a reader writes it, in a field or a data file, rather than
// as velnor reads a word: a number of metres, with m or km after it if the
// writer likes, white space around it and before the unit allowed ("7000",
// "7e3 m", "7km", "1.5 km").  velnor itself and velnor-table read only the
// number at the start of a word, so that "1,5" is 1 m and "7km" 7 m; the
// page and the Python module refuse such a word instead, saying what velnor
// would read, rather than answer another question than the one asked.
struct WrittenDiameter {
    enum Kind {
        accepted,
        empty,        // nothing but white space
        partial,      // velnor would read only the number at its start
        more,         // another word after the number (and its unit)
        too_long,     // a number of more than longest_diameter characters
        not_positive, // no number at its start, zero, or a negative number
        out_of_range, // the number, or a figure printed for it, is not finite
    } kind = empty;
    double metres = 0.0;
    std::string_view number; // the number as written, its sign included
    std::string_view unit;   // "m", "km", or "" for none
    std::string_view rest;   // partial and more: what follows the number
    static constexpr std::size_t kinds = 7;
};

// The verdict on text by the rule above, but for the figures: accepted
// means a positive number of metres within a double's range.
WrittenDiameter parse_written_diameter(std::string_view text);

// The verdict, rule by rule as parse_written_diameter has it, then
// out_of_range unless finite(metres), as for a word.
template <std::predicate<double> Finite>
WrittenDiameter judge_written_diameter(std::string_view text, Finite&& finite) {
    WrittenDiameter d = parse_written_diameter(text);
    if (d.kind == WrittenDiameter::accepted && !finite(d.metres))
        d.kind = WrittenDiameter::out_of_range;
    return d;
}

} // namespace velnor
