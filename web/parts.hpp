// The parts of velnor.html that hold the core's words and figures (the
// samples, the range velnor takes, the figures explained and the headline
// for the field's first diameter, the plots' frames), written into the page
// when it is built (tools/web_page.mjs runs them under node), so that
// nothing moves when the core arrives and a browser without JavaScript or
// WebAssembly still shows them.  They are built into velnor_parts.js alone:
// the page's own core writes only what changes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velnor::web {

// The sweep a plot's description is for: its fields as typed.
struct SweepWords {
    std::string_view from, to, steps;
};

// The parts of the page for the field's first diameter (word) and the
// first sweep, each named by the marker it replaces in web/page.html.
std::vector<std::pair<std::string, std::string>> frame(std::string_view word, const SweepWords& sweep);

} // namespace velnor::web
