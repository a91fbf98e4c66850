#include "common/words.hpp"

namespace velnor {

WordReader::WordReader(InputSource& in, Flushable& out) : in_(in), out_(out), buffer_(read_size) {}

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

std::size_t WordReader::skip_word() {
    std::size_t n = 0;
    for (int c = peek(); c != end_of_input && !is_space(c); c = peek()) {
        ++n;
        take();
    }
    return n;
}

} // namespace velnor
