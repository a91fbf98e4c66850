#include "dialogue/tokens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velnor::Answer;
using velnor::MemoryInput;
using velnor::MemorySink;
using velnor::Report;
using velnor::Scanner;
using velnor::Word;

// What a scanner reads from a text, one read after another: W for a word,
// L for a word too long, N for a number, ? for not a number, . at the end.
std::string scan(const std::string& text, const std::string& reads, std::size_t chunk = 1 << 16) {
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in(text, chunk);
    Scanner s(in, out);
    std::string seen;
    for (char r : reads) {
        if (r == 'w') {
            const Word w = s.next_word();
            if (w.kind == Word::token)
                seen.append("W").append(w.text());
            else
                seen.append(w.kind == Word::end ? "." : "L");
        } else {
            const Answer a = s.next_answer();
            if (a.kind == Answer::number)
                seen.append("N").append(std::to_string(a.value));
            else
                seen.append(a.kind == Answer::end ? "." : "?");
        }
        seen += ' ';
    }
    return seen;
}

TEST(Scanner, TokensAndAnswersInOrder) {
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
        {std::string(50, '7') + " 8", "ww", "L W8 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scan(c.text, c.reads), c.seen) << '"' << c.text << '"';
        EXPECT_EQ(scan(c.text, c.reads, 1), c.seen) << '"' << c.text << "\" a byte a read";
    }
}

TEST(Scanner, ALongTokenIsReadWholeInBoundedMemory) {
    const std::string text = std::string(1 << 20, '9') + " 42";
    EXPECT_EQ(scan(text, "wa"), "L N42 ");
}

TEST(Scanner, NulAndHighBytesArePartOfAWord) {
    const std::string text = std::string("12\0x\xff", 5) + " 3";
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in(text);
    Scanner s(in, out);
    EXPECT_EQ(s.next_word().text(), std::string_view(text.data(), 5));
    EXPECT_EQ(s.next_answer().value, 3);
}

// Everything printed is on the screen before the scanner waits for more
// input, but answers already read ahead need no flush before each prompt.
TEST(Scanner, FlushesOnlyWhenItMustReadMore) {
    MemorySink screen;
    Report out(screen, nullptr);
    MemoryInput in("7000 2", 5); // "7000 " first, then "2"
    Scanner s(in, out);
    out.print(" Enter floating-point object diameter in meters: ");
    EXPECT_EQ(s.next_word().text(), "7000");
    EXPECT_EQ(screen.text, " Enter floating-point object diameter in meters: ");
    out.print("ENTER 0 TO EXIT: ");
    EXPECT_EQ(s.next_answer().value, 2); // needs the second read
    EXPECT_EQ(screen.text, " Enter floating-point object diameter in meters: ENTER 0 TO EXIT: ");

    MemorySink screen2;
    Report out2(screen2, nullptr);
    MemoryInput in2("7000 2\n");
    Scanner s2(in2, out2);
    EXPECT_EQ(s2.next_word().text(), "7000");
    out2.print("ENTER 0 TO EXIT: ");
    EXPECT_EQ(s2.next_answer().value, 2); // already read ahead
    EXPECT_EQ(screen2.text, "");
}

} // namespace
