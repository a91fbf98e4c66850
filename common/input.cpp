/*
 * Copies bytes from a descriptor or from memory into the caller's buffer, possibly fewer than
 * asked.
 */
#include "common/input.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velnor {

long FdInput::read(char* buffer, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            fail(errno);
            return got;
        }
    }
}

long MemoryInput::read(char* buffer, std::size_t n) {
    // With 10 bytes left, chunk_ 4 and n 8, successive calls give 4, 4, 2, then 0.
    const std::size_t k = std::min({n, chunk_, rest_.size()});
    std::memcpy(buffer, rest_.data(), k);
    rest_.remove_prefix(k);
    return static_cast<long>(k);
}

} // namespace velnor
