#include "model/roots.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "model/evaluate.hpp"

namespace {

// Bit for bit: the figures are printed to seven digits and compared to the
// last one, and a root off by one unit in the last place can move a digit.
testing::AssertionResult same_bits(double got, double expected) {
    if (std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hexfloat << got << " instead of " << expected;
}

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
        // Below 1 the true root lies outside [0, x]: the search closes in
        // on x from below, and its last midpoint, between x and the double
        // just below it, rounds to one or the other.
        {0.5, 0.5},
        {0.001, 0.001},
        {1e-20, std::nextafter(1e-20, 0.0)},
    };
    for (const RootCase& c : cases)
        EXPECT_TRUE(same_bits(velnor::cuberoot(c.x), c.expected)) << "x = " << c.x;
}

// 299 halvings of [0, x] narrow to the last bit for impact energies up to
// about 1e100 tons, far past any asteroid.
TEST(Cuberoot, ConvergesToTheRootAcrossTheImpactRange) {
    for (double x = 1.5; x < 1e100; x *= 7.3) {
        const double r = velnor::cuberoot(x);
        EXPECT_NEAR(r, std::cbrt(x), 2 * (std::nextafter(r, INFINITY) - r)) << "x = " << x;
    }
}

// The bisection as it was before it stopped early: all 299 passes, every
// time.
double cuberoot_all_passes(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    for (std::int16_t i = 1; i < 300; ++i) {
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
    }
    return mid;
}

// Stopping once a pass changes nothing gives the same bits as all 299
// passes: for any double at all (negative, subnormal, infinite and NaN
// among them), for the impact energies in tons, and for the corner cases.
TEST(Cuberoot, StoppingEarlyGivesTheSameBitsAsAllPasses) {
    std::mt19937_64 g(13);
    std::vector<double> xs = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.5,
                              27.0,
                              4.9e-324,
                              -4.9e-324,
                              2.2250738585072014e-308,
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              INFINITY,
                              -INFINITY,
                              NAN,
                              -NAN,
                              1e111,
                              1e112,
                              1e300};
    for (int k = 0; k < 100000; ++k)
        xs.push_back(std::bit_cast<double>(g()));
    for (int k = 0; k < 100000; ++k)
        xs.push_back(std::pow(10.0, -5.0 + 50.0 * static_cast<double>(g() >> 11) * 0x1p-53));
    for (const double x : xs)
        EXPECT_TRUE(same_bits(velnor::cuberoot(x), cuberoot_all_passes(x))) << "x = " << std::hexfloat << x;
}

// The bisection as it was before cuberoot found its result another way:
// stopping once a pass changes nothing, and counting its passes.
struct Bisected {
    double root;
    int passes;
};

Bisected cuberoot_bisection(double x) {
    double start = 0.0;
    double ending = x;
    double mid = (ending + start) / 2.0;
    std::int16_t i = 1;
    for (; i < 300; ++i) {
        const double was = mid;
        const double cube = mid * mid * mid;
        if (cube > x) {
            ending = mid;
            mid = (start + ending) / 2.0;
        } else if (cube < x) {
            start = mid;
            mid = (start + ending) / 2.0;
        }
        if (std::bit_cast<std::uint64_t>(mid) == std::bit_cast<std::uint64_t>(was))
            break;
    }
    return {mid, i};
}

// The same bits as the bisection over every binade of positive doubles, the
// subnormals' included, and beyond any the model reaches (the impact energy
// in tons is 0 for the smallest diameters and some 10^153 for the largest):
// at random, at each binade's ends, and round the doubles that are cubes of
// doubles (cube == x, where the bisection stops early) and their
// neighbours; and round 1 and 2^300, where cuberoot changes its way.  Where
// it finds the result without the passes (1 < x < 2^300) the bisection must
// have stopped before its last pass, closed on one double, as the proof in
// roots.cpp has it: within 200 + 60 passes.
TEST(Cuberoot, TheSameBitsAsTheBisectionInEveryBinade) {
#ifdef NDEBUG
    constexpr int samples = 1500;
#else
    constexpr int samples = 150;
#endif
    std::mt19937_64 g(29);
    std::vector<double> xs;
    for (int e = -1074; e <= 1023; ++e) {
        const double low = std::ldexp(1.0, e), high = e == 1023 ? std::numeric_limits<double>::max()
                                                                : std::nextafter(std::ldexp(1.0, e + 1), 0.0);
        double a = low, b = high;
        for (int i = 0; i < 3; ++i, a = std::nextafter(a, INFINITY), b = std::nextafter(b, 0.0))
            xs.insert(xs.end(), {a, b});
        const int n = e < 300 ? samples : samples / 30; // above 2^300 both are the bisection
        for (int i = 0; i < n; ++i) {
            const double x = std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52, e);
            xs.push_back(x);
            // A cube of a double near x^(1/3), with its neighbours.
            if (i % 10 == 0 && e > -1000 && e < 1000) {
                const double m = std::cbrt(x);
                double c = m * m * m;
                for (int k = 0; k < 2; ++k)
                    c = std::nextafter(c, 0.0);
                for (int k = 0; k < 5; ++k, c = std::nextafter(c, INFINITY))
                    xs.push_back(c);
            }
        }
    }
    for (const double edge : {1.0, 0x1p300}) {
        double x = edge;
        for (int k = 0; k < 50; ++k)
            x = std::nextafter(x, 0.0);
        for (int k = 0; k < 101; ++k, x = std::nextafter(x, INFINITY))
            xs.push_back(x);
    }
    int wrong = 0;
    for (const double x : xs) {
        const Bisected b = cuberoot_bisection(x);
        if (!same_bits(velnor::cuberoot(x), b.root) && ++wrong <= 10)
            ADD_FAILURE() << "x = " << std::hexfloat << x << ": " << velnor::cuberoot(x) << ", the bisection "
                          << b.root;
        if (x > 1.0 && x < 0x1p300 && b.passes > 260 && ++wrong <= 10)
            ADD_FAILURE() << "x = " << std::hexfloat << x << ": the bisection took " << b.passes << " passes";
    }
    EXPECT_EQ(wrong, 0);
}

// And for the impact energies in tons that the model passes, at 11.2 and 40
// km/s, for diameters from the smallest double up to past the largest the
// model takes (1.7e50 m).
TEST(Cuberoot, TheSameBitsAsTheBisectionForTheModelsEnergies) {
    velnor::Evaluation e;
    int wrong = 0;
    for (int i = 0; i <= 200000; ++i) {
        velnor::evaluate(e, std::pow(10.0, -323.0 + 374.0 * i / 200000.0));
        // As compute_impact has them before their cube roots.
        for (const double v : {11200.0, 40000.0}) {
            double tons = 0.5 * e.mass * v * v;
            tons = tons / 4189000000.0;
            if (!same_bits(velnor::cuberoot(tons), cuberoot_bisection(tons).root) && ++wrong <= 10)
                ADD_FAILURE() << "tons = " << std::hexfloat << tons;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Rootp75, IsTheCubeOfTheFourthRoot) {
    const RootCase cases[] = {{16.0, 8.0}, {0.0, 0.0}, {81.0, 27.0}, {1e8, 1e6}, {1.0, 1.0}, {0.0625, 0.125}};
    for (const RootCase& c : cases)
        EXPECT_TRUE(same_bits(velnor::rootp75(c.x), c.expected)) << "x = " << c.x;
}

// x, cuberoot(x) and rootp75(x) computed by roots_table.py beside this file
// (the same operations written again in Python, each result held against the
// true root where it has converged).  Regenerate the lines between the
// markers with it; CTest checks that they are what it prints.  The sweep
// runs over 190 decades, past the point near 1e111 where the bisection stops
// converging, and then come the impact energies and specific energies the
// model passes.
struct RootRow {
    double x, cuberoot, rootp75;
};

constexpr RootRow independent[] = {
    // BEGIN roots_table.py
    {0x1.8000000000000p+0, 0x1.250bfe1b082f4p+0, 0x1.5afbb0fd2812ap+0},
    {0x1.3fbd70a3d70a4p+6, 0x1.13b1640eea628p+2, 0x1.abbba343b6777p+4},
    {0x1.0a3bc74538ef3p+12, 0x1.035de00757d0ap+4, 0x1.07a32d016562fp+9},
    {0x1.bb5cab728e92cp+17, 0x1.e803bb3ec6d48p+5, 0x1.44fdb24a2856dp+13},
    {0x1.712b0ac1bf1d5p+23, 0x1.cb1d6944add80p+7, 0x1.909f6ebcb7ea3p+17},
    {0x1.3363e113a4eecp+29, 0x1.afed361e25ffep+9, 0x1.eddb06470f473p+21},
    {0x1.ffe691f16f108p+34, 0x1.96592fdef38eap+11, 0x1.30648963b5003p+26},
    {0x1.aa3cbee16432cp+40, 0x1.7e48edeeaa831p+13, 0x1.773b1ae631adep+30},
    {0x1.62e8bd7f6efd9p+46, 0x1.67a579bdd2c2ap+15, 0x1.ce8df17c17714p+34},
    {0x1.27846ebf1bbcap+52, 0x1.525938dc29707p+17, 0x1.1d1998708194bp+39},
    {0x1.ec20f1114b8d0p+57, 0x1.3e4fd85b1637cp+19, 0x1.5f72c67d8568cp+43},
    {0x1.99c6262a99d3ep+63, 0x1.2b763968a854cp+21, 0x1.b13cbd6444a3cp+47},
    {0x1.55336e1978ce3p+69, 0x1.19ba5f1099628p+23, 0x1.0b07b08ec6183p+52},
    {0x1.1c1a6231ede8cp+75, 0x1.090b5d11ec8a2p+25, 0x1.492c549e191d0p+56},
    {0x1.d91ed1201ba22p+80, 0x1.f2b28f7191489p+26, 0x1.95c7396651994p+60},
    {0x1.89f257027472fp+86, 0x1.d52a495a4864ap+28, 0x1.f435f524026edp+64},
    {0x1.4805aa72f6cd4p+92, 0x1.b961b94f876ecp+30, 0x1.344f50156e1f1p+69},
    {0x1.1121329b016bcp+98, 0x1.9f3e5bffcd7dbp+32, 0x1.7c0f3f35453e0p+73},
    {0x1.c6d8a4fe73e30p+103, 0x1.86a740099d519p+34, 0x1.d481c2743aae3p+77},
    {0x1.7abb07c882f93p+109, 0x1.6f84ee2e19b04p+36, 0x1.20c4d0886e2b3p+82},
    {0x1.3b5a3647e0936p+115, 0x1.59c152ec79c88p+38, 0x1.63f891b5df2ffp+86},
    {0x1.069483ff49fe9p+121, 0x1.4547a970f7313p+40, 0x1.b6cff9981a6d7p+90},
    {0x1.b5472a3774be6p+126, 0x1.320467c31b11ep+42, 0x1.0e77614c724dcp+95},
    {0x1.6c1a2d082d01ep+132, 0x1.1fe52c2080c38p+44, 0x1.4d68bdfd24f4bp+99},
    {0x1.2f2c09189b8e3p+138, 0x1.0ed8ab7242f23p+46, 0x1.9affffeaf1e65p+103},
    {0x1.f8e04afce63fap+143, 0x1.fd9d4198ac0a2p+47, 0x1.faa5d3b0cb692p+107},
    {0x1.a463661e7f8edp+149, 0x1.df6f7bce20abep+49, 0x1.3846fe4604b43p+112},
    {0x1.5e09f711f45f2p+155, 0x1.c30b39081f018p+51, 0x1.80f34bccff706p+116},
    {0x1.23764c2a1c285p+161, 0x1.a855616115546p+53, 0x1.da892f684d403p+120},
    {0x1.e5601f515387ep+166, 0x1.8f3477afe9d81p+55, 0x1.247c1ebe2aa5fp+125},
    {0x1.9426a3096fd52p+172, 0x1.7790813533bccp+57, 0x1.688d431bcdc95p+129},
    {0x1.5084cfac75287p+178, 0x1.6152eeb93270bp+59, 0x1.bc75939bd6b5dp+133},
    {0x1.18345899cc45bp+184, 0x1.4c668704ace96p+61, 0x1.11f2640c2bbbdp+138},
    {0x1.d2a0c5c9b8bcbp+189, 0x1.38b752a02dd6ep+63, 0x1.51b31bca9c8fcp+142},
    {0x1.848a6da63ea99p+195, 0x1.263288c649144p+65, 0x1.a049fa3df46bdp+146},
    {0x1.438557dc39894p+201, 0x1.14c67d76bba7ep+67, 0x1.009573730cae4p+151},
    {0x1.0d61b58473968p+207, 0x1.046290994b49ep+69, 0x1.3c4bbe785797fp+155},
    {0x1.c09acbcd9cf84p+212, 0x1.e9ee3c409b75bp+70, 0x1.85e77514e76c9p+159},
    {0x1.7588926b014d4p+218, 0x1.cceade3768588p+72, 0x1.e0a478f1e4c77p+163},
    {0x1.370665c17f9aap+224, 0x1.b19f575cb8fa8p+74, 0x1.283faae2d13cdp+168},
    {0x1.02fa163f65cf6p+230, 0x1.97f19bb084012p+76, 0x1.6d310bc48df55p+172},
    {0x1.af470868c6e7dp+235, 0x1.7fc92a11e53e8p+78, 0x1.c22dc7f0e39b3p+176},
    {0x1.671b1b1f3e428p+241, 0x1.690ef4dcd8956p+80, 0x1.1578de18ffd88p+181},
    {0x1.2b03028b1847fp+247, 0x1.53ad4bea74f44p+82, 0x1.560b9bff56b82p+185},
    {0x1.f1f2b14684320p+252, 0x1.3f8fc7dea9294p+84, 0x1.a5a5610b06eb2p+189},
    {0x1.9e9e9973136efp+258, 0x1.2ca336afba946p+86, 0x1.03e2ba4fe95d6p+194},
    {0x1.593c4c7d9e619p+264, 0x1.1ad58954f1248p+88, 0x1.405dbbbb519e3p+198},
    {0x1.1f76687d8ea31p+270, 0x1.0a15c28af5bbcp+90, 0x1.8aebf02127cb9p+202},
    {0x1.deb706cf2c03ep+275, 0x1.f4a7cd3ae2274p+91, 0x1.e6d3e07f677c6p+206},
    {0x1.8e9ae0d46c4a2p+281, 0x1.d701d84ce5190p+93, 0x1.2c0f9d4aa7cd0p+211},
    {0x1.4be6a3ed090c4p+287, 0x1.bb1d5b6a21b3ep+95, 0x1.71e41d670ebe6p+215},
    {0x1.145c010dcf17fp+293, 0x1.a0dfb89b264ecp+97, 0x1.c7f8d3dffeca7p+219},
    {0x1.cc39891d79ea6p+298, 0x1.882fe56c81ccbp+99, 0x1.190af538d76f1p+224},
    {0x1.7f3581e3c897fp+304, 0x1.70f653097380ap+101, 0x1.5a726d2b9ce3bp+228},
    {0x1.3f14d55043f20p+310, 0x1.5b1cd7c0ddc6fp+103, 0x1.ab126db888840p+232},
    {0x1.09af630e8db1fp+316, 0x1.468e99df07704p+105, 0x1.073ae1d000e4dp+237},
    {0x1.ba72dfc2b7539p+321, 0x1.3337fbc7fd558p+107, 0x1.447d21abb6f3dp+241},
    {0x1.70685ee02bed8p+327, 0x1.2106893f97624p+109, 0x1.9000f2b4c7536p+245},
    {0x1.32c1c8eb37c6ep+333, 0x1.0fe8e5cd443bcp+111, 0x1.ed17a856c943fp+249},
    {0x1.fed8a1df642a6p+338, 0x1.ff9d78559aeb8p+112, 0x1.2fec1ececff84p+254},
    {0x1.a95bfaf1ba674p+344, 0x1.e1515d5c8a1a0p+114, 0x1.76a6aa5e0627fp+258},
    {0x1.622d9682a2ee1p+350, 0x1.c4d091407911fp+116, 0x1.cdd6f57bca23ep+262},
    {0x1.26e8995d03e79p+356, 0x1.a9ffe0e08f466p+118, 0x1.1ca8cfae0b5b4p+267},
    {0x1.eb1d6e1e2df14p+361, 0x1.90c5b57540e94p+120, 0x1.5ee7be791e219p+271},
    {0x1.98ee10b0baa76p+367, 0x1.7909fc2515732p+122, 0x1.b0915a69f0be0p+275},
    {0x1.547f81a8464c6p+373, 0x1.62b60f0b9efabp+124, 0x1.0a9e0dc8e565fp+280},
    {0x1.1b8491ae132cbp+379, 0x1.4db49f9cb63eep+126, 0x1.48aa1c75f86bap+284},
    {0x1.d8255433e39c8p+384, 0x1.39f1a24f5ba6ap+128, 0x1.9526b343e9043p+288},
    {0x1.89229a26e2c31p+390, 0x1.275a3b7cd55d8p+130, 0x1.f370139851ccap+292},
    {0x1.4758b11356a7ap+396, 0x1.15dcad61d3dffp+132, 0x1.33d558cefcd3cp+297},
    {0x1.10912b716c1d1p+402, 0x1.0568473099901p+134, 0x1.7b78e5aa0cb93p+301},
    {0x1.c5e8cafc7bcd8p+407, 0x1.ebdaaa5262907p+135, 0x1.d3c86ba364d56p+305},
    {0x1.79f351048d533p+413, 0x1.ceba246102c9ep+137, 0x1.20529438fe7aep+310},
    {0x1.3ab3eb428ce00p+419, 0x1.b353221d3ff95p+139, 0x1.636bbface8715p+314},
    {0x1.060a0cf87e573p+425, 0x1.998b5753a39d8p+141, 0x1.b62262023e799p+318},
    {0x1.b46093d7196fbp+430, 0x1.814ae588832d7p+143, 0x1.0e0c628635f5ap+323},
    {0x1.6b5a2d0524d1dp+436, 0x1.6aa47feea23f6p+145, 0x1.4ce4d8d80cce2p+327},
    {0x1.2e8c2a5dc3568p+442, 0x1.5dd210fc69dc0p+147, 0x1.9a5d68f6138e0p+331},
    {0x1.f7d60f316cbd2p+447, 0x1.79e08b65118dep+149, 0x1.f9dd66416bcdbp+335},
    {0x1.a385b7c5461a1p+453, 0x1.a385b7c5461a1p+153, 0x1.37cb75332e388p+340},
    {0x1.5d516189a94a6p+459, 0x1.5d516189a94a6p+159, 0x1.805b02f3bff80p+344},
    {0x1.22dc9a3725004p+465, 0x1.22dc9a3725004p+165, 0x1.d9cd76050d03dp+348},
    {0x1.e4602c0450190p+470, 0x1.e4602c0450190p+170, 0x1.24086a19bce53p+353},
    {0x1.935184a6a192fp+476, 0x1.935184a6a192fp+176, 0x1.67fea129689b9p+357},
    {0x1.4fd35b4ae80e3p+482, 0x1.4fd35b4ae80e3p+182, 0x1.bbc5c0266ee6dp+361},
    {0x1.17a096601761ep+488, 0x1.17a096601761ep+188, 0x1.118604cb23837p+366},
    {0x1.d1aab54d4d56cp+493, 0x1.d1aab54d4d56cp+193, 0x1.512d842350421p+370},
    {0x1.83bd8a8fed13ap+499, 0x1.83bd8a8fed13ap+199, 0x1.9fa54ba88049ep+374},
    {0x1.42dabe227b1f9p+505, 0x1.42dabe227b1f9p+205, 0x1.002ff297bec2ep+379},
    {0x1.0cd3a8511c5c0p+511, 0x1.0cd3a8511c5c0p+211, 0x1.3bce9e6d71c81p+383},
    {0x1.bfae3c6150964p+516, 0x1.bfae3c6150964p+216, 0x1.854d368debed6p+387},
    {0x1.74c3993c63c80p+522, 0x1.74c3993c63c80p+222, 0x1.dfe65520ca1f9p+391},
    {0x1.366262e9af156p+528, 0x1.366262e9af156p+228, 0x1.27ca7911a079cp+396},
    {0x1.027185a3f0396p+534, 0x1.027185a3f0396p+234, 0x1.6ca093f070a0ep+400},
    {0x1.ae639c12b049cp+539, 0x1.ae639c12b049cp+239, 0x1.c17bb13ffc9a5p+404},
    {0x1.665dbd985c77bp+545, 0x1.665dbd985c77bp+245, 0x1.150b19d3fac04p+409},
    {0x1.2a65556d76e9ep+551, 0x1.2a65556d76e9ep+251, 0x1.55844c3e69ddep+413},
    {0x1.f0ec1cbe5f635p+556, 0x1.f0ec1cbe5f635p+256, 0x1.a4fe93f071cdap+417},
    {0x1.9dc3f5da83d34p+562, 0x1.9dc3f5da83d34p+262, 0x1.037beb11654efp+422},
    {0x1.58863f643a534p+568, 0x1.58863f643a534p+268, 0x1.3fdeff7ba9b92p+426},
    {0x1.1eded2769d866p+574, 0x1.1eded2769d866p+274, 0x1.8a4fb577bbc80p+430},
    {0x1.ddba96a5b10c4p+579, 0x1.ddba96a5b10c4p+279, 0x1.e6134a4b1ffe8p+434},
    {0x1.8dc8af1e0b4ccp+585, 0x1.8dc8af1e0b4ccp+285, 0x1.2b98e964fad9ep+439},
    {0x1.4b379eeebc876p+591, 0x1.4b379eeebc876p+291, 0x1.7151c9a544d49p+443},
    {0x1.13ca45e56ce65p+597, 0x1.13ca45e56ce65p+297, 0x1.c744727f66dc5p+447},
    {0x1.cb46d909fc26ep+602, 0x1.cb46d909fc26ep+302, 0x1.189bc757b3189p+452},
    {0x1.7e6b6e8f12f4bp+608, 0x1.7e6b6e8f12f4bp+308, 0x1.59e95fa7377c1p+456},
    {0x1.3e6c92e5c580fp+614, 0x1.3e6c92e5c580fp+314, 0x1.aa697b1d92334p+460},
    {0x1.092348e00a69ap+620, 0x1.092348e00a69ap+320, 0x1.06d2bfe0afc3dp+465},
    {0x1.b9898f5c2342ap+625, 0x1.b9898f5c2342ap+325, 0x1.43fcc3e9597e6p+469},
    {0x1.3995944d44d4bp+2, 0x1.b2cefd1aebc8dp+0, 0x1.a58ab7e75e043p+1},
    {0x1.f3f996e64c6fdp+5, 0x1.fbf5b9261380ep+1, 0x1.63a47c6094a08p+4},
    {0x1.f8a8bf8638cb1p+29, 0x1.fd8a909b8c4f5p+9, 0x1.66237ab4f4581p+22},
    {0x1.924faaf7bc4bcp+33, 0x1.29a1fa7c4f6d8p+11, 0x1.2e26aa414657ap+25},
    {0x1.240c526431759p+32, 0x1.a89e232c4a422p+10, 0x1.1a960b84c913dp+24},
    {0x1.d1a351bb2ce5ep+35, 0x1.f00df6cf2f0bep+11, 0x1.dcd1ba2fa9560p+26},
    {0x1.ecd4cb0913766p+36, 0x1.3e769a6137b1ap+12, 0x1.a2646bd01d4bep+27},
    {0x1.88e1ccf5ede1fp+40, 0x1.740a791b6348ep+13, 0x1.60fc3c8b5c7c2p+30},
    {0x1.874c82643e447p+43, 0x1.738a5ec6c0f9ep+14, 0x1.a280db0f86ee1p+32},
    {0x1.37f0e940e4940p+47, 0x1.b20c37f5492a6p+15, 0x1.611439d516b2cp+35},
    {0x1.874c82643e447p+49, 0x1.738a5ec6c0f9ep+16, 0x1.27ed327aaebabp+37},
    {0x1.37f0e940e4940p+53, 0x1.b20c37f5492a6p+17, 0x1.f3544144e5d9dp+39},
    {0x1.1d340875d84ccp+51, 0x1.0962d5fbae695p+17, 0x1.4a20f5c3490e1p+38},
    {0x1.c6b97dd0c9d87p+54, 0x1.3608ba417d676p+18, 0x1.16851ba7359e4p+41},
    {0x1.1684d043153b0p+55, 0x1.4bbb8b7a9a03ap+18, 0x1.444efc3b5c26cp+41},
    {0x1.bc1124dde51d7p+58, 0x1.838ae8d1dcc14p+19, 0x1.119c0f5c0e961p+44},
    {0x1.dd9711ead6a52p+60, 0x1.3b255e1adf1d2p+20, 0x1.98a66591dd714p+45},
    {0x1.7cbb5eefc8806p+64, 0x1.702a5d2dc4eacp+21, 0x1.58c419e882b44p+48},
    {0x1.da5e6674a535fp+413, 0x1.f322bf1c1b9cbp+137, 0x1.55e47976a77bbp+310},
    {0x1.7a29f2fbaece9p+417, 0x1.238dfe032668bp+139, 0x1.2071d5a36fc3cp+313},
    {0x1.af6f94e30c412p+453, 0x1.af6f94e30c412p+153, 0x1.3e6984d6c7477p+340},
    {0x1.57f022c5fb134p+457, 0x1.57f022c5fb134p+157, 0x1.0ca2914406991p+343},
    {0x1.dcd6500000000p+28, 0x1.8cd9aad5dfda8p+9, 0x1.982aac32f5645p+21},
    {0x1.2252c5293d2c0p+65, 0x1.a7c7b834e29ecp+21, 0x1.d9250789f1cb2p+48},
    {0x1.6572d1c93b62ap-32, 0x1.6572d1c93b62ap-32, 0x1.48d43966cb04ap-24},
    {0x1.ab68e68b9c710p-33, 0x1.ab68e68b9c710p-33, 0x1.bf25c39d5ed38p-25},
    {0x1.0000000000000p-1, 0x1.0000000000000p-1, 0x1.306fe0a31b717p-1},
    {0x1.3333333333333p-2, 0x1.3333333333332p-2, 0x1.9f16b43a4badbp-2},
    {0x1.999999999999ap-4, 0x1.999999999999ap-4, 0x1.6c310e3769f3fp-3},
    {0x1.0624dd2f1a9fcp-10, 0x1.0624dd2f1a9fcp-10, 0x1.7089380241edcp-8},
    {0x1.79ca10c924223p-67, 0x1.79ca10c924222p-67, 0x1.203af9ee75617p-50},
    // END roots_table.py
};

TEST(Roots, BitForBitAgainstTheIndependentTable) {
    for (const RootRow& r : independent) {
        EXPECT_TRUE(same_bits(velnor::cuberoot(r.x), r.cuberoot)) << "cuberoot of " << std::hexfloat << r.x;
        EXPECT_TRUE(same_bits(velnor::rootp75(r.x), r.rootp75)) << "rootp75 of " << std::hexfloat << r.x;
    }
}

} // namespace
