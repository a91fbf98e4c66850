// Where both front ends read their words from: a file descriptor, or memory
// for tests and in-process sessions.
#pragma once

#include <cstddef>
#include <string_view>

namespace velnor {

// Where the bytes come from.  read gives up to n bytes, 0 at the end, and a
// negative count on an error, which the readers take as the end.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual long read(char* buffer, std::size_t n) = 0;
    // The errno of the read that failed, or 0.
    int error() const { return error_; }

protected:
    void fail(int error) { error_ = error; }

private:
    int error_ = 0;
};

// A file descriptor.  An interrupted read is retried; any other failure is
// kept, so that the end it brings is not mistaken for the end of input.
class FdInput : public InputSource {
public:
    explicit FdInput(int fd) : fd_(fd) {}
    long read(char* buffer, std::size_t n) override;

private:
    int fd_;
};

// A fixed text, handed out at most chunk bytes a read.
class MemoryInput : public InputSource {
public:
    explicit MemoryInput(std::string_view text, std::size_t chunk = 1 << 16) : rest_(text), chunk_(chunk) {}
    long read(char* buffer, std::size_t n) override;

private:
    std::string_view rest_;
    std::size_t chunk_;
};

// White space between words, as C's isspace has it in the C locale.
constexpr bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// text without the white space around it.
constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && is_space(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace velnor
