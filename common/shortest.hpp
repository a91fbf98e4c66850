// The shortest decimal that reads back as the same double, byte for byte as
// std::to_chars(first, last, value) writes it, in under half the time: the
// table prints every figure this way, dozens a row.
#pragma once

#include <cstddef>
#include <string>

namespace velnor {

// What shortest() may write at out, over-copying included.
constexpr std::size_t shortest_room = 48;

// Writes v at out and returns the end: fixed or scientific, whichever is
// shorter, fixed on a tie, as std::to_chars does.
char* shortest(char* out, double v);

// The same as a string, where a string is wanted rather than speed.
inline std::string shortest_text(double v) {
    char text[shortest_room];
    return {text, shortest(text, v)};
}

} // namespace velnor
