// The plain way to print the dialogue, as the baseline for the report
// channel: the C library's printf family once for each sink, for every text.
#pragma once

#include <cassert>
#include <cstdio>

#include "dialogue/report.hpp"

namespace velnor {

class PlainChannel final : public Channel {
public:
    PlainChannel(std::FILE* screen, std::FILE* file) : screen_(screen), file_(file) {}

    using Channel::print;
    void print(std::string_view text) override {
        (void)std::fwrite(text.data(), 1, text.size(), screen_);
        if (file_ != nullptr)
            (void)std::fwrite(text.data(), 1, text.size(), file_);
    }
    void print(const Line& l) override {
        emit(screen_, l);
        if (file_ != nullptr)
            emit(file_, l);
    }
    void flush() override {
        (void)std::fflush(screen_);
        if (file_ != nullptr)
            (void)std::fflush(file_);
    }

private:
    // The texts are the program's own literals, so they end in a NUL.
    static void emit(std::FILE* f, const Line& l) {
        assert(l.text.data()[l.text.size()] == '\0');
        const char* format = l.text.data();
        const auto& v = l.values;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        switch (l.count) {
        case 0:
            (void)std::fputs(format, f);
            break;
        case 1:
            (void)std::fprintf(f, format, v[0]);
            break;
        case 2:
            (void)std::fprintf(f, format, v[0], v[1]);
            break;
        default:
            (void)std::fprintf(f, format, v[0], v[1], v[2]);
            break;
        }
#pragma GCC diagnostic pop
    }

    std::FILE* screen_;
    std::FILE* file_;
};

} // namespace velnor
