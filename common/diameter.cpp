#include "common/diameter.hpp"

#include <cmath>

#include "common/decimal.hpp"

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

    const Reading metres = read_decimal(word.substr(number, i - number));
    if (!metres.in_range || !std::isfinite(metres.value) || metres.value == 0.0)
        return {Diameter::out_of_range, 0.0};
    return {Diameter::accepted, metres.value};
}

} // namespace velnor
