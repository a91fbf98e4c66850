/*
 * Splits the input bytes into diameter words and clamped menu integers. Both readers skip leading
 * white space, look at a byte through peek() and consume it with take(), so whatever they leave
 * unconsumed starts the next read. Only peek() refills the buffer, and it stops asking once the
 * source has ended.
 */
#include "dialogue/tokens.hpp"

#include <algorithm>
#include <limits>

namespace velnor {

static bool digit(int c) { return c >= '0' && c <= '9'; }

constexpr int end_of_input = -1;

Scanner::Scanner(InputSource& in, Channel& out) : in_(in), out_(out), buffer_(1 << 16) {}

// The next byte, reading more only when what was read before is used up.
int Scanner::peek() {
    if (pos_ == end_) {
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
    }
    // Unsigned, so that byte 0xFF reads as 255 and not as end_of_input.
    return static_cast<unsigned char>(buffer_[pos_]);
}

void Scanner::skip_space() {
    while (is_space(peek()))
        take();
}

void Scanner::skip_word() {
    for (int c = peek(); c != end_of_input && !is_space(c); c = peek())
        take();
}

Word Scanner::next_word() {
    Word w;
    skip_space();
    if (peek() == end_of_input)
        return w;
    w.kind = Word::token;
    for (int c = peek(); c != end_of_input && !is_space(c); c = peek()) {
        // Stops storing at 49 characters, leaving the last of the 50 bytes zero; the rest is
        // consumed but dropped.
        if (w.length + 1 < w.value.size())
            w.value[w.length++] = static_cast<char>(c);
        else
            w.kind = Word::too_long;
        take();
    }
    return w;
}

Answer Scanner::next_answer() {
    Answer a;
    skip_space();
    int c = peek();
    if (c == end_of_input)
        return a;
    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        take();
        c = peek();
    }
    if (!digit(c)) {
        skip_word();
        a.kind = Answer::not_a_number;
        return a;
    }
    // Past 16 bits only the sign matters: every such answer is "other".
    constexpr long cap = std::numeric_limits<std::int16_t>::max() + 1L;
    long magnitude = 0;
    for (; digit(c); c = peek()) {
        // Capping at each step keeps a long run of digits from overflowing: 65537 stops at 32768
        // and is clamped to 32767, where a plain cast would give 1.
        magnitude = std::min(cap, magnitude * 10 + (c - '0'));
        take();
    }
    const long v = negative ? -magnitude : magnitude;
    a.kind = Answer::number;
    a.value = static_cast<std::int16_t>(
        std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    return a;
}

} // namespace velnor
