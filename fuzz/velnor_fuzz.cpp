// libFuzzer target: arbitrary bytes as the whole input of a session.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/session_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = velnor::check_session(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        (void)std::fprintf(stderr, "velnor_fuzz: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
