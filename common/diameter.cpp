#include "common/diameter.hpp"

#include <string>

#include "common/input.hpp"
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

namespace {

constexpr bool space(char c) { return is_space(static_cast<unsigned char>(c)); }

// The number of a word, its sign included, as parse_diameter reads it.
std::size_t number_length(std::string_view word) {
    const std::size_t sign = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    const std::size_t length = decimal_length(word.substr(sign));
    return length == 0 ? 0 : sign + length;
}

// A positive number of kilometres as metres, correctly rounded: the same
// digits with the exponent three more, read afresh, where multiplying the
// double by 1000 would round twice.
Diameter kilometres(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    std::string metres(number.substr(0, e));
    long long exponent = 3;
    if (e != std::string_view::npos) {
        const std::string_view digits = number.substr(e + 1);
        const bool negative = digits.starts_with('-');
        const std::string_view magnitude = digits.substr(digits.starts_with('-') || digits.starts_with('+') ? 1 : 0);
        // An exponent past nine digits is out of any double's range either way.
        long long n = 0;
        for (const char c : magnitude.substr(0, 10))
            n = n * 10 + (c - '0');
        exponent += negative ? -n : n;
    }
    metres.append("e").append(std::to_string(exponent));
    return parse_diameter(metres);
}

} // namespace

WrittenDiameter parse_written_diameter(std::string_view text) {
    WrittenDiameter w;
    text = trimmed(text);
    if (text.empty())
        return w;
    const std::size_t n = number_length(text);
    w.number = text.substr(0, n);
    std::string_view after = text.substr(n);
    if (n == 0 || parse_diameter(w.number).kind == Diameter::not_positive) {
        w.kind = WrittenDiameter::not_positive;
        return w;
    }
    if (n > longest_diameter) {
        w.kind = WrittenDiameter::too_long;
        return w;
    }
    // The unit, straight after the number or after white space, and then
    // nothing but white space.
    std::string_view unit = trimmed(after);
    for (const std::string_view u : {"km", "m"}) {
        if (unit.starts_with(u) && (unit.size() == u.size() || space(unit[u.size()]))) {
            w.unit = unit.substr(0, u.size());
            unit.remove_prefix(u.size());
            break;
        }
    }
    if (!w.unit.empty() || after.empty() || space(after.front()))
        after = trimmed(unit);
    if (!after.empty()) {
        w.rest = after;
        w.kind = !w.unit.empty() || space(text[n]) ? WrittenDiameter::more : WrittenDiameter::partial;
        return w;
    }
    const Diameter d = w.unit == "km" ? kilometres(w.number) : parse_diameter(w.number);
    w.kind = d.kind == Diameter::accepted ? WrittenDiameter::accepted : WrittenDiameter::out_of_range;
    w.metres = d.metres;
    return w;
}

} // namespace velnor
