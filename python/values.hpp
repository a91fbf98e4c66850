// Python values as the module reads them: texts and bytes, the input of a
// run, and the keywords' values (columns, threads, errors, strict, steps),
// each with the TypeError or ValueError that names the argument.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/figures.hpp"

namespace velnor::python {

namespace py = pybind11;

// The type's name, for a TypeError.
std::string type_name(py::handle o);

// Whether o's type is pandas' of that name (pandas need not be imported).
bool pandas_type(py::handle o, std::string_view name);

[[noreturn]] void type_error(const std::string& where, const std::string& expected, py::handle got);

// The bytes of a str, as UTF-8; a str holding what os.fsdecode made of
// bytes that are not UTF-8 gives those bytes back.  keep holds what the
// bytes live in.
std::string_view utf8(py::handle s, py::object& keep);

// Bytes back as a str, any byte that is not UTF-8 kept as os.fsdecode
// keeps it.
py::str text(const std::string& bytes);

// Whether o is bytes, a bytearray or a memoryview: the bytes-like objects
// taken wherever bytes are.
bool bytes_like(py::handle o);

// The bytes of a bytes-like object, held in keep: bytes as they are, a
// bytearray or a memoryview copied, so that no other thread can change or
// resize them meanwhile.  A memoryview must be of one contiguous piece
// (BufferError otherwise).
std::string_view bytes_of(py::handle o, py::object& keep);

// A word quoted for a message, as velnor-table quotes it, but for the
// characters of other scripts, which show as they were typed: "７０００",
// not "\xef\xbc\x97...".
std::string shown(std::string_view word);

// The same for a text of length bytes, of which text holds the start, as
// the core's refusals quote one (common/refusal.hpp's Quote).
std::string shown(std::string_view text, std::size_t length);

// A str (as UTF-8) or bytes-like input, whole: bytes, a bytearray, a
// contiguous memoryview, of at most most_input bytes.  The buffer stays
// held, so that it cannot be resized while the lock is released.
class InputBytes {
public:
    InputBytes(py::handle o, const std::string& where);
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes() { release(); }
    std::string_view bytes() const { return bytes_; }

private:
    void release();

    py::object keep_;
    Py_buffer view_{};
    bool held_ = false;
    std::string_view bytes_;
};

// An unordered collection, whose items come in no order a table could keep.
bool unordered(py::handle o);

// The columns asked for, in order: all of them for None; a name given
// twice, or none at all, is refused.
std::vector<const Figure*> chosen_columns(py::handle names);

// The threads a table is computed by: as many as asked, or 0 for None or
// -1 (as scipy's workers=-1), which stands for one for each processor this
// process may run on (processors(), counted only when a table is made).
std::size_t threads_of(py::handle o);

std::size_t processors();

// errors=: whether a refused or missing diameter is a row of NaN
// ("coerce", as pandas says it, or "nan") rather than raised ("raise").
bool coerce_of(py::handle o);

// strict=: a bool.
bool strict_of(py::handle o);

// A sweep's steps: an int (a numpy one too) of at least 1.
std::uint64_t steps_of(py::handle o);

// What the module keeps of other modules (numbers.Real, decimal.Decimal,
// fractions.Fraction, numpy, its scalar type, masked arrays and the masked
// constant), each looked up in the module the first time a call needs it:
// a float needs none of them.
class Kept {
public:
    explicit Kept(py::handle module) : module_(module) {}
    py::handle real() { return get(real_, "_Real"); }
    py::handle decimal() { return get(decimal_, "_Decimal"); }
    py::handle fraction() { return get(fraction_, "_Fraction"); }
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
    py::object real_, decimal_, fraction_, numpy_, generic_, masked_array_, masked_;
};

} // namespace velnor::python
