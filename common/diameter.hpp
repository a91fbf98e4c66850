// A diameter as every front end reads it from a word: the longest word it
// takes, the grammar of the number, and one verdict on the word.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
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

// The units a written diameter may carry: metres and kilometres, which are
// taken, and the others a reader may write, which are refused by name with
// the metres they would be.  none: no unit written, metres.
enum class Unit : std::uint8_t {
    none,
    metre,
    kilometre,
    millimetre,
    centimetre,
    inch,
    foot,
    yard,
    mile,
    nautical_mile,
};
inline constexpr std::size_t units = 10;

// The most bytes of a written diameter, white space around it aside: past
// them it is refused as too long, whatever it holds.
constexpr std::size_t longest_written = 128;

// A diameter as a reader writes it, in a field, an argument or a line of a
// data file: a number of metres, or of kilometres with km after it, and
// nothing else ("7000", "7e3", "7 km", "1.5km", "7000 metres", "7 KM"; the
// unit m, metre(s), meter(s), km, kilometre(s) or kilometer(s) in any case,
// straight after the number or after white space, any Unicode space a
// paste brings).  Any other text is refused whole, never read in part, and
// where the size meant can be told the verdict says what to type for it:
// another unit (7 mm is 0.007 m), a decimal comma (1,5), marks between the
// digits (7,000, 7 000, 1.000.000: a reader's thousands, which a comma or a
// point may also be a decimal mark for, so that none is taken), a fraction
// (1/2).  The words a reader sees for each refusal are common/refusal.hpp's.
struct Written {
    enum Kind : std::uint8_t {
        accepted,
        empty,         // nothing but white space
        too_long,      // a number of more than longest_diameter characters, or a text past longest_written
        no_number,     // no number at its start
        not_positive,  // zero, or a negative number
        out_of_range,  // the number is not within a double, or a figure printed for it would not be finite
        other_unit,    // a unit other than metres and kilometres (unit says which)
        unknown_unit,  // letters after the number that are no unit (rest)
        decimal_comma, // a comma for the decimal point: 1,5
        grouped,       // marks between groups of three digits: 7,000, 7 000, 1.000.000, 1,000.5
        marks,         // other marks between digits: 1,2,3, 1_5
        fraction,      // a fraction: 1/2
        exponent,      // an exponent without its digits: 7e
        more,          // anything else after the number and its unit (rest)
    } kind = empty;
    static constexpr std::size_t kinds = 14;
    // Accepted: the diameter.  Refused with a suggestion: the diameter the
    // suggestion gives.
    double metres = 0.0;
    // Refused: what to type for the size meant ("0.007", "1.5 km"), or ""
    // where no size can be told.  The suggestion is itself accepted.
    std::string suggestion;
    std::string_view number; // the number as written, its sign included ("" for none)
    std::string_view rest;   // unknown_unit: the letters; more: what follows the number and its unit
    Unit unit = Unit::none;  // the unit written: none, metre or kilometre when accepted
};

// The verdict on text by the rule above, but for the figures: accepted and
// a suggestion's metres are positive numbers within a double's range.
// length is the whole text's, of which text may hold only the start when
// it is too long anyway.
Written parse_written(std::string_view text, std::size_t length);

// The verdict, rule by rule as parse_written has it, then out_of_range
// unless finite(metres), the model's check: for the diameter accepted, and
// for the diameter a suggestion gives, which is dropped if it would be
// refused.
template <std::predicate<double> Finite>
Written judge_written(std::string_view text, std::size_t length, Finite&& finite) {
    Written w = parse_written(text, length);
    if ((w.kind == Written::accepted || !w.suggestion.empty()) && !finite(w.metres)) {
        w.kind = Written::out_of_range;
        w.suggestion.clear();
    }
    return w;
}

// The same for a text held whole.
template <std::predicate<double> Finite>
Written judge_written(std::string_view text, Finite&& finite) {
    return judge_written(text, text.size(), finite);
}

} // namespace velnor
