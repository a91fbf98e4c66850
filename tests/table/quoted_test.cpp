// The echo of a refused word: velnor-table's, in ASCII with escapes and
// cut after a screenful of bytes; and the one that shows some characters
// as they are, cut between two of them (the Python module's).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "table/table.hpp"

namespace {

// A two-byte character of UTF-8 (é) is shown as it is.
std::size_t two_byte_letters(std::string_view text) {
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xc3 ? 2 : 0;
}

TEST(Quoted, EscapedAndCutAfterAScreenful) {
    struct Case {
        std::string word;
        std::string ascii; // velnor-table's
        std::string shown; // with two-byte letters shown as they are
    };
    const std::string e = "\xc3\xa9";
    const std::string e_escaped = "\\xc3\\xa9";
    std::string letters;
    std::string letters_escaped;
    for (int k = 0; k < 40; ++k) {
        letters += e;
        letters_escaped += e_escaped;
    }
    // Each text quoted, and what follows the closing quote.
    const auto in_quotes = [](std::string_view inside, std::string_view after = "") {
        std::string q = "\"";
        q.append(inside).append("\"").append(after);
        return q;
    };
    const std::string a_letters = std::string("a").append(letters);
    const Case cases[] = {
        {"7000", in_quotes("7000"), in_quotes("7000")},
        {"a\"b\\c\x01", in_quotes("a\\\"b\\\\c\\x01"), in_quotes("a\\\"b\\\\c\\x01")},
        {std::string(70, 'y'), in_quotes(std::string(64, 'y'), "... (70 bytes)"),
         in_quotes(std::string(64, 'y'), "... (70 bytes)")},
        // 80 bytes of letters: 64 of them, 32 letters, either way.
        {letters, in_quotes(letters_escaped.substr(0, 32 * 8), "... (80 bytes)"),
         in_quotes(letters.substr(0, 64), "... (80 bytes)")},
        // One byte before them: velnor-table cuts at 64 bytes, within a
        // letter; the other at 63, between two.
        {a_letters,
         in_quotes(std::string("a").append(letters_escaped.substr(0, 31 * 8)).append("\\xc3"), "... (81 bytes)"),
         in_quotes(std::string("a").append(letters.substr(0, 62)), "... (81 bytes)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velnor::quoted(c.word, c.word.size()), c.ascii) << c.word;
        EXPECT_EQ(velnor::quoted(c.word, c.word.size(), two_byte_letters), c.shown) << c.word;
    }
}

} // namespace
