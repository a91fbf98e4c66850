#include "web/frame.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diameter.hpp"
#include "model/evaluate.hpp"
#include "model/figures.hpp"
#include "table/context.hpp"
#include "table/prose.hpp"
#include "table/reader.hpp"

namespace velnor::web {

namespace {

std::string written(std::string_view text) { return prose(text, Style::unicode); }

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

// Each curve of the plots, by its column, and its label in the legend.
struct Curve {
    std::string_view column, label;
};
constexpr Curve curves[] = {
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

// Each plot: its element's name, its caption (a title, then the rest), what
// it shows in words, and its vertical axis.
struct Plot {
    std::string_view id, title, caption, what, y;
};
constexpr Plot plots[] = {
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

// The fixed words of the frame.
constexpr std::string_view how = "How velnor computes it";
constexpr std::string_view note_label = "Note: ";
constexpr std::string_view beyond_label = "Beyond velnor's model: ";
constexpr std::string_view in_velnor = " in velnor";
constexpr std::string_view today_label = "today ";

// A plot's description, over the sweep as typed: the parts the page writes
// again when the sweep changes are spans of their own.
std::string described(const Plot& p, const SweepWords& sweep) {
    return escaped("This plot shows " + written(p.what) + ", against the asteroid's diameter from ") +
           span("from", sweep.from) + " to " + span("to", sweep.to) + " m, in " + span("steps", sweep.steps) +
           " steps evenly spaced on a log scale." +
           span("screen-only", " Focus it and use the arrow keys to read the values along the sweep.");
}

std::string plot_html(const Plot& p, const SweepWords& sweep) {
    const std::string id(p.id);
    return "<figure>\n" +
           element("figcaption", "", element("strong", "", escaped(p.title)) + escaped(written(p.caption))) + "\n" +
           element("div",
                   "id=\"plot-" + id +
                       "\" class=\"plot\" tabindex=\"0\" role=\"group\" aria-roledescription=\"plot\" "
                       "aria-label=\"" +
                       escaped(std::string(p.title)) + " against the diameter\" aria-describedby=\"alt-" + id + "\"",
                   "") +
           "\n" + element("p", "id=\"alt-" + id + "\" class=\"alt\"", described(p, sweep)) + "\n" +
           element("p", "id=\"read-" + id + "\" class=\"visually-hidden\" aria-live=\"polite\"", "") + "\n</figure>\n";
}

// The samples: a button each, pressed for the field's; and the key that
// names the plots' numbered dots.
std::string samples_html(int pressed) {
    std::string out;
    const std::vector<Sample> all = samples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SampleText& t = sample_text(all[i].name);
        std::string inner = span("sample-name", t.name) + " " + span("sample-size", sample_size(all[i].word));
        if (!t.today.empty())
            inner += " " + span("sample-today", std::string(today_label) + written(t.today));
        out += element("button",
                       "type=\"button\" class=\"sample\" data-sample=\"" + std::to_string(i) + "\" aria-pressed=\"" +
                           (static_cast<int>(i) == pressed ? "true" : "false") + "\" disabled",
                       inner) +
               "\n";
    }
    return out;
}

std::string key_html() {
    std::string out;
    const std::vector<Sample> all = samples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SampleText& t = sample_text(all[i].name);
        std::string text = std::string(t.name) + ", " + std::string(t.about) + ": " + sample_size(all[i].word) +
                           std::string(in_velnor);
        if (!t.today.empty())
            text += ", " + std::string(today_label) + written(t.today);
        out += element("li", "value=\"" + std::to_string(i + 1) + "\"", escaped(text)) + "\n";
    }
    return out;
}

// The figures explained: a section each group, a row each, the values the
// diameter's (values), the reactant groups hidden.
std::string readable_html(const std::vector<ReadableValues>& values, const std::string& limits) {
    std::string out;
    int group = -1;
    for (std::size_t i = 0; i < readable_rows().size(); ++i) {
        const Readable& r = readable_rows()[i];
        const Figure& f = first_figure(r);
        if (static_cast<int>(f.group) != group) {
            if (group >= 0)
                out += "</dl>\n</section>\n";
            group = static_cast<int>(f.group);
            const GroupText& g = groups()[static_cast<std::size_t>(group)];
            const std::string key(g.key);
            const bool reactant = f.group == Group::deuterium_tritium || f.group == Group::hydrogen_lithium6;
            out += "<section class=\"group\" data-group=\"" + key + "\" aria-labelledby=\"group-" + key + "\"" +
                   (reactant ? " hidden" : "") + ">\n" +
                   element("h3", "id=\"group-" + key + "\"", escaped(written(g.heading))) + "\n" +
                   element("p", "class=\"about-group\"", escaped(written(g.about))) + "\n" +
                   element("details", "class=\"method\"",
                           element("summary", "", escaped(how)) + element("p", "", escaped(written(g.method)))) +
                   "\n";
            if (f.group == Group::impact)
                out += element("div", "class=\"limits\" data-limits", limits) + "\n";
            out += "<dl>\n";
        }
        std::string meaning = escaped(written(f.sentence));
        if (!f.caveat.empty())
            meaning += " " + element("span", "class=\"caveat\"",
                                     element("strong", "", escaped(note_label)) + escaped(written(f.caveat)));
        out += element("div", "class=\"row\" data-column=\"" + std::string(r.column) + "\"",
                       element("dt", "", escaped(written(f.words))) +
                           element("dd", "class=\"value\"", value_html(r, values[i])) +
                           element("dd", "class=\"meaning\"", meaning)) +
               "\n";
    }
    return out + "</dl>\n</section>\n";
}

} // namespace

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

std::vector<std::pair<std::string, std::string>> frame(std::string_view word, const SweepWords& sweep) {
    const View v = view(word);
    Evaluation e;
    const WrittenDiameter w = judge_written_diameter(word, [&](double metres) { return evaluate(e, metres); });
    const Given given{w.number, w.unit == "km"};
    std::string figures;
    for (const Plot& p : plots)
        figures += plot_html(p, sweep);
    return {
        {"samples", samples_html(v.sample)},
        {"sample-key", key_html()},
        {"range", escaped(accepted_text(accepted_range()))},
        {"headline", v.headline},
        {"limits", v.limits},
        {"readable", readable_html(readable_values(e, given), v.limits)},
        {"model-note", escaped(model_note())},
        {"context-source", escaped(context_source())},
        {"figures", escaped(v.figures)},
        {"dt", escaped(v.deuterium_tritium)},
        {"hli", escaped(v.hydrogen_lithium6)},
        {"plots", figures},
        {"introduction", escaped(introduction_text())},
    };
}

std::vector<std::pair<std::string, std::string>> plot_texts() {
    std::vector<std::pair<std::string, std::string>> out = {{"diameter", "diameter (m)"},
                                                            {"diameter-axis", "asteroid diameter (m)"}};
    for (const Plot& p : plots) {
        out.emplace_back("plot-" + std::string(p.id) + ".y", written(p.y));
        out.emplace_back("plot-" + std::string(p.id) + ".what", written(p.what));
    }
    for (const Curve& c : curves)
        out.emplace_back(c.column, written(c.label));
    return out;
}

std::string sample_size(std::string_view word) {
    const bool km = written_digits(word, 0).exponent >= 3;
    return reader_text(written_digits(word, km ? -3 : 0)) + (km ? " km" : " m");
}

const SampleText& sample_text(std::string_view velnor_name) {
    // Every sample of the introduction has its text (tests/table/readable_test.cpp).
    return *find_sample_text(velnor_name);
}

} // namespace velnor::web
