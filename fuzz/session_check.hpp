// What every session must do, whatever it is fed: end, give the screen and
// the report file the same bytes, close with the exit line, and print the
// same text however the input is split into reads.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// Runs the bytes as a whole session in memory, once as one read and once
// in small reads.  Empty if all held; otherwise what did not.
std::string check_session(std::string_view input);

} // namespace velnor
