// One evaluation, and one full cycle (introduction, both blocks, both
// tables, every prompt) printed into memory through the report channel and
// the plain way, so that their ratio is read off one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/plain_channel.hpp"
#include "common/input.hpp"
#include "dialogue/report.hpp"
#include "dialogue/session.hpp"
#include "model/evaluate.hpp"

namespace {

// Both cycle benchmarks read this same text, so their times cover the same dialogue.
constexpr std::string_view one_cycle = "7000 2 3 0\n";

void evaluation(benchmark::State& state) {
    velnor::Evaluation e;
    double d = 7000.0;
    while (state.KeepRunning()) {
        velnor::evaluate(e, d);
        benchmark::DoNotOptimize(e);
        // The diameter alternates between 7000 and 7000.5, so no call can reuse the result of the
        // one before it.
        d = d == 7000.0 ? 7000.5 : 7000.0;
    }
}
BENCHMARK(evaluation);

void cycle_report_channel(benchmark::State& state) {
    velnor::MemorySink screen, file;
    // Reserved outside the timed loop; clear() leaves the capacity in place, so a cycle of up to
    // 65,536 bytes need not grow the string.
    screen.text.reserve(1 << 16);
    file.text.reserve(1 << 16);
    while (state.KeepRunning()) {
        screen.text.clear();
        file.text.clear();
        velnor::Report out(screen, &file);
        // A session uses up its input, so each iteration needs a fresh one.
        velnor::MemoryInput in(one_cycle);
        velnor::run_session(in, out);
        out.flush();
        benchmark::DoNotOptimize(screen.text.data());
    }
    // Twice the screen's size, since the file gets the same bytes: a 10,000-byte cycle counts as
    // 20,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * screen.text.size() * 2));
}
BENCHMARK(cycle_report_channel);

void cycle_plain_printf(benchmark::State& state) {
    std::vector<char> screen_memory(1 << 16), file_memory(1 << 16);
    std::FILE* screen = fmemopen(screen_memory.data(), screen_memory.size(), "w");
    std::FILE* file = fmemopen(file_memory.data(), file_memory.size(), "w");
    long bytes = 0;
    while (state.KeepRunning()) {
        // Each cycle overwrites the last; without rewinding, the streams would run past their
        // fixed 65,536 bytes.
        std::rewind(screen);
        std::rewind(file);
        velnor::PlainChannel out(screen, file);
        velnor::MemoryInput in(one_cycle);
        velnor::run_session(in, out);
        out.flush();
        // Counted from the rewind, the position is the length of this cycle alone.
        bytes = std::ftell(screen);
        benchmark::DoNotOptimize(screen_memory.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes * 2);
    (void)std::fclose(screen);
    (void)std::fclose(file);
}
BENCHMARK(cycle_plain_printf);

} // namespace

BENCHMARK_MAIN();
