#include "dialogue/session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/diameters.hpp"

namespace {

using velnor::MemoryInput;
using velnor::MemorySink;
using velnor::Report;

// A whole session in memory; the screen and the report file must agree.
std::string session(const std::string& input, std::size_t chunk = 1 << 16) {
    MemorySink screen, file;
    {
        Report out(screen, &file);
        MemoryInput in(input, chunk);
        velnor::run_session(in, out);
    }
    EXPECT_EQ(screen.text, file.text) << "input: " << input;
    return screen.text;
}

std::string golden(const std::string& name) {
    std::ifstream f(std::string(VELNOR_GOLDEN_DIR) + "/" + name + ".txt", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The golden transcripts were computed independently of this program (see
// independent.py beside them), figure by figure.
TEST(Session, GoldenTranscripts) {
    const std::pair<const char*, const char*> cases[] = {
        {"chicxulub", "7000\n2\n3\n0\n"},
        {"samples", "40000 1 7000 1 380000 1 100000 1 1500 1 300 1 500 1 28000 2 3 0\n"},
        {"pebble", "0.5\n3\n0\n"},
        {"crust", "10000\n1\n200000\n0\n"},
        {"giant", "1e41 1 1e45 2 3 0\n"},
    };
    for (const auto& [name, input] : cases) {
        const std::string expected = golden(name);
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(session(input), expected) << name;
        EXPECT_EQ(session(input, 3), expected) << name << ", three bytes a read";
    }
}

// velnor reads at its prompt by its own rule the words a reader writes a
// diameter in, which the other faces read whole or refuse: "7 km" is 7 m
// and the menu answer "km".  Each word's transcript, followed by the
// answer 0, is the golden file's, computed independently (console.py
// beside it).
TEST(Session, WordsAsVelnorReadsThem) {
    const std::string all = golden("words");
    int words = 0;
    for (std::size_t at = 0; at < all.size(); ++words) {
        ASSERT_EQ(all.compare(at, 3, "== "), 0) << at;
        const std::size_t name_end = all.find(" ==\n", at);
        const std::string field = all.substr(at + 3, name_end - at - 3);
        const std::size_t start = name_end + 4;
        const std::size_t next = all.find("\n== ", start);
        const std::size_t end = next == std::string::npos ? all.size() : next + 1;
        EXPECT_EQ(session(velnor::testing::unescaped_word(field) + "\n0\n"), all.substr(start, end - start)) << field;
        at = end;
    }
    EXPECT_GT(words, 30);
}

// A transcript reduced to the landmarks of the dialogue, in order.
std::string landmarks(const std::string& text) {
    const std::pair<char, std::string> marks[] = {
        {'I', "\nVELNOR - Compute"},
        {'D', " Enter floating-point object diameter in meters: "},
        {'E', "Entered "},
        {'1', "ENTER 0 TO EXIT, 1 TO REPEAT, 2 FOR REACTANT MASS & SHUTTLE LOADS: "},
        {'2', "ENTER 0 TO EXIT, 1 TO RESTART, 3 FOR H+LITHIUM-6: "},
        {'3', "ENTER 0 TO EXIT, 1 TO RESTART: "},
        {'T', "\n DEUTERIUM-TRITIUM REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"},
        {'H', "\n HYDROGEN-LITHIUM-6 REACTANT MASSES AND SHUTTLE LOAD REQUIREMENTS\n\n"},
        {'X', "\nEXIT, Output report file velnor.txt.\n"},
        {'L', "\n Diameter must be at most 49 characters.\n"},
        {'P', "\n Diameter must be a positive number of meters.\n"},
        {'R', "\n Diameter out of range: the results would not be finite numbers.\n"},
        {'A', "\n Please answer with one of the numbers offered.\n"},
    };
    std::vector<std::pair<std::size_t, char>> found;
    for (const auto& [mark, text_of_mark] : marks)
        for (auto at = text.find(text_of_mark); at != std::string::npos; at = text.find(text_of_mark, at + 1))
            found.emplace_back(at, mark);
    std::sort(found.begin(), found.end());
    std::string out;
    for (const auto& f : found)
        out += f.second;
    return out;
}

TEST(Session, MenuPaths) {
    struct Case {
        std::string input;
        const char* path;
    };
    const Case cases[] = {
        // First prompt.
        {"7000 0", "IDE1X"},
        {"7000 1 1500 0", "IDE1IDE1X"},
        {"7000 2 0", "IDE1T2X"},
        {"7000 3 0", "IDE1H3X"},
        {"7000 4", "IDE1X"},
        {"7000 -1", "IDE1X"},
        {"7000 65537", "IDE1X"},
        // Second prompt.
        {"7000 2 1 1500 0", "IDE1T2IDE1X"},
        {"7000 2 3 0", "IDE1T2H3X"},
        {"7000 2 2", "IDE1T2X"},
        {"7000 2 7", "IDE1T2X"},
        // Third prompt.
        {"7000 3 1 1500 0", "IDE1H3IDE1X"},
        {"7000 2 3 1 1500 0", "IDE1T2H3IDE1X"},
        {"7000 3 3", "IDE1H3X"},
        {"7000 3 2", "IDE1H3X"},
        // Typed ahead, and 1.5 as an answer 1 and a diameter .5.
        {"7000 2 1 300 0\n", "IDE1T2IDE1X"},
        {"7000 1.5 0", "IDE1IDE1X"},
        // Refusals: the message, then the same prompt; no new introduction.
        {"abc 0 -5 -0 0x10 7000 0", "IDPDPDPDPDPDE1X"},
        {"1e400 1e-400 1e300 1e-107 7000 0", "IDRDRDRDRDE1X"},
        {std::string(50, '1') + " 7000 0", "IDLDE1X"},
        {"7000 abc 2 x 3 + 0", "IDE1A1T2A2H3A3X"},
        // The end of input at each prompt.
        {"", "IDX"},
        {"   \n", "IDX"},
        {"abc", "IDPDX"},
        {"7000", "IDE1X"},
        {"7000 2", "IDE1T2X"},
        {"7000 2 3", "IDE1T2H3X"},
        {"7000 1", "IDE1IDX"},
        {"7000 abc", "IDE1A1X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(landmarks(session(c.input)), c.path) << '"' << c.input << '"';
}

TEST(Session, EveryCycleEndsWithTheExitLine) {
    for (const char* input : {"", "7000", "7000 2", "7000 2 3", "7000 9", "abc"}) {
        const std::string text = session(input);
        const std::string exit_line = "\nEXIT, Output report file velnor.txt.\n";
        ASSERT_GE(text.size(), exit_line.size());
        EXPECT_EQ(text.substr(text.size() - exit_line.size()), exit_line) << input;
    }
}

// The tables show the diameter of the current cycle, not an earlier one.
TEST(Session, TablesFollowTheDiameterJustEntered) {
    const std::string table_heading = "\n DEUTERIUM-TRITIUM";
    const std::string two = session("7000 2 1 1500 2 0");
    const std::string one = session("1500 2 0");
    const std::string second_table = two.substr(two.rfind(table_heading));
    const std::string only_table = one.substr(one.rfind(table_heading));
    EXPECT_EQ(second_table, only_table);
    EXPECT_NE(two.substr(two.find(table_heading), 500), second_table.substr(0, 500));
}

// A source that gives its text, then fails on every read after it.
struct FailingInput : velnor::InputSource {
    explicit FailingInput(std::string_view text) : text(text) {}
    long read(char* buffer, std::size_t n) override {
        ++reads;
        if (failed)
            return -1;
        failed = true;
        const auto k = static_cast<long>(text.copy(buffer, n));
        return k > 0 ? k : -1;
    }
    std::string_view text;
    bool failed = false;
    int reads = 0;
};

// A read that fails ends the session where it stands, as the end of input
// would, and nothing is read after it.
TEST(Session, AFailedReadEndsItAsTheEndOfInputDoes) {
    for (const char* input : {"", "7000", "7000 2", "7000 2 3", "7000 1", "abc"}) {
        MemorySink screen, file;
        FailingInput in(input);
        {
            Report out(screen, &file);
            velnor::run_session(in, out);
        }
        EXPECT_EQ(screen.text, session(input)) << '"' << input << '"';
        EXPECT_EQ(file.text, screen.text) << '"' << input << '"';
        EXPECT_EQ(in.reads, *input == '\0' ? 1 : 2) << '"' << input << '"';
    }
}

// Nothing typed is echoed back: the transcript holds only the program's text.
TEST(Session, TypedAnswersAreNotEchoed) {
    const std::string text = session("7000 2 3 1 12345.678 0");
    EXPECT_EQ(text.find("12345.678 "), std::string::npos);
    EXPECT_NE(text.find("Entered 12345.678000\n\n"), std::string::npos);
    EXPECT_NE(text.find(" Enter floating-point object diameter in meters: Entered 7000.000000\n\n"), std::string::npos);
}

} // namespace
