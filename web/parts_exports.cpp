// The one call of the page's build-time core (velnor_parts.js, which
// tools/web_page.mjs runs under node): the parts of the page the core
// writes, by name.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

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
}
