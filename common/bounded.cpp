#include "common/bounded.hpp"

#include <algorithm>
#include <cerrno>

namespace velnor {

void BoundedSink::write(std::string_view bytes) {
    if (overflowed_)
        return;
    const std::size_t room = most_output - text.size();
    text.append(bytes.substr(0, std::min(room, bytes.size())));
    if (bytes.size() > room) {
        overflowed_ = true;
        stop();
        if (partner_ != nullptr)
            partner_->stop();
    }
}

void BoundedSink::stop() {
    if (!full())
        fail(EFBIG);
}

} // namespace velnor
