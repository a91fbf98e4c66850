/*
 * Puts an energy in megatons into words, as a multiple of a bomb's energy and as the mean time
 * between impacts of that size. Each comparison works out its numbers first, rounds them with
 * rough_number and joins them to the fixed texts below. Texts with a name in braces pass through
 * written() before they reach a reader; the rest are appended as they stand.
 */
#include "texts/context.hpp"

#include <string>
#include <string_view>

#include "common/math.hpp"
#include "model/references.hpp"
#include "texts/prose.hpp"
#include "texts/reader.hpp"

namespace velnor {

namespace {

// The texts, {value} and {low} {high} standing for the numbers filled in.
constexpr std::string_view hiroshima = " times the Hiroshima bomb";
constexpr std::string_view largest = " times the largest bomb ever tested";
constexpr std::string_view often = "more often than once a year";
constexpr std::string_view seldom = "less often than once in the Earth's {earth_age_years/1e9} billion years";
constexpr std::string_view about_once = "about once in ";
constexpr std::string_view years = " years";
constexpr std::string_view at_slow = " at {slow_impact/1000} km/s, ";
constexpr std::string_view at_fast = " at {fast_impact/1000} km/s";
constexpr std::string_view source =
    "Beyond velnor's model, for comparison: the Hiroshima bomb, about {hiroshima_kilotons} kilotons of TNT; the "
    "largest bomb ever tested, about {largest_bomb_megatons} megatons; and how often an impact of that energy "
    "strikes the Earth, from the mean interval the NEO Science Definition Team estimated in {neo_report_year}: "
    "about {neo_interval_years} years times E to the power {neo_interval_exponent}, for an energy of E megatons.";

// A text added above must be listed here too, or context_words() won't hand it out.
constexpr std::string_view words[] = {hiroshima, largest, often, seldom, about_once, years, at_slow, at_fast, source};

// One end's interval in words, or "" when it is a number of years.
std::string_view beyond_years(double y) {
    // Both bounds are strict: an interval of exactly one year, or of exactly the Earth's age, is
    // still given as a number.
    if (y < 1.0)
        return often;
    if (y > earth_age_years)
        return seldom;
    return "";
}

} // namespace

bool largest_bomb_reads_better(double e) { return e >= largest_bomb_megatons; }

double bomb_multiple(double e, bool largest_bomb) {
    const double kilotons_per_megaton = 1000.0;
    // Hiroshima's figure is in kilotons, so it is brought to megatons first: 0.15 megatons over
    // 0.015 is 10.
    const double bomb = largest_bomb ? largest_bomb_megatons : hiroshima_kilotons / kilotons_per_megaton;
    const double times = e / bomb;
    return times;
}

std::string bomb_comparison(double e) { return bomb_comparison(e, e); }

std::string bomb_comparison(double low, double high) {
    // The low end picks the bomb for both ends, so the two numbers share one unit: 20 to 100
    // megatons stays in Hiroshima bombs, 1,300 to 6,700, though 100 alone would not.
    const bool use_largest = largest_bomb_reads_better(low);
    std::string out = "about " + rough_number(bomb_multiple(low, use_largest));
    if (high != low)
        out += " to " + rough_number(bomb_multiple(high, use_largest));
    return out + std::string(use_largest ? largest : hiroshima);
}

double impact_interval(double e) {
    // The power is taken as exp(exponent x log(e)), so e must be above zero. For 1000 megatons,
    // 110 x 1000^0.77 is about 22,459 years.
    const double power = math::exp(neo_interval_exponent * math::log(e));
    const double interval = neo_interval_years * power;
    return interval;
}

std::string impact_frequency(double low, double high) {
    const double slow = impact_interval(low);
    const double fast = impact_interval(high);
    const std::string_view a = beyond_years(slow), b = beyond_years(fast);
    // One range serves only when both ends are numbers of years; otherwise each end gets its own
    // phrase and its speed.
    if (a.empty() && b.empty())
        return std::string(about_once) + rough_number(slow) + " to " + rough_number(fast) + std::string(years);
    const auto one = [](std::string_view words, double y) {
        return words.empty() ? std::string(about_once) + rough_number(y) + std::string(years) : written(words);
    };
    return one(a, slow) + written(at_slow) + one(b, fast) + written(at_fast);
}

std::string context_source() { return written(source); }

std::span<const std::string_view> context_words() { return words; }

} // namespace velnor
