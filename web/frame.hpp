// The page's HTML as the core writes it: the rows and the headline written
// as the field changes, the plots' words; and what parts.cpp, which writes
// the page's parts when it is built, builds them from.  Every text is
// escaped here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/evaluation.hpp"
#include "texts/prose.hpp"
#include "texts/readable.hpp"
#include "web/page.hpp"

namespace velnor::web {

// Text as HTML's text or an attribute's value: & < > " escaped.
std::string escaped(std::string_view text);

// A text of the figures table written out for the page.
using velnor::written;

// The word before a note on the model's limits.
inline constexpr std::string_view note_label = "Note: ";

// An element: <TAG attributes>html</TAG>; a span of that class holding the
// text, escaped.
std::string element(std::string_view tag, std::string_view attributes, std::string_view html);
std::string span(std::string_view cls, std::string_view text);

// A readable row's value as HTML: its numbers, units and comparison.
std::string value_html(const PageRow& row, const ReadableValues& values);

// The headline of an evaluation, as HTML.
std::string headline_html(const Evaluation& e, const Given& given);

// The notes where the model stops meaning what it says, for a diameter of
// metres, as HTML: "" for none.
std::string limits_html(double metres);

// The plots' texts by key: for each plot (plot-energy, plot-crater,
// plot-dust), its y axis (ID.y), what it shows (ID.what) and the columns
// it draws, in its legend's order, with commas between (ID.columns); for
// each curve, its label by its column's name.
std::vector<std::pair<std::string, std::string>> plot_texts();

// A sample's size as a reader writes it, from velnor's word for it: in km
// from a kilometre, else in m ("40 km", "300 m").
std::string sample_size(std::string_view word);

// A sample's name for a reader, and what the figures table says of it.
const SampleText& sample_text(std::string_view velnor_name);

} // namespace velnor::web
