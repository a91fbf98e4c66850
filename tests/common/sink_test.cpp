#include "common/sink.hpp"

#include <fcntl.h>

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
    sink.close();
    EXPECT_EQ(sink.error(), ENOSPC);
}

} // namespace
