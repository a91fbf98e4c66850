// A real program run as a shell or a script runs it, for the tests of both
// programs: in a directory of its own, its standard streams on pipes to the
// test or on files, the signals it must set itself at their defaults.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velnor::testing {

struct Outcome {
    int status = -1; // exit status, or -1 if it did not exit normally
    std::string out, err;
    long peak_kib = 0; // peak resident memory
};

// Where a child's standard streams lead, and its file-size limit.  Each
// stream is a pipe to the test unless a path is given ("" closes it), or,
// for standard input, a descriptor the test opened (shared with it, so that
// its offset tells how much the program read).
struct Streams {
    const char* in = nullptr;
    const char* out = nullptr;
    const char* err = nullptr;
    int in_fd = -1;
    rlim_t file_size = RLIM_INFINITY; // bytes
};

// In the child: puts the pipe end, the file at path, or nothing on target.
inline void place(int target, int pipe_end, const char* path, int flags) {
    if (path == nullptr) {
        ::dup2(pipe_end, target);
    } else if (*path == '\0') {
        ::close(target);
    } else {
        const int fd = ::open(path, flags, 0644);
        if (fd < 0)
            ::_exit(126);
        if (fd != target) {
            ::dup2(fd, target);
            ::close(fd);
        }
    }
}

// A running program, program args..., in dir, with its standard streams on
// pipes or as set up.
class Child {
public:
    Child(const char* program, const std::vector<std::string>& args, const std::filesystem::path& dir,
          const Streams& setup = {}) {
        // The program may end before it has read all its input; the rest
        // is then dropped, not a reason for the test to die.
        (void)::signal(SIGPIPE, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
            std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            if (setup.in_fd >= 0)
                ::dup2(setup.in_fd, 0);
            else
                place(0, in[0], setup.in, O_RDONLY);
            place(1, out[1], setup.out, O_WRONLY | O_CREAT | O_TRUNC);
            place(2, err[1], setup.err, O_WRONLY | O_CREAT | O_TRUNC);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                ::close(fd);
            // The program starts as a shell would start it: the signals it
            // must set itself at their defaults, none blocked (what the test
            // ignores would otherwise be ignored in the program too).
            for (int sig : {SIGPIPE, SIGXFSZ, SIGALRM})
                (void)::signal(sig, SIG_DFL);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = setup.file_size;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || ::chdir(dir.c_str()) != 0)
                ::_exit(126);
            ::execv(program, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        ::fcntl(in_, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0)
                ::close(fd);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Moves bytes both ways until `until` returns true for the output, or
    // both output pipes close (and, when the input is to be closed, all of
    // it is written: a program whose output and error are not pipes closes
    // both at once, before it reads); false if that takes longer than the
    // limit.
    template <class Until>
    bool pump(std::string& input, Until until, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!until(run.out) && (out_ >= 0 || err_ >= 0 || (close_input_when_done && in_ >= 0))) {
            if (input.empty() && close_input_when_done && in_ >= 0) {
                ::close(in_);
                in_ = -1;
            }
            pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {input.empty() ? -1 : in_, POLLOUT, 0}};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR)
                return false;
            drain(fds[0], out_, run.out);
            drain(fds[1], err_, run.err);
            if (fds[2].revents & (POLLOUT | POLLERR)) {
                const ssize_t n = ::write(in_, input.data(), input.size());
                if (n > 0)
                    input.erase(0, static_cast<std::size_t>(n));
                else
                    input.clear();
            }
        }
        return true;
    }

    // Writes input, closes the program's standard input, and waits for the
    // end: what the program wrote and its exit status.
    Outcome finish(std::string input = "") {
        close_input_when_done = true;
        const bool done = pump(input, [](const std::string&) { return false; });
        EXPECT_TRUE(done) << "the program did not end in time";
        int status = 0;
        rusage usage{};
        ::wait4(pid_, &status, 0, &usage);
        pid_ = -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peak_kib = usage.ru_maxrss;
        return run;
    }

    // The reader of standard output goes away.
    void close_output() {
        ::close(out_);
        out_ = -1;
    }

    Outcome run;
    bool close_input_when_done = false;

private:
    static void drain(const pollfd& p, int& fd, std::string& into) {
        if (fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
            return;
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<std::size_t>(n));
        } else {
            ::close(fd);
            fd = -1;
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
};

} // namespace velnor::testing
