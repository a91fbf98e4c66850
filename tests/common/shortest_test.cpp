#include "common/shortest.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "shortest_cases.hpp"

namespace {

double bits_to_double(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Doubles where the digits or the choice between fixed and scientific can
// go wrong: random bit patterns over the whole range, the figures' range
// densely, every decade times a few mantissas and their neighbours, powers
// of two (the narrower interval below them), small integers and fractions,
// the integers round 2^53, where fixed starts to spell exact integers, and
// subnormals, whose shortest decimals have from one to 17 digits.
std::vector<double> cases() {
    std::vector<double> v;
    std::mt19937_64 bits(53);
    while (v.size() < 1000000) {
        const std::uint64_t b = bits();
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d))
            v.push_back(d);
    }
    for (std::uint64_t m = 1; m < 20000; ++m) // subnormals, their shortest of any length
        v.insert(v.end(), {bits_to_double(m), bits_to_double(m * 1000003), bits_to_double(bits() >> 12)});
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 500000; ++i)
        v.push_back(std::pow(10.0, exponent(bits)));
    for (int p = -325; p <= 308; ++p) {
        const double ten = std::pow(10.0, p);
        for (double m : {1.0, 1.5, 2.0, 3.0, 7.0, 12.0, 123.0, 1234.0, 123456.0})
            v.insert(v.end(), {m * ten, std::nextafter(m * ten, 0.0), std::nextafter(m * ten, INFINITY), -m * ten});
    }
    for (int i = 0; i < 1075; ++i)
        v.insert(v.end(), {std::ldexp(1.0, -i), std::ldexp(1.0, i % 1024), std::ldexp(3.0, -i)});
    for (std::int64_t k = -20000; k <= 20000; ++k)
        v.insert(v.end(), {static_cast<double>(k), k / 8.0, k / 1000.0, k * 1e-7, k * 1e15,
                           static_cast<double>((std::int64_t{1} << 53) + k)});
    const std::vector<double> parting = velnor::test::parting_doubles();
    v.insert(v.end(), parting.begin(), parting.end());
    v.insert(v.end(), {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e15, 1e16, 1e17,
                       8.979719e14, 2617993877991494144.0, 143654560073149267968.0});
    return v;
}

TEST(Shortest, InfinitiesAndNaNsAsToChars) {
    for (const double d : {INFINITY, -INFINITY, NAN, -NAN}) {
        char expected[64], got[velnor::shortest_room];
        const char* e = std::to_chars(expected, expected + sizeof expected, d).ptr;
        const char* g = velnor::shortest(got, d);
        EXPECT_EQ(std::string(static_cast<const char*>(expected), e), std::string(static_cast<const char*>(got), g));
    }
}

TEST(Shortest, SameBytesAsToChars) {
    int mismatches = 0;
    for (const double d : cases()) {
        char expected[64], got[velnor::shortest_room];
        const char* e = std::to_chars(expected, expected + sizeof expected, d).ptr;
        const char* g = velnor::shortest(got, d);
        const std::string want(static_cast<const char*>(expected), e), have(static_cast<const char*>(got), g);
        if (want != have && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << d << ": to_chars " << want << ", shortest " << have;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
