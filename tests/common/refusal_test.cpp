// A diameter as a reader writes it: the rule's verdict on each word of the
// table every face is held to, with the model's check of the figures, and
// what every face says to a word refused.
#include "common/refusal.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "common/diameter.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "tests/support/diameters.hpp"

namespace {

using velnor::Written;

// The verdicts by the names the table gives them.
constexpr std::string_view kind_names[] = {
    "accepted",     "empty",         "too_long", "no_number", "not_positive", "out_of_range", "other_unit",
    "unknown_unit", "decimal_comma", "grouped",  "marks",     "fraction",     "exponent",     "more",
};
static_assert(std::size(kind_names) == Written::kinds, "a name for each verdict");

Written judged(std::string_view word) {
    velnor::Evaluation e;
    return velnor::judge_written(word, [&e](double metres) { return velnor::evaluate(e, metres); });
}

// A quote that shows exactly what it was given.
std::string bracketed(std::string_view text, std::size_t length) {
    std::string out = "[";
    return out.append(text).append(length > text.size() ? "...]" : "]");
}

TEST(WrittenDiameter, EachWordOfTheTable) {
    for (const velnor::testing::WrittenCase& c : velnor::testing::written_cases()) {
        const Written w = judged(c.word);
        EXPECT_EQ(kind_names[w.kind], c.verdict) << c.field;
        const double metres = c.metres == "-" ? 0.0 : std::strtod(c.metres.c_str(), nullptr);
        if (c.verdict == "accepted") {
            EXPECT_EQ(w.metres, metres) << c.field;
            EXPECT_EQ(w.suggestion, "") << c.field;
            continue;
        }
        EXPECT_EQ(w.suggestion, c.advice == "-" ? "" : c.advice) << c.field;
        if (c.advice != "-") {
            EXPECT_EQ(w.metres, metres) << c.field << ": the metres the advice offers";
            // The advice is a word the rule takes, for those metres.
            const Written again = judged(w.suggestion);
            EXPECT_EQ(again.kind, Written::accepted) << c.field;
            EXPECT_EQ(again.metres, metres) << c.field;
        }
    }
}

// A text kept in part, as a line of standard input past what is kept, is
// refused as too long however it starts; white space around a text does
// not count against the most bytes, a Unicode space does.
TEST(WrittenDiameter, TheMostBytesOfAText) {
    // 7 km in the most bytes taken: white space between, as much as fits.
    const std::string most = "7" + std::string(velnor::longest_written - 3, ' ') + "km";
    EXPECT_EQ(judged(most).kind, Written::accepted);
    EXPECT_EQ(judged("  " + most + "\t\r\n").kind, Written::accepted);
    EXPECT_EQ(judged("7 " + most.substr(1)).kind, Written::too_long);
    EXPECT_EQ(judged(most + "\u00a0").kind, Written::too_long);
    EXPECT_EQ(velnor::parse_written("7000", 5000).kind, Written::too_long);
    EXPECT_EQ(velnor::parse_written("  7000  ", 8).kind, Written::accepted);
}

TEST(Refusal, SaysWhatWasReadWhyAndWhatToType) {
    for (const velnor::testing::WrittenCase& c : velnor::testing::written_cases()) {
        if (c.verdict == "accepted")
            continue;
        const Written w = judged(c.word);
        const std::string said = velnor::refusal(w, c.word, c.word.size(), bracketed);
        EXPECT_TRUE(said.starts_with("[" + c.word + "] ")) << c.field << ": " << said;
        EXPECT_EQ(said.find('{'), std::string::npos) << c.field << ": " << said;
        // No option that would read the word as another size.
        EXPECT_EQ(said.find(" --"), std::string::npos) << c.field << ": " << said;
        EXPECT_EQ(said.find("strict"), std::string::npos) << c.field << ": " << said;
        // One thing to type, the advice, where the size meant can be told.
        const std::size_t type = said.find(": type ");
        if (c.advice != "-") {
            ASSERT_NE(type, std::string::npos) << c.field << ": " << said;
            EXPECT_EQ(said.substr(type + 7, c.advice.size()), c.advice) << said;
            const std::string after = said.substr(type + 7 + c.advice.size());
            EXPECT_TRUE(after.empty() || after.starts_with(", the same")) << said;
        }
        EXPECT_EQ(said.find(" type ", type == std::string::npos ? 0 : type + 2), std::string::npos)
            << c.field << ": more than one thing to type: " << said;
    }
}

// Each kind's words, the unit named, the part after the number quoted.
TEST(Refusal, TheWordsOfEachKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"7 mm", "[7 mm] is in millimetres, and velnor takes m or km: type 0.007, the same in metres"},
        {"2 feet", "[2 feet] is in feet, and velnor takes m or km: type 0.6096, the same in metres"},
        {"1 nmi", "[1 nmi] is in nautical miles, and velnor takes m or km: type 1852, the same in metres"},
        {"1,5", "[1,5] has a comma for its decimal point: type 1.5"},
        {"7,000", "[7,000] has marks between its digits: type 7000"},
        {"1,2,3", "[1,2,3] has marks between its digits: type the digits alone, with a point for a decimal"},
        {"12abc", "[12abc] has [abc] after the number, which is no unit velnor takes: it takes m or km, as in 7000 m "
                  "or 7 km"},
        {"7 km 3", "[7 km 3] has [3] after the diameter: type one diameter, such as 7000 or 7 km"},
        {"3/4 km", "[3/4 km] is a fraction: type 0.75 km, the same as a decimal"},
        {"1.5/2", "[1.5/2] is a fraction: type it as a decimal number, with a point"},
        {"7e", "[7e] has an exponent without its digits: write them, as in 7e3 for 7000"},
        {"abc", "[abc] starts with no number: type a number of metres, such as 7000, or of kilometres, such as 7 km"},
        {"-5", "[-5] is not a positive number: a diameter is more than 0 m, such as 7000"},
        {"1e400", "[1e400] is out of range: velnor's figures for it would not be finite numbers"},
        {"", "[] holds no diameter: type a number of metres, such as 7000, or of kilometres, such as 7 km"},
        {"1234567890123456789012345678901234567890123456789.5",
         "[1234567890123456789012345678901234567890123456789.5] is longer than 49 characters: type "
         "1.2345678901234568e48, the same number written shorter"},
    };
    for (const auto& [word, said] : cases)
        EXPECT_EQ(velnor::refusal(judged(word), word, std::string_view(word).size(), bracketed), said) << word;
    const std::string long_text = "7 km" + std::string(200, ' ') + "x";
    EXPECT_EQ(velnor::refusal(judged(long_text), long_text.substr(0, 10), long_text.size(), bracketed),
              "[7 km      ...] is longer than velnor reads: write it shorter, with an exponent if need be, as in 7e3 "
              "for 7000");
}

} // namespace
