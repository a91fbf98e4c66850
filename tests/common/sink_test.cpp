#include "common/sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FdSink, KeepsTheFirstErrorAndStopsWriting) {
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    velnor::FdSink sink(fd);
    sink.write("ENTER 0 TO EXIT");
    EXPECT_EQ(sink.error(), ENOSPC);
    sink.write("again");
    EXPECT_EQ(sink.error(), ENOSPC);
    // A close that fails too (its descriptor gone) does not hide the write's
    // error; with no error before, the close's own is kept.
    ASSERT_EQ(::close(fd), 0);
    sink.close();
    EXPECT_EQ(sink.error(), ENOSPC);
    velnor::FdSink unwritten(fd);
    unwritten.close();
    EXPECT_EQ(unwritten.error(), EBADF);
}

} // namespace
