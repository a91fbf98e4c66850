// What a call of the page's core returns to JavaScript: a status, texts and
// numbers, held until the page frees them (result.cpp exports the calls
// that read and free one); and the arguments as they arrive, bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velnor::web {

struct Result {
    int status = 0;
    std::vector<std::string> texts;
    std::vector<double> numbers = {}; // read in place, as doubles, with no text made of them
};

inline std::string_view bytes(const char* data, std::size_t size) { return {data, size}; }

// The arguments arrive one after the other, each ended by a zero byte, as
// no argument of a command line can hold one.
std::vector<std::string> split_arguments(std::string_view all);

} // namespace velnor::web
