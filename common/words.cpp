#include "common/words.hpp"

namespace velnor {

WordReader::WordReader(InputSource& in, Flushable& out) : in_(in), out_(out), buffer_(std::size_t{1} << 16) {}

// Reads more once what was read before is used up: the first byte of it,
// or end_of_input from then on once the source has none (or fails).
int WordReader::refill() {
    if (ended_)
        return end_of_input;
    out_.flush();
    const long got = in_.read(buffer_.data(), buffer_.size());
    if (got <= 0) {
        ended_ = true;
        return end_of_input;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return static_cast<unsigned char>(buffer_[pos_]);
}

void WordReader::skip_space() {
    for (int c = peek(); is_space(c); c = peek()) {
        line_ += c == '\n' ? 1 : 0;
        take();
    }
}

void WordReader::skip_word() {
    for (int c = peek(); c != end_of_input && !is_space(c); c = peek())
        take();
}

// Takes the word under way, keeping as much of its start as fits; its whole
// length.
std::size_t WordReader::collect(std::span<char> start, std::size_t& kept) {
    std::size_t length = 0;
    kept = 0;
    for (int c = peek(); c != end_of_input && !is_space(c); c = peek()) {
        if (kept < start.size())
            start[kept++] = static_cast<char>(c);
        ++length;
        take();
    }
    return length;
}

} // namespace velnor
