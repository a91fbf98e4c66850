// Menu answers from the stream of words: read in order whether they come one
// to a line or typed ahead on one line with the diameters.
#pragma once

#include <cstdint>

#include "common/words.hpp"

namespace velnor {

// A menu answer: an integer, clamped to 16 bits so that no value too large
// to hold wraps round to one of the answers offered.
struct Answer {
    enum Kind { number, not_a_number, end } kind = end;
    std::int16_t value = 0;
};

// Skips white space, then takes an optional sign and decimal digits,
// leaving the character after them for the next read.  A word that does not
// start with an integer is discarded whole: not_a_number.
Answer next_answer(WordReader& in);

} // namespace velnor
