// velnor-table's whole run, from a command line to an exit status, over an
// input source and sinks: the program's main and the web page run the same.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "common/bounded.hpp"
#include "common/input.hpp"
#include "common/sink.hpp"

namespace velnor {

// Runs velnor-table on the command line args (args[0] the name it ran by).
// The diameters come from the arguments, a sweep, or else the words of in;
// rows and texts go to out, refusals and diagnostics to err, and nothing
// anywhere else.  It stops once out fails; out failing with EPIPE (the
// reader went away) ends the run quietly.  Returns the exit status: 0; 1
// when a diameter was refused or in or out failed; 2 for a usage error.
// Each call starts afresh, so one process may run it many times.
int run_table(const std::vector<std::string>& args, InputSource& in, Sink& out, Sink& err);

// velnor-table run in memory, as the page and the Python module run it:
// args are what follows the program's name, input its whole standard input.
// Standard output and standard error keep most_output bytes each; a write
// past them fails as a full file does (status 1), and standard error filling
// up stops the run as well, so that a sweep of refused diameters ends.
// Once *stop is set (by another thread) the run stops as if both were full.
InMemoryRun run_table_in_memory(const std::vector<std::string>& args, std::string_view input,
                                const std::atomic<bool>* stop = nullptr);

} // namespace velnor
