#include "texts/decimal.hpp"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "common/convert.hpp"
#include "common/shortest.hpp"

namespace velnor {

namespace {

// Superscript digits and minus, for a power of ten in Unicode.
constexpr std::string_view superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr std::string_view superscript_minus = "\u207b";
constexpr std::string_view times_ten = " \u00d7 ";

constexpr std::string_view small_numbers[] = {"zero", "one",   "two",   "three", "four", "five",
                                              "six",  "seven", "eight", "nine",  "ten"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A minus sign as each kind of document writes it.
std::string_view minus(Style style) {
    switch (style) {
    case Style::unicode:
        return "\u2212";
    case Style::roff:
        return "\\-";
    case Style::ascii:
        break;
    }
    return "-";
}

// The digits of a decimal written as digits, a point and an exponent
// (e, a sign, digits), taken apart: the zeros before the first nonzero
// digit and after the last trimmed, as they say nothing of its value.
Decimal taken_apart(std::string_view text, int shift) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.negative = text[i++] == '-';
    std::string all;
    long long point = -1; // digits before the point
    for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.')
            point = static_cast<long long>(all.size());
        else
            all += text[i];
    }
    if (point < 0)
        point = static_cast<long long>(all.size());
    long long power = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // A number of a double's range: its exponent, leading zeros aside,
        // has at most a few digits.
        for (; i < text.size() && is_digit(text[i]); ++i)
            if (power < 100000)
                power = power * 10 + (text[i] - '0');
        power = negative ? -power : power;
    }
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return {"0", 0, d.negative};
    d.digits = all.substr(first, all.find_last_not_of('0') + 1 - first);
    d.exponent = static_cast<int>(point - 1 - static_cast<long long>(first) + power + shift);
    return d;
}

// The whole part with a comma between each group of three digits.
std::string in_groups(std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

} // namespace

Decimal shortest_digits(double v) { return taken_apart(shortest_text(v), 0); }

Decimal printf_digits(double v, int significant) {
    const std::string text = converted('e', significant - 1, v); // -d.ddde+XX
    Decimal d;
    std::size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (is_digit(text[i]))
            d.digits += text[i];
    int power = 0;
    for (std::size_t k = i + 2; k < text.size(); ++k)
        power = power * 10 + (text[k] - '0');
    d.exponent = text[i + 1] == '-' ? -power : power;
    return d;
}

Decimal written_digits(std::string_view number, int shift) { return taken_apart(number, shift); }

std::string in_full(const Decimal& d, Style style, bool grouped) {
    std::string out(d.negative ? minus(style) : "");
    const std::string_view digits = d.digits;
    if (d.exponent < 0)
        return out.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(digits);
    const auto whole = static_cast<std::size_t>(d.exponent) + 1; // digits before the point
    std::string part(digits.substr(0, whole));
    part.append(whole > digits.size() ? whole - digits.size() : 0, '0');
    out += grouped ? in_groups(part) : part;
    if (whole < digits.size())
        out.append(".").append(digits.substr(whole));
    return out;
}

std::string scientific(const Decimal& d, Style style) {
    std::string out(d.negative ? minus(style) : "");
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        out.append(".").append(d.digits.substr(1));
    if (style == Style::unicode)
        return out.append(times_ten).append(ten_to_the(d.exponent));
    out += "e";
    if (d.exponent < 0)
        out += minus(style);
    return out + std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
}

std::string ten_to_the(int exponent) {
    std::string out = "10";
    if (exponent < 0)
        out += superscript_minus;
    for (const char c : std::to_string(exponent < 0 ? -exponent : exponent))
        out += superscripts[c - '0'];
    return out;
}

std::string_view in_words(const Decimal& d) {
    // A whole number of one digit, or ten.
    if (d.negative || d.exponent < 0 || d.exponent > 1 || d.digits.size() > 1 + static_cast<std::size_t>(d.exponent))
        return "";
    std::size_t n = static_cast<std::size_t>(d.digits[0] - '0');
    if (d.exponent == 1)
        n = n * 10 + (d.digits.size() > 1 ? static_cast<std::size_t>(d.digits[1] - '0') : 0);
    return n < std::size(small_numbers) ? small_numbers[n] : "";
}

std::string capitalized(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace velnor
