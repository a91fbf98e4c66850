// TEMPORARY, this branch only: emscripten 3.1.6's libc++ lacks std::bit_cast
// and the floating-point std::to_chars and std::from_chars.  Until common/
// has its own exact conversions, these stand in for them through musl's
// printf and strtod (both exact).  Force-included (-include) into the web
// build alone; never part of a native build.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    char buf[512];
    const int n =
        std::snprintf(buf, sizeof buf, format == chars_format::scientific ? "%.*e" : "%.*f", precision, value);
    if (n < 0 || n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

// Shortest round trip: the fewest significant digits that read back as
// value, then fixed or scientific, whichever is shorter, fixed on a tie.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char buf[512];
    int n = 0;
    if (!std::isfinite(value)) {
        n = std::snprintf(buf, sizeof buf, "%s%s", std::signbit(value) ? "-" : "", std::isnan(value) ? "nan" : "inf");
    } else if (value == 0.0) {
        n = std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        int p = 1;
        for (; p < 17; ++p) {
            std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
            if (std::strtod(buf, nullptr) == value)
                break;
        }
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, value);
        // buf: [-]d[.ddd]e±xx
        const bool negative = buf[0] == '-';
        const char* m = buf + (negative ? 1 : 0);
        std::string digits;
        const char* e = m;
        for (; *e != 'e'; ++e)
            if (*e != '.')
                digits += *e;
        const int x = std::atoi(e + 1);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const int nd = static_cast<int>(digits.size());
        const int ax = x < 0 ? -x : x;
        const int sci_length = nd + (nd > 1 ? 1 : 0) + 2 + (ax >= 100 ? 3 : 2);
        const int fixed_length = x >= nd - 1 ? x + 1 : x >= 0 ? nd + 1 : nd + 1 - x;
        std::string out = negative ? "-" : "";
        if (fixed_length > sci_length) {
            out += digits[0];
            if (nd > 1) {
                out += '.';
                out += digits.substr(1);
            }
            char ex[8];
            std::snprintf(ex, sizeof ex, "e%c%02d", x < 0 ? '-' : '+', ax);
            out += ex;
        } else if (x >= nd - 1) {
            std::snprintf(buf, sizeof buf, "%.0f", value); // the exact integer
            out = buf;
        } else if (x >= 0) {
            out += digits.substr(0, static_cast<size_t>(x + 1)) + "." + digits.substr(static_cast<size_t>(x + 1));
        } else {
            out += "0." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
        }
        n = std::snprintf(buf, sizeof buf, "%s", out.c_str());
    }
    if (n > last - first)
        return {last, errc::value_too_large};
    std::memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const std::string text(first, last);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return {first, errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(v) || v == 0.0))
        return {ptr, errc::result_out_of_range};
    value = v;
    return {ptr, errc()};
}

} // namespace std
