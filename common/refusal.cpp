#include "common/refusal.hpp"

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace velnor {

namespace {

// By the verdict; {text} is the text quoted, {rest} the part of it that
// follows the number (quoted too), {unit} the unit's name and {type} what
// to type instead.  The kinds that may have no suggestion have a second
// text, after the first of every kind.
constexpr std::string_view texts[] = {
    // accepted
    "",
    // empty
    "{text} holds no diameter: type a number of metres, such as 7000, or of kilometres, such as 7 km",
    // too_long
    "{text} is longer than 49 characters: type {type}, the same number written shorter",
    // no_number
    "{text} starts with no number: type a number of metres, such as 7000, or of kilometres, such as 7 km",
    // not_positive
    "{text} is not a positive number: a diameter is more than 0 m, such as 7000",
    // out_of_range
    "{text} is out of range: velnor's figures for it would not be finite numbers",
    // other_unit
    "{text} is in {unit}, and velnor takes m or km: type {type}, the same in metres",
    // unknown_unit
    "{text} has {rest} after the number, which is no unit velnor takes: it takes m or km, as in 7000 m or 7 km",
    // decimal_comma
    "{text} has a comma for its decimal point: type {type}",
    // grouped
    "{text} has marks between its digits: type {type}",
    // marks
    "{text} has marks between its digits: type the digits alone, with a point for a decimal",
    // fraction
    "{text} is a fraction: type {type}, the same as a decimal",
    // exponent
    "{text} has an exponent without its digits: write them, as in 7e3 for 7000",
    // more
    "{text} has {rest} after the diameter: type one diameter, such as 7000 or 7 km",
    // too_long, a text past the most bytes read
    "{text} is longer than velnor reads: write it shorter, with an exponent if need be, as in 7e3 for 7000",
    // fraction, of numbers other than whole ones of at most 15 digits
    "{text} is a fraction: type it as a decimal number, with a point",
};
static_assert(longest_diameter == 49, "the refusal names the longest diameter");
constexpr std::size_t without_suggestion = Written::kinds;
static_assert(std::size(texts) == without_suggestion + 2, "a text for each verdict, and two without a suggestion");

constexpr std::string_view unit_names[] = {
    "metres", "metres", "kilometres", "millimetres", "centimetres",
    "inches", "feet",   "yards",      "miles",       "nautical miles",
};
static_assert(std::size(unit_names) == units, "a name for each unit");

// The text for w: the second one of its kind where it has no suggestion.
std::string_view text_for(const Written& w) {
    if (w.suggestion.empty() && w.kind == Written::too_long)
        return texts[without_suggestion];
    if (w.suggestion.empty() && w.kind == Written::fraction)
        return texts[without_suggestion + 1];
    return texts[w.kind];
}

// A text with each placeholder filled, in one pass: what is filled in is
// never read again as a placeholder.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool found = false;
        for (const auto& [name, value] : values) {
            if (text.substr(i).starts_with(name)) {
                out += value;
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found)
            out += text[i++];
    }
    return out;
}

} // namespace

std::string refusal(const Written& w, std::string_view text, std::size_t length, Quote quote) {
    return filled(text_for(w), {{"{text}", quote(text, length)},
                                {"{rest}", quote(w.rest, w.rest.size())},
                                {"{unit}", unit_name(w.unit)},
                                {"{type}", w.suggestion}});
}

std::string_view unit_name(Unit u) { return unit_names[static_cast<std::size_t>(u)]; }

std::span<const std::string_view> refusal_texts() { return texts; }

} // namespace velnor
