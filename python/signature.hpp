// A function of the module as Python sees it, declared once: its name, its
// parameters (each a name, how a call may pass it, its default as Python
// writes it, and the member of the function's own struct it fills) and its
// docstring.  That one declaration makes the parsing of a call's arguments,
// the keywords the function takes and the text signature that help() and
// inspect.signature() show, so the three cannot disagree.
//
// The functions are plain CPython functions of the module (vectorcall, no
// tuple or dict made for a call), so that help() shows each as velnor's
// own; pybind11 holds every object they touch.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <cxxabi.h>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace velnor::python {

namespace py = pybind11;

// How a call may pass a parameter: by position only, either way, or by
// keyword only.
enum class Passed { by_position, either_way, by_keyword };

// A parameter, and the member of Call its argument goes to.  fallback is
// its default as Python writes it: None, True, False or a str in single
// quotes; "" for a parameter a call must pass.
template <class Call>
struct Parameter {
    std::string_view name;
    py::object Call::*field;
    Passed passed;
    std::string_view fallback;
};

template <class Call>
constexpr Parameter<Call> positional(std::string_view name, py::object Call::*field, std::string_view fallback = {}) {
    return {name, field, Passed::by_position, fallback};
}
template <class Call>
constexpr Parameter<Call> argument(std::string_view name, py::object Call::*field, std::string_view fallback = {}) {
    return {name, field, Passed::either_way, fallback};
}
template <class Call>
constexpr Parameter<Call> keyword(std::string_view name, py::object Call::*field, std::string_view fallback) {
    return {name, field, Passed::by_keyword, fallback};
}

template <class Call, std::size_t N>
struct Signature {
    const char* name;
    std::string_view doc; // what follows the text signature
    std::array<Parameter<Call>, N> parameters;
};

// A function's signature: signature<Call>("table", doc, argument(...), ...).
// A parameter may fill a member of a struct Call derives from, as the
// keywords that several functions share do.
template <class Call, class... P>
constexpr Signature<Call, sizeof...(P)> signature(const char* name, std::string_view doc, P... parameters) {
    return {name, doc, {Parameter<Call>{parameters.name, parameters.field, parameters.passed, parameters.fallback}...}};
}

// The arguments of a function that takes none.
struct NoArguments {};

// A default the signature can state and the parsing make: None, True,
// False, or a str in single quotes with no quote or backslash inside.
constexpr bool literal(std::string_view text) {
    if (text == "None" || text == "True" || text == "False")
        return true;
    return text.size() >= 2 && text.front() == '\'' && text.back() == '\'' &&
           text.substr(1, text.size() - 2).find_first_of("'\\") == std::string_view::npos;
}

// A signature Python could write: the parameters by position, then either
// way, then by keyword; no required one after a default among those a
// call may give by position; each name once, and each member once.
template <class Call, std::size_t N>
constexpr bool well_formed(const Signature<Call, N>& s) {
    bool defaulted = false;
    for (std::size_t k = 0; k < N; ++k) {
        const Parameter<Call>& p = s.parameters[k];
        if (p.name.empty() || (!p.fallback.empty() && !literal(p.fallback)))
            return false;
        if (k > 0 && p.passed < s.parameters[k - 1].passed)
            return false;
        if (p.passed != Passed::by_keyword && p.fallback.empty() && defaulted)
            return false;
        defaulted = defaulted || !p.fallback.empty();
        for (std::size_t j = 0; j < k; ++j)
            if (s.parameters[j].name == p.name || s.parameters[j].field == p.field)
                return false;
    }
    return true;
}

// The docstring as CPython reads a text signature from it: "name(a, /, b=None,
// *, c=True)\n--\n\n" and then the doc.  put takes each piece in turn.
template <class Call, std::size_t N, class Put>
constexpr void spell(const Signature<Call, N>& s, Put put) {
    put(std::string_view(s.name));
    put("(");
    for (std::size_t k = 0; k < N; ++k) {
        const Parameter<Call>& p = s.parameters[k];
        if (k > 0)
            put(", ");
        if (p.passed == Passed::by_keyword && (k == 0 || s.parameters[k - 1].passed != Passed::by_keyword))
            put("*, ");
        put(p.name);
        if (!p.fallback.empty()) {
            put("=");
            put(p.fallback);
        }
        if (p.passed == Passed::by_position && (k + 1 == N || s.parameters[k + 1].passed != Passed::by_position))
            put(", /");
    }
    put(")\n--\n\n");
    put(s.doc);
}

template <const auto& S>
constexpr std::size_t spelt_length() {
    std::size_t n = 0;
    spell(S, [&n](std::string_view piece) { n += piece.size(); });
    return n;
}

// The docstring of S, made when the module is compiled.
template <const auto& S>
constexpr auto docstring = [] {
    std::array<char, spelt_length<S>() + 1> text{};
    std::size_t n = 0;
    spell(S, [&](std::string_view piece) {
        for (const char c : piece)
            text[n++] = c;
    });
    return text;
}();

// The object a default stands for.
py::object fallback_object(std::string_view text);

// A TypeError in the words Python's own functions use for a call that does
// not fit the signature: "table() got an unexpected keyword argument 'x'".
[[noreturn]] void call_error(const char* function, const std::string& what);

// A call's arguments in their members of Call, each default made where
// the call gives none.
template <class Call, std::size_t N>
Call bound(const Signature<Call, N>& s, PyObject* const* args, std::size_t given, PyObject* keywords) {
    Call call{};
    std::array<bool, N> passed{};
    std::size_t positionals = 0;
    std::size_t required = 0;
    for (; positionals < N && s.parameters[positionals].passed != Passed::by_keyword; ++positionals)
        required += s.parameters[positionals].fallback.empty() ? 1 : 0;
    if (given > positionals)
        call_error(s.name, "takes " +
                               (required == positionals
                                    ? std::to_string(positionals)
                                    : "from " + std::to_string(required) + " to " + std::to_string(positionals)) +
                               " positional argument" + (positionals == 1 ? "" : "s") + " but " +
                               std::to_string(given) + (given == 1 ? " was" : " were") + " given");
    for (std::size_t k = 0; k < given; ++k) {
        call.*(s.parameters[k].field) = py::reinterpret_borrow<py::object>(args[k]);
        passed[k] = true;
    }
    const auto named = keywords == nullptr ? 0 : static_cast<std::size_t>(PyTuple_GET_SIZE(keywords));
    for (std::size_t j = 0; j < named; ++j) {
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(PyTuple_GET_ITEM(keywords, static_cast<Py_ssize_t>(j)), &size);
        if (utf8 == nullptr)
            throw py::error_already_set();
        const std::string_view name(utf8, static_cast<std::size_t>(size));
        std::size_t k = 0;
        while (k < N && s.parameters[k].name != name)
            ++k;
        if (k == N)
            call_error(s.name, "got an unexpected keyword argument '" + std::string(name) + "'");
        if (s.parameters[k].passed == Passed::by_position)
            call_error(s.name,
                       "got a positional-only argument passed as a keyword argument: '" + std::string(name) + "'");
        if (passed[k])
            call_error(s.name, "got multiple values for argument '" + std::string(name) + "'");
        call.*(s.parameters[k].field) = py::reinterpret_borrow<py::object>(args[given + j]);
        passed[k] = true;
    }
    for (std::size_t k = 0; k < N; ++k) {
        if (passed[k])
            continue;
        if (s.parameters[k].fallback.empty())
            call_error(s.name, "missing required argument '" + std::string(s.parameters[k].name) + "'");
        call.*(s.parameters[k].field) = fallback_object(s.parameters[k].fallback);
    }
    return call;
}

// The result of f(), or nullptr with the Python exception that a C++ one
// stands for set.  Not noexcept: a thread that CPython ends while it
// finalizes (pthread_exit, in taking the lock back) unwinds through here,
// and it must pass.
template <class F>
PyObject* translated(F&& f) {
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
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "velnor: an unknown C++ exception");
    }
    return nullptr;
}

// What CPython calls: F(module, the call's arguments bound by S).
template <const auto& S, auto F>
PyObject* vectorcall(PyObject* module, PyObject* const* args, Py_ssize_t given, PyObject* keywords) {
    return translated([&] { return F(py::handle(module), bound(S, args, static_cast<std::size_t>(given), keywords)); });
}

// The method CPython keeps a pointer to for as long as the function lives:
// one for each function, for the process's life.
template <const auto& S, auto F>
inline PyMethodDef method{S.name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&vectorcall<S, F>)),
                          METH_FASTCALL | METH_KEYWORDS, docstring<S>.data()};

// The function S declares, computed by F, as a function of module whose
// __module__ is package.
template <const auto& S, auto F>
py::object function(py::module_& module, const char* package) {
    static_assert(well_formed(S), "a signature Python could write");
    const py::str name(package);
    auto made = py::reinterpret_steal<py::object>(PyCMethod_New(&method<S, F>, module.ptr(), name.ptr(), nullptr));
    if (!made)
        throw py::error_already_set();
    return made;
}

} // namespace velnor::python
