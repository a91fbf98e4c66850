// A number given rather than typed is judged as the word of its shortest
// digits, without writing the word: held here against the word itself,
// written and judged, for the doubles at every edge and for random bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "common/diameter.hpp"
#include "common/shortest.hpp"

namespace {

using velnor::Diameter;

// The verdict on d both ways, with the same check of the figures: finite
// below 1e300 and above 1e-100, as the model's is for some such bounds;
// and the metres each way asked the check about.
void expect_as_its_word(double d) {
    double asked_number = 0.0;
    double asked_word = 0.0;
    const auto finite = [](double metres) { return metres < 1e300 && metres > 1e-100; };
    const Diameter number = velnor::judge_number(d, [&](double metres) {
        asked_number = metres;
        return finite(metres);
    });
    char text[velnor::shortest_room];
    const char* end = velnor::shortest(text, d);
    const std::string_view word(text, static_cast<std::size_t>(end - text));
    const Diameter read = velnor::judge_diameter(word, word.size(), [&](double metres) {
        asked_word = metres;
        return finite(metres);
    });
    EXPECT_EQ(number.kind, read.kind) << word;
    EXPECT_EQ(std::memcmp(&number.metres, &read.metres, sizeof(double)), 0) << word;
    EXPECT_EQ(std::memcmp(&asked_number, &asked_word, sizeof(double)), 0) << word;
}

TEST(NumberVerdict, AsTheWordOfItsShortestDigits) {
    using limits = std::numeric_limits<double>;
    const std::vector<double> edges = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       7000.0,
                                       -5.0,
                                       limits::min(),
                                       limits::denorm_min(),
                                       -limits::denorm_min(),
                                       limits::max(),
                                       -limits::max(),
                                       limits::infinity(),
                                       -limits::infinity(),
                                       limits::quiet_NaN(),
                                       -limits::quiet_NaN(),
                                       1e300,
                                       std::nextafter(1e300, 0.0),
                                       1e-100,
                                       std::nextafter(1e-100, 1.0),
                                       0.1,
                                       1e-320};
    for (const double d : edges)
        expect_as_its_word(d);
    // Every kind of double, by its bits.
    std::mt19937_64 bits(20261227);
    for (int k = 0; k < 200000; ++k) {
        const std::uint64_t b = bits();
        double d = 0.0;
        std::memcpy(&d, &b, sizeof d);
        expect_as_its_word(d);
    }
}

} // namespace
