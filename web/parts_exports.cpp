// The calls of the page's build-time core (velnor_parts.js, which
// tools/web_page.mjs runs under node, and the page's tests): the parts of
// the page the core writes, by name; and what only the tests ask of the
// core, which the page does not carry.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/shortest.hpp"
#include "web/page.hpp"
#include "web/parts.hpp"
#include "web/result.hpp"

using velnor::web::bytes;
using velnor::web::Result;

extern "C" {

// texts: name and HTML of each part, for the field's first word and the
// first sweep's fields.
EMSCRIPTEN_KEEPALIVE Result* velnor_frame(const char* word, std::size_t word_size, const char* from,
                                          std::size_t from_size, const char* to, std::size_t to_size, const char* steps,
                                          std::size_t steps_size) {
    auto* r = new Result;
    for (auto& [name, html] : velnor::web::frame(
             bytes(word, word_size), {bytes(from, from_size), bytes(to, to_size), bytes(steps, steps_size)})) {
        r->texts.push_back(std::move(name));
        r->texts.push_back(std::move(html));
    }
    return r;
}

// Rows first to first + count - 1 of the sweep of the three fields, for the
// columns named; texts: the csv ("" if the fields are refused).
EMSCRIPTEN_KEEPALIVE Result* velnor_sweep_rows(const char* from, std::size_t from_size, const char* to,
                                               std::size_t to_size, const char* steps, std::size_t steps_size,
                                               const char* columns, std::size_t columns_size, double first,
                                               double count) {
    const velnor::web::Sweep s =
        velnor::web::sweep(bytes(from, from_size), bytes(to, to_size), bytes(steps, steps_size));
    std::string csv;
    if (s.faults == 0)
        csv = velnor::web::sweep_rows(s, bytes(columns, columns_size), static_cast<std::uint64_t>(first),
                                      static_cast<std::uint64_t>(count));
    return new Result{0, {std::move(csv)}};
}

// texts: what the page says of the diameters velnor accepts, then the least
// and the largest of them as velnor-table prints them.
EMSCRIPTEN_KEEPALIVE Result* velnor_range() {
    const velnor::web::Range range = velnor::web::accepted_range();
    return new Result{
        0,
        {velnor::web::accepted_text(range), velnor::shortest_text(range.least), velnor::shortest_text(range.largest)}};
}
}
