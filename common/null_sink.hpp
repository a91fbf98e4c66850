// Nowhere, for the runs in memory: a sink that nobody reads and an output
// that holds nothing back.  Apart from sink.hpp, so that the buffer's code
// does not see it: with one more sink class in sight, g++ inlines the
// buffer's flush into its append, and a velnor cycle costs 1.5 % more
// instructions.
#pragma once

#include <string_view>

#include "common/sink.hpp"

namespace velnor {

// Nowhere: what nobody reads (the screen of a session whose report is
// kept), and what holds nothing back (a reader's flush before it waits,
// where nothing was printed).
class NullSink final : public Sink, public Flushable {
public:
    void write(std::string_view) override {}
    void flush() override {}
};

} // namespace velnor
