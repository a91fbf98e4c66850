/*
 * Expands the figures' texts, swapping placeholders for constants' values and respelling the
 * formulas' signs for the target document. prose() scans left to right: at a brace it gives the
 * inside to parts() and then written(), which formats the value through decimal.hpp; failing that
 * it tries the sign table, and last put_char(). prose_fault() runs placeholders through the same
 * written(), so the two agree on which ones are valid.
 */
#include "texts/prose.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "common/read_decimal.hpp"
#include "model/figures.hpp"
#include "texts/decimal.hpp"

namespace velnor {

namespace {

// The signs of the formulas, and how each document spells them.
struct Sign {
    std::string_view unicode, ascii, roff;
};
// The first match wins, and no spelling here begins another, so the order is free. The last entry
// matches its two subscript characters only as a pair.
constexpr Sign signs[] = {
    {"\u00bd", "1/2", "\\(12"}, {"\u00b2", "^2", "\\(S2"},   {"\u00b3", "^3", "\\(S3"}, {"\u00be", "3/4", "\\(34"},
    {"\u03c0", "pi", "\\(*p"},  {"\u221a", "sqrt", "\\(sr"}, {"\u00d7", "x", "\\(mu"},  {"\u2081\u2080", "10", "10"},
};

// A placeholder taken apart: {name/divisor:form}.
struct Placeholder {
    std::string_view name, divisor, form;
};

// Splits without checking: "limit/1000:," gives name "limit", divisor "1000", form ",". The views
// point into the caller's text, which must outlive them.
Placeholder parts(std::string_view inside) {
    Placeholder p;
    const std::size_t colon = inside.find(':');
    p.form = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
    // The form is cut off before the slash is sought, so a slash after the colon stays in the
    // form. With no colon, substr(0, npos) keeps the whole.
    inside = inside.substr(0, colon);
    const std::size_t slash = inside.find('/');
    p.name = inside.substr(0, slash);
    p.divisor = slash == std::string_view::npos ? "" : inside.substr(slash + 1);
    return p;
}

// The placeholder's text, or false when it names nothing known.
bool written(const Placeholder& p, Style style, std::string& out) {
    const Constant* c = find_constant(p.name);
    // Each failing return comes before anything is added to out, which lets prose() go on to copy
    // the braces as plain text.
    if (c == nullptr)
        return false;
    double v = c->value;
    if (!p.divisor.empty()) {
        // The number must fill the whole divisor; trailing characters make the placeholder unknown
        // rather than being dropped.
        if (decimal_length(p.divisor) != p.divisor.size())
            return false;
        v = v / read_decimal(p.divisor).value;
    }
    const Decimal d = shortest_digits(v);
    if (p.form.empty() || p.form == ",") {
        out += in_full(d, style, p.form == ",");
    } else if (p.form == "e") {
        out += scientific(d, style);
    } else if (p.form == "word" || p.form == "Word") {
        const std::string_view word = in_words(d);
        if (word.empty())
            return false;
        out += p.form == "Word" ? capitalized(std::string(word)) : std::string(word);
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
        // Judged by the output so far, not the source text, so a character that follows an
        // expanded placeholder is placed correctly.
        const bool line_start = out.empty() || out.back() == '\n';
        if (c == '\\') {
            out += "\\e";
            return;
        }
        // The zero-width \& keeps roff from reading a leading period or apostrophe as a request.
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
            // On failure only the brace itself is copied, and the scan resumes just after it. This
            // is how {value} survives for a caller to fill in later.
            if (close != std::string_view::npos && written(parts(text.substr(i + 1, close - i - 1)), style, out)) {
                i = close + 1;
                continue;
            }
        }
        bool sign = false;
        if (style != Style::unicode) {
            for (const Sign& s : signs) {
                if (text.substr(i).starts_with(s.unicode)) {
                    // Appended directly, since put_char() would turn the backslash of a roff
                    // spelling into \e.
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
            // Jumping to the closing brace keeps a divisor such as 1000 from being reported as a
            // written-out number.
            i = close;
        } else if (text[i] >= '0' && text[i] <= '9') {
            const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
            std::size_t end = i;
            while (digit(end) || (end < text.size() && text[end] == '.'))
                ++end;
            if (end < text.size() && text[end] == 'e') { // an exponent: 5e8, 3.2e-7
                // Index where the exponent's digits should begin, past an optional minus. If no
                // digit is there, end stays at the 'e', which then counts as a letter of the text.
                const std::size_t sign = end + 1 < text.size() && text[end + 1] == '-' ? end + 2 : end + 1;
                for (end = digit(sign) ? sign : end; digit(end);)
                    ++end;
            }
            // "5." shrinks to "5" and passes as a single digit, while "12." shrinks to "12" and is
            // reported. The first digit is never dropped.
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
