// The report channel: every text the program shows is formatted once and the
// same bytes go to the screen and then to the report file.  It buffers, and
// the dialogue flushes it before it waits for input and at exit.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/buffer.hpp"
#include "common/sink.hpp"
#include "model/line.hpp"

namespace velnor {

// What the dialogue prints through: fixed texts, texts with their values,
// and a flush before it waits for input.
class Channel : public Flushable {
public:
    // A fixed text, written as it stands.
    virtual void print(std::string_view text) = 0;
    // A text with its "%e", "%f" and "%w.pf" conversions filled in.
    virtual void print(const Line& l) = 0;
    // Writes everything buffered to the screen, then to the report file.
    void flush() override = 0;

    void print(const Block& b) {
        for (const Line& l : b)
            print(l);
    }
};

// The report channel: formats each text once, into one fixed buffer, and
// writes it to both sinks in large pieces.
class Report final : public Channel {
public:
    // Past this many buffered bytes the channel writes them out: a batch
    // typed ahead goes out some five cycles a write (one with both tables
    // is 7 KB) to each sink.  A person at a terminal never waits on it: the
    // dialogue flushes before every read.
    static constexpr std::size_t flush_at = std::size_t{32} * 1024;

    // file may be null: the report file could not be created, and the
    // session goes on on the screen alone.
    Report(Sink& screen, Sink* file);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report() override { flush(); }

    using Channel::print;
    void print(std::string_view text) override;
    void print(const Line& l) override;
    void flush() override;

private:
    Buffer buffer_;
};

} // namespace velnor
