/*
 * Gathers bytes and hands them to each sink in one write, then refills from the start; long texts
 * go through in pieces.
 */
#include "common/buffer.hpp"

#include <algorithm>
#include <cstring>

namespace velnor {

Buffer::Buffer(std::size_t flush_at, std::size_t slack, Sink& first, Sink* second)
    : flush_at_(flush_at), slack_(slack), first_(first), second_(second), buffer_(flush_at + 2 * slack) {}

void Buffer::flush() {
    if (used_ == 0)
        return;
    const std::string_view bytes(buffer_.data(), used_);
    first_.write(bytes);
    if (second_ != nullptr)
        second_->write(bytes);
    used_ = 0;
}

void Buffer::append(std::string_view text) {
    while (!text.empty()) {
        // With flush_at 100 and slack 10, the buffer has 120 bytes and a piece at most 110.
        const std::size_t n = std::min(text.size(), buffer_.size() - slack_);
        std::memcpy(room(n), text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
    flush_if_full();
}

} // namespace velnor
