/*
 * Reads one menu answer straight from the characters, so 2x gives 2 and leaves x for the next
 * read.
 */
#include "dialogue/answer.hpp"

#include <algorithm>
#include <limits>

namespace velnor {

static bool digit(int c) { return c >= '0' && c <= '9'; }

Answer next_answer(WordReader& in) {
    Answer a;
    in.skip_space();
    int c = in.peek();
    if (c == end_of_input)
        return a;
    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        in.take();
        c = in.peek();
    }
    // A lone sign also ends up here, already taken; skip_word drops whatever follows it.
    if (!digit(c)) {
        in.skip_word();
        a.kind = Answer::not_a_number;
        return a;
    }
    // Past 16 bits only the sign matters: every such answer is "other".
    constexpr long cap = std::numeric_limits<std::int16_t>::max() + 1L;
    long magnitude = 0;
    for (; digit(c); c = in.peek()) {
        // Capping at each digit keeps the product from overflowing however long the number: 99999
        // stops at 32768, then clamps to 32767, or to -32768 after a minus.
        magnitude = std::min(cap, magnitude * 10 + (c - '0'));
        in.take();
    }
    const long v = negative ? -magnitude : magnitude;
    a.kind = Answer::number;
    a.value = static_cast<std::int16_t>(
        std::clamp<long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    return a;
}

} // namespace velnor
