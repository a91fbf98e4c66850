#include "model/roots.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct RootCase {
    double x;
    double expected;
};

TEST(Cuberoot, ExactCubesAndTheModelsOwnCornerCases) {
    const RootCase cases[] = {
        {27.0, 3.0},
        {8.0, 2.0},
        {1.0, 1.0},
        {0.0, 0.0},
        {1e6, 100.0},
        {1e30, 1e10},
        // Below 1 the true root lies outside [0, x]: the search ends at x.
        {0.5, 0.5},
        {0.001, 0.001},
        {1e-20, 1e-20},
    };
    for (const RootCase& c : cases)
        EXPECT_DOUBLE_EQ(velnor::cuberoot(c.x), c.expected) << "x = " << c.x;
}

// 299 halvings of [0, x] narrow to the last bit for impact energies up to
// about 1e100 tons, far past any asteroid.
TEST(Cuberoot, ConvergesToTheRootAcrossTheImpactRange) {
    for (double x = 1.5; x < 1e100; x *= 7.3) {
        const double r = velnor::cuberoot(x);
        EXPECT_NEAR(r, std::cbrt(x), 2 * (std::nextafter(r, INFINITY) - r)) << "x = " << x;
    }
}

TEST(Rootp75, IsTheCubeOfTheFourthRoot) {
    const RootCase cases[] = {{16.0, 8.0}, {0.0, 0.0}, {81.0, 27.0}, {1e8, 1e6}, {1.0, 1.0}, {0.0625, 0.125}};
    for (const RootCase& c : cases)
        EXPECT_DOUBLE_EQ(velnor::rootp75(c.x), c.expected) << "x = " << c.x;
}

} // namespace
