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
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <future>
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
#include "table/run.hpp"
#include "table/sweep.hpp"
#include "table/table.hpp"
#include "texts/prose.hpp"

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

// How often a run of velnor or velnor-table looks for a Ctrl-C.
constexpr std::chrono::milliseconds signal_poll{10};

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

// Whether o is bytes, a bytearray or a memoryview: the bytes-like objects
// taken wherever bytes are.
bool bytes_like(py::handle o) {
    return PyBytes_Check(o.ptr()) || PyByteArray_Check(o.ptr()) || PyMemoryView_Check(o.ptr());
}

// The bytes of a bytes-like object, held in keep: bytes as they are, a
// bytearray or a memoryview copied, so that no other thread can change or
// resize them meanwhile.  A memoryview must be of one contiguous piece
// (BufferError otherwise).
std::string_view bytes_of(py::handle o, py::object& keep) {
    if (PyBytes_Check(o.ptr())) {
        keep = py::reinterpret_borrow<py::object>(o);
    } else {
        keep = py::reinterpret_steal<py::object>(PyBytes_FromObject(o.ptr()));
        if (!keep)
            throw py::error_already_set();
        if (PyMemoryView_Check(o.ptr()) && PyBuffer_IsContiguous(PyMemoryView_GET_BUFFER(o.ptr()), 'C') == 0)
            throw py::buffer_error("memoryview: not one contiguous piece of memory");
    }
    return {PyBytes_AS_STRING(keep.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(keep.ptr()))};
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

// The length of the UTF-8 sequence of a printable character at the start
// of text, or 0 when it starts with no such sequence.
std::size_t printable_character(std::string_view text) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (lead < 0xc2 || lead > 0xf4 || text.size() < length)
        return 0;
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

// A word quoted for a message, as velnor-table quotes it (\", \\, \xNN for
// a byte that does not print, cut after a screenful) but for the
// characters of other scripts, which show as they were typed: "７０００",
// not "\xef\xbc\x97...".
std::string shown(std::string_view word) {
    std::size_t cut = std::min(word.size(), echoed);
    while (cut > 0 && cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xc0) == 0x80)
        --cut; // not within a character
    std::string q = "\"";
    for (std::size_t k = 0; k < cut;) {
        const auto c = static_cast<unsigned char>(word[k]);
        const std::size_t character = c >= 0x80 ? printable_character(word.substr(k, cut - k)) : 0;
        if (character > 0) {
            q.append(word.substr(k, character));
            k += character;
            continue;
        }
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            q += static_cast<char>(c);
        } else {
            char hex[5];
            (void)std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        }
        ++k;
    }
    q += '"';
    if (word.size() > cut)
        q.append("... (").append(std::to_string(word.size())).append(" bytes)");
    return q;
}

// What the module keeps of other modules (numbers.Real, decimal.Decimal,
// numpy, its scalar type, masked arrays and the masked constant), each
// looked up in the module the first time a call needs it: a float needs
// none of them.
class Kept {
public:
    explicit Kept(py::handle module) : module_(module) {}
    py::handle real() { return get(real_, "_Real"); }
    py::handle decimal() { return get(decimal_, "_Decimal"); }
    py::handle numpy() { return get(numpy_, "_numpy"); }
    py::handle generic() { return get(generic_, "_generic"); }
    py::handle masked_array() { return get(masked_array_, "_MaskedArray"); }
    py::handle masked() { return get(masked_, "_masked"); }

private:
    py::handle get(py::object& slot, const char* name) {
        if (!slot)
            slot = module_.attr(name);
        return slot;
    }
    py::handle module_;
    py::object real_, decimal_, numpy_, generic_, masked_array_, masked_;
};

// The rules a call reads its diameters by: strict, a str is metres as a
// reader writes them (common/diameter.hpp), else velnor's own rule; nan, a
// missing value or a refused diameter is a row of NaN (errors="nan"),
// else it raises.
struct Rules {
    bool strict = true;
    bool nan = false;
};

// A diameter as the caller gave it: a word, a number, an int too large
// for a double (the word of its digits, refused as out of range), or a
// missing value (None, pandas' NA, a masked element), taken only as
// errors="nan" takes it.
struct Item {
    enum Kind { word, number, too_large, missing } kind = word;
    double value = 0.0;
    std::string_view text;
    py::object keep; // what text lives in
};

// Where a diameter was given, for an error: the argument's name, and the
// index of the item when it is one of many (as numpy writes an index of
// several dimensions, when shape is given).  Spelt out only for an error.
struct Place {
    const char* name;
    bool many = true;
    const std::vector<py::ssize_t>* shape = nullptr;
    std::string at(std::size_t index) const {
        if (!many)
            return name;
        if (shape == nullptr)
            return std::string(name) + "[" + std::to_string(index) + "]";
        if (shape->empty())
            return name;
        std::string indices;
        for (std::size_t k = shape->size(); k-- > 0;) {
            const auto extent = static_cast<std::size_t>((*shape)[k]);
            indices.insert(0, (k > 0 ? ", " : "") + std::to_string(index % extent));
            index /= extent;
        }
        return std::string(name) + "[" + indices + "]";
    }
};

// A missing value: None, pandas' NA (pandas.NA) and numpy's masked
// constant (numpy.ma.masked), told by their types so that pandas need not
// be imported.
bool missing_value(py::handle o, Kept& k) {
    if (o.is_none() || o.is(k.masked()))
        return true;
    const py::handle type = py::type::handle_of(o);
    return type_name(o) == "NAType" && std::string(py::str(type.attr("__module__"))).starts_with("pandas");
}

// A diameter argument: a float as it is; an int correctly rounded, or past
// the largest double the word of its digits; a str as its UTF-8 bytes and
// bytes-like objects as their bytes; a Decimal as the word of its digits;
// numpy's and the other real numbers by float().  A bool is no diameter; a
// missing value is one only by rules.nan.
Item read_item(py::handle o, const Place& place, std::size_t index, Kept& k, const Rules& rules) {
    if (PyBool_Check(o.ptr()))
        type_error(place.at(index), "a number or a str", o);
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
    } else if (bytes_like(o)) {
        item.text = bytes_of(o, item.keep);
    } else if (py::isinstance(o, k.decimal())) {
        item.text = utf8(py::str(o), item.keep);
    } else if (py::isinstance(o, k.real())) {
        item.kind = Item::number;
        item.value = py::float_(py::reinterpret_borrow<py::object>(o));
    } else if (!missing_value(o, k)) {
        type_error(place.at(index), "a number or a str", o);
    } else if (rules.nan) {
        item.kind = Item::missing;
    } else {
        throw py::type_error(place.at(index) + ": expected a number or a str, not " + type_name(o) +
                             " (a missing value: errors=\"nan\" gives its row as NaN)");
    }
    return item;
}

// Row i of a word as a reader writes it: its metres, judged as a number
// is.  Any other verdict refuses it; what the refusal says is found again
// from the word (written_refusal).
Diameter::Kind written_row(ArrayRows& rows, std::size_t i, std::string_view text) {
    const WrittenDiameter w = parse_written_diameter(text);
    return w.kind == WrittenDiameter::accepted ? rows.number(i, w.metres) : Diameter::not_positive;
}

// Row i of an item; the verdict.
Diameter::Kind row(ArrayRows& rows, std::size_t i, const Item& item, bool strict) {
    switch (item.kind) {
    case Item::number:
        return rows.number(i, item.value);
    case Item::word:
        return strict ? written_row(rows, i, item.text) : rows.word(i, item.text);
    case Item::too_large:
        return Diameter::out_of_range;
    default:
        return Diameter::not_positive;
    }
}

// The word an item was read as, for a refusal.
std::string word_of(const Item& item) {
    return item.kind == Item::number ? shortest_text(item.value) : std::string(item.text);
}

// What a missing value's refusal says.
constexpr std::string_view missing_refusal = "a missing value (errors=\"nan\" gives its row as NaN)";

// Why a word written as a reader writes it is refused, and the word: for
// one velnor would read only in part, what it would read and leave.
std::string written_refusal(std::string_view text) {
    const WrittenDiameter w = parse_written_diameter(text);
    switch (w.kind) {
    case WrittenDiameter::partial:
    case WrittenDiameter::more: {
        Evaluation e;
        const Diameter read =
            judge_diameter(w.number, w.number.size(), [&e](double metres) { return evaluate(e, metres); });
        const std::string number = read.kind == Diameter::accepted
                                       ? shortest_text(read.metres) + " m from " + shown(w.number)
                                       : shown(w.number) + ", which it refuses,";
        const std::string_view left = trimmed(trimmed(text).substr(w.number.size()));
        return std::string(w.kind == WrittenDiameter::partial ? "read only in part" : "more than one word") +
               " (velnor would read " + number + " and leave " + shown(left) +
               "; strict=False reads it so): " + shown(text);
    }
    case WrittenDiameter::too_long:
        return std::string(reason(Diameter::too_long)) + ": " + shown(text);
    case WrittenDiameter::out_of_range:
    case WrittenDiameter::accepted: // its figures would not be finite
        return std::string(reason(Diameter::out_of_range)) + ": " + shown(text);
    default:
        return std::string(reason(Diameter::not_positive)) + ": " + shown(text);
    }
}

// What the refusal of an item says, after its place.
std::string refusal(const Item& item, Diameter::Kind why, bool strict) {
    if (item.kind == Item::missing)
        return std::string(missing_refusal);
    if (item.kind == Item::word && strict)
        return written_refusal(item.text);
    return std::string(reason(why)) + ": " + shown(word_of(item));
}

// An unordered collection, whose items come in no order a table could keep.
bool unordered(py::handle o) {
    return PyAnySet_Check(o.ptr()) || PyDict_Check(o.ptr()) || PyDictKeys_Check(o.ptr()) ||
           PyDictValues_Check(o.ptr()) || PyDictItems_Check(o.ptr());
}

// The columns asked for, in order: all of them for None; a name given
// twice, or none at all, is refused.
std::vector<const Figure*> chosen_columns(py::handle names) {
    if (names.is_none())
        return all_columns();
    std::vector<const Figure*> chosen;
    if (PyUnicode_Check(names.ptr()) || bytes_like(names) || !py::isinstance<py::iterable>(names))
        type_error("columns", "a list of column names", names);
    if (unordered(names))
        type_error("columns", "a list of column names, in order", names);
    for (py::handle name : names) {
        if (!PyUnicode_Check(name.ptr()))
            type_error("columns", "column names (str)", name);
        py::object keep;
        const std::string_view n = utf8(name, keep);
        const Figure* c = find_figure(n);
        if (c == nullptr)
            throw py::value_error("columns: no such column (see velnor.columns()): " + shown(n));
        if (std::find(chosen.begin(), chosen.end(), c) != chosen.end())
            throw py::value_error("columns: named twice: " + shown(n));
        chosen.push_back(c);
    }
    if (chosen.empty())
        throw py::value_error("columns: none named (None names all of them)");
    return chosen;
}

// The arrays of a table of n rows and the workers that write into them,
// each with a record of its own.  As a dict, an array for each column (a
// note's of bools, or of 1, 0 and NaN by rules.nan); as blocks, what a
// DataFrame is made of without a copy: the numbers in one 2-D array, a
// row of it a column, the notes (bools) in another, and by rules.nan the
// rows missing.
struct Arrays {
    std::vector<py::array> columns;     // as a dict: in the order chosen
    py::object numbers, notes, missing; // as blocks
    std::vector<std::unique_ptr<ArrayRows>> owned;
    std::vector<ArrayRows*> workers;
};

Arrays allocate(const std::vector<const Figure*>& chosen, std::size_t n, std::size_t threads, const Rules& rules,
                bool blocks) {
    Arrays t;
    std::vector<void*> arrays;
    bool* missing = nullptr;
    const auto rows = static_cast<py::ssize_t>(n);
    if (blocks) {
        const auto notes = std::count_if(chosen.begin(), chosen.end(), [](const Figure* c) { return c->is_note(); });
        const auto numbers = static_cast<py::ssize_t>(chosen.size()) - notes;
        py::array_t<double> number_block({numbers, rows});
        py::array_t<bool> note_block({static_cast<py::ssize_t>(notes), rows});
        double* next_number = number_block.mutable_data();
        bool* next_note = note_block.mutable_data();
        for (const Figure* c : chosen) {
            if (c->is_note()) {
                arrays.push_back(next_note);
                next_note += n;
            } else {
                arrays.push_back(next_number);
                next_number += n;
            }
        }
        t.numbers = std::move(number_block);
        t.notes = std::move(note_block);
        t.missing = py::none();
        if (rules.nan) {
            py::array_t<bool> missing_rows(rows);
            missing = missing_rows.mutable_data();
            std::fill_n(missing, n, false);
            t.missing = std::move(missing_rows);
        }
    } else {
        for (const Figure* c : chosen) {
            py::array array =
                c->is_note() && !rules.nan ? py::array(py::array_t<bool>(rows)) : py::array(py::array_t<double>(rows));
            arrays.push_back(array.mutable_data());
            t.columns.push_back(std::move(array));
        }
    }
    // No more workers than compute_rows can give a share of least_share.
    threads = std::clamp<std::size_t>(n / least_share, 1, threads);
    for (std::size_t k = 0; k < threads; ++k) {
        t.owned.push_back(std::make_unique<ArrayRows>(chosen, arrays, rules.nan && !blocks, missing));
        t.workers.push_back(t.owned.back().get());
    }
    return t;
}

// A table's arrays as the dict handed out: column name to array, in the
// order chosen, each in shape when one is given.
py::dict dict_of(const Arrays& t, const std::vector<const Figure*>& chosen,
                 const std::vector<py::ssize_t>* shape = nullptr) {
    py::list extents;
    if (shape != nullptr)
        for (const py::ssize_t extent : *shape)
            extents.append(extent);
    py::dict dict;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        py::object array = t.columns[k];
        if (shape != nullptr)
            array = array.attr("reshape")(py::tuple(extents));
        dict[py::str(chosen[k]->name.data(), chosen[k]->name.size())] = std::move(array);
    }
    return dict;
}

// The processors this process may run on.
std::size_t processors() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cpus)));
    return std::max(1U, std::thread::hardware_concurrency());
}

// The threads a table is computed by: as many as asked, or one for each
// processor this process may run on for None or -1 (as scipy's workers=-1).
std::size_t threads_of(py::handle o) {
    if (o.is_none())
        return processors();
    if (PyBool_Check(o.ptr()) || PyIndex_Check(o.ptr()) == 0)
        type_error("threads", "an int or None", o);
    const auto n = py::reinterpret_steal<py::object>(PyNumber_Index(o.ptr()));
    if (!n)
        throw py::error_already_set();
    const long threads = PyLong_AsLong(n.ptr());
    if (threads == -1 && PyErr_Occurred() != nullptr)
        PyErr_Clear();
    else if (threads == -1)
        return processors();
    else if (threads >= 1 && threads <= most_threads)
        return static_cast<std::size_t>(threads);
    throw py::value_error("threads: not -1 (every processor) or a whole number from 1 to " +
                          std::to_string(most_threads) + ": " + std::string(py::str(n)));
}

// errors=: "raise" or "nan".
bool nan_of(py::handle o) {
    if (!PyUnicode_Check(o.ptr()))
        type_error("errors", "\"raise\" or \"nan\"", o);
    py::object keep;
    const std::string_view e = utf8(o, keep);
    if (e != "raise" && e != "nan")
        throw py::value_error("errors: not \"raise\" or \"nan\": " + shown(e));
    return e == "nan";
}

// strict=: a bool.
bool strict_of(py::handle o) {
    if (!PyBool_Check(o.ptr()))
        type_error("strict", "a bool", o);
    return o.ptr() == Py_True;
}

// Ctrl-C, seen between two runs of rows.
void check_signals() {
    if (PyErr_CheckSignals() != 0)
        throw py::error_already_set();
}

// Rows [first, last) by the table's workers, with the lock released; by
// rules.nan a refused row is written as missing, and none is refused.
template <class Row>
Refusal unlocked_rows(Arrays& t, std::size_t first, std::size_t last, bool nan, Row row) {
    const py::gil_scoped_release unlocked;
    if (!nan)
        return compute_rows(t.workers, first, last, least_share, row);
    return compute_rows(t.workers, first, last, least_share, [&row](ArrayRows& rows, std::size_t i) {
        if (row(rows, i) != Diameter::accepted)
            rows.missing(i);
        return Diameter::accepted;
    });
}

// The diameters given for a table, made ready to be read without the
// lock: a float64 array, or a list or tuple of items that no one else can
// change (a list is copied: the items' conversions, or other threads, may
// change the caller's while they are read); with the mask of a masked
// array, if any.
struct Given {
    py::array_t<double> numbers;
    py::object items; // or null
    py::array_t<bool> mask;
    bool masked = false;
    std::size_t n = 0;
};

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

// An array's diameters, flattened: numbers as float64, strs, bytes and
// objects as items.  shape, when given, takes its shape; else it must have
// one dimension.
Given array_of(py::handle o, const std::string& name, Kept& k, std::vector<py::ssize_t>* shape) {
    py::object mask;
    py::object data = py::reinterpret_borrow<py::object>(o);
    if (py::isinstance(o, k.masked_array())) {
        mask = k.numpy().attr("ma").attr("getmaskarray")(o);
        data = k.numpy().attr("ma").attr("getdata")(o);
    }
    py::array array = k.numpy().attr("asarray")(data);
    if (shape != nullptr) {
        shape->assign(array.shape(), array.shape() + array.ndim());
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
    return g;
}

// Whether o is to be read as an array: a numpy array, or any object that
// gives one (a pandas Series), but not a numpy number.
bool array_like(py::handle o, Kept& k) {
    if (PyFloat_Check(o.ptr()) || PyLong_Check(o.ptr()) || PyUnicode_Check(o.ptr()) || bytes_like(o))
        return false;
    if (PyList_Check(o.ptr()) || PyTuple_Check(o.ptr()) || py::isinstance(o, k.generic()))
        return false;
    return py::isinstance<py::array>(o) || py::hasattr(o, "__array__");
}

// The diameters of a table, as table(), frame() and evaluate() take them.
Given given_of(py::handle o, const char* name, Kept& k, std::vector<py::ssize_t>* shape = nullptr) {
    if (PyUnicode_Check(o.ptr()) || bytes_like(o))
        type_error(name, "a sequence of diameters (velnor.evaluate takes one)", o);
    if (unordered(o))
        type_error(name, "a sequence of diameters, in order", o);
    if (shape != nullptr || array_like(o, k))
        return array_of(o, name, k, shape);
    if (!PyList_Check(o.ptr()) && !PyTuple_Check(o.ptr()) && !py::isinstance<py::iterable>(o))
        type_error(name, "a sequence of numbers or strs", o);
    return items_of(o);
}

// The rows of the diameters given: a run of rows at a time, each run's
// items read with the lock, then computed without it.
void rows_of(Arrays& t, const Given& g, const Place& place, const Rules& rules, Kept& k) {
    const std::size_t run = rows_at_once * t.workers.size();
    const bool* mask = g.masked ? g.mask.data() : nullptr;
    const auto masked = [mask](std::size_t i) { return mask != nullptr && mask[i]; };
    if (!g.items) {
        const double* data = g.numbers.data();
        for (std::size_t first = 0; first < g.n; first += run) {
            const Refusal r = unlocked_rows(t, first, std::min(g.n, first + run), rules.nan,
                                            [data, &masked](ArrayRows& rows, std::size_t i) {
                                                return masked(i) ? Diameter::not_positive : rows.number(i, data[i]);
                                            });
            if (r.why != Diameter::accepted)
                throw py::value_error(place.at(r.index) + ": " +
                                      (masked(r.index)
                                           ? std::string(missing_refusal)
                                           : std::string(reason(r.why)) + ": " + shown(shortest_text(data[r.index]))));
            check_signals();
        }
        return;
    }
    // An item that cannot be read (a wrong type) ends the run before it:
    // its error is raised once the rows before it are computed, unless one
    // of them is refused, so that the error is always the first item's.
    PyObject** given = PySequence_Fast_ITEMS(g.items.ptr());
    std::vector<Item> items;
    items.reserve(std::min(g.n, run));
    for (std::size_t first = 0; first < g.n; first += run) {
        std::size_t last = std::min(g.n, first + run);
        std::exception_ptr unread;
        items.clear();
        for (std::size_t i = first; i < last && !unread; ++i) {
            try {
                items.push_back(masked(i) ? Item{Item::missing, 0.0, {}, {}} : read_item(given[i], place, i, k, rules));
            } catch (const py::error_already_set&) {
                unread = std::current_exception();
            } catch (const py::builtin_exception&) {
                unread = std::current_exception();
            }
        }
        last = first + items.size();
        const Refusal r =
            unlocked_rows(t, first, last, rules.nan, [&items, first, &rules](ArrayRows& rows, std::size_t i) {
                return row(rows, i, items[i - first], rules.strict);
            });
        if (r.why != Diameter::accepted)
            throw py::value_error(place.at(r.index) + ": " + refusal(items[r.index - first], r.why, rules.strict));
        if (unread)
            std::rethrow_exception(unread);
        check_signals();
    }
}

// A run of velnor or velnor-table in another thread, the lock released,
// while this one looks for a Ctrl-C every few milliseconds: one stops the
// run at its next read or write and raises KeyboardInterrupt.  Only the
// main thread sees signals; elsewhere the look costs next to nothing.
template <class Run>
InMemoryRun interruptible(Run run) {
    std::atomic<bool> stop = false;
    std::future<InMemoryRun> result = std::async(std::launch::async, [&run, &stop] { return run(&stop); });
    bool interrupted = false;
    {
        const py::gil_scoped_release unlocked;
        while (!interrupted && result.wait_for(signal_poll) != std::future_status::ready) {
            const py::gil_scoped_acquire locked;
            interrupted = PyErr_CheckSignals() != 0;
        }
        stop = true;
        result.wait();
    }
    if (interrupted)
        throw py::error_already_set();
    return result.get();
}

// ---- The functions.

constexpr const char* columns_doc = R"(columns()
--

The columns, in velnor-table's order: a list of velnor.Column, named
tuples (name, unit, meaning, library_unit).

The columns that velnor-table --list-columns prints, from the same
table.  Each name ends in its unit, as _km and _mt (megatons of TNT) do;
the Richter magnitudes say theirs in the name.
unit is as velnor-table writes it; library_unit as unit libraries such
as pint read it ("megaton_TNT", "kilometer / hour", "short_ton"), or
"dimensionless" for the Richter magnitudes and the Shuttle loads, which
are a scale and a count rather than a unit, and "" for the four crust
notes, note_..., which are no quantity: 0/1 in velnor-table, bools here.

>>> import velnor
>>> column = velnor.columns()[1]
>>> column.name, column.unit, column.meaning, column.library_unit
('diameter_km', 'km', 'diameter', 'kilometer')
)";

py::object columns_list(PyObject* module) {
    const py::object column = py::handle(module).attr("_Column");
    py::list all;
    for (const Figure& f : figures())
        all.append(column(py::str(f.name.data(), f.name.size()), py::str(f.unit.data(), f.unit.size()),
                          py::str(prose(f.meaning, Style::ascii)),
                          py::str(f.library_unit.data(), f.library_unit.size())));
    return all;
}

constexpr const char* evaluate_doc = R"(evaluate(diameter, /, *, strict=True)
--

Every figure velnor prints for one diameter in metres: a dict from
column name to value, in the order of columns().  For a numpy array of
diameters, of any shape, or a pandas Series, a dict from column name to
an array of that shape.

diameter: a number (int, float, Decimal, Fraction, a numpy number), or a
str (or bytes, a bytearray, a memoryview).  A str is a number of metres,
with m or km after it if you like ("7000", "7e3", "1500 m", "1.5km"); a
word that velnor would read only in part ("7,000", "7_000", "1/2",
"7000ft") is refused, saying what velnor would read.  strict=False
reads a str by velnor's own rule, as velnor-table reads a word: the
longest decimal number at its start ("1500m", but "7,000" as 7 m).
Either way the number is positive, at most 49 characters, and small
enough that every figure is a finite number.  A number is read as the
word velnor-table prints for it, its shortest digits (7000.0 as
"7000", 1e300 as "1e+300", -0.0 as "-0"); a Decimal as its digits.

Each value is a float, the very double velnor prints with %e and
velnor-table writes as its shortest digits; the four crust notes are
bools, True where velnor prints the note.  Units are in the names (see
columns()).

Raises ValueError with velnor-table's reason for a diameter velnor
refuses (in an array, with its index), TypeError for anything but a
number or a str.

>>> import velnor
>>> row = velnor.evaluate("7e3")
>>> f"{row['mass_kg']:e} kg, {row['vaporization_per_charge_mt']:e} MT"
'8.979719e+14 kg, 1.459653e+05 MT'
>>> row["note_min_depth_over_5km"]
False
>>> velnor.evaluate("1.5 km")["diameter_m"]
1500.0
>>> velnor.evaluate("7000ft", strict=False)["diameter_m"]
7000.0
>>> velnor.evaluate(-5)
Traceback (most recent call last):
...
ValueError: not a positive number: "-5"
>>> import numpy
>>> velnor.evaluate(numpy.array([[300, 7000]]))["diameter_km"]
array([[0.3, 7. ]])
)";

// evaluate() on an array: table()'s rows, in the array's shape.
py::object evaluate_array(py::handle diameters, Kept& k, bool strict) {
    std::vector<py::ssize_t> shape;
    const Given g = given_of(diameters, "diameter", k, &shape);
    const Rules rules{strict, false};
    const std::vector<const Figure*> chosen = all_columns();
    Arrays t = allocate(chosen, g.n, processors(), rules, false);
    rows_of(t, g, Place{"diameter", true, &shape}, rules, k);
    return dict_of(t, chosen, &shape);
}

py::object evaluate_one(PyObject* module, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"", "strict", nullptr};
    PyObject* diameter = nullptr;
    PyObject* strictness = Py_True;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "O|$O:evaluate", const_cast<char**>(keywords), &diameter,
                                    &strictness) == 0)
        throw py::error_already_set();
    const bool strict = strict_of(strictness);
    Kept k(module);
    if (array_like(diameter, k))
        return evaluate_array(diameter, k, strict);
    const Item item = read_item(diameter, Place{"diameter", false}, 0, k, Rules{strict, false});
    Evaluation e;
    const auto finite = [&e](double metres) { return evaluate(e, metres); };
    Diameter::Kind why = Diameter::out_of_range;
    if (item.kind == Item::number)
        why = judge_number(item.value, finite).kind;
    else if (item.kind == Item::word && strict)
        why = judge_written_diameter(item.text, finite).kind == WrittenDiameter::accepted ? Diameter::accepted
                                                                                          : Diameter::not_positive;
    else if (item.kind == Item::word)
        why = judge_diameter(item.text, item.text.size(), finite).kind;
    if (why != Diameter::accepted)
        throw py::value_error(refusal(item, why, strict));

    // A copy of the module's dict of the names, made once, takes each
    // figure in its place without growing: the dict of every figure is built
    // in about a microsecond.
    PyObject* names = py::handle(module).attr("_names").ptr();
    auto row = py::reinterpret_steal<py::dict>(PyDict_Copy(py::handle(module).attr("_row").ptr()));
    if (!row)
        throw py::error_already_set();
    std::size_t n = 0;
    for (const Figure& f : figures()) {
        PyObject* figure = f.is_note() ? PyBool_FromLong(f.flag(e) ? 1 : 0) : PyFloat_FromDouble(f.number(e));
        if (figure == nullptr || PyDict_SetItem(row.ptr(), PyTuple_GET_ITEM(names, n++), figure) != 0) {
            Py_XDECREF(figure);
            throw py::error_already_set();
        }
        Py_DECREF(figure);
    }
    return row;
}

constexpr const char* table_doc = R"(table(diameters, columns=None, *, strict=True, errors='raise', threads=None)
--

velnor-table's rows for many diameters, as numpy arrays: a dict from
column name to a 1-D array with one element per diameter, in the order
given.  velnor.frame() gives the same as a pandas DataFrame.

diameters: a list, tuple or other sequence or iterator of diameters,
each read as evaluate() reads one (strict as there), or a numpy array
or pandas Series of numbers or strs; a masked array's masked elements
are missing values.  A set or a dict, which keeps no order, is refused.
columns: the names wanted, in the order wanted (see columns()), each
once; all of them by default.
errors: "raise", the default, raises ValueError naming the index, the
word and the reason of the first diameter velnor refuses, or of a
masked element; "nan" gives such a row NaN in every column instead, and
so a missing value (None, NaN, pandas.NA, a masked element), and
computes the others.
threads: how many threads compute the rows; by default, or -1, one for
each processor this process may run on.  The figures are the same for
any number.

The arrays are float64, each element the double velnor-table prints
(its digits read back as this double); the four crust notes are bool
arrays, or with errors="nan" float64 arrays of 1.0, 0.0 and NaN.

Raises ValueError as above, or for a name that is no column's or is
given twice; TypeError for an item that is neither a number nor a str
(None and pandas.NA included, but with errors="nan").  The rows are
computed with the GIL released, so that other threads run meanwhile;
Ctrl-C stops them.

>>> import velnor
>>> note = "note_min_depth_over_5km"
>>> t = velnor.table(["7 km", 380e3], ["diameter_km", note])
>>> t["diameter_km"], t[note]
(array([  7., 380.]), array([False,  True]))
>>> velnor.table([7000, "abc"])
Traceback (most recent call last):
...
ValueError: diameters[1]: not a positive number: "abc"
>>> velnor.table([7000, None, "abc"], ["diameter_m"], errors="nan")
{'diameter_m': array([7000.,   nan,   nan])}
)";

// table() and _blocks(): the arrays of the rows of the diameters given,
// as a dict or as blocks.
Arrays table_arrays(PyObject* module, PyObject* args, PyObject* kwargs, const char* format, bool blocks,
                    std::vector<const Figure*>& chosen) {
    static const char* const keywords[] = {"diameters", "columns", "strict", "errors", "threads", nullptr};
    PyObject* diameters = nullptr;
    PyObject* names = Py_None;
    PyObject* strictness = Py_True;
    PyObject* errors = nullptr;
    PyObject* threads = Py_None;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &diameters, &names, &strictness,
                                    &errors, &threads) == 0)
        throw py::error_already_set();
    chosen = chosen_columns(names);
    const Rules rules{strict_of(strictness), errors != nullptr && nan_of(errors)};
    const std::size_t workers = threads_of(threads);
    Kept k(module);
    const Given g = given_of(diameters, "diameters", k);
    Arrays t = allocate(chosen, g.n, workers, rules, blocks);
    rows_of(t, g, Place{"diameters"}, rules, k);
    return t;
}

py::object table_rows(PyObject* module, PyObject* args, PyObject* kwargs) {
    std::vector<const Figure*> chosen;
    const Arrays t = table_arrays(module, args, kwargs, "O|O$OOO:table", false, chosen);
    return dict_of(t, chosen);
}

constexpr const char* blocks_doc = R"(_blocks(diameters, columns=None, *, strict=True, errors='raise', threads=None)
--

table()'s rows as frame() makes a DataFrame of them without a copy:
(names, notes_at, numbers, notes, missing): the columns' names in the
order chosen, and the places of the notes among them; the number
columns in order as the rows of one 2-D float64 array, and the notes as
those of one 2-D bool array; and with errors="nan" a bool array, True
for each row missing (else None).
)";

py::object table_blocks(PyObject* module, PyObject* args, PyObject* kwargs) {
    std::vector<const Figure*> chosen;
    const Arrays t = table_arrays(module, args, kwargs, "O|O$OOO:_blocks", true, chosen);
    py::list names;
    py::list notes_at;
    for (const Figure* c : chosen) {
        if (c->is_note())
            notes_at.append(names.size());
        names.append(py::str(c->name.data(), c->name.size()));
    }
    return py::make_tuple(py::tuple(names), py::tuple(notes_at), t.numbers, t.notes, t.missing);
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
computed with the GIL released, as table() is, and Ctrl-C stops it.

>>> import velnor
>>> velnor.sweep(10, 1e5, 5, columns=["diameter_m"])["diameter_m"]
array([1.e+01, 1.e+02, 1.e+03, 1.e+04, 1.e+05])
)";

// A sweep's end, judged by the rule for a sweep's ends: a number as the
// word of its shortest digits, a str or bytes as --from and --to read theirs.
double sweep_end_of(py::handle o, const char* name, Kept& k) {
    const Item item = read_item(o, Place{name, false}, 0, k, Rules{});
    const std::string word = word_of(item);
    const SweepEnd end = item.kind == Item::too_large ? SweepEnd{SweepEnd::too_large, 0.0}
                         : item.kind == Item::number  ? judge_sweep_end(item.value)
                                                      : judge_sweep_end(std::string_view(word));
    if (end.kind != SweepEnd::accepted)
        throw py::value_error(std::string(name) + ": " + std::string(sweep_end_reason(end.kind)) + ": " + shown(word));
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
    Kept k(module);
    // Judged in the order given: start, stop, steps (a call's arguments
    // are evaluated in no set order).
    const double from = sweep_end_of(start, "start", k);
    const double to = sweep_end_of(stop, "stop", k);
    const LogSweep sweep(from, to, steps_of(steps));
    const std::vector<const Figure*> chosen = chosen_columns(names);
    const auto n = static_cast<std::size_t>(sweep.n);
    Arrays t = allocate(chosen, n, threads_of(threads), Rules{}, false);
    const std::size_t run = rows_at_once * t.workers.size();
    for (std::size_t first = 0; first < n; first += run) {
        const Refusal r =
            unlocked_rows(t, first, std::min(n, first + run), false,
                          [&sweep](ArrayRows& rows, std::size_t i) { return rows.point(i, sweep.point(i)); });
        if (r.why != Diameter::accepted)
            throw py::value_error("sweep step " + std::to_string(r.index + 1) + " (index " + std::to_string(r.index) +
                                  "): " + std::string(reason(r.why)) + ": " +
                                  shown(shortest_text(sweep.point(r.index))));
        check_signals();
    }
    return dict_of(t, chosen);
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
where velnor would go on writing.  Computed with the GIL released;
Ctrl-C stops it.

>>> import velnor
>>> transcript, status = velnor.session("7000 0")
>>> status, transcript.count("Entered 7000.000000")
(0, 1)
)";

py::object session_run(PyObject* /*module*/, PyObject* input) {
    const InputBytes in(input, "input");
    const std::string_view bytes = in.bytes();
    const InMemoryRun r =
        interruptible([bytes](const std::atomic<bool>* stop) { return session_in_memory(bytes, stop); });
    if (!r.err.empty() && PyErr_WarnEx(PyExc_RuntimeWarning, r.err.substr(0, r.err.find('\n')).c_str(), 1) != 0)
        throw py::error_already_set();
    return py::make_tuple(text(r.out), r.status);
}

constexpr const char* run_table_doc = R"(run_table(args, input='')
--

velnor-table in process: (stdout, stderr, status), as the program gives
them for the arguments args (a list or tuple of strs or bytes: what
follows its name) and standard input input (a str as UTF-8, or bytes;
None for none, as subprocess.run takes it).  Status 0; 1 when a
diameter was refused; 2 for a usage error.

At most 64 MiB of input (ValueError past it); standard output and
standard error each stop at 64 MiB, with status 1, where velnor-table
would go on.  Computed with the GIL released; Ctrl-C stops it.

>>> import velnor
>>> args = ["--columns=diameter_km", "7e3", "1,5"]
>>> out, err, status = velnor.run_table(args)
>>> out
'diameter_km\r\n7\r\n'
>>> status
1
>>> print(err, end="")  # doctest: +NORMALIZE_WHITESPACE
velnor-table: argument 3: "1,5" has a comma for its
decimal point: type 1.5
)";

py::object table_run(PyObject* /*module*/, PyObject* args, PyObject* kwargs) {
    static const char* const keywords[] = {"args", "input", nullptr};
    PyObject* arguments = nullptr;
    PyObject* input = nullptr;
    if (PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:run_table", const_cast<char**>(keywords), &arguments, &input) ==
        0)
        throw py::error_already_set();
    const py::handle given(arguments);
    if (PyUnicode_Check(arguments) || bytes_like(given) || !py::isinstance<py::iterable>(given))
        type_error("args", "a list of strs", given);
    if (unordered(given))
        type_error("args", "a list of strs, in order", given);
    std::vector<std::string> words;
    for (py::handle a : given) {
        py::object keep;
        if (PyUnicode_Check(a.ptr()))
            words.emplace_back(utf8(a, keep));
        else if (bytes_like(a))
            words.emplace_back(bytes_of(a, keep));
        else
            type_error("args[" + std::to_string(words.size()) + "]", "a str", a);
    }
    const py::str nothing("");
    const InputBytes in(input == nullptr || input == Py_None ? nothing.ptr() : input, "input");
    const std::string_view bytes = in.bytes();
    const InMemoryRun r = interruptible(
        [&words, bytes](const std::atomic<bool>* stop) { return run_table_in_memory(words, bytes, stop); });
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

>>> import velnor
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

PyObject* py_columns(PyObject* m, PyObject*) {
    return guarded([&] { return columns_list(m); });
}
PyObject* py_evaluate(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return evaluate_one(m, a, k); });
}
PyObject* py_table(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return table_rows(m, a, k); });
}
PyObject* py_blocks(PyObject* m, PyObject* a, PyObject* k) {
    return guarded([&] { return table_blocks(m, a, k); });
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

// A function of positional and keyword arguments, as PyMethodDef holds it.
template <PyObject* (*f)(PyObject*, PyObject*, PyObject*)>
PyCFunction with_keywords() {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f));
}

// CPython keeps a pointer to each entry for as long as the module lives.
PyMethodDef functions[] = {
    {"columns", py_columns, METH_NOARGS, columns_doc},
    {"evaluate", with_keywords<py_evaluate>(), METH_VARARGS | METH_KEYWORDS, evaluate_doc},
    {"table", with_keywords<py_table>(), METH_VARARGS | METH_KEYWORDS, table_doc},
    {"sweep", with_keywords<py_sweep>(), METH_VARARGS | METH_KEYWORDS, sweep_doc},
    {"session", py_session, METH_O, session_doc},
    {"run_table", with_keywords<py_run_table>(), METH_VARARGS | METH_KEYWORDS, run_table_doc},
    {"samples", py_samples, METH_NOARGS, samples_doc},
    {"_blocks", with_keywords<py_blocks>(), METH_VARARGS | METH_KEYWORDS, blocks_doc},
    {"_prose", py_prose, METH_O, prose_doc},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

} // namespace velnor::python

PYBIND11_MODULE(_velnor, m) {
    m.doc() = "The compiled part of velnor: import velnor, and see help(velnor).";
    m.attr("__version__") = VELNOR_PYTHON_VERSION;
    py::list names;
    for (const velnor::Figure& f : velnor::figures())
        names.append(py::str(f.name.data(), f.name.size()));
    m.attr("_names") = py::tuple(names);
    py::dict row;
    for (const py::handle name : names)
        row[name] = py::none();
    m.attr("_row") = row;
    // What the functions tell diameters by (python::Kept), and the named
    // tuple columns() gives.
    m.attr("_Real") = py::module_::import("numbers").attr("Real");
    m.attr("_Decimal") = py::module_::import("decimal").attr("Decimal");
    const py::module_ numpy = py::module_::import("numpy");
    m.attr("_numpy") = numpy;
    m.attr("_generic") = numpy.attr("generic");
    m.attr("_MaskedArray") = numpy.attr("ma").attr("MaskedArray");
    m.attr("_masked") = numpy.attr("ma").attr("masked");
    const py::object column =
        py::module_::import("collections")
            .attr("namedtuple")("Column", py::make_tuple("name", "unit", "meaning", "library_unit"),
                                "module"_a = "velnor");
    // (Its texts in lines that help() shows within 80 columns.)
    column.attr("__doc__") = "A column of velnor's tables: its name, its unit as velnor-table\n"
                             "writes it, what it holds, and its unit as unit libraries (pint)\n"
                             "spell it (see velnor.columns()).";
    column.attr("_replace").attr("__doc__") = "A new Column, the fields named given new values.";
    m.attr("_Column") = column;
    // The functions are velnor's: help() and repr() name the package.
    const py::str package("velnor");
    for (PyMethodDef* f = velnor::python::functions; f->ml_name != nullptr; ++f) {
        const auto function = py::reinterpret_steal<py::object>(PyCFunction_NewEx(f, m.ptr(), package.ptr()));
        if (!function)
            throw py::error_already_set();
        m.attr(f->ml_name) = function;
    }
}
