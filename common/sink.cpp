/*
 * Writes every byte handed over, resuming after short or interrupted writes, until the first error
 * stops it.
 */
#include "common/sink.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace velnor {

void FdSink::write(std::string_view bytes) {
    while (error() == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n == 0)
            fail(EIO); // no progress: stop rather than spin
        else if (errno != EINTR)
            fail(errno);
    }
}

void FdSink::close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && error() == 0)
        fail(errno);
    // Cleared even when closing fails, so a second close cannot hit a descriptor that has reused
    // the number.
    fd_ = -1;
}

} // namespace velnor
