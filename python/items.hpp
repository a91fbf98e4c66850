// Diameters as a caller gives them, read into items with the lock held, so
// that their rows can be computed without it: a word, a number correctly
// rounded to a double once, a number no double holds, or a missing value;
// where each was given, for a refusal; and what a refusal says.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/diameter.hpp"
#include "python/arrays.hpp"
#include "python/values.hpp"

namespace velnor::python {

// The rules a call reads its diameters by: strict, a str is a diameter as
// a reader writes it, read whole by the rule every face but velnor's
// prompt reads one by (common/diameter.hpp's judge_written), else by
// velnor's own rule, the longest number at its start; coerce,
// a missing value or a refused diameter is a row of NaN (errors="coerce"),
// else it raises.
struct Rules {
    bool strict = true;
    bool coerce = false;
};

// A diameter as read: a word (a str's UTF-8, a bytes-like object's bytes);
// a number, the double nearest its value; a number that no double other
// than 0 or an infinity is near, refused as why says and shown as written;
// or a missing value (None, NaN, pandas.NA, pandas.NaT, a masked element).
struct Item {
    enum Kind { word, number, refused, missing } kind = word;
    double value = 0.0; // a number's; a refused one's as float() rounds it (0, an infinity)
    Diameter::Kind why = Diameter::accepted;
    std::string_view text{}; // a word's bytes; a refused number as written
    py::object keep{};       // what text lives in; for a number shown as written (a Decimal, a Fraction), itself
};

// Where a diameter was given, for an error: the argument's name; the index
// of the item when it is one of many (as numpy writes an index of several
// dimensions, when shape is given); and the label a pandas Series gives
// it, when its labels are not its positions.
struct Place {
    const char* name;
    bool many = true;
    const std::vector<py::ssize_t>* shape = nullptr;
    py::object labels{};
    std::string at(std::size_t index) const;
};

// A missing value: None, pandas' NA and NaT, and numpy's masked constant,
// told by their types so that pandas need not be imported.
bool missing_value(py::handle o, Kept& k);

// A diameter argument, or a TypeError saying what was expected.
Item read_item(py::handle o, const Place& place, std::size_t index, Kept& k);

// The verdict on an item, by finite(metres), the model's check that every
// figure for it is finite, or by a row source's.
template <std::predicate<double> Finite>
Diameter judged(const Item& item, bool strict, Finite&& finite) {
    switch (item.kind) {
    case Item::number:
        return judge_number(item.value, finite);
    case Item::word:
        if (!strict)
            return judge_diameter(item.text, item.text.size(), finite);
        if (const Written w = judge_written(item.text, finite); w.kind == Written::accepted)
            return {Diameter::accepted, w.metres};
        return {Diameter::not_positive, 0.0};
    case Item::refused:
        return {item.why, 0.0};
    default:
        return {Diameter::not_positive, 0.0};
    }
}

// Row i of an item, written when it is accepted; the verdict.
Diameter row(ArrayRows& rows, std::size_t i, const Item& item, bool strict);

// What a missing value's refusal says.
constexpr std::string_view missing_refusal = "a missing value (errors=\"coerce\" gives its row as NaN)";

// What the refusal of an item says, after its place.
std::string refusal(const Item& item, Diameter::Kind why, bool strict);

// What the refusal of a number of an array says, after its place: the
// number the row was judged by, as refused for why, or missing (NaN, or
// masked).
std::string refusal(double value, Diameter::Kind why, bool masked);

// The diameters given for a table, made ready to be read without the
// lock: a float64 array, or a list or tuple of items that no one else can
// change (a list is copied: the items' conversions, or other threads, may
// change the caller's while they are read); with the mask of a masked
// array, if any, and the labels of a Series, if they are not its
// positions.  shape is the array's when it was asked for.
struct Given {
    py::array_t<double> numbers;
    py::object items; // or null
    py::array_t<bool> mask;
    bool masked = false;
    std::size_t n = 0;
    py::object labels;
    std::vector<py::ssize_t> shape;
};

// Whether o is to be read as an array: a numpy array, or any object that
// gives one (a pandas Series), but not a numpy number nor numpy's masked
// constant, a missing value.
bool array_like(py::handle o, Kept& k);

// The diameters of a table, as table() and frame() take them (name is the
// argument's); by shaped, as evaluate() takes an array or a list of
// them, flattened, its shape kept.
Given given_of(py::handle o, const char* name, Kept& k, bool shaped = false);

// A sweep's end, judged as a diameter is (a number by its value, a str or
// bytes read whole by the one rule, as velnor-table's --from and --to
// read theirs); name is the argument's, for a refusal.
double sweep_end_of(py::handle o, const char* name, Kept& k);

} // namespace velnor::python
