// A printed line as data: a fixed text with printf-style conversions ("%e",
// "%f", "%3.3f") and the values that fill them, in order.  A block is the
// lines of one printed block, at most a reactant table's worth.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velnor {

struct Line {
    std::string_view text;
    std::array<double, 3> values{};
    std::size_t count = 0;
};

// A line built from its text and zero to three values.
template <class... V>
constexpr Line line(std::string_view text, V... values) {
    static_assert(sizeof...(V) <= 3, "a line carries at most three values");
    return Line{text, {static_cast<double>(values)...}, sizeof...(V)};
}

// A block's lines have names, each the line's place in the block (such as
// SummaryLine::melting_ejecta): the front ends and the tests read a figure by
// the name of its line, and the printing puts each line at its name.
class Block {
public:
    static constexpr std::size_t capacity = 22;

    // The line named at (its place); the lines before it are named too.
    constexpr void add(std::size_t at, const Line& l) {
        lines_[at] = l;
        size_ = at + 1 > size_ ? at + 1 : size_;
    }
    // A line after the named ones.
    constexpr void add(const Line& l) { lines_[size_++] = l; }
    constexpr const Line* begin() const { return lines_.data(); }
    constexpr const Line* end() const { return lines_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr const Line& operator[](std::size_t i) const { return lines_[i]; }

private:
    std::array<Line, capacity> lines_{};
    std::size_t size_ = 0;
};

} // namespace velnor
