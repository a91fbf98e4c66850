// The descriptor input and sink against the kernel: a read or write that a
// signal interrupts is made again, a read that fails is kept as an error,
// and a sink writes nothing after its first failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>

#include "common/input.hpp"
#include "common/sink.hpp"

namespace {

// All a signal handler can reach: the signals counted so far, and the pipe
// end it acts on.
volatile std::sig_atomic_t ticks = 0;
int pipe_end = -1;

// SIGALRM every 2 ms while it lives, with a handler installed without
// SA_RESTART, so that a read or write blocked meanwhile fails with EINTR.
class Interrupting {
public:
    explicit Interrupting(void (*handler)(int)) {
        ticks = 0;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        EXPECT_EQ(::sigaction(SIGALRM, &action, &old_), 0);
        const itimerval every{{0, 2000}, {0, 2000}};
        EXPECT_EQ(::setitimer(ITIMER_REAL, &every, nullptr), 0);
    }
    ~Interrupting() {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &old_, nullptr);
    }
    Interrupting(const Interrupting&) = delete;
    Interrupting& operator=(const Interrupting&) = delete;

private:
    struct sigaction old_ {};
};

// At the fifth signal, input arrives for the reader blocked on the pipe.
void feed_at_the_fifth(int) {
    ticks = ticks + 1;
    if (ticks == 5)
        (void)!::write(pipe_end, "7000 ", 5);
}

// On every signal, whatever the writer has put into the pipe is taken out
// and kept, so that a large write goes through in interrupted pieces.
char drained[1 << 20];
volatile std::size_t drained_size = 0;

void drain_at_each(int) {
    ticks = ticks + 1;
    for (;;) {
        const std::size_t at = drained_size;
        const ssize_t n = ::read(pipe_end, drained + at, sizeof drained - at);
        if (n <= 0)
            break;
        drained_size = at + static_cast<std::size_t>(n);
    }
}

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    int fd[2] = {-1, -1};
};

TEST(FdInput, AnInterruptedReadIsMadeAgain) {
    Pipe p;
    pipe_end = p.fd[1];
    velnor::FdInput in(p.fd[0]);
    char buffer[16];
    long got = 0;
    {
        const Interrupting timer(feed_at_the_fifth);
        got = in.read(buffer, sizeof buffer);
    }
    EXPECT_GE(ticks, 5);
    ASSERT_EQ(got, 5);
    EXPECT_EQ(std::string(buffer, 5), "7000 ");
    EXPECT_EQ(in.error(), 0);
}

// A write blocked on a full pipe until a signal drains it fails with EINTR
// if it wrote nothing, and returns what it wrote so far otherwise.  Either
// way the sink goes on until every byte is out.
TEST(FdSink, AnInterruptedWriteIsMadeAgain) {
    std::string large(sizeof drained / 2, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 23);
    struct Case {
        const char* what;
        bool full; // the pipe filled before the write: it cannot start
        std::string bytes;
    };
    const Case cases[] = {
        {"a short write into a full pipe", true, "EXIT"},
        {"a write larger than the pipe holds", false, large},
    };
    for (const Case& c : cases) {
        Pipe p;
        std::string expected;
        if (c.full) {
            ::fcntl(p.fd[1], F_SETFL, O_NONBLOCK);
            const std::string page(4096, 'x');
            while (::write(p.fd[1], page.data(), page.size()) > 0)
                expected += page;
            while (::write(p.fd[1], "x", 1) == 1)
                expected += 'x';
            ::fcntl(p.fd[1], F_SETFL, 0);
        }
        expected += c.bytes;
        ::fcntl(p.fd[0], F_SETFL, O_NONBLOCK);
        pipe_end = p.fd[0];
        drained_size = 0;
        velnor::FdSink sink(p.fd[1]);
        {
            const Interrupting timer(drain_at_each);
            sink.write(c.bytes);
        }
        drain_at_each(0);
        EXPECT_GT(ticks, 1) << c.what;
        EXPECT_EQ(sink.error(), 0) << c.what << ": " << std::strerror(sink.error());
        EXPECT_EQ(drained_size, expected.size()) << c.what;
        EXPECT_TRUE(std::string_view(drained, drained_size) == expected) << c.what << ": every byte once, in order";
    }
}

// A failed write is kept, and so is a failed close unless a write failed
// first: the first error is the one reported.
TEST(FdSink, KeepsTheFirstError) {
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    velnor::FdSink sink(fd);
    sink.write("ENTER 0 TO EXIT");
    EXPECT_EQ(sink.error(), ENOSPC);
    // A close that fails too (its descriptor gone) does not hide the
    // write's error; with no error before, the close's own is kept.
    ASSERT_EQ(::close(fd), 0);
    sink.close();
    EXPECT_EQ(sink.error(), ENOSPC);
    velnor::FdSink unwritten(fd);
    unwritten.close();
    EXPECT_EQ(unwritten.error(), EBADF);
}

// After its first failure the sink writes nothing more, even where the
// descriptor would take it again: a report with a hole in it would pass
// for a whole one.
TEST(FdSink, WritesNothingAfterItsFirstFailure) {
    Pipe p;
    ::fcntl(p.fd[1], F_SETFL, O_NONBLOCK);
    std::string filler;
    while (::write(p.fd[1], "x", 1) == 1)
        filler += 'x';
    velnor::FdSink sink(p.fd[1]);
    sink.write("lost");
    EXPECT_EQ(sink.error(), EAGAIN);
    ::fcntl(p.fd[0], F_SETFL, O_NONBLOCK);
    const auto drain = [&] {
        std::string got;
        char buffer[4096];
        for (ssize_t n; (n = ::read(p.fd[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        return got;
    };
    EXPECT_EQ(drain(), filler);
    sink.write("after the failure");
    EXPECT_EQ(sink.error(), EAGAIN);
    EXPECT_EQ(drain(), "") << "nothing written after the failure";
}

// A read that fails returns a negative count, as the end of input returns 0,
// but keeps its errno, so that the program can report it.
TEST(FdInput, KeepsTheErrorOfAFailedRead) {
    char buffer[16];
    {
        const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dir, 0);
        velnor::FdInput in(dir);
        EXPECT_LT(in.read(buffer, sizeof buffer), 0);
        EXPECT_EQ(in.error(), EISDIR);
        ::close(dir);
    }
    {
        Pipe p;
        velnor::FdInput in(p.fd[1]); // the writing end cannot be read
        EXPECT_LT(in.read(buffer, sizeof buffer), 0);
        EXPECT_EQ(in.error(), EBADF);
    }
    {
        Pipe p;
        ASSERT_EQ(::write(p.fd[1], "0\n", 2), 2);
        ::close(p.fd[1]);
        p.fd[1] = -1;
        velnor::FdInput in(p.fd[0]);
        EXPECT_EQ(in.read(buffer, sizeof buffer), 2);
        EXPECT_EQ(in.read(buffer, sizeof buffer), 0) << "the end of input";
        EXPECT_EQ(in.error(), 0) << "is no error";
    }
}

} // namespace
