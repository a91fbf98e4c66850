#include "common/read_decimal.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

double from_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// What the C library makes of a decimal: from_chars's value and whether it
// is in range (not rounded to 0 or past the largest double), and strtod's
// value, which must agree.
struct Library {
    double value = 0.0;
    bool in_range = false;
};

Library library(const std::string& s) {
    Library l;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), l.value);
    EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
    l.in_range = r.ec == std::errc();
    const double c = std::strtod(s.c_str(), nullptr);
    if (l.in_range)
        EXPECT_EQ(std::memcmp(&c, &l.value, sizeof c), 0) << s;
    else
        l.value = c;
    return l;
}

// Random decimals of up to 49 characters: 1 to 40 digits, leading zeros at
// times, the point anywhere or nowhere, an exponent putting the first digit
// anywhere from 10^-330 to 10^312, written with e or E, a sign or none.
std::string random_decimal(std::mt19937_64& g) {
    std::string s;
    const int zeros = g() % 4 == 0 ? static_cast<int>(g() % 5) : 0;
    const int digits = 1 + static_cast<int>(g() % 3 == 0 ? g() % 40 : g() % 20);
    s.append(static_cast<std::size_t>(zeros), '0');
    for (int i = 0; i < digits; ++i)
        s += static_cast<char>('0' + g() % 10);
    const int point = static_cast<int>(g() % (s.size() + 2));
    int whole = static_cast<int>(s.size()); // digits before the point
    if (point <= static_cast<int>(s.size())) {
        s.insert(static_cast<std::size_t>(point), 1, '.');
        whole = point;
    }
    const int place = static_cast<int>(g() % 643) - 330;
    const int exponent = place - whole + 1 + zeros;
    if (exponent != 0 || g() % 2 == 0) {
        s += g() % 2 == 0 ? 'e' : 'E';
        if (exponent >= 0 && g() % 2 == 0)
            s += '+';
        s += std::to_string(exponent);
    }
    return s;
}

// The exact decimal of the point halfway between a double and the next one
// up, from the 64-bit long double that holds it; then that point, just
// below it (the digits cut to 17 to 25) and just above it (a 1 appended);
// with padding, the point again and just above it with the 1 past the 780
// digits that are kept exactly, last or followed by zeros.
std::vector<std::string> halfway(double x, bool padded) {
    const long double h = (static_cast<long double>(x) + std::nextafter(x, INFINITY)) / 2;
    char buffer[1000];
    std::snprintf(buffer, sizeof buffer, "%.800Le", h);
    std::string s(buffer);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const std::string exponent = s.substr(e);
    while (mantissa.back() == '0')
        mantissa.pop_back();
    const std::size_t cut = std::min<std::size_t>(mantissa.size(), 18 + std::hash<double>{}(x) % 9);
    std::vector<std::string> v = {mantissa + exponent, mantissa.substr(0, cut) + exponent, mantissa + "1" + exponent};
    if (padded) {
        const std::string zeros(800 - std::min<std::size_t>(mantissa.size(), 800), '0');
        v.insert(v.end(), {mantissa + zeros + zeros + exponent, mantissa + zeros + "1" + exponent,
                           mantissa + zeros + "1" + zeros + exponent});
    }
    return v;
}

std::vector<std::string> reading_cases() {
    std::vector<std::string> v;
    std::mt19937_64 g(49);
    for (int i = 0; i < 300000; ++i)
        v.push_back(random_decimal(g));
    static_assert(std::numeric_limits<long double>::digits >= 64, "halfway points need 64 bits");
    std::vector<double> points;
    for (int i = 0; i < 12000; ++i) {
        const double d = from_bits(g() % 0x7fefffffffffffffu); // up to the one below the largest
        points.push_back(d);
        points.push_back(from_bits(g() % (std::uint64_t{1} << 53))); // subnormal and just above
        points.push_back(std::pow(10.0, static_cast<double>(g() % 60) - 30.0));
    }
    for (double d = 0.0; d < 1e-320; d = std::nextafter(d, 1.0))
        points.push_back(d);
    points.insert(points.end(), {2.2250738585072014e-308, std::nextafter(2.2250738585072014e-308, 0.0),
                                 std::nextafter(1.7976931348623157e308, 0.0), 1.0, 0.5, 9007199254740992.0});
    // Below a power of two the next double down is half as far: the point
    // halfway to it.
    for (int k = -1022; k <= 1023; ++k)
        points.push_back(std::nextafter(std::ldexp(1.0, k), 0.0));
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::string& s : halfway(points[i], i % 16 == 0))
            v.push_back(std::move(s));
    for (int i = 0; i < 2000; ++i) { // long ones: hundreds of digits, beyond the 780 kept
        std::string s = std::to_string(1 + g() % 9) + ".";
        const int n = 100 + static_cast<int>(g() % 1200);
        for (int k = 0; k < n; ++k)
            s += static_cast<char>('0' + (g() % 8 == 0 ? g() % 10 : 0));
        v.push_back(s + "e" + std::to_string(static_cast<int>(g() % 640) - 326));
    }
    v.insert(v.end(), {"0",
                       "0.0",
                       "000",
                       "0e999999",
                       ".5",
                       "5.",
                       "1e-400",
                       "1e400",
                       "1e-310",
                       "1e-320",
                       "2.4703282292062327e-324",
                       "2.4703282292062328e-324",
                       "4.9406564584124654e-324",
                       "1.7976931348623157e308",
                       "1.7976931348623158e308",
                       "1.7976931348623159e308",
                       "1.797693134862315807e308",
                       "1.797693134862315808e308",
                       "2.2250738585072011e-308",
                       "2.2250738585072012e-308",
                       "1e99999999999999999999",
                       "1e-99999999999999999999",
                       "0.00000000000000000000000000000000000000000000001e46",
                       "100000000000000000000000e-23",
                       "9007199254740993",
                       "9007199254740993.0000000000000001",
                       "1e23",
                       "8.5e-323"});
    return v;
}

// read_decimal() gives from_chars's double, or its range error.
TEST(ReadDecimal, ReadAsFromCharsAndStrtod) {
    int mismatches = 0;
    for (const std::string& s : reading_cases()) {
        const Library want = library(s);
        const velnor::Reading have = velnor::read_decimal(s);
        const bool same =
            have.in_range == want.in_range &&
            (want.in_range ? std::memcmp(&have.value, &want.value, sizeof have.value) == 0 : have.value == want.value);
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << s << ": library " << std::hexfloat << want.value << (want.in_range ? "" : " (range)")
                          << ", ours " << have.value << (have.in_range ? "" : " (range)");
    }
    EXPECT_EQ(mismatches, 0);
}

// The number at the start of a word: what from_chars would take, less a sign.
TEST(ReadDecimal, Length) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {{"", 0},      {".", 0},     {"e5", 0},    {"+5", 0},    {"-5", 0},   {"5", 1},
                 {"5.", 2},    {".5", 2},    {"5.5.5", 3}, {"1e", 1},    {"1e+", 1},  {"1e-7m", 4},
                 {"1E+05", 5}, {"1e5e5", 3}, {".e5", 0},   {"1500m", 4}, {"0x10", 1}, {"12.e3", 5},
                 {"007", 3},   {"1.5 ", 3},  {"inf", 0},   {"1e+-5", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(velnor::decimal_length(c.text), c.length) << '"' << c.text << '"';
}

} // namespace
