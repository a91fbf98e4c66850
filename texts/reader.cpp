#include "texts/reader.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "common/convert.hpp"

namespace velnor {

namespace {

// Superscript digits and minus, for a power of ten.
constexpr std::string_view superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr std::string_view superscript_minus = "\u207b";
constexpr std::string_view minus = "\u2212";
constexpr std::string_view times_sign = " \u00d7 ";

// Where the forms change: the first digit's power of ten.
constexpr int least_in_full = -3;   // 0.001
constexpr int least_in_words = 6;   // a million
constexpr int least_in_powers = 12; // a million million

// The words of the powers between, each three more.
constexpr std::string_view large_words[] = {" million", " billion"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole part with a comma between each group of three digits.
std::string grouped(std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    return out;
}

// The digits with their first at 10^exponent, in full (exponent below 6).
std::string in_full(std::string_view digits, int exponent) {
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + std::string(digits);
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return grouped(std::string(digits) + std::string(whole - digits.size(), '0'));
    return grouped(digits.substr(0, whole)) + "." + std::string(digits.substr(whole));
}

// 10 to the power, in superscripts: 10¹⁴, 10⁻⁷.
std::string power_of_ten(int exponent) {
    std::string out = "10";
    if (exponent < 0)
        out += superscript_minus;
    for (const char c : std::to_string(exponent < 0 ? -exponent : exponent))
        out += superscripts[c - '0'];
    return out;
}

// The digits as a mantissa: 8.980, 5.
std::string mantissa(std::string_view digits) {
    std::string out(digits.substr(0, 1));
    if (digits.size() > 1)
        out.append(".").append(digits.substr(1));
    return out;
}

} // namespace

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

Decimal written_digits(std::string_view number, int shift) {
    Decimal d;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-'))
        d.negative = number[i++] == '-';
    std::string all;
    long long point = -1; // digits before the point
    for (; i < number.size() && (is_digit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.')
            point = static_cast<long long>(all.size());
        else
            all += number[i];
    }
    if (point < 0)
        point = static_cast<long long>(all.size());
    long long power = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        // A number of a double's range: its exponent, leading zeros aside,
        // has at most a few digits.
        for (; i < number.size() && is_digit(number[i]); ++i)
            if (power < 100000)
                power = power * 10 + (number[i] - '0');
        power = negative ? -power : power;
    }
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return {"0", 0, d.negative};
    d.digits = all.substr(first, all.find_last_not_of('0') + 1 - first);
    d.exponent = static_cast<int>(point - 1 - static_cast<long long>(first) + power + shift);
    return d;
}

std::string reader_text(const Decimal& d) {
    std::string out = d.negative ? std::string(minus) : "";
    if (d.exponent >= least_in_full && d.exponent < least_in_words)
        return out + in_full(d.digits, d.exponent);
    if (d.exponent >= least_in_words && d.exponent < least_in_powers) {
        const int step = (d.exponent - least_in_words) / 3;
        return out + in_full(d.digits, d.exponent - least_in_words - 3 * step) +
               std::string(large_words[static_cast<std::size_t>(step)]);
    }
    return out + mantissa(d.digits) + std::string(times_sign) + power_of_ten(d.exponent);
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
        return power_of_ten(d.exponent);
    return reader_text(d);
}

} // namespace velnor
