#include "common/shortest_paths.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "shortest_cases.hpp"

namespace {

using velnor::ShortestDecimal;
using velnor::ShortestPath;

// Every double that one product decides, it decides as the Schubfach method
// does, to the digit and the exponent; where it cannot tell it says so, and
// the sample reaches each way it can go.  It decides nearly all: the
// Schubfach method is the slow way round.
TEST(ShortestPaths, OneProductDecidesAsSchubfach) {
    std::vector<double> xs = velnor::test::parting_doubles();
    std::mt19937_64 bits(2029);
    while (xs.size() < 4000000)
        xs.push_back(velnor::test::double_of_bits(bits()));
    std::size_t counts[5] = {};
    std::size_t normal = 0;
    int mismatches = 0;
    for (const double x : xs) {
        std::uint64_t b = 0;
        std::memcpy(&b, &x, sizeof b);
        const std::uint64_t biased = b >> 52 & 0x7ff;
        if (biased == 0 || biased == 0x7ff || (b << 12) == 0) // the fast path's are normal, not powers of two
            continue;
        ++normal;
        ShortestDecimal fast{};
        const ShortestPath path = velnor::shortest_from_one_product(x, fast);
        ++counts[static_cast<int>(path)];
        if (path != ShortestPath::decided && path != ShortestPath::whole)
            continue;
        const ShortestDecimal slow = velnor::shortest_by_schubfach(x);
        if ((fast.digits != slow.digits || fast.exponent != slow.exponent) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << x << ": one product " << fast.digits << "e" << fast.exponent
                          << ", Schubfach " << slow.digits << "e" << slow.exponent;
    }
    EXPECT_EQ(mismatches, 0);
    const char* names[] = {"decided", "whole", "cut", "equal", "tie"};
    for (int p = 0; p < 5; ++p)
        EXPECT_GT(counts[p], 0u) << "no double went the way " << names[p];
    EXPECT_GT(counts[0] + counts[1], normal / 100 * 99) << "one product decided too few";
}

} // namespace
