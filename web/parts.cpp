/*
 * Turns the core's texts and figures into named pieces of HTML. A call to frame judges the typed
 * word once, and the evaluation that this fills in supplies the values of the explained figures.
 * The sample buttons and the numbered key walk the same sample list in the same order, so a
 * position means the same sample in both. Plain text is escaped as it is joined, before tags go
 * round it, while pieces that are already HTML are added as they are.
 */
#include "web/parts.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diameter.hpp"
#include "model/evaluate.hpp"
#include "model/figures.hpp"
#include "texts/context.hpp"
#include "texts/readable.hpp"
#include "web/frame.hpp"
#include "web/page.hpp"

namespace velnor::web {

namespace {

// The fixed words of the frame.
constexpr std::string_view how = "How velnor computes it";
// The space at the start here, and the one at the end of the next constant, are the separators:
// the callers join these words directly to a size or a text.
constexpr std::string_view in_velnor = " in velnor";
constexpr std::string_view today_label = "today ";
// In a plot's place until the page's script draws it.
constexpr std::string_view needs_script =
    "This plot is drawn by the page's JavaScript and WebAssembly, which this browser does not run here.";

// A plot's description, over the sweep typed, its ends as the page writes
// them: the parts the page writes again when the sweep changes are spans of
// their own.
std::string described(const PlotText& p, const SweepWords& sweep) {
    // The parameter hides the function of the same name, hence the qualified call.
    const Sweep s = web::sweep(sweep.from, sweep.to, sweep.steps);
    // Only the sentence's opening passes through escaped; the spans are joined afterwards, since
    // escaping them would show their tags as text.
    return escaped("This plot shows " + written(p.what) + ", against the asteroid's diameter from ") +
           span("from", s.from_text) + " to " + span("to", s.to_text) + ", in " + span("steps", sweep.steps) +
           " steps evenly spaced on a log scale." +
           span("screen-only needs-script", " Focus it and use the arrow keys to read the values along the sweep.");
}

std::string plot_html(const PlotText& p, const SweepWords& sweep) {
    // Three ids come from the key: a key of x gives plot-x, alt-x and read-x, and aria-describedby
    // points at alt-x. Keys must therefore differ between plots, as all the figures go into one
    // part.
    const std::string id(p.key);
    return "<figure>\n" +
           element("figcaption", "", element("strong", "", escaped(p.title)) + escaped(written(p.caption))) + "\n" +
           element("div",
                   "id=\"plot-" + id + "\" class=\"plot\" role=\"group\" aria-roledescription=\"plot\" aria-label=\"" +
                       escaped(std::string(p.title)) + " against the diameter\" aria-describedby=\"alt-" + id + "\"",
                   element("p", "class=\"plot-absent\"", escaped(needs_script))) +
           "\n" + element("p", "id=\"alt-" + id + "\" class=\"alt\"", described(p, sweep)) + "\n" +
           element("p", "id=\"read-" + id + "\" class=\"visually-hidden\" aria-live=\"polite\"", "") + "\n</figure>\n";
}

// The samples: a button each, pressed for the field's; and the key that
// names the plots' numbered dots.
std::string samples_html(int pressed) {
    // The index pressed counts from 0; one outside the list, such as -1, leaves every button
    // unpressed.
    std::string out;
    const std::vector<Sample> all = samples();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SampleText& t = sample_text(all[i].name);
        std::string inner = span("sample-name", t.name) + " " + span("sample-size", sample_size(all[i].word));
        if (!t.today.empty())
            inner += " " + span("sample-today", std::string(today_label) + written(t.today));
        // Each button is written disabled, so it does nothing until something on the page enables
        // it.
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
        // Built as plain text and escaped once, when the list item is made.
        std::string text = std::string(t.name) + ", " + std::string(t.about) + ": " + sample_size(all[i].word) +
                           std::string(in_velnor);
        if (!t.today.empty())
            text += ", " + std::string(today_label) + written(t.today);
        // Numbers here start at 1 while data-sample starts at 0: the button with data-sample 0 is
        // item 1 of the key.
        out += element("li", "value=\"" + std::to_string(i + 1) + "\"", escaped(text)) + "\n";
    }
    return out;
}

// The figures explained: a section each group, a row each, the values the
// diameter's (values), the reactant groups hidden.
std::string readable_html(const std::vector<ReadableValues>& values, const std::string& limits) {
    // Needs one entry in values for each page row, in the same order, because values[i] is read
    // without a check.
    std::string out;
    int group = -1;
    for (std::size_t i = 0; i < page_rows().size(); ++i) {
        const PageRow& r = page_rows()[i];
        const Figure& f = *r.figure;
        // A section opens whenever the group differs from the row before, so a group's rows must
        // stand together: groups A, A, B give two sections, but A, B, A would open A twice and
        // repeat its heading's id.
        if (static_cast<int>(f.group) != group) {
            if (group >= 0)
                out += "</dl>\n</section>\n";
            group = static_cast<int>(f.group);
            // The enum's number is the index, so groups() must keep the order of Group.
            const GroupText& g = groups()[static_cast<std::size_t>(group)];
            const std::string key(g.key);
            const bool reactant = f.group == Group::deuterium_tritium || f.group == Group::hydrogen_lithium6;
            out.append("<section class=\"group\" data-group=\"")
                .append(key)
                .append("\" aria-labelledby=\"group-")
                .append(key)
                .append(reactant ? "\" hidden>\n" : "\">\n")
                .append(element("h3", "id=\"group-" + key + "\"", escaped(written(g.heading))))
                .append("\n")
                .append(element("p", "class=\"about-group\"", escaped(written(g.about))))
                .append("\n")
                .append(element("details", "class=\"method\"",
                                element("summary", "", escaped(how)) + element("p", "", escaped(written(g.method)))))
                .append("\n");
            // Added unescaped, as limits already holds HTML; it sits above the list, outside the
            // dl.
            if (f.group == Group::impact)
                out += element("div", "class=\"limits\" data-limits", limits) + "\n";
            out += "<dl>\n";
        }
        std::string meaning = escaped(written(f.sentence));
        if (!f.caveat.empty())
            meaning += " " + element("span", "class=\"caveat\"",
                                     element("strong", "", escaped(note_label)) + escaped(written(f.caveat)));
        out += element("div", "class=\"row\" data-column=\"" + std::string(f.name) + "\"",
                       element("dt", "", escaped(written(f.words))) +
                           element("dd", "class=\"value\"", value_html(r, values[i])) +
                           element("dd", "class=\"meaning\"", meaning)) +
               "\n";
    }
    // Closes the last section, which no later row does; this relies on there being at least one
    // row.
    return out + "</dl>\n</section>\n";
}

} // namespace

std::vector<std::pair<std::string, std::string>> frame(std::string_view word, const SweepWords& sweep) {
    const View v = view(word);
    Evaluation e;
    // The callback fills e by reference, so this must come before readable_values reads e below.
    const Written w = judge_written(word, [&](double metres) { return evaluate(e, metres); });
    const Given given{w.number, w.unit == Unit::kilometre};
    std::string figures;
    for (const PlotText& p : plots())
        figures += plot_html(p, sweep);
    // The local figures goes out as "plots", while the part called "figures" is the view's own
    // text. The order matters little to a reader that goes by name, but velnor_frame flattens the
    // pairs: "sample-key", the second, becomes texts 2 and 3.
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

} // namespace velnor::web
