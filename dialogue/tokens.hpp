// Input as a stream of tokens: diameter words and integer menu answers, read
// in order whether they come one to a line or typed ahead on one line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/diameter.hpp"
#include "common/input.hpp"
#include "dialogue/report.hpp"

namespace velnor {

// A diameter token as typed: at most 49 characters.
struct Word {
    enum Kind { token, too_long, end } kind = end;
    std::array<char, 50> value{};
    std::size_t length = 0;
    std::string_view text() const { return {value.data(), length}; }
};

// A menu answer: an integer, clamped to 16 bits so that no value too large
// to hold wraps round to one of the answers offered.
struct Answer {
    enum Kind { number, not_a_number, end } kind = end;
    std::int16_t value = 0;
};

class Scanner {
public:
    // Before it asks the input source for more, the scanner flushes out so
    // that every prompt is visible while the program waits.
    Scanner(InputSource& in, Channel& out);

    // The next run of non-white-space characters.  A longer one than a Word
    // holds is read to its end and given as too_long.
    Word next_word();

    // Skips white space, then takes an optional sign and decimal digits,
    // leaving the character after them for the next read.  A token that does
    // not start with an integer is discarded whole: not_a_number.
    Answer next_answer();

private:
    int peek();
    void take() { ++pos_; }
    void skip_space();
    void skip_word();

    InputSource& in_;
    Channel& out_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

} // namespace velnor
