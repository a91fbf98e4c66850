// Doubles where the shortest conversion's two ways part, for the tests of
// either: every exponent of a normal double, the doubles from 2^50 to 2^62
// (whose interval's upper end is a whole number at its scale, ties among
// them), doubles whose interval ends exactly on a short decimal, and the
// neighbours of round decimals.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace velnor::test {

inline double double_of_bits(std::uint64_t b) {
    double d = 0.0;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

inline std::vector<double> parting_doubles() {
    std::vector<double> v;
    std::mt19937_64 bits(29);
    constexpr std::uint64_t two52 = std::uint64_t{1} << 52;
    // Every exponent, with the fractions at both ends and at random.
    for (std::uint64_t biased = 1; biased < 2047; ++biased)
        for (int i = 0; i < 64; ++i)
            v.push_back(double_of_bits(biased << 52 | (i == 0 ? 1 : i == 1 ? two52 - 1 : bits() >> 12)));
    // c 2^q for 2^-2 <= 2^q <= 2^9, densely: at 2^-2 an odd c is half way
    // between two 17-digit decimals.
    for (int q = -2; q <= 9; ++q)
        for (int i = 0; i < 20000; ++i)
            v.push_back(std::ldexp(static_cast<double>(two52 + (bits() >> 12)), q));
    // The upper or the lower end of the interval m 10^j exactly: 2c + 1 or
    // 2c - 1 is m 5^j, an odd number between 2^53 and 2^54, and q = j + 1.
    std::uint64_t five = 1;
    for (int j = 0; j <= 23; ++j, five *= 5)
        for (std::uint64_t m = ((2 * two52) / five + 1) | 1, n = 0; n < 500 && m * five < 4 * two52; m += 2, ++n)
            for (const std::uint64_t end : {m * five - 1, m * five + 1})
                v.push_back(std::ldexp(static_cast<double>(end / 2), j + 1));
    // m 10^k and the doubles round it.
    for (int k = -30; k <= 30; ++k)
        for (int m = 1; m <= 300; ++m) {
            double y = m * std::pow(10.0, k);
            for (int i = 0; i < 3; ++i)
                y = std::nextafter(y, 0.0);
            for (int i = 0; i < 7; ++i, y = std::nextafter(y, INFINITY))
                v.push_back(y);
        }
    return v;
}

} // namespace velnor::test
