#include "texts/reader.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "common/convert.hpp"

namespace velnor {

namespace {

// Where the forms change: the first digit's power of ten.
constexpr int least_in_full = -3;   // 0.001
constexpr int least_in_words = 6;   // a million
constexpr int least_in_powers = 12; // a million million

// The words of the powers between, each three more.
constexpr std::string_view large_words[] = {" million", " billion"};

} // namespace

std::string reader_text(const Decimal& d) {
    if (d.exponent >= least_in_full && d.exponent < least_in_words)
        return in_full(d, Style::unicode, true);
    if (d.exponent >= least_in_words && d.exponent < least_in_powers) {
        const int step = (d.exponent - least_in_words) / 3;
        Decimal in_words = d;
        in_words.exponent = d.exponent - least_in_words - 3 * step;
        return in_full(in_words, Style::unicode, true) + std::string(large_words[static_cast<std::size_t>(step)]);
    }
    return scientific(d, Style::unicode);
}

std::string reader_number(double v) {
    if (v - v != 0.0) // an infinity or NaN
        return converted('e', 3, v);
    return reader_text(printf_digits(v, 4));
}

std::string rough_number(double v) {
    if (v - v != 0.0)
        return converted('e', 1, v);
    return reader_text(printf_digits(v, 2));
}

std::string tick_text(std::string_view number) {
    const Decimal d = written_digits(number, 0);
    const bool in_words = d.exponent >= least_in_full && d.exponent < least_in_powers;
    if (d.digits == "1" && !d.negative && !in_words)
        return ten_to_the(d.exponent);
    return reader_text(d);
}

} // namespace velnor
