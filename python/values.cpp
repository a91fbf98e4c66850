/*
 * Turns Python arguments into C++ values, raising a TypeError for a wrong type and a ValueError
 * for a wrong value, with the argument named. Text is carried as UTF-8 with surrogateescape, so
 * that bytes which are not UTF-8 survive the way in and out. The views that utf8() and bytes_of()
 * return point into the object left in keep and last only as long as it does. Callers hold the
 * interpreter's lock, since nearly all of this calls Python.
 */
#include "python/values.hpp"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "common/bounded.hpp"
#include "table/columns.hpp"
#include "table/table.hpp"

namespace velnor::python {

std::string type_name(py::handle o) { return py::str(py::type::handle_of(o).attr("__name__")); }

// Goes by names, so pandas need not be imported. The test of tp_name is cheap and turns most
// objects away before any attribute is looked up; the exact name then rules out a type such as
// MySeries where Series is asked for.
bool pandas_type(py::handle o, std::string_view name) {
    const py::handle type = py::type::handle_of(o);
    return std::string_view(reinterpret_cast<PyTypeObject*>(type.ptr())->tp_name).ends_with(name) &&
           type_name(o) == name && std::string(py::str(type.attr("__module__"))).starts_with("pandas");
}

void type_error(const std::string& where, const std::string& expected, py::handle got) {
    throw py::type_error(where + ": expected " + expected + ", not " + type_name(got));
}

std::string_view utf8(py::handle s, py::object& keep) {
    Py_ssize_t size = 0;
    // The str keeps its own UTF-8 form, so keeping the str keeps the view alive without a copy.
    if (const char* data = PyUnicode_AsUTF8AndSize(s.ptr(), &size)) {
        keep = py::reinterpret_borrow<py::object>(s);
        return {data, static_cast<std::size_t>(size)};
    }
    // A lone surrogate has no UTF-8 form, so the first try fails and its error must be cleared
    // before the next call. surrogateescape then turns U+DCFF back into the byte 0xff; a surrogate
    // outside U+DC80 to U+DCFF still raises.
    PyErr_Clear();
    keep = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(s.ptr(), "utf-8", "surrogateescape"));
    if (!keep)
        throw py::error_already_set();
    return {PyBytes_AS_STRING(keep.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(keep.ptr()))};
}

py::str text(const std::string& bytes) {
    // The inverse of utf8(): a byte 0xff that is not part of valid UTF-8 becomes U+DCFF.
    auto s = py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape"));
    if (!s)
        throw py::error_already_set();
    return s;
}

bool bytes_like(py::handle o) {
    return PyBytes_Check(o.ptr()) || PyByteArray_Check(o.ptr()) || PyMemoryView_Check(o.ptr());
}

// Takes only what bytes_like() accepts. A bytes object is used in place; the others are copied, so
// a later change to a bytearray does not show in the view.
std::string_view bytes_of(py::handle o, py::object& keep) {
    if (PyBytes_Check(o.ptr())) {
        keep = py::reinterpret_borrow<py::object>(o);
    } else {
        keep = py::reinterpret_steal<py::object>(PyBytes_FromObject(o.ptr()));
        if (!keep)
            throw py::error_already_set();
        // Asked after the copy, which raises for a memoryview already released, so that its buffer
        // is not looked at here.
        if (PyMemoryView_Check(o.ptr()) && PyBuffer_IsContiguous(PyMemoryView_GET_BUFFER(o.ptr()), 'C') == 0)
            throw py::buffer_error("memoryview: not one contiguous piece of memory");
    }
    return {PyBytes_AS_STRING(keep.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(keep.ptr()))};
}

namespace {

// The length of the UTF-8 sequence of a printable character at the start
// of text, or 0 when it starts with no such sequence.
std::size_t printable_character(std::string_view text) {
    // text must not be empty, as its first byte is read at once. An ASCII character gives 0 like a
    // malformed sequence, since leads below 0xc2 are turned away.
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (lead < 0xc2 || lead > 0xf4 || text.size() < length)
        return 0;
    // The mask keeps the lead's payload bits: 0x1f, 0x0f or 0x07 for 2, 3 or 4 bytes. For c3 a9, c
    // starts as 3 and becomes 3 * 64 + 0x29 = 0xe9.
    char32_t c = lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0) != 0x80)
            return 0;
        c = (c << 6) | (byte(k) & 0x3f);
    }
    // No longer sequence than the character needs, no surrogate, nothing
    // past U+10FFFF, and a character Python prints as itself.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || (c >= 0xd800 && c < 0xe000) || c > 0x10ffff ||
        Py_UNICODE_ISPRINTABLE(static_cast<Py_UCS4>(c)) == 0)
        return 0;
    return length;
}

} // namespace

std::string shown(std::string_view text, std::size_t length) { return quoted(text, length, printable_character); }

std::string shown(std::string_view word) { return shown(word, word.size()); }

InputBytes::InputBytes(py::handle o, const std::string& where) {
    if (PyUnicode_Check(o.ptr())) {
        bytes_ = utf8(o, keep_);
    } else if (PyObject_CheckBuffer(o.ptr()) != 0) {
        // The buffer is borrowed, not copied, and stays exported until release(), which keeps a
        // bytearray from being resized meanwhile.
        if (PyObject_GetBuffer(o.ptr(), &view_, PyBUF_SIMPLE) != 0)
            throw py::error_already_set();
        // Set only once the buffer is held, so that release() does not give back a view that was
        // not filled.
        held_ = true;
        bytes_ = {static_cast<const char*>(view_.buf), static_cast<std::size_t>(view_.len)};
    } else {
        type_error(where, "a str or bytes", o);
    }
    if (bytes_.size() > most_input) {
        const std::size_t size = bytes_.size();
        // A constructor that throws does not run its own destructor, so the buffer must be given
        // back here.
        release();
        throw py::value_error(where + ": " + std::to_string(size) + " bytes; at most " + std::to_string(most_input) +
                              " (64 MiB) are taken");
    }
}

// May be called twice, as held_ is cleared. After it a view of a buffer must not be read through
// bytes_.
void InputBytes::release() {
    if (held_)
        PyBuffer_Release(&view_);
    held_ = false;
}

// Dicts and their views count here although they keep insertion order; chosen_columns() lets the
// keys through itself.
bool unordered(py::handle o) {
    return PyAnySet_Check(o.ptr()) || PyDict_Check(o.ptr()) || PyDictKeys_Check(o.ptr()) ||
           PyDictValues_Check(o.ptr()) || PyDictItems_Check(o.ptr());
}

std::vector<const Figure*> chosen_columns(py::handle names) {
    if (names.is_none())
        return all_columns();
    // A str is iterable too, and would otherwise be read as a list of one-letter names.
    if (PyUnicode_Check(names.ptr()) || bytes_like(names) || !py::isinstance<py::iterable>(names))
        type_error("columns", "a list of column names", names);
    // A dict's keys keep the order they were put in.
    if (unordered(names) && !PyDictKeys_Check(names.ptr()))
        type_error("columns", "a list of column names, in order", names);
    std::vector<const Figure*> chosen;
    for (py::handle name : names) {
        if (!PyUnicode_Check(name.ptr()))
            type_error("columns", "column names (str)", name);
        py::object keep;
        const std::string_view n = utf8(name, keep);
        const Figure* c = find_figure(n);
        if (c == nullptr)
            throw py::value_error("columns: no such column (see velnor.columns()): " + shown(n));
        // Compares the figures found, not the words given.
        if (std::find(chosen.begin(), chosen.end(), c) != chosen.end())
            throw py::value_error("columns: named twice: " + shown(n));
        chosen.push_back(c);
    }
    // Can be asked only after the loop, since an iterator does not tell its length beforehand.
    if (chosen.empty())
        throw py::value_error("columns: none named (None names all of them)");
    return chosen;
}

std::size_t processors() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Counts the processors this thread may run on, which can be fewer than the machine has. If
    // the call fails, hardware_concurrency() serves, and as it may give 0 both ways are held to at
    // least 1, which the clamp in allocate() relies on.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cpus)));
    return std::max(1U, std::thread::hardware_concurrency());
}

namespace {

constexpr long most_threads = 1024;

// o as a Python int, by __index__: an int, a numpy integer; a bool is none.
py::int_ whole_number(py::handle o, const char* name, const char* expected) {
    // bool is a subclass of int and has __index__, so it must be turned away by name. A float has
    // no __index__, so 3.0 is refused as well.
    if (PyBool_Check(o.ptr()) || PyIndex_Check(o.ptr()) == 0)
        type_error(name, expected, o);
    auto n = py::reinterpret_steal<py::int_>(PyNumber_Index(o.ptr()));
    if (!n)
        throw py::error_already_set();
    return n;
}

} // namespace

std::size_t threads_of(py::handle o) {
    if (o.is_none())
        return 0;
    const py::int_ n = whole_number(o, "threads", "an int or None");
    int overflow = 0;
    const long threads = PyLong_AsLongAndOverflow(n.ptr(), &overflow);
    // A number too big for a long also comes back as -1, with overflow set, so 2**70 must not pass
    // for "every processor". 0 itself is refused below, being this function's own word for that.
    if (overflow == 0 && threads == -1)
        return 0;
    if (overflow == 0 && threads >= 1 && threads <= most_threads)
        return static_cast<std::size_t>(threads);
    throw py::value_error("threads: not -1 (every processor) or a whole number from 1 to " +
                          std::to_string(most_threads) + ": " + std::string(py::repr(n)));
}

bool coerce_of(py::handle o) {
    if (!PyUnicode_Check(o.ptr()))
        type_error("errors", "\"raise\" or \"coerce\"", o);
    py::object keep;
    const std::string_view e = utf8(o, keep);
    if (e != "raise" && e != "coerce" && e != "nan")
        throw py::value_error("errors: not \"raise\" or \"coerce\" (or \"nan\", the same): " + shown(e));
    // Both "coerce" and "nan" give true.
    return e != "raise";
}

bool strict_of(py::handle o) {
    if (!PyBool_Check(o.ptr()))
        type_error("strict", "a bool", o);
    // True is a single object, so comparing pointers is enough. Truthy values such as 1 were
    // refused above.
    return o.ptr() == Py_True;
}

std::uint64_t steps_of(py::handle o) {
    const py::int_ n = whole_number(o, "steps", "an int");
    int overflow = 0;
    const long long steps = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
    // The sign of overflow tells which end was passed: -2**70 falls here with 0 and -5, while
    // 2**63 goes to the next message. What is left is at least 1, so the cast to unsigned keeps
    // its value.
    if (overflow < 0 || (overflow == 0 && steps < 1))
        throw py::value_error("steps: not a whole number of at least 1: " + std::string(py::repr(n)));
    if (overflow > 0)
        throw py::value_error("steps: more than an array can hold: " + std::string(py::repr(n)));
    return static_cast<std::uint64_t>(steps);
}

} // namespace velnor::python
