/*
 * Turns an evaluation's values and the figures' texts into HTML fragments, and gives the plots'
 * texts and sample sizes as strings without markup. Text goes through escaped before element wraps
 * it, and span does both steps at once; the value, headline and limits writers build on these. No
 * function here keeps state between calls.
 */
#include "web/frame.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/figures.hpp"
#include "texts/context.hpp"
#include "texts/prose.hpp"
#include "texts/reader.hpp"

namespace velnor::web {

// A text escaped, inside an element: <TAG attributes>text</TAG>.
std::string element(std::string_view tag, std::string_view attributes, std::string_view html) {
    // Attributes and html are copied as they are, so a caller escapes any text first; nested
    // elements rely on this to keep their tags.
    std::string out = "<" + std::string(tag);
    if (!attributes.empty())
        out.append(" ").append(attributes);
    return out.append(">").append(html).append("</").append(tag).append(">");
}

std::string span(std::string_view cls, std::string_view text) {
    return element("span", "class=\"" + std::string(cls) + "\"", escaped(text));
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // One pass over the input, so the & of an entity just written is not escaped again: "a<b"
        // gives "a&lt;b".
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string value_html(const PageRow& row, const ReadableValues& v) {
    // A row's own unit wins; an empty one falls back to the figure's unit words.
    const std::string unit = written(v.unit.empty() ? row.figure->unit_words : v.unit);
    std::string out;
    switch (row.shows) {
    case Shows::one:
    case Shows::given:
        out = span("number", v.value) + " " + span("unit", unit);
        break;
    case Shows::range:
        out = span("number", v.value) + " to " + span("number", v.other) + " " + span("unit", unit);
        break;
    // Two values on two lines, the second with the other figure's unit, so row.other must be set
    // for this kind.
    case Shows::reactant:
        out = span("number", v.value) + " " + span("unit", unit) + "<br>" + span("number", v.other) + " " +
              span("unit", written(row.other->unit_words));
        break;
    case Shows::note:
        out = escaped(v.value);
        break;
    case Shows::second:
    case Shows::left_out: // no row of their own
        break;
    }
    // Added after the switch, so a context follows whatever shape the value took.
    if (!v.context.empty())
        out += element("span", "class=\"context\"", span("beyond", beyond_model) + escaped(v.context));
    return out;
}

std::string headline_html(const Evaluation& e, const Given& given) { return escaped(headline(e, given)); }

std::string limits_html(double metres) {
    std::string out;
    for (const std::string& note : limit_notes(metres))
        out += element("p", "class=\"limit\"", element("strong", "", escaped(note_label)) + escaped(note));
    return out;
}

std::vector<std::pair<std::string, std::string>> plot_texts() {
    std::vector<std::pair<std::string, std::string>> out = {{"diameter", "diameter (m)"},
                                                            {"diameter-axis", "asteroid diameter (m)"}};
    for (const PlotText& p : plots()) {
        out.emplace_back("plot-" + std::string(p.key) + ".y", written(p.y));
        out.emplace_back("plot-" + std::string(p.key) + ".what", written(p.what));
    }
    // Curve labels are keyed by the bare column name, so a figure drawn in two plots appears twice
    // under one key.
    for (const PlotText& p : plots()) {
        std::string columns;
        for (const Figure* f : curves(p.plot)) {
            out.emplace_back(f->name, written(f->curve));
            columns.append(columns.empty() ? "" : ",").append(f->name);
        }
        out.emplace_back("plot-" + std::string(p.key) + ".columns", columns);
    }
    return out;
}

std::string sample_size(std::string_view word) {
    // The power of ten picks the unit: 40000 has exponent 4, so it is shifted by -3 and written
    // "40 km"; 300 has 2 and stays in metres.
    const bool km = written_digits(word, 0).exponent >= 3;
    return reader_text(written_digits(word, km ? -3 : 0)) + (km ? " km" : " m");
}

// The name must be one the lookup finds, as its result is dereferenced at once.
const SampleText& sample_text(std::string_view velnor_name) {
    // Every sample of the introduction has its text (tests/texts/readable_test.cpp).
    return *find_sample_text(velnor_name);
}

} // namespace velnor::web
