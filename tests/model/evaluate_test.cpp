#include "model/evaluate.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every value the blocks and the tables print, in the order printed.
std::vector<double> printed_values(double d) {
    velnor::Evaluation e;
    velnor::evaluate(e, d);
    const velnor::Printout p = velnor::printout(e);
    std::vector<double> values;
    for (const velnor::Block* b : {&p.summary, &p.impact, &p.deuterium_tritium, &p.hydrogen_lithium6})
        for (const velnor::Line& l : *b)
            values.insert(values.end(), l.values.begin(), l.values.begin() + static_cast<long>(l.count));
    return values;
}

// figures.hex holds, for a sweep of diameters, every figure printed as the
// independent computation (independent.py beside the golden transcripts)
// finds it, in hexadecimal.  Bit for bit: a changed constant, or a formula
// evaluated in another order, shows here even where no printed digit moves.
TEST(Evaluation, EveryFigureBitForBitAgainstTheIndependentComputation) {
    std::ifstream f(std::string(VELNOR_GOLDEN_DIR) + "/figures.hex");
    ASSERT_TRUE(f.is_open());
    int rows = 0, mismatches = 0;
    for (std::string row; std::getline(f, row); ++rows) {
        std::istringstream words(row);
        std::vector<double> expected;
        for (std::string w; words >> w;)
            expected.push_back(std::strtod(w.c_str(), nullptr));
        ASSERT_FALSE(expected.empty());
        const double d = expected.front();
        expected.erase(expected.begin());
        const std::vector<double> got = printed_values(d);
        ASSERT_EQ(got.size(), expected.size()) << "d = " << d;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (std::memcmp(&got[i], &expected[i], sizeof(double)) != 0 && ++mismatches <= 10)
                ADD_FAILURE() << "d = " << d << ", figure " << i + 1 << ": " << std::hexfloat << got[i]
                              << " instead of " << expected[i];
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(rows, 30);
}

// The verdict every front end gives a diameter, that each figure velnor
// prints for it is finite, is the record's figures' verdict: the same as
// the printed lines', over every binade of the doubles and at the edges of
// the range velnor accepts, where one figure turns infinite or zero before
// the others.
TEST(Evaluation, TheRecordsFiguresAreFiniteExactlyWhenThePrintedLinesAre) {
    const auto agree = [](double d) {
        velnor::Evaluation e;
        const bool figures = velnor::evaluate(e, d);
        EXPECT_EQ(figures, velnor::finite(velnor::printout(e))) << std::hexfloat << d;
        return figures;
    };
    std::vector<double> inside, outside;
    for (int binade = -1074; binade <= 1023; ++binade)
        for (const double m : {1.0, 1.3, 1.7, 1.9999}) {
            const double d = std::ldexp(m, binade);
            (agree(d) ? inside : outside).push_back(d);
        }
    ASSERT_FALSE(inside.empty() || outside.empty());
    // Each edge by bisection over the doubles' bits, and the doubles beside it.
    for (const auto& [in, out] :
         {std::pair{inside.front(), 0x1p-1074}, std::pair{inside.back(), 0x1.fffffffffffffp+1023}}) {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, &in, sizeof a);
        std::memcpy(&b, &out, sizeof b);
        while (a + 1 != b && b + 1 != a) {
            const std::uint64_t m = a < b ? a + (b - a) / 2 : b + (a - b) / 2;
            double d = 0.0;
            std::memcpy(&d, &m, sizeof d);
            (agree(d) ? a : b) = m;
        }
        for (const std::uint64_t bits : {a - 1, a, a + 1, b - 1, b, b + 1}) {
            double d = 0.0;
            std::memcpy(&d, &bits, sizeof d);
            agree(d);
        }
    }
}

} // namespace
