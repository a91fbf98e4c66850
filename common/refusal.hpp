// What every face that reads a written diameter (velnor-table, the page's
// fields, the Python module) says to one it refuses: what was read, why it
// is refused, and where the size meant can be told, what to type for it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/diameter.hpp"

namespace velnor {

// How a face quotes a text the reader gave: text holds its start, of
// length bytes in all.  velnor-table quotes in ASCII with escapes, the page
// in curly quotes.
using Quote = std::string (*)(std::string_view text, std::size_t length);

// The refusal of text (length bytes in all) as w judged it, one sentence
// without its full stop: "\"7 mm\" is in millimetres, and velnor takes m or
// km: type 0.007, the same in metres".  A suggestion comes last but for a
// few words after it, as "type SUGGESTION".
std::string refusal(const Written& w, std::string_view text, std::size_t length, Quote quote);

// A unit's name in words, plural: "millimetres", "feet".
std::string_view unit_name(Unit u);

// The texts of the refusals, before they are filled in: for the tests.
std::span<const std::string_view> refusal_texts();

} // namespace velnor
