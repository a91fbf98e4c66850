/*
 * Compares the decimal printing of doubles, byte for byte, with two library references:
 * std::to_chars for the fixed and scientific forms, and snprintf for convert(). One seeded list of
 * finite values feeds both large comparisons, which count every mismatch but describe at most ten.
 * Infinities and NaNs are kept out of that list and have a short test of their own, together with
 * the signed zeros.
 */
#include "common/print_decimal.hpp"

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

#include "common/convert.hpp"

namespace {

double from_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Doubles with a precision each, where printing can go wrong: random bit
// patterns over the whole range (subnormals among them), the figures'
// range densely, every power of two and ten with its neighbours, and exact
// ties: odd multiples of 2^-j, which end in 5 at the (j+1)th decimal, printed
// with j decimals or j significant digits so that the 5 is the first digit
// dropped.
struct Case {
    double v;
    // Digits after the point in either notation, from 0 to 64; the buffer sizes in the tests rest
    // on that upper limit.
    int precision;
};

std::vector<Case> printing_cases() {
    std::vector<Case> v;
    // The fixed seed gives both tests that call this the same cases. The draws share one sequence,
    // so adding or removing one changes the cases after it.
    std::mt19937_64 g(15);
    const auto precision = [&] { return static_cast<int>(g() % 3 == 0 ? g() % 65 : g() % 18); };
    while (v.size() < 100000) {
        const double d = from_bits(g());
        // A pattern whose exponent bits are all ones is an infinity or a NaN and is dropped, so
        // the loop runs on the size reached, not on a number of draws.
        if (std::isfinite(d))
            v.push_back({d, precision()});
    }
    // A pattern below 2^52 has a zero exponent field, which makes it a subnormal or zero; the
    // factor supplies the sign.
    for (int i = 0; i < 20000; ++i)
        v.push_back({from_bits(g() % (std::uint64_t{1} << 52)) * (g() % 2 != 0 ? -1 : 1), precision()});
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 250000; ++i)
        v.push_back({std::pow(10.0, exponent(g)), static_cast<int>(g() % 2 != 0 ? 6 : g() % 20)});
    for (int k = -1074; k <= 1023; ++k)
        for (const double d : {std::ldexp(1.0, k), std::ldexp(3.0, k - 1)})
            for (int p : {0, 1, 3, 6, 17, 40, 64})
                v.insert(v.end(), {{d, p}, {std::nextafter(d, 0.0), p}, {std::nextafter(d, INFINITY), p}});
    // 10^-324 is less than half the smallest subnormal, so the lowest power rounds to zero.
    for (int k = -324; k <= 308; ++k)
        for (int p : {0, 2, 6, 16, 64})
            v.push_back({std::pow(10.0, k), p});
    for (int i = 0; i < 60000; ++i) {
        const int j = static_cast<int>(g() % 60);
        const auto odd = static_cast<double>((g() % (std::uint64_t{1} << 20)) | 1);
        // With odd = 101 and j = 2 this is 101/8 = 12.625, exact in binary, and two decimals must
        // give the even 12.62.
        const double tie = std::ldexp(odd, -j - 1);
        v.push_back({tie, j});
        const int digits = static_cast<int>(std::floor(std::log10(tie)));
        // Scientific notation moves the point by the decimal exponent, so the precision moves with
        // it: 12.625 has exponent 1, and precision 3 turns 1.2625e+01 into 1.262e+01. A sum below
        // zero, as for 0.5 with j = 0, is raised to 0.
        v.push_back({tie, j + digits < 0 ? 0 : j + digits});
    }
    // Among these are carries that lengthen the number, such as 99.5 to 100, and negatives that
    // round to zero but keep their sign, such as -0.0004 at three decimals.
    v.insert(v.end(), {{0.125, 2},
                       {0.375, 2},
                       {2.5, 0},
                       {3.5, 0},
                       {0.5, 0},
                       {1.5, 0},
                       {9.5, 0},
                       {99.5, 0},
                       {999999.5, 0},
                       {9.9999995, 6},
                       {0.0, 6},
                       {-0.0, 6},
                       {-0.0004, 3},
                       {-0.0005, 3},
                       {1.7976931348623157e308, 64},
                       {5e-324, 64},
                       {-5e-324, 0},
                       {1e308, 64}});
    return v;
}

// Takes both ends because to_chars writes no terminating null.
std::string text(const char* first, const char* last) { return {first, last}; }

// The exact conversions give std::to_chars's bytes at each precision: the
// exact binary value rounded, a tie to even.
TEST(PrintDecimal, FixedAndScientificAsToChars) {
    int mismatches = 0;
    for (const Case& c : printing_cases()) {
        for (const auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
            // The longest fixed result is a sign, 309 digits, the point and 64 decimals, 375
            // characters in all. The functions under test are given no end pointer here, so the
            // room must suffice beforehand.
            char want[400], have[400];
            const char* w = std::to_chars(want, want + sizeof want, c.v, format, c.precision).ptr;
            const char* h = format == std::chars_format::fixed ? velnor::fixed(have, c.v, c.precision)
                                                               : velnor::scientific(have, c.v, c.precision);
            if (text(want, w) != text(have, h) && ++mismatches <= 10)
                ADD_FAILURE() << std::hexfloat << c.v << " at " << c.precision << ": to_chars " << text(want, w)
                              << ", ours " << text(have, h);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// convert() as glibc's printf does "%w.pe" and "%w.pf", its fast six-digit
// scientific path included.
TEST(PrintDecimal, ConvertAsPrintf) {
    int mismatches = 0;
    std::mt19937_64 g(6);
    for (const Case& c : printing_cases()) {
        // A separate generator leaves the shared cases unchanged; about a quarter of them get a
        // width from 0 to 29, and the rest get 0, which pads nothing.
        const auto width = static_cast<int>(g() % 4 == 0 ? g() % 30 : 0);
        for (const char conversion : {'e', 'f'}) {
            char want[400], have[velnor::longest_number];
            // The two stars take the width and then the precision from the arguments, both as int,
            // so only the conversion letter varies.
            const char format[] = {'%', '*', '.', '*', conversion, '\0'};
            const int n = std::snprintf(want, sizeof want, format, width, c.precision, c.v);
            const char* h = velnor::convert(have, have + sizeof have, conversion, static_cast<std::size_t>(width),
                                            c.precision, c.v);
            if (text(want, want + n) != text(have, h) && ++mismatches <= 10)
                ADD_FAILURE() << format << " " << width << " " << c.precision << " of " << std::hexfloat << c.v
                              << ": printf " << want << ", ours " << text(have, h);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PrintDecimal, InfinitiesAndNaNsSpelledAsToChars) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double v : {inf, -inf, nan, -nan, 0.0, -0.0})
        for (const int p : {0, 6}) {
            char want[64], fixed[64], scientific[64];
            const char* f = std::to_chars(want, want + sizeof want, v, std::chars_format::fixed, p).ptr;
            EXPECT_EQ(text(want, f), text(fixed, velnor::fixed(fixed, v, p)));
            // This overwrites want, so the fixed result has to be compared before it.
            const char* s = std::to_chars(want, want + sizeof want, v, std::chars_format::scientific, p).ptr;
            EXPECT_EQ(text(want, s), text(scientific, velnor::scientific(scientific, v, p)));
        }
}

} // namespace
