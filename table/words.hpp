// Diameters from standard input: whitespace-separated words, each with the
// line it starts on, read in bounded memory however long a word is.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/buffer.hpp"
#include "common/input.hpp"

namespace velnor {

struct InputWord {
    std::array<char, 64> start{}; // the first bytes of the word
    std::size_t kept = 0;
    std::size_t length = 0; // of the whole word
    std::size_t line = 0;
    std::string_view text() const { return {start.data(), kept}; }
};

class WordReader {
public:
    // Before it waits for more input it flushes out, so that a person typing
    // diameters sees each row.
    WordReader(int fd, Buffer& out);

    // The next word; false at the end of input or on a read error.
    bool next(InputWord& w);
    // The error that ended the input, or 0.
    int error() const { return in_.error(); }

private:
    int peek();

    FdInput in_;
    Buffer& out_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t line_ = 1;
    bool ended_ = false;
};

} // namespace velnor
