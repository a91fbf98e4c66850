// Words from an input source, as every front end reads them: runs of bytes
// other than white space, read in bounded memory however long a word is,
// and the line each is on; or its lines, for velnor-table's diameters.
#pragma once

#include <algorithm>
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

// A word as read: its first N bytes and its whole length.
template <std::size_t N>
struct Word {
    std::array<char, N> start{};
    std::size_t kept = 0;
    std::size_t length = 0;
    std::string_view text() const { return {start.data(), kept}; }
};

class WordReader {
public:
    // Before it waits for more input, the reader flushes out, so that every
    // prompt or row already printed is seen first.
    WordReader(InputSource& in, Flushable& out);

    // What one read asks for: a pipe's whole capacity on Linux, so that a
    // batch piped in is read in as few calls as it was written.
    static constexpr std::size_t read_size = std::size_t{64} * 1024;

    // The next word, its first N bytes kept; false at the end of input.
    template <std::size_t N>
    bool next(Word<N>& w) {
        skip_space();
        if (peek() == end_of_input)
            return false;
        w.length = collect(w.start, w.kept);
        return true;
    }

    // The next line that holds more than white space, from its first byte
    // that is not white space to its last, its first N bytes kept; false at
    // the end of input.
    template <std::size_t N>
    bool next_line(Word<N>& w) {
        skip_space();
        if (peek() == end_of_input)
            return false;
        w.length = collect_line(w.start, w.kept);
        return true;
    }

    // The line the reader is on, from 1: after next, the line of that word.
    std::size_t line() const { return line_; }

    // The next byte, not yet taken, or end_of_input.  These few run for
    // every byte read, so they are written here to be inlined.
    int peek() { return pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_]) : refill(); }
    void take() { ++pos_; }

    // Takes white space, counting the lines it ends.
    void skip_space() {
        for (int c = peek(); is_space(c); c = peek()) {
            if (c == '\n')
                ++line_;
            take();
        }
    }

    // Takes the rest of the word under way; how many bytes it had.
    std::size_t skip_word();

private:
    int refill();

    // Takes the word under way, keeping as much of its start as fits in
    // start (kept bytes); its whole length.
    std::size_t collect(std::span<char> start, std::size_t& kept) {
        std::size_t length = 0;
        int c = peek();
        for (; length < start.size() && c != end_of_input && !is_space(c); c = peek()) {
            start[length++] = static_cast<char>(c);
            take();
        }
        kept = length;
        // Only a word longer than start has a rest to take.
        return c == end_of_input || is_space(c) ? length : length + skip_word();
    }

    // Takes the line under way up to its end, keeping as much of its start
    // as fits in start (kept bytes); its length without the white space at
    // its end.
    std::size_t collect_line(std::span<char> start, std::size_t& kept) {
        std::size_t length = 0, content = 0;
        kept = 0;
        for (int c = peek(); c != end_of_input && c != '\n'; c = peek()) {
            if (kept < start.size())
                start[kept++] = static_cast<char>(c);
            ++length;
            if (!is_space(c))
                content = length;
            take();
        }
        kept = std::min(kept, content);
        return content;
    }

    InputSource& in_;
    Flushable& out_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t line_ = 1;
    bool ended_ = false;
};

} // namespace velnor
