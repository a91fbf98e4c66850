// TEMPORARY stand-in for velnor-table's run as a library call, until the
// table library has its own: the whole run of one command line over an
// input source and two sinks, callable many times in one process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/input.hpp"
#include "common/sink.hpp"

namespace velnor {

// stopped: true once out can take no more, so that a long sweep ends.
int run_table(const std::vector<std::string>& args, InputSource& in, Sink& out, Sink& err,
              const std::function<bool()>& stopped);

} // namespace velnor
