#include "texts/prose.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/read_decimal.hpp"
#include "common/shortest.hpp"
#include "model/figures.hpp"

namespace velnor {

namespace {

// The signs of the formulas, and how each document spells them.
struct Sign {
    std::string_view unicode, ascii, roff;
};
constexpr Sign signs[] = {
    {"\u00bd", "1/2", "\\(12"}, {"\u00b2", "^2", "\\(S2"},   {"\u00b3", "^3", "\\(S3"}, {"\u00be", "3/4", "\\(34"},
    {"\u03c0", "pi", "\\(*p"},  {"\u221a", "sqrt", "\\(sr"}, {"\u00d7", "x", "\\(mu"},  {"\u2081\u2080", "10", "10"},
};

// Superscript digits and minus, for a power of ten in Unicode.
constexpr std::string_view superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr std::string_view superscript_minus = "\u207b";

constexpr std::string_view small_numbers[] = {"zero", "one",   "two",   "three", "four", "five",
                                              "six",  "seven", "eight", "nine",  "ten"};

// A placeholder taken apart: {name/divisor:form}.
struct Placeholder {
    std::string_view name, divisor, form;
};

Placeholder parts(std::string_view inside) {
    Placeholder p;
    const std::size_t colon = inside.find(':');
    p.form = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
    inside = inside.substr(0, colon);
    const std::size_t slash = inside.find('/');
    p.name = inside.substr(0, slash);
    p.divisor = slash == std::string_view::npos ? "" : inside.substr(slash + 1);
    return p;
}

// A decimal as its significant digits and the power of ten of the first.
struct Digits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// The shortest decimal that reads back as v, taken apart.
Digits digits_of(double v) {
    const std::string text = shortest_text(v);
    Digits d;
    std::size_t i = 0;
    if (text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    int point = -1, power = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.')
            point = static_cast<int>(d.digits.size());
        else
            d.digits += text[i];
    }
    if (i < text.size()) { // e, a sign, digits
        for (std::size_t k = i + 2; k < text.size(); ++k)
            power = power * 10 + (text[k] - '0');
        if (text[i + 1] == '-')
            power = -power;
    }
    if (point < 0)
        point = static_cast<int>(d.digits.size());
    // Leading zeros (0.4332) carry no significance; trailing ones (5000) stand
    // for the point's place.
    const std::size_t first = d.digits.find_first_not_of('0');
    d.exponent = point - 1 - static_cast<int>(first) + power;
    d.digits.erase(0, first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// In full, with no exponent: 2600, 637.8, 0.4332.
std::string in_full(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        return out + d.digits;
    }
    const int whole = d.exponent + 1; // digits before the point
    if (n <= whole)
        return out + d.digits + std::string(static_cast<std::size_t>(whole - n), '0');
    const auto point = static_cast<std::size_t>(whole);
    return out + d.digits.substr(0, point) + "." + d.digits.substr(point);
}

// The same with a comma between each group of three digits of its whole
// part: 1,000.
std::string grouped(const std::string& full) {
    const std::size_t sign = full.starts_with('-') ? 1 : 0;
    const std::size_t whole = std::min(full.find('.'), full.size()) - sign;
    std::string out = full.substr(0, sign);
    for (std::size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            out += ',';
        out += full[sign + i];
    }
    return out + full.substr(sign + whole);
}

// In scientific notation: 3.076e9 (roff 6.67e\-11), or 3.076 × 10⁹.
std::string scientific(const Digits& d, Style style) {
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        out.append(".").append(d.digits.substr(1));
    const std::string power = std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    if (style != Style::unicode)
        return out + "e" + (d.exponent < 0 ? (style == Style::roff ? "\\-" : "-") : "") + power;
    out += " \u00d7 10";
    if (d.exponent < 0)
        out += superscript_minus;
    for (const char c : power)
        out += superscripts[c - '0'];
    return out;
}

// The placeholder's text, or false when it names nothing known.
bool written(const Placeholder& p, Style style, std::string& out) {
    const Constant* c = find_constant(p.name);
    if (c == nullptr)
        return false;
    double v = c->value;
    if (!p.divisor.empty()) {
        if (decimal_length(p.divisor) != p.divisor.size())
            return false;
        v = v / read_decimal(p.divisor).value;
    }
    if (p.form.empty()) {
        out += in_full(digits_of(v));
    } else if (p.form == ",") {
        out += grouped(in_full(digits_of(v)));
    } else if (p.form == "e") {
        out += scientific(digits_of(v), style);
    } else if (p.form == "word" || p.form == "Word") {
        const auto n = static_cast<std::size_t>(v);
        if (static_cast<double>(n) != v || n >= std::size(small_numbers))
            return false;
        std::string word(small_numbers[n]);
        if (p.form == "Word")
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        out += word;
    } else {
        return false;
    }
    return true;
}

// A character of the text itself, in the style: roff escapes its backslash,
// and a line may not start with its control characters.  A hyphen stays a
// hyphen: the texts' minus signs are their constants', written by
// scientific().
void put_char(std::string& out, char c, Style style) {
    if (style == Style::roff) {
        const bool line_start = out.empty() || out.back() == '\n';
        if (c == '\\') {
            out += "\\e";
            return;
        }
        if (line_start && (c == '.' || c == '\''))
            out += "\\&";
    }
    out += c;
}

} // namespace

std::string prose(std::string_view text, Style style) {
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            if (close != std::string_view::npos && written(parts(text.substr(i + 1, close - i - 1)), style, out)) {
                i = close + 1;
                continue;
            }
        }
        bool sign = false;
        if (style != Style::unicode) {
            for (const Sign& s : signs) {
                if (text.substr(i).starts_with(s.unicode)) {
                    out += style == Style::ascii ? s.ascii : s.roff;
                    i += s.unicode.size();
                    sign = true;
                    break;
                }
            }
        }
        if (!sign)
            put_char(out, text[i++], style);
    }
    return out;
}

std::string prose_fault(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            if (close == std::string_view::npos)
                return "a brace left open";
            const std::string_view inside = text.substr(i + 1, close - i - 1);
            std::string out;
            if (!written(parts(inside), Style::ascii, out))
                return "no such constant or form: {" + std::string(inside) + "}";
            i = close;
        } else if (text[i] >= '0' && text[i] <= '9') {
            const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
            std::size_t end = i;
            while (digit(end) || (end < text.size() && text[end] == '.'))
                ++end;
            if (end < text.size() && text[end] == 'e') { // an exponent: 5e8, 3.2e-7
                const std::size_t sign = end + 1 < text.size() && text[end + 1] == '-' ? end + 2 : end + 1;
                for (end = digit(sign) ? sign : end; digit(end);)
                    ++end;
            }
            while (end > i + 1 && text[end - 1] == '.') // a sentence's full stop
                --end;
            if (end - i > 1)
                return "a number written out rather than named: " + std::string(text.substr(i, end - i));
            i = end - 1;
        }
    }
    return "";
}

} // namespace velnor
