#include "common/diameter.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/input.hpp"
#include "common/read_decimal.hpp"
#include "common/shortest.hpp"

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

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The number of a word, its sign included, as parse_diameter reads it.
std::size_t number_length(std::string_view word) {
    const std::size_t sign = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
    const std::size_t length = decimal_length(word.substr(sign));
    return length == 0 ? 0 : sign + length;
}

// What a unit multiplies its number by to make metres: times 10^shift.
struct Factor {
    std::uint64_t times;
    int shift;
};

// By Unit: none and metres as they are, then each in metres exactly (the
// inch 0.0254 m, the foot 0.3048 m, the yard 0.9144 m, the mile 1609.344 m,
// the nautical mile 1852 m).
constexpr Factor factors[] = {{1, 0},    {1, 0},     {1, 3},     {1, -3},       {1, -2},
                              {254, -4}, {3048, -4}, {9144, -4}, {1609344, -3}, {1852, 0}};
static_assert(std::size(factors) == units, "a factor for each unit");

// The spellings of each unit, as a reader writes it; any case is taken.
struct Spelling {
    std::string_view text;
    Unit unit;
};
constexpr Spelling spellings[] = {
    {"m", Unit::metre},
    {"metre", Unit::metre},
    {"metres", Unit::metre},
    {"meter", Unit::metre},
    {"meters", Unit::metre},
    {"km", Unit::kilometre},
    {"kilometre", Unit::kilometre},
    {"kilometres", Unit::kilometre},
    {"kilometer", Unit::kilometre},
    {"kilometers", Unit::kilometre},
    {"mm", Unit::millimetre},
    {"millimetre", Unit::millimetre},
    {"millimetres", Unit::millimetre},
    {"millimeter", Unit::millimetre},
    {"millimeters", Unit::millimetre},
    {"cm", Unit::centimetre},
    {"centimetre", Unit::centimetre},
    {"centimetres", Unit::centimetre},
    {"centimeter", Unit::centimetre},
    {"centimeters", Unit::centimetre},
    {"in", Unit::inch},
    {"inch", Unit::inch},
    {"inches", Unit::inch},
    {"ft", Unit::foot},
    {"foot", Unit::foot},
    {"feet", Unit::foot},
    {"yd", Unit::yard},
    {"yard", Unit::yard},
    {"yards", Unit::yard},
    {"mi", Unit::mile},
    {"mile", Unit::mile},
    {"miles", Unit::mile},
    {"nmi", Unit::nautical_mile},
};

// The unit spelt by letters, in any case; none if it is no unit.
Unit unit_of(std::string_view letters) {
    for (const Spelling& s : spellings) {
        if (s.text.size() != letters.size())
            continue;
        std::size_t k = 0;
        while (k < letters.size() && lower(letters[k]) == s.text[k])
            ++k;
        if (k == letters.size())
            return s.unit;
    }
    return Unit::none;
}

// The bytes of the white space that starts at text[i], in UTF-8: C's
// isspace in the C locale, and the other spaces of Unicode a paste may
// bring (the no-break space, the thin and narrow ones, the ideographic
// space...); 0 for none.
std::size_t space_at(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    const unsigned a = byte(0), b = byte(1), c = byte(2);
    if (is_space(static_cast<int>(a)))
        return 1;
    if (a == 0xc2 && (b == 0x85 || b == 0xa0)) // U+0085, U+00A0
        return 2;
    if (a == 0xe1 && b == 0x9a && c == 0x80) // U+1680
        return 3;
    if (a == 0xe2 && b == 0x80 && (c <= 0x8a || c == 0xa8 || c == 0xa9 || c == 0xaf) && c >= 0x80)
        return 3;                            // U+2000 to U+200A, U+2028, U+2029, U+202F
    if (a == 0xe2 && b == 0x81 && c == 0x9f) // U+205F
        return 3;
    if (a == 0xe3 && b == 0x80 && c == 0x80) // U+3000
        return 3;
    return 0;
}

// The white space from text[i] on, in bytes.
std::size_t spaces(std::string_view text, std::size_t i) {
    std::size_t n = 0;
    for (std::size_t k; (k = space_at(text, i + n)) != 0;)
        n += k;
    return n;
}

// text without the white space around it, Unicode's included.
std::string_view unicode_trimmed(std::string_view text) {
    text.remove_prefix(spaces(text, 0));
    for (bool more = true; more && !text.empty();) {
        more = false;
        for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
            if (space_at(text, text.size() - k) == k) {
                text.remove_suffix(k);
                more = true;
                break;
            }
        }
    }
    return text;
}

// A positive decimal number (digits with an optional point, an optional
// exponent) times f, correctly rounded: its digits times f.times, read
// afresh with the exponent f.shift more, rather than the double multiplied,
// which would round twice.  The exponent is read by its value, whatever
// its length and its leading zeros; past a trillion it is out of any
// double's range either way.
Reading times(std::string_view number, Factor f) {
    if (f.times == 1 && f.shift == 0)
        return read_decimal(number);
    std::string digits;
    long long exponent = f.shift;
    std::size_t i = 0;
    bool point = false;
    for (; i < number.size() && (is_digit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            point = true;
            continue;
        }
        digits += number[i];
        exponent -= point ? 1 : 0;
    }
    if (i < number.size()) { // the exponent
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        i += i < number.size() && (number[i] == '-' || number[i] == '+') ? 1 : 0;
        constexpr long long past_any_double = 1'000'000'000'000;
        long long n = 0;
        for (; i < number.size(); ++i)
            n = std::min(n * 10 + (number[i] - '0'), past_any_double);
        exponent += negative ? -n : n;
    }
    std::uint64_t carry = 0;
    for (std::size_t k = digits.size(); k-- > 0;) {
        const std::uint64_t t = static_cast<std::uint64_t>(digits[k] - '0') * f.times + carry;
        digits[k] = static_cast<char>('0' + t % 10);
        carry = t / 10;
    }
    for (; carry != 0; carry /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
    return read_decimal(digits.append("e").append(std::to_string(exponent)));
}

// A positive number of kilometres as metres, correctly rounded.
Diameter kilometres(std::string_view number) {
    const Diameter d = parse_diameter(number);
    if (d.kind != Diameter::accepted)
        return d;
    const Reading metres = times(number.substr(number[0] == '+' ? 1 : 0), factors[static_cast<int>(Unit::kilometre)]);
    if (!metres.in_range)
        return {Diameter::out_of_range, 0.0};
    return {Diameter::accepted, metres.value};
}

// A positive double as a reader types it: its shortest digits, with the
// point where it falls from a millionth up to 10^21, else with an exponent
// ("0.007", "2414.016", "100000", "1.5e-7", "1e30").
std::string plain(double v) {
    const std::string s = shortest_text(v);
    const std::size_t e = s.find('e');
    const std::string_view mantissa = std::string_view(s).substr(0, e);
    std::string digits;
    std::size_t point = mantissa.size();
    for (std::size_t k = 0; k < mantissa.size(); ++k) {
        if (mantissa[k] == '.')
            point = k;
        else
            digits += mantissa[k];
    }
    // v is digits times 10^power, digits without zeros at either end.
    int power = (e == std::string::npos ? 0 : std::stoi(s.substr(e + 1))) - static_cast<int>(digits.size() - point);
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++power;
    }
    const int whole = static_cast<int>(digits.size()) + power; // digits before the point
    if (whole > 21 || whole < -5) {
        std::string out = digits.substr(0, 1);
        if (digits.size() > 1)
            out.append(".").append(digits.substr(1));
        return out.append("e").append(std::to_string(whole - 1));
    }
    if (power >= 0)
        return digits + std::string(static_cast<std::size_t>(power), '0');
    if (whole > 0)
        return digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
}

// A mark a reader may put between digits: a comma or a point, which may
// also be a decimal mark, or white space, an apostrophe or an underscore,
// which are not.
enum class Mark : std::uint8_t { comma, point, space, apostrophe, underscore };

// The mark at text[i] and its bytes; 0 for none.
std::size_t mark_at(std::string_view text, std::size_t i, Mark& mark) {
    if (const std::size_t n = spaces(text, i); n != 0) {
        mark = Mark::space;
        return n;
    }
    constexpr std::string_view right_quote = "\u2019"; // an apostrophe as a word processor writes it
    const std::string_view at = text.substr(i);
    mark = at.starts_with(',')           ? Mark::comma
           : at.starts_with('.')         ? Mark::point
           : at.starts_with('_')         ? Mark::underscore
           : at.starts_with('\'')        ? Mark::apostrophe
           : at.starts_with(right_quote) ? Mark::apostrophe
                                         : Mark::space;
    if (mark == Mark::space)
        return 0;
    return at.starts_with(right_quote) ? right_quote.size() : 1;
}

// The digits of a number after its first run, each behind a mark: [at, end)
// of text.
struct Group {
    Mark mark;
    std::size_t at, end;
};

// The groups after the first digits of a number, up to those that fit: a
// text of longest_written bytes has fewer.
struct Groups {
    std::array<Group, longest_written / 2> group{};
    std::size_t n = 0;
};

Groups groups_after(std::string_view text, std::size_t i) {
    Groups g;
    Mark mark{};
    for (std::size_t k; g.n < g.group.size() && (k = mark_at(text, i, mark)) != 0;) {
        std::size_t end = i + k;
        while (end < text.size() && is_digit(text[end]))
            ++end;
        if (end == i + k)
            break;
        g.group[g.n++] = {mark, i + k, end};
        i = end;
    }
    return g;
}

// Whether the first digits [first, end) and the groups after them are a
// whole number in groups of three with a mark between them, the same mark
// each time, and perhaps a decimal mark of the other kind and its digits
// last: 7,000, 1.000.000, 7 000, 1,000.5, 1.000,5.  A point alone after the
// first digits is a decimal number, a comma alone a thousands mark when
// three digits follow it.
bool thousands(std::string_view text, std::size_t first, std::size_t end, const Groups& g) {
    if (end - first > 3 || text[first] == '0' || g.n == 0 || (g.n == 1 && g.group[0].mark == Mark::point))
        return false;
    const Mark between = g.group[0].mark;
    for (std::size_t k = 0; k < g.n; ++k) {
        const Group& x = g.group[k];
        if (x.mark == between && x.end - x.at == 3)
            continue;
        const bool decimal = (x.mark == Mark::comma || x.mark == Mark::point) && x.mark != between;
        if (!(k + 1 == g.n && decimal && k > 0))
            return false;
    }
    return true;
}

// The length of an exponent with its digits at text[i], or 0.
std::size_t exponent_length(std::string_view text, std::size_t i) {
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return 0;
    std::size_t k = i + 1;
    k += k < text.size() && (text[k] == '+' || text[k] == '-') ? 1 : 0;
    const std::size_t digits = k;
    while (k < text.size() && is_digit(text[k]))
        ++k;
    return k == digits ? 0 : k - i;
}

// Whether a number (its sign, digits, point and exponent) is above zero:
// no minus sign, and a digit other than 0 before its exponent.
bool positive(std::string_view number) {
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    return !number.starts_with('-') && mantissa.find_first_of("123456789") != std::string_view::npos;
}

// The unit written after a number, as a suggestion writes it.
std::string_view unit_suffix(Unit u) { return u == Unit::kilometre ? " km" : u == Unit::metre ? " m" : ""; }

// A whole number of at most 15 digits, which a double holds exactly.
bool exact_whole(std::string_view digits) { return !digits.empty() && digits.size() <= 15; }

double whole_value(std::string_view digits) { return read_decimal(digits).value; }

} // namespace

Written parse_written(std::string_view whole, std::size_t length) {
    Written w;
    // Measured without the white space of C's isspace around it, which the
    // readers of lines leave out.
    if (length > whole.size() || trimmed(whole).size() > longest_written) {
        w.kind = Written::too_long;
        return w;
    }
    const std::string_view text = unicode_trimmed(whole);
    if (text.empty())
        return w;
    const std::size_t sign = text[0] == '+' || text[0] == '-' ? 1 : 0;
    const std::size_t plain_length = decimal_length(text.substr(sign));
    if (plain_length == 0) {
        w.kind = Written::no_number;
        return w;
    }
    std::size_t first_end = sign;
    while (first_end < text.size() && is_digit(text[first_end]))
        ++first_end;

    // The number, with what its marks stand for where it has any: fixed
    // holds it as it should have been typed, and fix says what was wrong.
    std::string fixed;
    Written::Kind fix = Written::accepted;
    std::size_t end = sign + plain_length;
    const Groups g = groups_after(text, first_end);
    const std::string_view signed_part = text[0] == '-' ? "-" : "";
    if (first_end > sign && thousands(text, sign, first_end, g)) {
        fix = Written::grouped;
        fixed = std::string(signed_part).append(text.substr(sign, first_end - sign));
        for (std::size_t k = 0; k < g.n; ++k) {
            const Group& x = g.group[k];
            if (x.mark != g.group[0].mark)
                fixed += '.';
            fixed.append(text.substr(x.at, x.end - x.at));
        }
        end = g.group[g.n - 1].end;
    } else if (first_end > sign && g.n == 1 && g.group[0].mark == Mark::comma) {
        fix = Written::decimal_comma;
        fixed = std::string(signed_part)
                    .append(text.substr(sign, first_end - sign))
                    .append(".")
                    .append(text.substr(g.group[0].at, g.group[0].end - g.group[0].at));
        end = g.group[0].end;
    } else if (end < text.size() && text[end] != '/' && space_at(text, end) == 0 && g.n > 0 &&
               g.group[0].mark != Mark::space && !(g.n == 1 && g.group[0].mark == Mark::point)) {
        w.kind = Written::marks;
        return w;
    }
    if (fix != Written::accepted) {
        const std::size_t e = exponent_length(text, end);
        fixed.append(text.substr(end, e));
        end += e;
    }
    const std::string_view as_written = text.substr(0, end);

    // A fraction of whole numbers, as the decimal nearest it.
    if (fix == Written::accepted && end < text.size() && text[end] == '/') {
        std::size_t over = end + 1;
        while (over < text.size() && is_digit(text[over]))
            ++over;
        const std::string_view top = text.substr(sign, end - sign), bottom = text.substr(end + 1, over - end - 1);
        const bool whole_numbers = first_end == end && exact_whole(top) && exact_whole(bottom);
        if (!whole_numbers || whole_value(bottom) == 0.0) {
            w.kind = Written::fraction;
            return w;
        }
        if (whole_value(top) == 0.0) {
            w.kind = Written::not_positive;
            return w;
        }
        fix = Written::fraction;
        fixed = std::string(signed_part).append(plain(whole_value(top) / whole_value(bottom)));
        end = over;
    }
    // An exponent without its digits: 7e, 7E+, 7e km.
    if (fix == Written::accepted && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t k = end + 1;
        k += k < text.size() && (text[k] == '+' || text[k] == '-') ? 1 : 0;
        if (k == text.size() || !is_letter(text[k])) {
            w.kind = Written::exponent;
            return w;
        }
    }

    // The unit: letters after the number, or after white space, and
    // nothing after them.
    const std::size_t letters = end + spaces(text, end);
    std::size_t letters_end = letters;
    while (letters_end < text.size() && is_letter(text[letters_end]))
        ++letters_end;
    const Unit unit = unit_of(text.substr(letters, letters_end - letters));
    if (end < text.size() && (letters_end == letters || letters_end < text.size())) {
        w.kind = Written::more;
        w.rest = unicode_trimmed(text.substr(unit == Unit::none ? end : letters_end));
        return w;
    }
    if (end < text.size() && unit == Unit::none) {
        w.kind = Written::unknown_unit;
        w.rest = text.substr(letters, letters_end - letters);
        return w;
    }

    // The number's value in its unit, then in metres.
    const std::string_view number = fix == Written::accepted ? as_written : std::string_view(fixed);
    if (!positive(number)) {
        w.kind = Written::not_positive;
        return w;
    }
    const std::string_view unsigned_number = number.substr(number[0] == '+' ? 1 : 0);
    const Reading metres = times(unsigned_number, factors[static_cast<int>(unit)]);
    if (!metres.in_range) {
        w.kind = Written::out_of_range;
        return w;
    }
    if (unit != Unit::none && unit != Unit::metre && unit != Unit::kilometre) {
        w.kind = Written::other_unit;
        w.unit = unit;
        w.suggestion = plain(metres.value);
        w.metres = metres.value;
        return w;
    }
    if (fix == Written::accepted && as_written.size() <= longest_diameter) {
        w.kind = Written::accepted;
        w.number = as_written;
        w.unit = unit;
        w.metres = metres.value;
        return w;
    }
    // Typed again without what was wrong, or shorter, in the same unit.
    w.kind = fix == Written::accepted ? Written::too_long : fix;
    w.suggestion = unsigned_number.size() <= longest_diameter ? std::string(unsigned_number)
                                                              : plain(read_decimal(unsigned_number).value);
    w.suggestion.append(unit_suffix(unit));
    const Written again = parse_written(w.suggestion, w.suggestion.size());
    w.metres = again.metres;
    if (again.kind != Written::accepted)
        w.suggestion.clear();
    return w;
}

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
