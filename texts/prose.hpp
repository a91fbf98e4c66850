// The figures' texts written out (model/figures.hpp): each constant they
// name in its value as the model has it, and the signs of the formulas in
// the characters of the document they go to.
//
// A constant is named in braces, by its name in constants():
//   {rhoe}          its value as the shortest decimal, written in full: 2600
//   {rearth/1000}   the value divided first (m to km): 637.8
//   {limit/1000:,}  in full, its whole part in groups of three: 1,000
//   {fuji:e}        in scientific notation: 5e8, or 5 × 10⁸ in Unicode
//   {factor:word}   a whole number from zero to ten in words: five ("Word":
//                   Five); no other number has this form
// Every other character is the text's own, but for the few signs that
// ASCII lacks (½ ² ³ ¾ π √ × ₁₀), which ASCII and roff spell their own way.
#pragma once

#include <string>
#include <string_view>

#include "texts/decimal.hpp"

namespace velnor {

// The text written out in style.  A name that is no constant's, or a form
// unknown, is left as it stands, braces included; prose_fault() finds it.
std::string prose(std::string_view text, Style style);

// A text of the figures table written out as the page and the readable
// view show it, in Unicode.
inline std::string written(std::string_view text) { return prose(text, Style::unicode); }

// What is wrong with a text, for the tests, or "" when nothing is: a
// placeholder that names no constant or no form, a brace left open, or a
// number of more than one digit written in the text itself rather than
// named, which would not follow the model's constant.
std::string prose_fault(std::string_view text);

} // namespace velnor
