#include "python/items.hpp"

#include <cmath>
#include <limits>

#include "common/refusal.hpp"
#include "common/shortest.hpp"
#include "model/evaluate.hpp"
#include "table/table.hpp"

namespace velnor::python {

using namespace pybind11::literals;

std::string Place::at(std::size_t index) const {
    if (!many)
        return name;
    std::string where = name;
    if (shape == nullptr) {
        where += "[" + std::to_string(index) + "]";
    } else if (!shape->empty()) {
        std::string indices;
        for (std::size_t k = shape->size(), rest = index; k-- > 0;) {
            const auto extent = static_cast<std::size_t>((*shape)[k]);
            indices.insert(0, (k > 0 ? ", " : "") + std::to_string(rest % extent));
            rest /= extent;
        }
        where += "[" + indices + "]";
    }
    if (labels) {
        const std::string label = py::repr(labels[py::int_(index)]);
        where += " (label " + (label.size() > echoed ? label.substr(0, echoed) + "..." : label) + ")";
    }
    return where;
}

bool missing_value(py::handle o, Kept& k) {
    return o.is_none() || o.is(k.masked()) || pandas_type(o, "NAType") || pandas_type(o, "NaTType");
}

namespace {

// A number no double holds but value, 0 or an infinity: refused as a word
// of its digits would be, positive (out of range) or not, and shown as
// written.
Item unheld(py::handle o, double value) {
    Item item;
    item.kind = Item::refused;
    item.value = value;
    const py::int_ zero(0);
    item.why = o > zero ? Diameter::out_of_range : Diameter::not_positive;
    try {
        item.text = utf8(py::str(o), item.keep);
    } catch (py::error_already_set& e) {
        if (!e.matches(PyExc_ValueError)) // an int past Python's own bound on its digits
            throw;
        item.text = utf8(py::str("an int of " + std::string(py::str(o.attr("bit_length")())) + " bits"), item.keep);
    }
    return item;
}

// The infinity of o's sign, for a number past the largest double.
double infinity_of(py::handle o) {
    const py::int_ zero(0);
    return o > zero ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

// A number other than a float or an int: the double nearest its value, as
// float() rounds a Decimal, a Fraction or a numpy number, once.  One that
// no double holds but 0 or an infinity (Decimal("1e400"), Fraction(1,
// 10**400)) is refused by its sign; a NaN is missing.  A Decimal or a
// Fraction is shown as written.
Item number_of(py::handle o, Kept& k) {
    Item item;
    item.kind = Item::number;
    try {
        item.value = py::float_(py::reinterpret_borrow<py::object>(o));
    } catch (py::error_already_set& e) {
        if (e.matches(PyExc_OverflowError))
            return unheld(o, infinity_of(o));
        if (py::isinstance(o, k.decimal()) && py::bool_(o.attr("is_nan")()))
            return Item{Item::missing};
        throw;
    }
    if (std::isnan(item.value))
        return Item{Item::missing};
    if ((item.value == 0.0 || std::isinf(item.value)) && !o.equal(py::float_(item.value)))
        return unheld(o, item.value);
    if (py::isinstance(o, k.decimal()) || py::isinstance(o, k.fraction()))
        item.keep = py::reinterpret_borrow<py::object>(o);
    return item;
}

} // namespace

// A float as it is, NaN missing; an int correctly rounded, or past the
// largest double refused by its sign; a str as its UTF-8 bytes and
// bytes-like objects as their bytes; a Decimal, numpy's and the other real
// numbers by number_of(); a missing value.  A bool is no diameter.
Item read_item(py::handle o, const Place& place, std::size_t index, Kept& k) {
    if (PyFloat_Check(o.ptr())) {
        const double value = PyFloat_AS_DOUBLE(o.ptr());
        return std::isnan(value) ? Item{Item::missing} : Item{Item::number, value};
    }
    if (PyLong_Check(o.ptr()) && !PyBool_Check(o.ptr())) {
        const double value = PyLong_AsDouble(o.ptr());
        if (value == -1.0 && PyErr_Occurred() != nullptr) {
            if (PyErr_ExceptionMatches(PyExc_OverflowError) == 0)
                throw py::error_already_set();
            PyErr_Clear();
            return unheld(o, infinity_of(o));
        }
        return Item{Item::number, value};
    }
    Item item;
    if (PyUnicode_Check(o.ptr()))
        item.text = utf8(o, item.keep);
    else if (bytes_like(o))
        item.text = bytes_of(o, item.keep);
    else if (!PyBool_Check(o.ptr()) && (py::isinstance(o, k.decimal()) || py::isinstance(o, k.real())))
        return number_of(o, k);
    else if (missing_value(o, k))
        item.kind = Item::missing;
    else
        type_error(place.at(index), "a number or a str", o);
    return item;
}

Diameter row(ArrayRows& rows, std::size_t i, const Item& item, bool strict) {
    switch (item.kind) {
    case Item::number:
        return {rows.number(i, item.value), item.value};
    case Item::word:
        return {strict ? rows.written(i, item.text) : rows.word(i, item.text), 0.0};
    case Item::refused:
        return {item.why, 0.0};
    default:
        return {Diameter::not_positive, 0.0};
    }
}

namespace {

// Why a diameter written as a reader writes it is refused, and what to
// type for the size meant: the core's words for it (common/refusal.hpp),
// as every face says them, the text shown as shown() shows one.
std::string written_refusal(std::string_view text) {
    Evaluation e;
    const Written w = judge_written(text, [&e](double metres) { return evaluate(e, metres); });
    return refusal(w, text, text.size(), shown);
}

// Why a number is refused, in the words of the same rule, the number
// shown as word: not a positive one, or one whose figures would not be
// finite.
std::string number_refusal(std::string_view word, Diameter::Kind why) {
    Written w;
    w.kind = why == Diameter::out_of_range ? Written::out_of_range : Written::not_positive;
    return refusal(w, word, word.size(), shown);
}

} // namespace

std::string refusal(const Item& item, Diameter::Kind why, bool strict) {
    switch (item.kind) {
    case Item::missing:
        return std::string(missing_refusal);
    case Item::word:
        if (strict)
            return written_refusal(item.text);
        return std::string(reason(why)) + ": " + shown(item.text);
    case Item::refused:
        return number_refusal(item.text, why);
    default: {
        py::object keep;
        const std::string word = item.keep ? std::string(utf8(py::str(item.keep), keep)) : shortest_text(item.value);
        return number_refusal(word, why);
    }
    }
}

std::string refusal(double value, Diameter::Kind why, bool masked) {
    if (masked || std::isnan(value))
        return std::string(missing_refusal);
    return number_refusal(shortest_text(value), why);
}

bool array_like(py::handle o, Kept& k) {
    if (PyFloat_Check(o.ptr()) || PyLong_Check(o.ptr()) || PyUnicode_Check(o.ptr()) || bytes_like(o))
        return false;
    if (PyList_Check(o.ptr()) || PyTuple_Check(o.ptr()) || py::isinstance(o, k.generic()) || o.is(k.masked()))
        return false;
    return py::isinstance<py::array>(o) || py::hasattr(o, "__array__");
}

namespace {

// A list's or a tuple's items, or any other iterable's, as a list or a
// tuple no one else holds.
Given items_of(py::handle sequence) {
    Given g;
    PyObject* items = PyList_Check(sequence.ptr()) ? PyList_GetSlice(sequence.ptr(), 0, PY_SSIZE_T_MAX)
                                                   : PySequence_Fast(sequence.ptr(), "");
    if (items == nullptr)
        throw py::error_already_set();
    g.items = py::reinterpret_steal<py::object>(items);
    g.n = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(items));
    return g;
}

// The labels of a pandas Series, unless they are its positions (a
// RangeIndex from 0 by 1).
py::object labels_of(py::handle o) {
    if (!pandas_type(o, "Series"))
        return {};
    py::object index = o.attr("index");
    if (pandas_type(index, "RangeIndex") && py::int_(index.attr("start")).cast<long>() == 0 &&
        py::int_(index.attr("step")).cast<long>() == 1)
        return {};
    return index;
}

// An array's diameters, flattened: numbers as float64, strs, bytes and
// objects as items.  By shaped, its shape is kept; else it must have one
// dimension.  A list is made an array of its items as they are (a bool
// stays a bool, to be refused), its nesting the array's dimensions.
Given array_of(py::handle o, const std::string& name, Kept& k, bool shaped) {
    py::object mask;
    py::object data = py::reinterpret_borrow<py::object>(o);
    if (py::isinstance(o, k.masked_array())) {
        mask = k.numpy().attr("ma").attr("getmaskarray")(o);
        data = k.numpy().attr("ma").attr("getdata")(o);
    }
    py::array array = PyList_Check(o.ptr()) || PyTuple_Check(o.ptr())
                          ? k.numpy().attr("array")(data, "dtype"_a = "object")
                          : k.numpy().attr("asarray")(data);
    std::vector<py::ssize_t> shape(array.shape(), array.shape() + array.ndim());
    if (shaped) {
        array = array.attr("reshape")(-1);
    } else if (array.ndim() != 1) {
        throw py::value_error(name + ": expected a one-dimensional array, not " + std::to_string(array.ndim()) +
                              "-dimensional");
    }
    const char kind = array.dtype().kind();
    Given g;
    if (kind == 'f' || kind == 'i' || kind == 'u') {
        g.numbers = k.numpy().attr("ascontiguousarray")(array, "dtype"_a = "float64");
        g.n = static_cast<std::size_t>(g.numbers.size());
    } else if (kind == 'U' || kind == 'S' || kind == 'O') {
        g = items_of(array.attr("tolist")());
    } else {
        throw py::type_error(name + ": expected an array of numbers or strs, not of " +
                             std::string(py::str(array.dtype())));
    }
    if (mask) {
        g.mask = k.numpy().attr("ascontiguousarray")(mask.attr("reshape")(-1), "dtype"_a = "bool");
        g.masked = true;
    }
    if (shaped)
        g.shape = std::move(shape);
    g.labels = labels_of(o);
    return g;
}

// A number given where many are meant: the call that takes one.
bool one_number(py::handle o, Kept& k) {
    return PyFloat_Check(o.ptr()) || PyLong_Check(o.ptr()) || py::isinstance(o, k.generic()) ||
           py::isinstance(o, k.decimal()) || py::isinstance(o, k.real());
}

} // namespace

Given given_of(py::handle o, const char* name, Kept& k, bool shaped) {
    if (PyUnicode_Check(o.ptr()) || bytes_like(o) || (!shaped && one_number(o, k)))
        type_error(name, "a sequence of diameters (velnor.evaluate takes one)", o);
    if (pandas_type(o, "DataFrame"))
        throw py::type_error(std::string(name) +
                             ": expected a sequence of diameters, not a DataFrame (give one of its columns, "
                             "df[\"diameter\"])");
    if (unordered(o))
        type_error(name, "a sequence of diameters, in order", o);
    if (shaped || array_like(o, k))
        return array_of(o, name, k, shaped);
    if (!PyList_Check(o.ptr()) && !PyTuple_Check(o.ptr()) && !py::isinstance<py::iterable>(o))
        type_error(name, "a sequence of numbers or strs", o);
    return items_of(o);
}

double sweep_end_of(py::handle o, const char* name, Kept& k) {
    if (missing_value(o, k))
        type_error(name, "a number or a str", o);
    const Item item = read_item(o, Place{name, false}, 0, k);
    Evaluation e;
    const Diameter d = judged(item, true, [&e](double metres) { return evaluate(e, metres); });
    if (d.kind == Diameter::accepted)
        return d.metres;
    if (item.kind == Item::missing) // a NaN
        throw py::value_error(std::string(name) + ": " + number_refusal("nan", Diameter::not_positive));
    throw py::value_error(std::string(name) + ": " + refusal(item, d.kind, true));
}

} // namespace velnor::python
