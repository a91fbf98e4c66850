// velnor._velnor, the compiled part of the package velnor: velnor's
// figures as numpy arrays, its dialogue and velnor-table in process.  A
// thin layer: it reads Python arguments, hands them to the model, common/,
// dialogue/ and table/, and gives back what they computed or printed.
//
// The functions are plain CPython functions of the module (pybind11 holds
// the objects, the arrays and the lock), so that help() shows each as
// velnor's own, with the signature its docstring's first line gives.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/bounded.hpp"
#include "common/diameter.hpp"
#include "common/shortest.hpp"
#include "common/version.hpp"
#include "dialogue/intro.hpp"
#include "dialogue/memory_session.hpp"
#include "model/evaluate.hpp"
#include "model/figures.hpp"
#include "python/arrays.hpp"
#include "table/columns.hpp"
#include "table/prose.hpp"
#include "table/run.hpp"
#include "table/sweep.hpp"
#include "table/table.hpp"

namespace py = pybind11;
using namespace pybind11::literals;

namespace velnor::python {

namespace {

// Rows are computed this many at a time with the lock released; between
// two such runs the lock is taken again, to read the next diameters from a
// sequence and to see a Ctrl-C.  A few milliseconds' work.
constexpr std::size_t rows_at_once = std::size_t{1} << 13;

// A table is shared out among threads in parts of at least this many rows,
// some milliseconds' work each: a thread costs some tens of microseconds.
constexpr std::size_t least_share = 1024;
constexpr long most_threads = 1024;

// The type's name, for a TypeError.
std::string type_name(py::handle o) { return py::str(py::type::handle_of(o).attr("__name__")); }

[[noreturn]] void type_error(const std::string& where, const std::string& expected, py::handle got) {
    throw py::type_error(where + ": expected " + expected + ", not " + type_name(got));
}

// The bytes of a str, as UTF-8; a str holding what os.fsdecode made of
// bytes that are not UTF-8 gives those bytes back.  keep holds what the
// bytes live in.
std::string_view utf8(py::handle s, py::object& keep) {
    Py_ssize_t size = 0;
    if (const char* data = PyUnicode_AsUTF8AndSize(s.ptr(), &size)) {
        keep = py::reinterpret_borrow<py::object>(s);
        return {data, static_cast<std::size_t>(size)};
    }
    PyErr_Clear();
    keep = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(s.ptr(), "utf-8", "surrogateescape"));
    if (!keep)
        throw py::error_already_set();
    return {PyBytes_AS_STRING(keep.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(keep.ptr()))};
}

// Bytes back as a str, any byte that is not UTF-8 kept as os.fsdecode
// keeps it.  What velnor and velnor-table write is ASCII but for the
// arguments they echo.
py::str text(const std::string& bytes) {
    PyObject* s = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
    if (s == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

// A str (as UTF-8) or bytes-like input, whole: bytes, a bytearray, a
// contiguous memoryview.  The buffer stays held, so that it cannot be
// resized while the lock is released.
class InputBytes {
public:
    InputBytes(py::handle o, const std::string& where) {
        if (PyUnicode_Check(o.ptr())) {
            bytes_ = utf8(o, keep_);
        } else if (PyObject_CheckBuffer(o.ptr()) != 0) {
            if (PyObject_GetBuffer(o.ptr(), &view_, PyBUF_SIMPLE) != 0)
                throw py::error_already_set();
            held_ = true;
            bytes_ = {static_cast<const char*>(view_.buf), static_cast<std::size_t>(view_.len)};
        } else {
            type_error(where, "a str or bytes", o);
        }
        if (bytes_.size() > most_input) {
            const std::size_t size = bytes_.size();
            release();
            throw py::value_error(where + ": " + std::to_string(size) + " bytes; at most " +
                                  std::to_string(most_input) + " (64 MiB) are taken");
        }
    }
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes() { release(); }
    std::string_view bytes() const { return bytes_; }

private:
    void release() {
        if (held_)
            PyBuffer_Release(&view_);
        held_ = false;
    }

    py::object keep_;
    Py_buffer view_{};
    bool held_ = false;
    std::string_view bytes_;
};

// A diameter as the caller gave it: a word, or a number.  An int too large
// for a double is the word of its digits, refused as out of range.
struct Item {
    enum Kind { word, number, too_large } kind = word;
    double value = 0.0;
    std::string_view text;
    py::object keep; // what text lives in
};

// Where an argument was given, for an error: its name, and its index in
// a sequence when it is one's item.  Spelt out only for an error.
struct Where {
    const char* name;
    std::size_t index = 0;
    bool item = false;
    std::string spelt() const { return item ? std::string(name) + "[" + std::to_string(index) + "]" : name; }
};

// A diameter argument: a float as it is; an int correctly rounded, or past
// the largest double the word of its digits; a str as its UTF-8 bytes and
// bytes as they are; numpy's and the other real numbers by float().  A
// bool is no diameter.
Item read_item(py::handle o, const Where& where, py::handle real) {
    if (PyBool_Check(o.ptr()))
        type_error(where.spelt(), "a number or a str", o);
    Item item;
    if (PyFloat_Check(o.ptr())) {
        item.kind = Item::number;
        item.value = PyFloat_AS_DOUBLE(o.ptr());
    } else if (PyLong_Check(o.ptr())) {
        item.kind = Item::number;
        item.value = PyLong_AsDouble(o.ptr());
        if (item.value == -1.0 && PyErr_Occurred() != nullptr) {
            if (PyErr_ExceptionMatches(PyExc_OverflowError) == 0)
                throw py::error_already_set();
            PyErr_Clear();
            item.kind = Item::too_large;
            item.text = utf8(py::str(o), item.keep);
        }
    } else if (PyUnicode_Check(o.ptr())) {
        item.text = utf8(o, item.keep);
    } else if (PyBytes_Check(o.ptr())) {
        item.keep = py::reinterpret_borrow<py::object>(o);
        item.text = {PyBytes_AS_STRING(o.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(o.ptr()))};
    } else if (py::isinstance(o, real)) {
        item.kind = Item::number;
        item.value = py::float_(py::reinterpret_borrow<py::object>(o));
    } else {
        type_error(where.spelt(), "a number or a str", o);
    }
    return item;
}

// Row i of an item; the verdict.
Diameter::Kind row(ArrayRows& rows, std::size_t i, const Item& item) {
    switch (item.kind) {
    case Item::number:
        return rows.number(i, item.value);
    case Item::too_large:
        return Diameter::out_of_range;
    default:
        return rows.word(i, item.text);
    }
}

// The word an item was read as, for a refusal.
std::string word_of(const Item& item) {
    return item.kind == Item::number ? shortest_text(item.value) : std::string(item.text);
}

// A refusal in velnor-table's words: where, why, and the word quoted.
[[noreturn]] void refused(const std::string& where, Diameter::Kind why, const std::string& word) {
    throw py::value_error(where + std::string(reason(why)) + ": " + quoted(word, word.size()));
}

// The columns asked for, in order, each once: all of them for None.
std::vector<const Figure*> chosen_columns(py::handle names) {
    if (names.is_none())
        return all_columns();
    std::vector<const Figure*> chosen;
    if (PyUnicode_Check(names.ptr()) || PyBytes_Check(names.ptr()))
        type_error("columns", "a list of column names", names);
    if (!py::isinstance<py::iterable>(names))
        type_error("columns", "a list of column names", names);
    for (py::handle name : names) {
        if (!PyUnicode_Check(name.ptr()))
            type_error("columns", "column names (str)", name);
        py::object keep;
        const std::string_view n = utf8(name, keep);
        const Figure* c = find_figure(n);
        if (c == nullptr)
            throw py::value_error("columns: no such column (see velnor.columns()): " + quoted(n, n.size()));
        if (std::find(chosen.begin(), chosen.end(), c) == chosen.end())
            chosen.push_back(c);
    }
    return chosen;
}

// The arrays of a table of n rows, as the dict handed out, and the
// workers that write into them, each with a record of its own.
struct Arrays {
    py::dict dict;
    std::vector<std::unique_ptr<ArrayRows>> owned;
    std::vector<ArrayRows*> workers;
};

Arrays allocate(const std::vector<const Figure*>& chosen, std::size_t n, std::size_t threads) {
    Arrays t;
    std::vector<void*> arrays;
    for (const Figure* c : chosen) {
        py::array array = c->is_note() ? py::array(py::array_t<bool>(static_cast<py::ssize_t>(n)))
                                       : py::array(py::array_t<double>(static_cast<py::ssize_t>(n)));
        arrays.push_back(array.mutable_data());
        t.dict[py::str(c->name.data(), c->name.size())] = std::move(array);
    }
    // No more workers than compute_rows can give a share of least_share.
    threads = std::clamp<std::size_t>(n / least_share, 1, threads);
    for (std::size_t k = 0; k < threads; ++k) {
        t.owned.push_back(std::make_unique<ArrayRows>(chosen, arrays));
        t.workers.push_back(t.owned.back().get());
    }
    return t;
}

// The threads a table is computed by: as many as asked, or one for each
// processor this process may run on.
std::size_t threads_of(py::handle o) {
    if (o.is_none()) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
            return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cpus)));
        return std::max(1U, std::thread::hardware_concurrency());
    }
    if (PyBool_Check(o.ptr()) || PyIndex_Check(o.ptr()) == 0)
        type_error("threads", "an int or None", o);
    const auto n = py::reinterpret_steal<py::object>(PyNumber_Index(o.ptr()));
    if (!n)
        throw py::error_already_set();
    const long threads = PyLong_AsLong(n.ptr());
    if (threads == -1 && PyErr_Occurred() != nullptr)
        PyErr_Clear();
    else if (threads >= 1 && threads <= most_threads)
        return static_cast<std::size_t>(threads);
    throw py::value_error("threads: not a whole number from 1 to " + std::to_string(most_threads) + ": " +
                          std::string(py::str(n)));
}

// Ctrl-C, seen between two runs of rows.
void check_signals() {
    if (PyErr_CheckSignals() != 0)
        throw py::error_already_set();
}

// Rows [first, last) by the table's workers, with the lock released.
template <class Row>
Refusal unlocked_rows(Arrays& t, std::size_t first, std::size_t last, Row row) {
    const py::gil_scoped_release unlocked;
    return compute_rows(t.workers, first, last, least_share, row);
}

// The rows of a float64 array's diameters.
void rows_of_numbers(Arrays& t, const py::array_t<double>& values) {
    const auto n = static_cast<std::size_t>(values.size());
    const double* data = values.data();
    const std::size_t run = rows_at_once * t.workers.size();
    for (std::size_t first = 0; first < n; first += run) {
        const Refusal r = unlocked_rows(t, first, std::min(n, first + run),
                                        [data](ArrayRows& rows, std::size_t i) { return rows.number(i, data[i]); });
        if (r.why != Diameter::accepted)
            refused("diameters[" + std::to_string(r.index) + "]: ", r.why, shortest_text(data[r.index]));
        check_signals();
    }
}

// The rows of a sequence's diameters: read with the lock, a run of rows at
// a time, then computed without it.  A list may change while the lock is
// released: its items are looked up afresh for each run.
void rows_of_items(Arrays& t, py::handle sequence, std::size_t n, py::handle real) {
    const std::size_t run = rows_at_once * t.workers.size();
    std::vector<Item> items;
    items.reserve(std::min(n, run));
    for (std::size_t first = 0; first < n; first += run) {
        const std::size_t last = std::min(n, first + run);
        if (static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr())) != n)
            throw py::value_error("diameters: the sequence changed size while its rows were computed");
        PyObject** given = PySequence_Fast_ITEMS(sequence.ptr());
        items.clear();
        for (std::size_t i = first; i < last; ++i)
            items.push_back(read_item(given[i], Where{"diameters", i, true}, real));
        const Refusal r = unlocked_rows(
            t, first, last, [&items, first](ArrayRows& rows, std::size_t i) { return row(rows, i, items[i - first]); });
        if (r.why != Diameter::accepted)
            refused("diameters[" + std::to_string(r.index) + "]: ", r.why, word_of(items[r.index - first]));
        check_signals();
    }
}

// numbers.Real, which the module keeps: numpy's numbers and the
// fractions are real, a complex or a Decimal is not.
py::handle real_type(PyObject* module) { return py::handle(module).attr("_Real"); }

// ---- The functions.

constexpr const char* columns_doc = R"(columns()
--

The columns, in velnor-table's order: a list of (name, unit, meaning).

The same 66 columns that velnor-table --list-columns prints, from the
same table.  Each name ends in its unit: _m, _km, _kg, _mt (megatons of
TNT), _kmh (km/h), _tons (short tons), _loads (Space Shuttle loads); the
Richter magnitudes and the densities (kg/m^3) say theirs in the unit.
The four crust notes, note_..., are 0/1 in velnor-table and bools here.

>>> velnor.columns()[1]
('diameter_km', 'km', 'diameter')
)";

py::object columns_list() {
    py::list all;
    for (const Figure& f : figures())
        all.append(py::make_tuple(py::str(f.name.data(), f.name.size()), py::str(f.unit.data(), f.unit.size()),
                                  py::str(prose(f.meaning, Style::ascii))));
    return all;
}

constexpr const char* evaluate_doc = R"(evaluate(diameter, /)
--

Every figure velnor prints for one diameter in metres: a dict from
column name to value, in the order of columns().

diameter: a number (int, float, a numpy number) or a str (or bytes),
read by velnor's own rule, as velnor-table reads a word: the longest
decimal number at its start ("7e3", "1500m", ".5"), positive, at most 49
characters, and small enough that every figure is a finite number.  A
number is read as the word velnor-table prints for it, its shortest
digits (7000.0 as "7000", 1e300 as "1e+300", -0.0 as "-0").

Each value is a float, the very double velnor prints with %e and
velnor-table writes as its shortest digits; the four crust notes are
bools, True where velnor prints the note.  Units are in the names (see
columns()).

Raises ValueError with velnor-table's reason for a diameter velnor
refuses, TypeError for anything but a number or a str.

>>> row = velnor.evaluate("7e3")
>>> f"{row['mass_kg']:e} kg, {row['vaporization_per_charge_mt']:e} MT"
'8.979719e+14 kg, 1.459653e+05 MT'
>>> row["note_min_depth_over_5km"]
False
>>> velnor.evaluate(-5)
Traceback (most recent call last):
...
ValueError: not a positive number: "-5"
)";

py::object evaluate_one(PyObject* module, PyObject* diameter) {
    const Item item = read_item(diameter, Where{"diameter"}, real_type(module));
    Evaluation e;
    const auto finite = [&e](double metres) { return evaluate(e, metres); };
    const Diameter::Kind why = item.kind == Item::number ? judge_number(item.value, finite).kind
                               : item.kind == Item::too_large
                                   ? Diameter::out_of_range
                                   : judge_diameter(item.text, item.text.size(), finite).kind;
    if (why != Diameter::accepted)
        refused("", why, word_of(item));

    // A copy of the module's dict of the names, made once, takes each
    // figure in its place without growing: the dict of 66 figures is built
    // in about a microsecond.
    PyObject* names = py::handle(module).attr("_names").ptr();
    auto row = py::reinterpret_steal<py::dict>(PyDict_Copy(py::handle(module).attr("_row").ptr()));
    if (!row)
        throw py::error_already_set();
    std::size_t k = 0;
    for (const Figure& f : figures()) {
        PyObject* figure = f.is_note() ? PyBool_FromLong(f.flag(e) ? 1 : 0) : PyFloat_FromDouble(f.number(e));
        if (figure == nullptr || PyDict_SetItem(row.ptr(), PyTuple_GET_ITEM(names, k++), figure) != 0) {
            Py_XDECREF(figure);
            throw py::error_already_set();
        }
        Py_DECREF(figure);
    }
    return row;
}

constexpr const char* table_doc = R"(table(diameters, columns=None, *, threads=None)
--

velnor-table's rows for many diameters, as numpy arrays: a dict from
column name to a 1-D array with one element per diameter, in the order
given.

diameters: a sequence of numbers and strs (or bytes), each read as
evaluate() reads one, or a numpy array (a pandas Series) of any real
dtype, whose numbers are taken as float64.
columns: the names wanted, in the order wanted (see columns()); all 66
by default.
threads: how many threads compute the rows; by default one for each
processor this process may run on.  The figures are the same for any
number.

The arrays are float64, each element the double velnor-table prints (its
digits read back as this double); the four crust notes are bool arrays.
The dict goes straight into pandas.DataFrame(velnor.table(...)).

Raises ValueError naming the index, the word and the reason of the first
diameter velnor refuses, or a name that is no column's; TypeError for an
item that is neither a number nor a str.  The rows are computed with the
GIL released, so that other threads run meanwhile; Ctrl-C stops them.

>>> note = "note_min_depth_over_5km"
>>> t = velnor.table(["7000", 380e3], ["diameter_km", note])
>>> t["diameter_km"], t[note]
(array([  7., 380.]), array([False,  True]))
>>> velnor.table([7000, "abc"])
Traceback (most recent call last):
...
ValueError: diameters[1]: not a positive number: "abc"
)";

py::object table_rows(PyObject* module, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"diameters", "columns", "threads", nullptr};
    PyObject* diameters = nullptr;
    PyObject* names = Py_None;
    PyObject* threads = Py_None;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$O:table", const_cast<char**>(keywords), &diameters, &names,
                                    &threads) == 0)
        throw py::error_already_set();
    const std::vector<const Figure*> chosen = chosen_columns(names);
    const std::size_t workers = threads_of(threads);
    const py::handle real = real_type(module);
    const py::handle given(diameters);

    if (PyUnicode_Check(diameters) || PyBytes_Check(diameters))
        type_error("diameters", "a sequence of diameters (velnor.evaluate takes one)", given);
    if (!PyList_Check(diameters) && !PyTuple_Check(diameters) &&
        (py::isinstance<py::array>(given) || py::hasattr(given, "__array__"))) {
        const py::module_ numpy = py::module_::import("numpy");
        const py::array array = numpy.attr("asarray")(given);
        if (array.ndim() != 1)
            throw py::value_error("diameters: expected a one-dimensional array, not " + std::to_string(array.ndim()) +
                                  "-dimensional");
        const char kind = array.dtype().kind();
        if (kind == 'f' || kind == 'i' || kind == 'u') {
            const py::array_t<double> numbers = numpy.attr("ascontiguousarray")(array, "dtype"_a = "float64");
            Arrays t = allocate(chosen, static_cast<std::size_t>(numbers.size()), workers);
            rows_of_numbers(t, numbers);
            return std::move(t.dict);
        }
        if (kind != 'U' && kind != 'S' && kind != 'O')
            throw py::type_error("diameters: expected an array of numbers or strs, not of " +
                                 std::string(py::str(array.dtype())));
    }
    const py::object sequence = py::reinterpret_steal<py::object>(
        PySequence_Fast(diameters, "diameters: expected a sequence of numbers or strs"));
    if (!sequence)
        throw py::error_already_set();
    const auto n = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(sequence.ptr()));
    Arrays t = allocate(chosen, n, workers);
    rows_of_items(t, sequence, n, real);
    return std::move(t.dict);
}

constexpr const char* sweep_doc = R"(sweep(start, stop, steps, columns=None, *, threads=None)
--

The rows of velnor-table's sweep --from=START --to=STOP --steps=STEPS,
as numpy arrays: steps diameters from start to stop in metres, evenly
spaced on a log scale with both ends included (stop may be the smaller),
the same points bit for bit; a dict as table() gives.

start, stop: positive numbers, or strs that are whole positive numbers
(as --from and --to take them).  steps: an int of at least 1.
columns, threads: as table() takes them.

Raises ValueError for an end or a step count velnor-table would not
take, or naming the first point whose figures would not be finite;
computed with the GIL released, as table() is.

>>> velnor.sweep(10, 1e5, 5, columns=["diameter_m"])["diameter_m"]
array([1.e+01, 1.e+02, 1.e+03, 1.e+04, 1.e+05])
)";

// A sweep's end, judged by the rule for a sweep's ends: a number as the
// word of its shortest digits, a str or bytes as --from and --to read theirs.
double sweep_end_of(py::handle o, const char* name, py::handle real) {
    const Item item = read_item(o, Where{name}, real);
    const std::string word = word_of(item);
    const SweepEnd end = item.kind == Item::too_large ? SweepEnd{SweepEnd::too_large, 0.0}
                         : item.kind == Item::number  ? judge_sweep_end(item.value)
                                                      : judge_sweep_end(std::string_view(word));
    if (end.kind != SweepEnd::accepted)
        throw py::value_error(std::string(name) + ": " + std::string(sweep_end_reason(end.kind)) + ": " +
                              quoted(word, word.size()));
    return end.metres;
}

// A sweep's steps: an int (a numpy one too) of at least 1.
std::uint64_t steps_of(py::handle o) {
    if (PyBool_Check(o.ptr()) || PyIndex_Check(o.ptr()) == 0)
        type_error("steps", "an int", o);
    const auto n = py::reinterpret_steal<py::object>(PyNumber_Index(o.ptr()));
    if (!n)
        throw py::error_already_set();
    int overflow = 0;
    const long long steps = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
    if (steps == -1 && overflow == 0 && PyErr_Occurred() != nullptr)
        throw py::error_already_set();
    if (overflow < 0 || (overflow == 0 && steps < 1))
        throw py::value_error("steps: not a whole number of at least 1: " + std::string(py::str(n)));
    if (overflow > 0)
        throw py::value_error("steps: more than an array can hold: " + std::string(py::str(n)));
    return static_cast<std::uint64_t>(steps);
}

py::object sweep_rows(PyObject* module, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"start", "stop", "steps", "columns", "threads", nullptr};
    PyObject* start = nullptr;
    PyObject* stop = nullptr;
    PyObject* steps = nullptr;
    PyObject* names = Py_None;
    PyObject* threads = Py_None;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "OOO|O$O:sweep", const_cast<char**>(keywords), &start, &stop, &steps,
                                    &names, &threads) == 0)
        throw py::error_already_set();
    const py::handle real = real_type(module);
    // Judged in the order given: start, stop, steps (a call's arguments
    // are evaluated in no set order).
    const double from = sweep_end_of(start, "start", real);
    const double to = sweep_end_of(stop, "stop", real);
    const LogSweep sweep(from, to, steps_of(steps));
    const std::vector<const Figure*> chosen = chosen_columns(names);
    const auto n = static_cast<std::size_t>(sweep.n);
    Arrays t = allocate(chosen, n, threads_of(threads));
    const std::size_t run = rows_at_once * t.workers.size();
    for (std::size_t first = 0; first < n; first += run) {
        const Refusal r = unlocked_rows(t, first, std::min(n, first + run), [&sweep](ArrayRows& rows, std::size_t i) {
            return rows.point(i, sweep.point(i));
        });
        if (r.why != Diameter::accepted)
            refused("sweep step " + std::to_string(r.index + 1) + " (index " + std::to_string(r.index) + "): ", r.why,
                    shortest_text(sweep.point(r.index)));
        check_signals();
    }
    return std::move(t.dict);
}

constexpr const char* session_doc = R"(session(input, /)
--

velnor's dialogue over input, as a pipe would give it: (transcript,
status), the text velnor writes to velnor.txt and its exit status.
Nothing is written to disk or to the screen.

input: a str (read as its UTF-8 bytes) or bytes, the words velnor reads
at its prompts: "7000 2 3 0" answers the diameter 7000, shows both
reactant tables and ends.  The end of input ends the session as 0 would.

At most 64 MiB of input (ValueError past it).  A transcript that would
pass 64 MiB stops there, with status 1 and a RuntimeWarning saying so,
where velnor would go on writing.  Computed with the GIL released.

>>> transcript, status = velnor.session("7000 0")
>>> status, transcript.count("Entered 7000.000000")
(0, 1)
)";

py::object session_run(PyObject* /*module*/, PyObject* input) {
    const InputBytes in(input, "input");
    InMemoryRun r;
    {
        const py::gil_scoped_release unlocked;
        r = session_in_memory(in.bytes());
    }
    if (!r.err.empty() && PyErr_WarnEx(PyExc_RuntimeWarning, r.err.substr(0, r.err.find('\n')).c_str(), 1) != 0)
        throw py::error_already_set();
    return py::make_tuple(text(r.out), r.status);
}

constexpr const char* run_table_doc = R"(run_table(args, input='')
--

velnor-table in process: (stdout, stderr, status), as the program gives
them for the arguments args (a list of strs: what follows its name) and
standard input input (a str as UTF-8, or bytes).  Status 0; 1 when a
diameter was refused; 2 for a usage error.

At most 64 MiB of input (ValueError past it); standard output and
standard error each stop at 64 MiB, with status 1, where velnor-table
would go on. Computed with the GIL released.

>>> args = ["--columns=diameter_km", "7e3", "x"]
>>> out, err, status = velnor.run_table(args)
>>> out
'diameter_km\r\n7\r\n'
>>> err, status
('velnor-table: argument 3: not a positive number: "x"\n', 1)
)";

py::object table_run(PyObject* /*module*/, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"args", "input", nullptr};
    PyObject* arguments = nullptr;
    PyObject* input = nullptr;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:run_table", const_cast<char**>(keywords), &arguments, &input) ==
        0)
        throw py::error_already_set();
    const py::handle given(arguments);
    if (PyUnicode_Check(arguments) || PyBytes_Check(arguments) || !py::isinstance<py::iterable>(given))
        type_error("args", "a list of strs", given);
    std::vector<std::string> words;
    for (py::handle a : given) {
        py::object keep;
        if (PyUnicode_Check(a.ptr()))
            words.emplace_back(utf8(a, keep));
        else if (PyBytes_Check(a.ptr()))
            words.emplace_back(PyBytes_AS_STRING(a.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(a.ptr())));
        else
            type_error("args[" + std::to_string(words.size()) + "]", "a str", a);
    }
    const py::str nothing("");
    const InputBytes in(input == nullptr ? nothing.ptr() : input, "input");
    InMemoryRun r;
    {
        const py::gil_scoped_release unlocked;
        r = run_table_in_memory(words, in.bytes());
    }
    return py::make_tuple(text(r.out), text(r.err), r.status);
}

constexpr const char* prose_doc = R"(_prose(text, /)
--

text with each of the model's constants it names ({pyritedensity},
{rearth/1000}, {fragmentation_erg_per_g:e}) written out as the model has
it, as the figures' own texts are: for the package's documentation.
)";

py::object prose_of(PyObject* text) {
    if (!PyUnicode_Check(text))
        type_error("text", "a str", text);
    py::object keep;
    return py::str(prose(utf8(text, keep), Style::ascii));
}

constexpr const char* samples_doc = R"(samples()
--

The sample asteroids of velnor's introduction, in its order: a list of
(name, diameter word), each word a diameter as velnor reads it.

>>> velnor.samples()[1]
('Chicxulub Dinosoar Extinction Asteroid', '7000.0')
)";

py::object samples_list() {
    py::list all;
    for (const Sample& s : samples())
        all.append(py::make_tuple(s.name, s.word));
    return all;
}

// ---- The functions as CPython calls them: a C++ exception becomes the
// Python one it stands for.

template <class F>
PyObject* guarded(F&& f) noexcept {
    try {
        return f().release().ptr();
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    }
    return nullptr;
}

PyObject* py_columns(PyObject*, PyObject*) {
    return guarded([] { return columns_list(); });
}
PyObject* py_evaluate(PyObject* m, PyObject* d) {
    return guarded([&] { return evaluate_one(m, d); });
}
PyObject* py_table(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return table_rows(m, a, k); });
}
PyObject* py_sweep(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return sweep_rows(m, a, k); });
}
PyObject* py_session(PyObject* m, PyObject* in) {
    return guarded([&] { return session_run(m, in); });
}
PyObject* py_run_table(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return table_run(m, a, k); });
}
PyObject* py_prose(PyObject*, PyObject* text) {
    return guarded([&] { return prose_of(text); });
}
PyObject* py_samples(PyObject*, PyObject*) {
    return guarded([] { return samples_list(); });
}

// CPython keeps a pointer to each entry for as long as the module lives.
PyMethodDef functions[] = {
    {"columns", py_columns, METH_NOARGS, columns_doc},
    {"evaluate", py_evaluate, METH_O, evaluate_doc},
    {"table", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(py_table)), METH_VARARGS | METH_KEYWORDS,
     table_doc},
    {"sweep", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(py_sweep)), METH_VARARGS | METH_KEYWORDS,
     sweep_doc},
    {"session", py_session, METH_O, session_doc},
    {"run_table", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(py_run_table)),
     METH_VARARGS | METH_KEYWORDS, run_table_doc},
    {"samples", py_samples, METH_NOARGS, samples_doc},
    {"_prose", py_prose, METH_O, prose_doc},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

} // namespace velnor::python

PYBIND11_MODULE(_velnor, m) {
    m.doc() = "The compiled part of velnor: import velnor, and see help(velnor).";
    m.attr("__version__") = VELNOR_VERSION;
    py::list names;
    for (const velnor::Figure& f : velnor::figures())
        names.append(py::str(f.name.data(), f.name.size()));
    m.attr("_names") = py::tuple(names);
    py::dict row;
    for (const py::handle name : names)
        row[name] = py::none();
    m.attr("_row") = row;
    m.attr("_Real") = py::module_::import("numbers").attr("Real");
    // The functions are velnor's: help() and repr() name the package.
    const py::str package("velnor");
    for (PyMethodDef* f = velnor::python::functions; f->ml_name != nullptr; ++f) {
        const auto function = py::reinterpret_steal<py::object>(PyCFunction_NewEx(f, m.ptr(), package.ptr()));
        if (!function)
            throw py::error_already_set();
        m.attr(f->ml_name) = function;
    }
}
