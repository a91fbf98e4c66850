/*
 * Splits a descriptor's bytes into words: next() consumes them one at a time, while peek() only
 * looks, refilling the 64 KiB buffer once it is used up.
 */
#include "table/words.hpp"

namespace velnor {

// Outside 0 to 255, so no byte that peek() returns can equal it.
constexpr int end_of_input = -1;

WordReader::WordReader(int fd, Buffer& out) : in_(fd), out_(out), buffer_(std::size_t{1} << 16) {}

// The next byte, reading more only when what was read before is used up.
int WordReader::peek() {
    if (pos_ < end_)
        return static_cast<unsigned char>(buffer_[pos_]);
    if (ended_)
        return end_of_input;
    out_.flush();
    const long got = in_.read(buffer_.data(), buffer_.size());
    if (got <= 0) {
        // Stays set, so later calls never read again.
        ended_ = true;
        return end_of_input;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return static_cast<unsigned char>(buffer_[pos_]);
}

bool WordReader::next(InputWord& w) {
    int c = peek();
    for (; is_space(c); c = peek()) {
        line_ += c == '\n' ? 1 : 0;
        ++pos_;
    }
    if (c == end_of_input)
        return false;
    w.kept = 0;
    w.length = 0;
    w.line = line_;
    // The whitespace ending a word stays unconsumed, so the following call counts its newline. A
    // 70-byte word gives kept 64, length 70.
    for (; c != end_of_input && !is_space(c); c = peek()) {
        if (w.kept < w.start.size())
            w.start[w.kept++] = static_cast<char>(c);
        ++w.length;
        ++pos_;
    }
    return true;
}

} // namespace velnor
