// The calls every build of the page's core exports: room for the input,
// the bound on it, and a result read and freed.
#include "web/result.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "web/page.hpp"

namespace velnor::web {

std::vector<std::string> split_arguments(std::string_view all) {
    std::vector<std::string> args;
    while (!all.empty()) {
        const std::size_t end = all.find('\0');
        args.emplace_back(all.substr(0, end));
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    }
    return args;
}

} // namespace velnor::web

using velnor::web::Result;

extern "C" {

// Room for n bytes of input, for the page to fill before a call.
EMSCRIPTEN_KEEPALIVE char* velnor_alloc(std::size_t n) { return static_cast<char*>(std::malloc(n == 0 ? 1 : n)); }
EMSCRIPTEN_KEEPALIVE void velnor_release(char* p) { std::free(p); }

// The most bytes of input a call takes, and of output it gives.
EMSCRIPTEN_KEEPALIVE std::size_t velnor_most_bytes() { return velnor::web::most_bytes; }

EMSCRIPTEN_KEEPALIVE int velnor_result_status(const Result* r) { return r->status; }
EMSCRIPTEN_KEEPALIVE std::size_t velnor_result_count(const Result* r) { return r->texts.size(); }
EMSCRIPTEN_KEEPALIVE const char* velnor_result_data(const Result* r, std::size_t i) { return r->texts[i].data(); }
EMSCRIPTEN_KEEPALIVE std::size_t velnor_result_size(const Result* r, std::size_t i) { return r->texts[i].size(); }
EMSCRIPTEN_KEEPALIVE const double* velnor_result_numbers(const Result* r) { return r->numbers.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t velnor_result_number_count(const Result* r) { return r->numbers.size(); }
EMSCRIPTEN_KEEPALIVE void velnor_result_free(Result* r) { delete r; }
}
