#include "dialogue/report.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace velnor {

void FdSink::write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR)
            error_ = errno;
    }
}

void FdSink::close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
}

// The longest conversion: "%f" of the largest double is 309 digits, the
// point, six decimals and a sign; "%e" and "%3.3f" are shorter.
constexpr std::size_t longest_number = 320;

Report::Report(Sink& screen, Sink* file) : screen_(screen), file_(file), buffer_(flush_at + 2 * longest_number) {}

void Report::flush() {
    if (used_ == 0)
        return;
    const std::string_view bytes(buffer_.data(), used_);
    screen_.write(bytes);
    if (file_ != nullptr)
        file_->write(bytes);
    used_ = 0;
}

// Space for n more bytes, flushing first if the buffer cannot take them.
char* Report::room(std::size_t n) {
    if (buffer_.size() - used_ < n)
        flush();
    return buffer_.data() + used_;
}

void Report::print(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), buffer_.size() - longest_number);
        std::memcpy(room(n), text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
    if (used_ >= flush_at)
        flush();
}

// One conversion, with the digits printf gives: std::to_chars with a
// precision rounds the exact binary value correctly, as glibc does.
void Report::convert(char conversion, int width, int precision, double value) {
    char* out = room(longest_number);
    const auto format = conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
    const auto result = std::to_chars(out, buffer_.data() + buffer_.size(), value, format, precision);
    auto length = static_cast<std::size_t>(result.ptr - out);
    const auto w = static_cast<std::size_t>(width);
    if (length < w) {
        std::memmove(out + (w - length), out, length);
        std::memset(out, ' ', w - length);
        length = w;
    }
    used_ += length;
}

static int digits(std::string_view text, std::size_t& i) {
    int n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        n = n * 10 + (text[i++] - '0');
    return n;
}

// The texts use "%e", "%f" and "%3.3f": an optional width, an optional
// precision (six by default), and e or f.
void Report::print(const Line& l) {
    std::string_view text = l.text;
    std::size_t next = 0;
    for (;;) {
        const std::size_t percent = text.find('%');
        print(text.substr(0, percent));
        if (percent == std::string_view::npos)
            break;
        std::size_t i = percent + 1;
        const int width = digits(text, i);
        int precision = 6;
        if (i < text.size() && text[i] == '.')
            precision = digits(text, ++i);
        const char conversion = i < text.size() ? text[i] : '\0';
        if ((conversion == 'e' || conversion == 'f') && next < l.count) {
            convert(conversion, width, precision, l.values[next++]);
            text.remove_prefix(i + 1);
        } else {
            print(text.substr(percent, 1)); // not a conversion: the % as it stands
            text.remove_prefix(percent + 1);
        }
    }
    if (used_ >= flush_at)
        flush();
}

} // namespace velnor
