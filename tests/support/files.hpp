// What the tests of the real programs share: a working directory of their
// own for each run, and the files the programs leave in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace velnor::testing {

// The whole of a file, byte for byte ("" if it cannot be read).
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A fresh working directory under /tmp, removed with everything in it.
struct Scratch {
    Scratch() {
        char name[] = "/tmp/velnor-test-XXXXXX";
        dir = ::mkdtemp(name);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::filesystem::path report() const { return dir / "velnor.txt"; }
    std::filesystem::path dir;
};

} // namespace velnor::testing
