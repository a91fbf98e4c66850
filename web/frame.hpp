// The page's HTML as the core writes it: the parts of velnor.html that hold
// the core's words and figures (the samples, the range velnor takes, the
// figures explained and the headline for the field's first diameter, the
// plots' frames), written into the page when it is built, so that nothing
// moves when the core arrives; and the rows and headline written again as
// the field changes, into the same elements.  Every text is escaped here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/evaluation.hpp"
#include "table/readable.hpp"
#include "web/page.hpp"

namespace velnor::web {

// Text as HTML's text or an attribute's value: & < > " escaped.
std::string escaped(std::string_view text);

// A readable row's value as HTML: its numbers, units and comparison.
std::string value_html(const Readable& row, const ReadableValues& values);

// The headline of an evaluation, as HTML.
std::string headline_html(const Evaluation& e, const Given& given);

// The notes where the model stops meaning what it says, for a diameter of
// metres, as HTML: "" for none.
std::string limits_html(double metres);

// The sweep a plot's description is for: its fields as typed.
struct SweepWords {
    std::string_view from, to, steps;
};

// The parts of the page for the field's first diameter (word) and the
// first sweep, each named by the marker it replaces in web/page.html.
std::vector<std::pair<std::string, std::string>> frame(std::string_view word, const SweepWords& sweep);

// The plots' texts by key: for each plot (plot-energy, plot-crater,
// plot-dust), its y axis (ID.y) and what it shows (ID.what); for each
// curve, its label by its column's name.
std::vector<std::pair<std::string, std::string>> plot_texts();

// A sample's size as a reader writes it, from velnor's word for it: in km
// from a kilometre, else in m ("40 km", "300 m").
std::string sample_size(std::string_view word);

// A sample's name for a reader, and what the figures table says of it.
const SampleText& sample_text(std::string_view velnor_name);

} // namespace velnor::web
