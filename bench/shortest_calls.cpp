// velnor_shortest_calls velnor|to_chars PASSES: converts the numbers read
// from standard input to their shortest decimals PASSES times, by velnor's
// own conversion or by std::to_chars, for bench/shortest.sh to count the
// instructions of a number (callgrind, the difference between two counts of
// passes, so that reading the input does not count).
// velnor_shortest_calls time: times both on the same numbers in one run,
// round after round, and checks that they write the same bytes.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/shortest.hpp"

namespace {

std::vector<double> read_numbers() {
    std::vector<double> xs;
    std::string word;
    while (std::cin >> word)
        xs.push_back(std::strtod(word.c_str(), nullptr));
    return xs;
}

// Every number converted into one buffer, over and over: the bytes written
// are the sum, which the caller prints so that no conversion is left out.
std::size_t by_velnor(const std::vector<double>& xs, char* buffer) {
    std::size_t bytes = 0;
    for (const double x : xs)
        bytes += static_cast<std::size_t>(velnor::shortest(buffer, x) - buffer);
    return bytes;
}

std::size_t by_to_chars(const std::vector<double>& xs, char* buffer) {
    std::size_t bytes = 0;
    for (const double x : xs)
        bytes += static_cast<std::size_t>(std::to_chars(buffer, buffer + velnor::shortest_room, x).ptr - buffer);
    return bytes;
}

using Way = std::size_t (*)(const std::vector<double>&, char*);

// Nanoseconds a number, the best and the median of the rounds: the two ways
// take turns, so that a slower stretch of a shared machine falls on both.
void time_both(const std::vector<double>& xs) {
    constexpr int rounds = 41;
    char buffer[velnor::shortest_room];
    std::vector<double> took[2];
    std::size_t bytes[2] = {0, 0};
    const Way ways[2] = {by_velnor, by_to_chars};
    for (int r = 0; r < rounds; ++r)
        for (int w = 0; w < 2; ++w) {
            const auto start = std::chrono::steady_clock::now();
            bytes[w] = ways[w](xs, buffer);
            const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - start;
            took[w].push_back(t.count() / static_cast<double>(xs.size()));
        }
    for (auto& t : took)
        std::sort(t.begin(), t.end());
    const double best[2] = {took[0].front(), took[1].front()};
    const double median[2] = {took[0][rounds / 2], took[1][rounds / 2]};
    std::printf("%zu numbers, %d rounds each, ns a number (best, median)\n", xs.size(), rounds);
    std::printf("  velnor::shortest: %6.2f %6.2f\n", best[0], median[0]);
    std::printf("  std::to_chars:    %6.2f %6.2f\n", best[1], median[1]);
    std::printf("  to_chars takes %.2f times as long (best), %.2f (median)\n", best[1] / best[0],
                median[1] / median[0]);
    if (bytes[0] != bytes[1]) {
        std::printf("FAIL: %zu bytes against to_chars' %zu\n", bytes[0], bytes[1]);
        std::exit(1);
    }
    for (const double x : xs) {
        char a[velnor::shortest_room], b[velnor::shortest_room];
        const char* ea = velnor::shortest(a, x);
        const char* eb = std::to_chars(b, b + sizeof b, x).ptr;
        if (ea - a != eb - b || std::memcmp(a, b, static_cast<std::size_t>(ea - a)) != 0) {
            std::printf("FAIL: %a is %.*s, to_chars %.*s\n", x, static_cast<int>(ea - a), a, static_cast<int>(eb - b),
                        b);
            std::exit(1);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<double> xs = read_numbers();
    if (argc == 2 && std::strcmp(argv[1], "time") == 0) {
        time_both(xs);
        return 0;
    }
    if (argc != 3 || (std::strcmp(argv[1], "velnor") != 0 && std::strcmp(argv[1], "to_chars") != 0)) {
        (void)std::fprintf(stderr, "usage: velnor_shortest_calls velnor|to_chars PASSES, or time\n");
        return 2;
    }
    const Way way = std::strcmp(argv[1], "velnor") == 0 ? by_velnor : by_to_chars;
    const long passes = std::strtol(argv[2], nullptr, 10);
    char buffer[velnor::shortest_room];
    std::size_t bytes = 0;
    for (long p = 0; p < passes; ++p)
        bytes += way(xs, buffer);
    (void)std::printf("%zu\n", bytes);
    return 0;
}
