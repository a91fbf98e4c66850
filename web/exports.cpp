// The page's calls into the core, as plain C functions over bytes: each
// returns a result that holds its status and texts until the page frees it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "web/page.hpp"

namespace {

struct Result {
    int status = 0;
    std::vector<std::string> texts;
};

std::string_view bytes(const char* data, std::size_t size) { return {data, size}; }

// The arguments arrive one after the other, each ended by a zero byte, as
// no argument of a command line can hold one.
std::vector<std::string> split_arguments(std::string_view all) {
    std::vector<std::string> args;
    while (!all.empty()) {
        const std::size_t end = all.find('\0');
        args.emplace_back(all.substr(0, end));
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    }
    return args;
}

Result* from_run(velnor::web::Run&& r) { return new Result{r.status, {std::move(r.out), std::move(r.err)}}; }

} // namespace

extern "C" {

// Room for n bytes of input, for the page to fill before a call.
EMSCRIPTEN_KEEPALIVE char* velnor_alloc(std::size_t n) { return static_cast<char*>(std::malloc(n == 0 ? 1 : n)); }
EMSCRIPTEN_KEEPALIVE void velnor_release(char* p) { std::free(p); }

// texts: the report, standard error.
EMSCRIPTEN_KEEPALIVE Result* velnor_session(const char* input, std::size_t size) {
    return from_run(velnor::web::session(bytes(input, size)));
}

// texts: standard output, standard error.
EMSCRIPTEN_KEEPALIVE Result* velnor_table(const char* args, std::size_t args_size, const char* input,
                                          std::size_t size) {
    return from_run(velnor::web::table(split_arguments(bytes(args, args_size)), bytes(input, size)));
}

// status: 0 empty, 1 accepted, 2 refused; texts: the message, the figures,
// the deuterium-tritium table, the hydrogen-lithium-6 table, the word.
EMSCRIPTEN_KEEPALIVE Result* velnor_view(const char* field, std::size_t size) {
    velnor::web::View v = velnor::web::view(bytes(field, size));
    return new Result{static_cast<int>(v.kind),
                      {std::move(v.message), std::move(v.figures), std::move(v.deuterium_tritium),
                       std::move(v.hydrogen_lithium6), std::move(v.word)}};
}

// texts: name and diameter word of each sample in turn.
EMSCRIPTEN_KEEPALIVE Result* velnor_samples() {
    auto* r = new Result;
    for (velnor::web::Sample& s : velnor::web::samples()) {
        r->texts.push_back(std::move(s.name));
        r->texts.push_back(std::move(s.word));
    }
    return r;
}

EMSCRIPTEN_KEEPALIVE int velnor_result_status(const Result* r) { return r->status; }
EMSCRIPTEN_KEEPALIVE std::size_t velnor_result_count(const Result* r) { return r->texts.size(); }
EMSCRIPTEN_KEEPALIVE const char* velnor_result_data(const Result* r, std::size_t i) { return r->texts[i].data(); }
EMSCRIPTEN_KEEPALIVE std::size_t velnor_result_size(const Result* r, std::size_t i) { return r->texts[i].size(); }
EMSCRIPTEN_KEEPALIVE void velnor_result_free(Result* r) { delete r; }
}
