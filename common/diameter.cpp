#include "common/diameter.hpp"

#include "common/read_decimal.hpp"

namespace velnor {

Diameter parse_diameter(std::string_view word) {
    bool negative = false;
    std::size_t number = 0;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        number = 1;
    }
    const std::size_t length = decimal_length(word.substr(number));
    if (length == 0)
        return {Diameter::not_positive, 0.0};

    // Zero is not a diameter, however it is spelt: a nonzero digit must
    // come before the exponent.
    const std::string_view digits = word.substr(number, length);
    const std::string_view mantissa = digits.substr(0, digits.find_first_of("eE"));
    if (negative || mantissa.find_first_of("123456789") == std::string_view::npos)
        return {Diameter::not_positive, 0.0};

    // The number is not zero, so it is out of range exactly when it rounds
    // to zero or past the largest double.
    const Reading metres = read_decimal(digits);
    if (!metres.in_range)
        return {Diameter::out_of_range, 0.0};
    return {Diameter::accepted, metres.value};
}

} // namespace velnor
