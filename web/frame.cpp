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

namespace {

constexpr Curve all_curves[] = {
    {"impact_energy_min_mt", "impact at {slow_impact/1000} km/s"},
    {"impact_energy_max_mt", "impact at {fast_impact/1000} km/s"},
    {"vaporization_per_charge_mt", "vaporize, per charge"},
    {"melting_per_charge_mt", "melt, per charge"},
    {"fragmentation_mt", "fragment, both charges"},
    {"crater_radius_min_km", "radius, {slow_impact/1000} km/s"},
    {"crater_radius_max_km", "radius, {fast_impact/1000} km/s"},
    {"crater_depth_min_km", "depth, {slow_impact/1000} km/s"},
    {"crater_depth_max_km", "depth, {fast_impact/1000} km/s"},
    {"dust_layer_min_m", "dust, {slow_impact/1000} km/s"},
    {"dust_layer_max_m", "dust, {fast_impact/1000} km/s"},
};

constexpr Plot all_plots[] = {
    {"energy", "Energy", " to destroy the asteroid, and the energy of its impact, in megatons of TNT.",
     "the energy of an impact at {slow_impact/1000} and at {fast_impact/1000} km/s, each charge's energy to "
     "vaporize and to melt the asteroid, and the energy of both charges to fragment it, in megatons of TNT",
     "megatons of TNT"},
    {"crater", "Crater",
     ": its radius and its depth, in kilometres, after an impact at {slow_impact/1000} or at {fast_impact/1000} km/s.",
     "the crater's radius and depth, in kilometres, after an impact at {slow_impact/1000} and at "
     "{fast_impact/1000} km/s",
     "crater (km)"},
    {"dust", "Dust layer",
     " over a sphere of {rearth/1000} km radius, a tenth of the Earth's, in metres, after an impact at "
     "{slow_impact/1000} or at {fast_impact/1000} km/s.",
     "the thickness of the dust layer spread over a sphere of {rearth/1000} km radius, in metres, after an impact "
     "at {slow_impact/1000} and at {fast_impact/1000} km/s",
     "dust layer (m)"},
};

// The fixed words of the values.
constexpr std::string_view beyond_label = "Beyond velnor's model: ";

} // namespace

// A text escaped, inside an element: <TAG attributes>text</TAG>.
std::string element(std::string_view tag, std::string_view attributes, std::string_view html) {
    std::string out = "<" + std::string(tag);
    if (!attributes.empty())
        out.append(" ").append(attributes);
    return out.append(">").append(html).append("</").append(tag).append(">");
}

std::string span(std::string_view cls, std::string_view text) {
    return element("span", "class=\"" + std::string(cls) + "\"", escaped(text));
}

std::span<const Curve> curves() { return all_curves; }

std::span<const Plot> plots() { return all_plots; }

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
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

std::string value_html(const Readable& row, const ReadableValues& v) {
    const Figure& first = first_figure(row);
    const Figure* other = other_figure(row);
    const std::string unit = written(v.unit.empty() ? first.unit_words : v.unit);
    std::string out;
    switch (row.shows) {
    case Shows::one:
        out = span("number", v.value) + " " + span("unit", unit);
        break;
    case Shows::range:
        out = span("number", v.value) + " to " + span("number", v.other) + " " + span("unit", unit);
        break;
    case Shows::reactant:
        out = span("number", v.value) + " " + span("unit", unit) + "<br>" + span("number", v.other) + " " +
              span("unit", written(other->unit_words));
        break;
    case Shows::note:
        out = escaped(v.value);
        break;
    }
    if (!v.context.empty())
        out += element("span", "class=\"context\"", span("beyond", beyond_label) + escaped(v.context));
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
    for (const Plot& p : all_plots) {
        out.emplace_back("plot-" + std::string(p.id) + ".y", written(p.y));
        out.emplace_back("plot-" + std::string(p.id) + ".what", written(p.what));
    }
    for (const Curve& c : all_curves)
        out.emplace_back(c.column, written(c.label));
    return out;
}

std::string sample_size(std::string_view word) {
    const bool km = written_digits(word, 0).exponent >= 3;
    return reader_text(written_digits(word, km ? -3 : 0)) + (km ? " km" : " m");
}

const SampleText& sample_text(std::string_view velnor_name) {
    // Every sample of the introduction has its text (tests/texts/readable_test.cpp).
    return *find_sample_text(velnor_name);
}

} // namespace velnor::web
