// What the documents say of the figures, made from the figures table
// (model/figures.cpp): the README's model section, the model and the
// columns of the manual pages, and the constants with every spelling of
// theirs, for tools/documents.py, which puts the sections in their places
// and looks for constants written out by hand anywhere else.
//
//   velnor_documents SECTION    prints the section: readme-model, man-model,
//                               man-columns, table-meanings
//   velnor_documents constants  a line for each constant: its name, model or
//                               reference, and the spellings the documents
//                               may give it, tab-separated
//   velnor_documents counts     what a document may count of the table, a
//                               line each: "columns N" (all of them),
//                               "default N" (velnor-table's own), "numbers
//                               N", "notes N", "rows N" (the page's), and
//                               "suffix _UNIT N" for each ending a unit
//                               gives the columns' names
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/figures.hpp"
#include "texts/prose.hpp"
#include "texts/readable.hpp"

namespace {

using velnor::Style;

// The caveats, each once, with the columns it is said of.
struct Caveat {
    std::string_view text;
    std::vector<std::string_view> columns;
};

std::vector<Caveat> caveats() {
    std::vector<Caveat> all;
    for (const velnor::Figure& f : velnor::figures()) {
        if (f.caveat.empty())
            continue;
        bool found = false;
        for (Caveat& c : all)
            if (c.text == f.caveat) {
                c.columns.push_back(f.name);
                found = true;
            }
        if (!found)
            all.push_back({f.caveat, {f.name}});
    }
    return all;
}

// The columns a caveat is said of, as a list ("a, b and c"), each name
// between before and after; or, when they are every column ending in the
// same unit and more than a few, as that.
std::string listed(const std::vector<std::string_view>& names, std::string_view before, std::string_view after) {
    const std::string_view first = names.front();
    const std::string_view suffix = first.substr(first.rfind('_'));
    std::size_t ending = 0;
    for (const velnor::Figure& f : velnor::figures())
        ending += f.name.ends_with(suffix) ? 1 : 0;
    bool all_end = true;
    for (const std::string_view n : names)
        all_end = all_end && n.ends_with(suffix);
    if (names.size() > 4 && all_end && ending == names.size())
        return "the " + std::to_string(names.size()) + " columns ending in " + std::string(before) +
               std::string(suffix) + std::string(after);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? " and " : ", ";
        out.append(before).append(names[i]).append(after);
    }
    return out;
}

std::string readme_model() {
    std::string out = "For a diameter `d` in metres velnor prints these figures, group by group.\n\n";
    for (const velnor::GroupText& g : velnor::groups())
        out += "- **" + prose(g.heading, Style::unicode) + ".** " + prose(g.method, Style::unicode) + "\n";
    out += "\nWhere velnor's constants make a figure differ from what you may assume:\n\n";
    for (const Caveat& c : caveats())
        out += "- " + prose(c.text, Style::unicode) + " (" + listed(c.columns, "`", "`") + ")\n";
    return out;
}

std::string man_model() {
    std::string out;
    for (const velnor::GroupText& g : velnor::groups())
        out += ".TP\n.B " + prose(g.heading, Style::roff) + "\n" + prose(g.method, Style::roff) + "\n";
    out += ".PP\nWhere velnor's constants make a figure differ from what a reader may assume:\n";
    for (const Caveat& c : caveats())
        out += ".IP \\(bu 2\n" + prose(c.text, Style::roff) + " (" + listed(c.columns, "\\%", "") + ")\n";
    return out;
}

std::string man_columns() {
    std::string out;
    for (const velnor::Figure& f : velnor::figures())
        out += ".TP\n.BR " + std::string(f.name) + " \" (" + prose(f.unit, Style::roff) + ")\"\n" +
               prose(f.meaning, Style::roff) + ".\n";
    return out;
}

// A text as a C++ string literal.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Each column's meaning in ASCII, as velnor-table's --list-columns gives
// it, for table/columns.cpp: velnor-table writes no text of its own.
std::string table_meanings() {
    std::string out = "constexpr Meaning meanings[] = {\n";
    for (const velnor::Figure& f : velnor::figures())
        out += "    {" + literal(f.name) + ", " + literal(prose(f.meaning, Style::ascii)) + "},\n";
    return out + "};\n";
}

// Every way a document may write the constant: in full and in scientific
// notation, and in each form the figures' texts name it in (637.8 for the
// dust shell's km), in ASCII and in Unicode, with × or a middle dot.
std::string spellings(const velnor::Constant& c) {
    std::set<std::string> forms;
    for (const std::string_view form : {"}", ":e}"})
        forms.insert(std::string("{").append(c.name).append(form));
    std::vector<std::string_view> texts = velnor::all_texts();
    for (const std::string_view w : velnor::note_words())
        texts.push_back(w);
    for (const std::string_view text : texts)
        for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
            const std::string_view placeholder = text.substr(at, text.find('}', at) + 1 - at);
            if (placeholder.substr(1).starts_with(c.name) &&
                (placeholder.size() == c.name.size() + 2 || placeholder[c.name.size() + 1] == '/' ||
                 placeholder[c.name.size() + 1] == ':'))
                forms.insert(std::string(placeholder));
        }
    std::set<std::string> all;
    for (const std::string& form : forms) {
        all.insert(prose(form, Style::ascii));
        std::string unicode = prose(form, Style::unicode);
        all.insert(unicode);
        if (const std::size_t times = unicode.find(" \u00d7 "); times != std::string::npos)
            all.insert(unicode.replace(times, std::string_view(" \u00d7 ").size(), "\u00b7"));
    }
    std::string out;
    for (const std::string& s : all)
        out.append("\t").append(s);
    return out;
}

// What the table has, counted, for a document that states a count.
std::string counts() {
    std::size_t by_default = 0, notes = 0;
    std::vector<std::pair<std::string_view, std::size_t>> suffixes;
    for (const velnor::Figure& f : velnor::figures()) {
        by_default += f.by_default ? 1 : 0;
        notes += f.is_note() ? 1 : 0;
        if (f.suffix.empty())
            continue;
        auto at = suffixes.begin();
        while (at != suffixes.end() && at->first != f.suffix)
            ++at;
        if (at == suffixes.end())
            suffixes.emplace_back(f.suffix, 1);
        else
            ++at->second;
    }
    const std::size_t all = velnor::figures().size();
    std::string out = "columns " + std::to_string(all) + "\ndefault " + std::to_string(by_default) + "\nnumbers " +
                      std::to_string(all - notes) + "\nnotes " + std::to_string(notes) + "\nrows " +
                      std::to_string(velnor::page_rows().size()) + "\n";
    for (const auto& [suffix, n] : suffixes)
        out.append("suffix ").append(suffix).append(" ").append(std::to_string(n)).append("\n");
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    std::string out;
    if (what == "readme-model") {
        out = readme_model();
    } else if (what == "man-model") {
        out = man_model();
    } else if (what == "man-columns") {
        out = man_columns();
    } else if (what == "table-meanings") {
        out = table_meanings();
    } else if (what == "counts") {
        out = counts();
    } else if (what == "constants") {
        for (const velnor::Constant& c : velnor::constants())
            out += std::string(c.name) + (c.reference ? "\treference" : "\tmodel") + spellings(c) + "\n";
    } else {
        (void)std::fputs("usage: velnor_documents readme-model|man-model|man-columns|table-meanings|constants|counts\n",
                         stderr);
        return 2;
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
