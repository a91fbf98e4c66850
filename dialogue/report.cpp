#include "dialogue/report.hpp"

#include <algorithm>
#include <cstring>

#include "common/convert.hpp"

namespace velnor {

Report::Report(Sink& screen, Sink* file) : buffer_(flush_at, longest_number, screen, file) {}

void Report::flush() { buffer_.flush(); }

void Report::print(std::string_view text) { buffer_.append(text); }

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
            char* out = buffer_.room(longest_number);
            buffer_.commit(convert(out, buffer_.limit(), *c, width, precision, l.values[next++]));
            p = c + 1;
        } else {
            print(std::string_view(percent, 1));
            p = percent + 1;
        }
    }
    buffer_.flush_if_full();
}

} // namespace velnor
