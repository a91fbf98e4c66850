// One fixed buffer in front of one or two sinks: texts are formatted into it
// once and written out in large pieces, the same bytes to each sink, so that
// memory stays flat however much is printed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/sink.hpp"

namespace velnor {

class Buffer final : public Flushable {
public:
    // Writes out once flush_at bytes are held; slack is the most a caller
    // asks room() for at once.  second may be null.
    Buffer(std::size_t flush_at, std::size_t slack, Sink& first, Sink* second);
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Space for n more bytes (at most slack), flushing first if they do not
    // fit; commit(end) then takes what was written up to end.
    char* room(std::size_t n) {
        if (buffer_.size() - used_ < n)
            flush();
        return buffer_.data() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    // The end of the space room() can hand out.
    char* limit() { return buffer_.data() + buffer_.size(); }

    // Copies text in, in pieces if it is longer than the buffer.
    void append(std::string_view text);
    // Writes out when the buffer holds flush_at bytes or more.
    void flush_if_full() {
        if (used_ >= flush_at_)
            flush();
    }
    // Writes everything held to the first sink, then to the second.
    void flush() override;

private:
    std::size_t flush_at_;
    std::size_t slack_;
    Sink& first_;
    Sink* second_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace velnor
