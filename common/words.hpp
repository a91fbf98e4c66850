// Words from an input source, as every front end reads them: runs of bytes
// other than white space, each with the line it starts on, read in bounded
// memory however long a word is.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/input.hpp"
#include "common/sink.hpp"

namespace velnor {

// What peek gives once the input is used up.
constexpr int end_of_input = -1;

// A word as read: its first N bytes, its whole length, and the line it
// starts on (from 1).
template <std::size_t N>
struct Word {
    std::array<char, N> start{};
    std::size_t kept = 0;
    std::size_t length = 0;
    std::size_t line = 0;
    std::string_view text() const { return {start.data(), kept}; }
};

class WordReader {
public:
    // Before it waits for more input, the reader flushes out, so that every
    // prompt or row already printed is seen first.
    WordReader(InputSource& in, Flushable& out);

    // The next word, its first N bytes kept; false at the end of input.
    template <std::size_t N>
    bool next(Word<N>& w) {
        skip_space();
        if (peek() == end_of_input)
            return false;
        w.line = line_;
        w.length = collect(w.start, w.kept);
        return true;
    }

    // The next byte, not yet taken, or end_of_input.
    int peek() { return pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_]) : refill(); }
    void take() { ++pos_; }
    // Takes white space, counting the lines it ends.
    void skip_space();
    // Takes the rest of the word under way.
    void skip_word();

private:
    int refill();
    std::size_t collect(std::span<char> start, std::size_t& kept);

    InputSource& in_;
    Flushable& out_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t line_ = 1;
    bool ended_ = false;
};

} // namespace velnor
