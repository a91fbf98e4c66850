// What a reader compares an energy with, beyond velnor's model: the bombs
// everyone has heard of, and how often an impact of that energy strikes
// the Earth.  The figures they rest on are the named references of
// model/references.hpp, and the arithmetic velnor's own (common/math.hpp),
// so that every front end gets the same bits.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velnor {

// The energy e megatons as a multiple of a bomb: of the largest ever
// tested from its energy up, else of the Hiroshima bomb.  In words, to two
// significant digits: "about 270,000 times the largest bomb ever tested".
std::string bomb_comparison(double e);

// The same for a range, both ends in the unit the lesser end takes: "about
// 270,000 to 3.4 million times the largest bomb ever tested".
std::string bomb_comparison(double low, double high);

// The multiple itself: e over the bomb's energy (the largest bomb's, or
// Hiroshima's), in megatons.
double bomb_multiple(double e, bool largest);
bool largest_bomb_reads_better(double e);

// The mean interval in years between impacts of e megatons on the Earth:
// neo_interval_years times e to the power neo_interval_exponent, as the NEO
// Science Definition Team estimated it, by velnor's own exp and log.
double impact_interval(double e);

// How often impacts between low and high megatons strike the Earth, in
// words: "about once in 34 million to 240 million years".
std::string impact_frequency(double low, double high);

// The sentence that says where these come from, written out.
std::string context_source();

// The texts of this file, before prose() writes them out, for the tests.
std::span<const std::string_view> context_words();

} // namespace velnor
