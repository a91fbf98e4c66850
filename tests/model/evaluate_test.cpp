#include "model/evaluate.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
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

} // namespace
