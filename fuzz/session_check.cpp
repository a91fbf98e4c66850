/*
 * Runs one input through two sessions in memory and compares what they wrote, returning the first
 * broken rule as text.
 */
#include "fuzz/session_check.hpp"

#include <cstddef>

#include "common/input.hpp"
#include "common/sink.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"

namespace velnor {

namespace {

struct Transcript {
    std::string screen, file;
};

Transcript run(std::string_view input, std::size_t chunk) {
    MemorySink screen, file;
    {
        // The inner block destroys the Report before the texts are moved out, since its destructor
        // flushes what is still buffered, the exit line included.
        Report out(screen, &file);
        MemoryInput in(input, chunk);
        run_session(in, out);
    }
    return {std::move(screen.text), std::move(file.text)};
}

} // namespace

std::string check_session(std::string_view input) {
    const Transcript whole = run(input, 1 << 16);
    if (whole.screen != whole.file)
        return "the screen and the report file differ";
    if (whole.screen.size() < exit_line.size() ||
        whole.screen.compare(whole.screen.size() - exit_line.size(), exit_line.size(), exit_line) != 0)
        return "the transcript does not end with the exit line";
    // Reads of 1 to 7 bytes, by input length: 16 bytes give 1 + 2 = 3.
    const Transcript pieces = run(input, 1 + input.size() % 7);
    if (pieces.screen != whole.screen || pieces.file != whole.file)
        return "the transcript depends on how the input is split into reads";
    return {};
}

} // namespace velnor
