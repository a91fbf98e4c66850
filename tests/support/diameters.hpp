// The table of written diameters every face is held to (diameters.tsv
// beside this file): each word, its verdict, the metres it gives or its
// advice offers, and the advice.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace velnor::testing {

struct WrittenCase {
    std::string field; // the word as the file writes it, for a failure's message
    std::string word;
    std::string verdict;
    std::string metres; // "-" for none
    std::string advice; // "-" for none
};

// A field of the file with its escapes undone: \t, \\, \uXXXX (as UTF-8),
// and \{c*N} for c N times.
inline std::string unescaped_word(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        const char c = field[++i];
        if (c == 'u') {
            const auto u = static_cast<std::uint32_t>(std::stoul(field.substr(i + 1, 4), nullptr, 16));
            if (u < 0x80) {
                out += static_cast<char>(u);
            } else if (u < 0x800) {
                out += static_cast<char>(0xc0 | (u >> 6));
                out += static_cast<char>(0x80 | (u & 0x3f));
            } else {
                out += static_cast<char>(0xe0 | (u >> 12));
                out += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
                out += static_cast<char>(0x80 | (u & 0x3f));
            }
            i += 4;
        } else if (c == '{') {
            const std::size_t close = field.find('}', i);
            out.append(std::stoul(field.substr(i + 3, close - i - 3)), field[i + 1]);
            i = close;
        } else {
            out += c == 't' ? '\t' : c;
        }
    }
    return out;
}

#ifdef VELNOR_DIAMETERS
// Every line of the file, in its order.
inline std::vector<WrittenCase> written_cases() {
    std::vector<WrittenCase> cases;
    std::ifstream f(VELNOR_DIAMETERS);
    EXPECT_TRUE(f.is_open()) << VELNOR_DIAMETERS;
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            fields.push_back(line.substr(at, tab - at));
            if (tab == std::string::npos)
                break;
            at = tab + 1;
        }
        EXPECT_EQ(fields.size(), 4u) << line;
        fields.resize(4);
        cases.push_back({fields[0], unescaped_word(fields[0]), fields[1], fields[2], fields[3]});
    }
    EXPECT_GT(cases.size(), 100u);
    return cases;
}
#endif

} // namespace velnor::testing
