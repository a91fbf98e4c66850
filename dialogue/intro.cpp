/*
 * Finds the sample asteroids in the introduction's own text, by the marker before the diameter and
 * the unit ending the line.
 */
#include "dialogue/intro.hpp"

#include "common/input.hpp"

namespace velnor {

namespace {

// The introduction's sample lines read "   NAME   d =  WORD meters".
constexpr std::string_view sample_marker = " d = ";
constexpr std::string_view sample_unit = " meters\n";

} // namespace

bool sample_line(std::string_view line) {
    return line.find(sample_marker) != std::string_view::npos && line.ends_with(sample_unit);
}

std::vector<Sample> samples() {
    std::vector<Sample> all;
    for (std::string_view line : introduction) {
        if (!sample_line(line))
            continue;
        const std::size_t at = line.find(sample_marker);
        const std::string_view name = trimmed(line.substr(0, at));
        // Trimmed before the cut at the first space: Eros has " 40000.0 meters" after the marker,
        // and its leading space would otherwise leave an empty word.
        const std::string_view rest = trimmed(line.substr(at + sample_marker.size()));
        all.push_back({std::string(name), std::string(rest.substr(0, rest.find(' ')))});
    }
    return all;
}

} // namespace velnor
