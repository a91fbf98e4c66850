/*
 * Keeps output up to most_output bytes, including the part of an overlong write that still fits,
 * then fails this sink and its partner.
 */
#include "common/bounded.hpp"

#include <algorithm>
#include <cerrno>

namespace velnor {

void BoundedSink::write(std::string_view bytes) {
    if (overflowed_)
        return;
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
        stop(EINTR);
        return;
    }
    const std::size_t room = most_output - text.size();
    text.append(bytes.substr(0, std::min(room, bytes.size())));
    if (bytes.size() > room) {
        overflowed_ = true;
        stop(EFBIG);
        if (partner_ != nullptr)
            partner_->stop(EFBIG);
    }
}

void BoundedSink::stop(int error) {
    // The first error stays, so EFBIG never replaces an earlier EINTR.
    if (this->error() == 0)
        fail(error);
}

} // namespace velnor
