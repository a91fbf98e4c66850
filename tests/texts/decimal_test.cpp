// The decimal module: each source taken apart into the same digits, and
// each form written from them, in each kind of document.
#include "texts/decimal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using velnor::Decimal;
using velnor::Style;

// A source's digits, exponent and sign.
void expect_digits(const Decimal& d, std::string_view digits, int exponent, bool negative, std::string_view from) {
    EXPECT_EQ(d.digits, digits) << from;
    EXPECT_EQ(d.exponent, exponent) << from;
    EXPECT_EQ(d.negative, negative) << from;
}

TEST(Decimal, EachSourceTakenApart) {
    struct Case {
        double shortest;
        std::string_view written;
        std::string_view digits;
        int exponent;
        bool negative;
    };
    // The shortest digits of a double and a reader's text of the same
    // number: zeros trimmed on both sides, the point's place in the exponent.
    const Case cases[] = {
        {2600.0, "2600", "26", 3, false},     {637.8, "0637.80", "6378", 2, false},
        {0.4332, ".4332", "4332", -1, false}, {6.67e-11, "6.67E-11", "667", -11, false},
        {1e22, "1e+22", "1", 22, false},      {-2.5, "-2.50", "25", 0, true},
        {0.0, "0.000", "0", 0, false},        {5e-324, "4.9406564584124654e-324", "5", -324, false},
    };
    for (const Case& c : cases) {
        expect_digits(velnor::shortest_digits(c.shortest), c.digits, c.exponent, c.negative, "shortest");
        if (c.shortest != 5e-324)
            expect_digits(velnor::written_digits(c.written, 0), c.digits, c.exponent, c.negative, c.written);
    }
    // A reader's text shifted (kilometres to metres), and printf's digits,
    // which keep their trailing zeros.
    expect_digits(velnor::written_digits("1.500", 3), "15", 3, false, "1.500 km");
    expect_digits(velnor::written_digits("1e00000000000003", 0), "1", 3, false, "leading zeros of an exponent");
    expect_digits(velnor::printf_digits(146000.0, 4), "1460", 5, false, "%.3e of 146000");
    expect_digits(velnor::printf_digits(-0.00099994, 4), "9999", -4, true, "%.3e of -0.00099994");
    expect_digits(velnor::printf_digits(9.9996, 4), "1000", 1, false, "%.3e rounding up a power");
}

TEST(Decimal, EachFormInEachStyle) {
    struct Case {
        Decimal d;
        std::string_view full, grouped, ascii, roff, unicode;
    };
    const Case cases[] = {
        {{"26", 3, false}, "2600", "2,600", "2.6e3", "2.6e3", "2.6 \u00d7 10\u00b3"},
        {{"6378", 2, false}, "637.8", "637.8", "6.378e2", "6.378e2", "6.378 \u00d7 10\u00b2"},
        {{"1000", -4, false}, "0.0001000", "0.0001000", "1.000e-4", "1.000e\\-4", "1.000 \u00d7 10\u207b\u2074"},
        {{"1234567", 9, false}, "1234567000", "1,234,567,000", "1.234567e9", "1.234567e9", "1.234567 \u00d7 10\u2079"},
        {{"25", 0, true}, "-2.5", "-2.5", "-2.5e0", "\\-2.5e0", "\u22122.5 \u00d7 10\u2070"},
        {{"667", -11, false},
         "0.0000000000667",
         "0.0000000000667",
         "6.67e-11",
         "6.67e\\-11",
         "6.67 \u00d7 10\u207b\u00b9\u00b9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velnor::in_full(c.d, Style::ascii, false), c.full) << c.d.digits;
        EXPECT_EQ(velnor::in_full(c.d, Style::ascii, true), c.grouped) << c.d.digits;
        EXPECT_EQ(velnor::scientific(c.d, Style::ascii), c.ascii) << c.d.digits;
        EXPECT_EQ(velnor::scientific(c.d, Style::roff), c.roff) << c.d.digits;
        EXPECT_EQ(velnor::scientific(c.d, Style::unicode), c.unicode) << c.d.digits;
    }
    EXPECT_EQ(velnor::in_full({"25", 0, true}, Style::unicode, false), "\u22122.5");
    EXPECT_EQ(velnor::ten_to_the(-107), "10\u207b\u00b9\u2070\u2077");
}

// Zero to ten in words, and no other number: not eleven, nor five and a
// half, nor a negative one.
TEST(Decimal, SmallWholeNumbersInWords) {
    struct Case {
        double v;
        std::string_view words;
    };
    const Case cases[] = {{0.0, "zero"}, {1.0, "one"}, {5.0, "five"}, {10.0, "ten"}, {11.0, ""},
                          {20.0, ""},    {5.5, ""},    {-5.0, ""},    {100.0, ""},   {0.5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(velnor::in_words(velnor::shortest_digits(c.v)), c.words) << c.v;
    EXPECT_EQ(velnor::capitalized("five times"), "Five times");
    EXPECT_EQ(velnor::capitalized("5 times"), "5 times");
    EXPECT_EQ(velnor::capitalized(""), "");
}

} // namespace
