#include "dialogue/report.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velnor {

void FdSink::write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n == 0)
            error_ = EIO; // no progress: stop rather than spin
        else if (errno != EINTR)
            error_ = errno;
    }
}

void FdSink::close() {
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
}

// The longest conversion: "%f" of the largest double is 309 digits, a sign,
// the point and up to 64 decimals; "%e" and "%3.3f" are shorter.
constexpr std::size_t longest_number = 400;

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

// "%e" (six digits after the point) by scaling in double arithmetic: x
// times a power of ten gives the seven significant digits as an integer part
// and a fraction.  The scaled value is within 18 roundings (2e-15 relative,
// 2e-8 in a value below 1e7) of the exact one, so its nearest integer is the
// correctly rounded one whenever the fraction is farther than 1e-6 from one
// half.  Otherwise, and outside the range where the powers of ten stay
// normal doubles, it returns null and the exact conversion decides.
static char* scientific6(char* out, double x) {
    constexpr double powers[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
    constexpr double margin = 1e-6;
    const double a = std::fabs(x);
    if (!(a >= 1e-290 && a < 1e290))
        return nullptr;

    // The decimal exponent: floor(log10(2) x the binary one), or one more
    // (78913 / 2^18 is log10(2) to 2e-7 relative; >> rounds down).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int exponent = (binary * 78913) >> 18;

    double scaled = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const int k = 6 - exponent;
        double p = 1.0;
        for (int i = 0, n = k < 0 ? -k : k; n != 0; ++i, n >>= 1)
            if ((n & 1) != 0)
                p *= powers[i];
        scaled = k < 0 ? a / p : a * p;
        if (scaled < 1e7)
            break;
        ++exponent;
    }
    if (!(scaled >= 1e6 && scaled < 1e7))
        return nullptr;

    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= margin)
        return nullptr;
    auto n = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    if (n == 10000000u) { // 9.9999995 and up carry into the next decade
        n = 1000000u;
        ++exponent;
    }

    if (std::signbit(x))
        *out++ = '-';
    char digits[7];
    for (int i = 6; i >= 0; --i, n /= 10)
        digits[i] = static_cast<char>('0' + n % 10);
    *out++ = digits[0];
    *out++ = '.';
    std::memcpy(out, digits + 1, 6);
    out += 6;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100)
        *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

// One conversion at out, with the digits printf gives: std::to_chars with a
// precision rounds the exact binary value correctly, as glibc does.  Right
// aligned in width.  Returns the end of what it wrote.
static char* convert(char* out, char* limit, char conversion, std::size_t width, int precision, double value) {
    char* end = conversion == 'e' && precision == 6 ? scientific6(out, value) : nullptr;
    if (end == nullptr) {
        const auto format = conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
        end = std::to_chars(out, limit, value, format, precision).ptr;
    }
    const auto length = static_cast<std::size_t>(end - out);
    if (length < width) {
        std::memmove(out + (width - length), out, length);
        std::memset(out, ' ', width - length);
        end = out + width;
    }
    return end;
}

static std::size_t digits(const char*& p, const char* end) {
    std::size_t n = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + static_cast<std::size_t>(*p - '0');
    return n;
}

// The texts use "%e", "%f" and "%3.3f": an optional width, an optional
// precision (six by default), and e or f.  The literal runs between them
// are copied as they stand, and so is a % that starts no conversion.
void Report::print(const Line& l) {
    const char* p = l.text.data();
    const char* const end = p + l.text.size();
    std::size_t next = 0;
    while (p < end) {
        const auto* percent = static_cast<const char*>(std::memchr(p, '%', static_cast<std::size_t>(end - p)));
        const char* literal_end = percent != nullptr ? percent : end;
        print(std::string_view(p, static_cast<std::size_t>(literal_end - p)));
        if (percent == nullptr)
            break;
        const char* c = percent + 1;
        const std::size_t width = std::min<std::size_t>(digits(c, end), 64);
        int precision = 6;
        if (c < end && *c == '.')
            precision = static_cast<int>(std::min<std::size_t>(digits(++c, end), 64));
        if (c < end && (*c == 'e' || *c == 'f') && next < l.count) {
            char* out = room(longest_number);
            char* limit = buffer_.data() + buffer_.size();
            used_ += static_cast<std::size_t>(convert(out, limit, *c, width, precision, l.values[next++]) - out);
            p = c + 1;
        } else {
            print(std::string_view(percent, 1));
            p = percent + 1;
        }
    }
    if (used_ >= flush_at)
        flush();
}

} // namespace velnor
