#include "dialogue/answer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diameter.hpp"
#include "common/words.hpp"
#include "dialogue/report.hpp"

namespace {

using velnor::Answer;
using velnor::MemoryInput;
using velnor::MemorySink;
using velnor::Report;
using velnor::WordReader;

// A diameter word as the dialogue keeps it.
using Word = velnor::Word<velnor::longest_diameter>;

// What the dialogue reads from a text, one read after another: W for a
// word, then L and its whole length if only its start was kept; N for a
// number, ? for not a number, . at the end.
std::string scan(const std::string& text, const std::string& reads, std::size_t chunk = 1 << 16) {
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in(text, chunk);
    WordReader s(in, out);
    std::string seen;
    for (char r : reads) {
        if (r == 'w') {
            Word w;
            if (!s.next(w))
                seen.append(".");
            else if (w.kept == w.length)
                seen.append("W").append(w.text());
            else
                seen.append("L").append(std::to_string(w.length));
        } else {
            const Answer a = next_answer(s);
            if (a.kind == Answer::number)
                seen.append("N").append(std::to_string(a.value));
            else
                seen.append(a.kind == Answer::end ? "." : "?");
        }
        seen += ' ';
    }
    return seen;
}

TEST(Tokens, TokensAndAnswersInOrder) {
    struct Case {
        std::string text;
        const char* reads; // w: a diameter word, a: a menu answer
        const char* seen;
    };
    const Case cases[] = {
        {"7000 2 1\n", "waaa", "W7000 N2 N1 . "},
        {"  7000\n\n\t2\r\n", "wa", "W7000 N2 "},
        {"\v\f7000", "ww", "W7000 . "},
        {"1.5", "aw", "N1 W.5 "}, // the point stays for the next read
        {"2abc", "aw", "N2 Wabc "},
        {"+3 -1 007", "aaa", "N3 N-1 N7 "},
        {"65537 -65537", "aa", "N32767 N-32768 "}, // no wrap-around to 1
        {"99999999999999999999999999999", "aa", "N32767 . "},
        {"abc 1", "aa", "? N1 "},
        {"+ 1", "aa", "? N1 "},
        {"-x7 2", "aa", "? N2 "},
        {"", "wa", ". . "},
        {"   \n", "a", ". "},
        {std::string(49, '7'), "ww", "W7777777777777777777777777777777777777777777777777 . "},
        {std::string(50, '7') + " 8", "ww", "L50 W8 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scan(c.text, c.reads), c.seen) << '"' << c.text << '"';
        EXPECT_EQ(scan(c.text, c.reads, 1), c.seen) << '"' << c.text << "\" a byte a read";
    }
}

TEST(Tokens, ALongTokenIsReadWholeInBoundedMemory) {
    const std::string text = std::string(1 << 20, '9') + " 42";
    EXPECT_EQ(scan(text, "wa"), "L1048576 N42 ");
}

TEST(Tokens, NulAndHighBytesArePartOfAWord) {
    const std::string text = std::string("12\0x\xff", 5) + " 3";
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in(text);
    WordReader s(in, out);
    Word w;
    ASSERT_TRUE(s.next(w));
    EXPECT_EQ(w.text(), std::string_view(text.data(), 5));
    EXPECT_EQ(next_answer(s).value, 3);
}

// Everything printed is on the screen before the reader waits for more
// input, but answers already read ahead need no flush before each prompt.
TEST(Tokens, FlushesOnlyWhenItMustReadMore) {
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in("7000 2", 5); // "7000 " first, then "2"
    WordReader s(in, out);
    out.print(" Enter floating-point object diameter in meters: ");
    Word w;
    ASSERT_TRUE(s.next(w));
    EXPECT_EQ(w.text(), "7000");
    EXPECT_EQ(screen.text, " Enter floating-point object diameter in meters: ");
    out.print("ENTER 0 TO EXIT: ");
    EXPECT_EQ(next_answer(s).value, 2); // needs the second read
    EXPECT_EQ(screen.text, " Enter floating-point object diameter in meters: ENTER 0 TO EXIT: ");

    MemorySink screen2;
    Report out2(screen2, nullptr);
    MemoryInput in2("7000 2\n");
    WordReader s2(in2, out2);
    ASSERT_TRUE(s2.next(w));
    EXPECT_EQ(w.text(), "7000");
    out2.print("ENTER 0 TO EXIT: ");
    EXPECT_EQ(next_answer(s2).value, 2); // already read ahead
    EXPECT_EQ(screen2.text, "");
}

} // namespace
