// velnor's dialogue over an input held in memory, the report kept in
// memory up to a bound: the session the page and the Python module run
// inside another program, with nothing written to disk.
#pragma once

#include <atomic>
#include <string_view>

#include "common/bounded.hpp"

namespace velnor {

// velnor on input, given whole as a pipe gives it: out holds the bytes
// velnor writes to velnor.txt (the screen gets the same, and nobody keeps
// it).  A report that would pass most_output bytes stops there, the rest of
// the input unread: status 1 and a line on err.  Else status 0.  Once
// *stop is set (by another thread) the session ends as if the report were
// full.
InMemoryRun session_in_memory(std::string_view input, const std::atomic<bool>* stop = nullptr);

} // namespace velnor
