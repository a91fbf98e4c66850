// The page's calls into the core, as plain C functions over bytes: each
// returns a result that holds its status and texts until the page frees it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "texts/readable.hpp"
#include "texts/reader.hpp"
#include "web/frame.hpp"
#include "web/page.hpp"
#include "web/result.hpp"

namespace {

using velnor::web::bytes;
using velnor::web::Result;
using velnor::web::split_arguments;

Result* from_run(velnor::web::Run&& r) { return new Result{r.status, {std::move(r.out), std::move(r.err)}}; }

// Columns as the page takes them: status, the number of columns; texts,
// their names, then the cells of each column in turn, top to bottom.
Result* from_columns(velnor::web::Columns&& c) {
    auto* r = new Result{static_cast<int>(c.names.size()), std::move(c.names)};
    for (std::vector<std::string>& column : c.cells)
        for (std::string& cell : column)
            r->texts.push_back(std::move(cell));
    return r;
}

} // namespace

extern "C" {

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
// the deuterium-tritium table, the hydrogen-lithium-6 table, the word, the
// diameter as given, the headline, the limits' notes, the sample of the
// same diameter (or -1), what a refusal says to type, then each readable
// row's value as HTML.
EMSCRIPTEN_KEEPALIVE Result* velnor_view(const char* field, std::size_t size) {
    velnor::web::View v = velnor::web::view(bytes(field, size));
    auto* r = new Result{static_cast<int>(v.kind),
                         {std::move(v.message), std::move(v.figures), std::move(v.deuterium_tritium),
                          std::move(v.hydrogen_lithium6), std::move(v.word), std::move(v.shown), std::move(v.headline),
                          std::move(v.limits), std::to_string(v.sample), std::move(v.suggestion)}};
    for (std::string& row : v.rows)
        r->texts.push_back(std::move(row));
    return r;
}

// texts: the figures explained for the field as text, with the reactant
// groups whose flags are set (1 deuterium-tritium, 2 hydrogen-lithium-6).
EMSCRIPTEN_KEEPALIVE Result* velnor_explained(const char* field, std::size_t size, int groups) {
    return new Result{0, {velnor::web::explained(bytes(field, size), (groups & 1) != 0, (groups & 2) != 0)}};
}

// texts: key and text of each of the plots' texts (web/frame.hpp).
EMSCRIPTEN_KEEPALIVE Result* velnor_plot_texts() {
    auto* r = new Result;
    for (auto& [key, text] : velnor::web::plot_texts()) {
        r->texts.push_back(std::move(key));
        r->texts.push_back(std::move(text));
    }
    return r;
}

// texts: an axis's label for each of the ticks given (as the arguments are
// given), each digits, e and a power of ten: "15e2" is 1,500.
EMSCRIPTEN_KEEPALIVE Result* velnor_ticks(const char* ticks, std::size_t size) {
    auto* r = new Result;
    for (const std::string& t : split_arguments(bytes(ticks, size)))
        r->texts.push_back(velnor::tick_text(t));
    return r;
}

// velnor.txt for the field's diameter with both reactant tables; status 2
// and the page's message for a field that is not one accepted diameter.
// texts: the report, the message.
EMSCRIPTEN_KEEPALIVE Result* velnor_report(const char* field, std::size_t size) {
    return from_run(velnor::web::report(bytes(field, size)));
}

// The rows of the diameter words (given as the arguments are given), for
// the columns named, as columns (from_columns).
EMSCRIPTEN_KEEPALIVE Result* velnor_rows(const char* columns, std::size_t columns_size, const char* words,
                                         std::size_t words_size) {
    return from_columns(velnor::web::rows(bytes(columns, columns_size), split_arguments(bytes(words, words_size))));
}

// status: the fields at fault (from 1, to 2, steps 4), 0 when accepted;
// texts: the message, then velnor-table's arguments for the sweep, its
// ends as the page writes them and its number of steps.
EMSCRIPTEN_KEEPALIVE Result* velnor_sweep(const char* from, std::size_t from_size, const char* to, std::size_t to_size,
                                          const char* steps, std::size_t steps_size) {
    velnor::web::Sweep s = velnor::web::sweep(bytes(from, from_size), bytes(to, to_size), bytes(steps, steps_size));
    auto* r = new Result{static_cast<int>(s.faults), {std::move(s.message)}};
    for (std::string& a : s.args)
        r->texts.push_back(std::move(a));
    if (s.faults == 0) {
        r->texts.push_back(std::move(s.from_text));
        r->texts.push_back(std::move(s.to_text));
        r->texts.push_back(std::to_string(s.count));
    }
    return r;
}

// Rows first to first + count - 1 of the sweep of the three fields, for the
// columns named, as numbers: status the rows, texts the columns' names,
// numbers each column's in turn (none if the fields are refused).
EMSCRIPTEN_KEEPALIVE Result* velnor_sweep_values(const char* from, std::size_t from_size, const char* to,
                                                 std::size_t to_size, const char* steps, std::size_t steps_size,
                                                 const char* columns, std::size_t columns_size, double first,
                                                 double count) {
    const velnor::web::Sweep s =
        velnor::web::sweep(bytes(from, from_size), bytes(to, to_size), bytes(steps, steps_size));
    velnor::web::Values v;
    if (s.faults == 0)
        v = velnor::web::sweep_values(s, bytes(columns, columns_size), static_cast<std::uint64_t>(first),
                                      static_cast<std::uint64_t>(count));
    return new Result{static_cast<int>(v.rows), std::move(v.names), std::move(v.numbers)};
}

// texts: each of the numbers given (doubles, as bytes) as the page writes
// it to four digits.
EMSCRIPTEN_KEEPALIVE Result* velnor_rounded(const char* numbers, std::size_t size) {
    std::vector<double> all(size / sizeof(double));
    std::memcpy(all.data(), numbers, all.size() * sizeof(double));
    return new Result{0, velnor::web::rounded_numbers(all)};
}

// texts: name, diameter word, name for a reader and size as its button
// shows it (what a click writes into the field) of each sample in turn.
EMSCRIPTEN_KEEPALIVE Result* velnor_samples() {
    auto* r = new Result;
    for (velnor::web::Sample& s : velnor::web::samples()) {
        const std::string_view label = velnor::web::sample_text(s.name).name;
        std::string size = velnor::web::sample_size(s.word);
        r->texts.push_back(std::move(s.name));
        r->texts.push_back(std::move(s.word));
        r->texts.emplace_back(label);
        r->texts.push_back(std::move(size));
    }
    return r;
}
}
