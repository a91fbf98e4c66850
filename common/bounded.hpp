// Output kept in memory up to a bound, and input held in memory that ends
// once that output is full: what a run inside another program (the web
// page, the Python module) reads and writes, so that no input makes it hold
// more than the bound, or compute what it can no longer keep.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/input.hpp"
#include "common/sink.hpp"

namespace velnor {

// The most input such a run is given, and the most output it keeps.  A
// session of one-word cycles makes some 800 bytes of report for each byte
// it reads, so the output bound is the one a run meets first.
constexpr std::size_t most_input = std::size_t{64} << 20;
constexpr std::size_t most_output = std::size_t{64} << 20;

// What a run in memory leaves: its exit status and what it wrote.
struct InMemoryRun {
    int status = 0;
    std::string out; // velnor.txt for a session, standard output for a table
    std::string err; // standard error
};

// Memory that takes at most most_output bytes.  A write past them fails as
// a file past its size limit does (EFBIG), and a run stops there.  When
// partner is given, it fails too once this one is full, so that a run
// whose diagnostics fill their sink stops as well; it still keeps what is
// written to it up to its own bound, the rows held back in a buffer among
// them.  When stop is given, a write fails (EINTR) once it is set, and the
// input that ends with this sink ends too: how the caller of a run, in
// another thread, stops it (the Python module's Ctrl-C).
class BoundedSink final : public Sink {
public:
    explicit BoundedSink(BoundedSink* partner = nullptr, const std::atomic<bool>* stop = nullptr)
        : partner_(partner), stop_(stop) {}
    void write(std::string_view bytes) override;
    // True once the run writing here is to stop.
    bool full() const { return error() != 0 || (stop_ != nullptr && stop_->load(std::memory_order_relaxed)); }
    // True when another thread may stop the run.
    bool stoppable() const { return stop_ != nullptr; }
    std::string text;

private:
    void stop(int error);
    BoundedSink* partner_;
    const std::atomic<bool>* stop_;
    bool overflowed_ = false;
};

// A fixed text that ends early once the output it feeds is full.  For a
// run another thread may stop, it is handed out a KiB a read, so that
// a run reading words (a session of one-word cycles, hundreds to a KiB)
// looks at the stop within milliseconds.
class BoundedInput final : public InputSource {
public:
    BoundedInput(std::string_view text, const BoundedSink& out)
        : in_(text, out.stoppable() ? std::size_t{1} << 10 : std::size_t{1} << 16), out_(out) {}
    long read(char* buffer, std::size_t n) override { return out_.full() ? 0 : in_.read(buffer, n); }

private:
    MemoryInput in_;
    const BoundedSink& out_;
};

} // namespace velnor
