/*
 * Runs a whole session on a string, discarding the screen output and returning the report text,
 * with status 1 and a message if the sink filled up.
 */
#include "dialogue/memory_session.hpp"

#include <utility>

#include "common/input.hpp"
#include "common/null_sink.hpp"
#include "common/sink.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"

namespace velnor {

namespace {

constexpr std::string_view cut_short = "velnor: the report passed 64 MiB; the rest of the input was not read\n";
static_assert(most_output == std::size_t{64} << 20, "the message names the bound");

} // namespace

InMemoryRun session_in_memory(std::string_view input, const std::atomic<bool>* stop) {
    NullSink screen;
    BoundedSink file(nullptr, stop);
    BoundedInput in(input, file);
    {
        // The report writes into file, so it is flushed and destroyed before file.text is moved
        // out.
        Report report(screen, &file);
        run_session(in, report);
        report.flush();
    }
    InMemoryRun r;
    if (file.full()) {
        r.status = 1;
        r.err = cut_short;
    }
    r.out = std::move(file.text);
    return r;
}

} // namespace velnor
