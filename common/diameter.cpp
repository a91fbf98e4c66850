#include "common/diameter.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace velnor {

static bool digit(int c) { return c >= '0' && c <= '9'; }

Diameter parse_diameter(std::string_view word) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return k < word.size() ? word[k] : '\0'; };

    bool negative = false;
    if (at(i) == '+' || at(i) == '-')
        negative = word[i++] == '-';
    const std::size_t number = i;

    // Mantissa: digits, point, digits; at least one digit in all.
    std::size_t mantissa_digits = 0;
    bool nonzero = false;
    for (; digit(at(i)); ++i, ++mantissa_digits)
        nonzero = nonzero || at(i) != '0';
    if (at(i) == '.')
        for (++i; digit(at(i)); ++i, ++mantissa_digits)
            nonzero = nonzero || at(i) != '0';
    if (mantissa_digits == 0)
        return {Diameter::not_positive, 0.0};

    // Exponent, only when it has a digit.
    if (at(i) == 'e' || at(i) == 'E') {
        std::size_t j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            ++j;
        if (digit(at(j))) {
            while (digit(at(j)))
                ++j;
            i = j;
        }
    }
    if (negative || !nonzero)
        return {Diameter::not_positive, 0.0};

    double metres = 0.0;
    const auto result = std::from_chars(word.data() + number, word.data() + i, metres);
    if (result.ec != std::errc() || !std::isfinite(metres) || metres == 0.0)
        return {Diameter::out_of_range, 0.0};
    return {Diameter::accepted, metres};
}

} // namespace velnor
