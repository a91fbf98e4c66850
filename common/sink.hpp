// Where buffered output ends up: a file descriptor, or memory for tests and
// in-process sessions.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(std::string_view bytes) = 0;
    // The errno of the first write that failed, or 0.
    int error() const { return error_; }

protected:
    void fail(int error) { error_ = error; }

private:
    int error_ = 0;
};

// Output that holds bytes back until it is flushed: what a reader flushes
// before it waits for input.
class Flushable {
public:
    virtual ~Flushable() = default;
    virtual void flush() = 0;
};

// A file descriptor.  The first failed write is kept; nothing more is
// written after it, and the program goes on.
class FdSink : public Sink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override;
    // Closes the descriptor, keeping its error if it reports one.
    void close();

private:
    int fd_;
};

// Memory, for tests and in-process sessions.
class MemorySink : public Sink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

} // namespace velnor
