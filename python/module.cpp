// velnor._velnor, the compiled part of the package velnor: velnor's
// figures as numpy arrays, its dialogue and velnor-table in process.  A
// thin layer: it reads Python arguments (items.hpp, values.hpp), hands
// them to the model, common/, dialogue/ and table/, and gives back what
// they computed (tables.hpp) or printed.  Each function is declared once,
// its parameters with it (signature.hpp); its docstring is docstrings.hpp's.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/bounded.hpp"
#include "common/version.hpp"
#include "dialogue/intro.hpp"
#include "dialogue/memory_session.hpp"
#include "model/evaluate.hpp"
#include "model/figures.hpp"
#include "python/docstrings.hpp"
#include "python/items.hpp"
#include "python/lock.hpp"
#include "python/signature.hpp"
#include "python/tables.hpp"
#include "python/values.hpp"
#include "table/columns.hpp"
#include "table/run.hpp"
#include "table/sweep.hpp"
#include "texts/prose.hpp"

namespace velnor::python {

namespace {

// The keywords the functions that compute rows share; a keyword of them
// all is a member here and a line in each of their signatures.
struct RowKeywords {
    py::object columns, strict, errors, threads;
};

// How a call reads its diameters, from its keywords.
Rules rules_of(const RowKeywords& call) { return {strict_of(call.strict), coerce_of(call.errors)}; }

struct EvaluateCall : RowKeywords {
    py::object diameter;
};
struct TableCall : RowKeywords {
    py::object diameters;
};
struct SweepCall : RowKeywords {
    py::object start, stop, steps;
};
struct InputCall {
    py::object input;
};
struct RunTableCall {
    py::object args, input;
};
struct TextCall {
    py::object text;
};

// ---- The figures of one diameter.

// A figure as evaluate() gives it: a float, a note a bool (or by coerce a
// float), NaN where the row is missing.
py::object figure_of(const Figure& f, const Evaluation& e, bool missing, bool coerce) {
    if (missing)
        return py::float_(std::numeric_limits<double>::quiet_NaN());
    if (!f.is_note())
        return py::float_(f.number(e));
    if (coerce)
        return py::float_(f.flag(e) ? 1.0 : 0.0);
    return py::bool_(f.flag(e));
}

// One diameter's figures, the chosen ones (null for all of them): a dict
// in the order of the columns.  For all of them, a copy of the module's
// dict of the names takes each figure in its place without growing: the
// dict is built in about a microsecond.
py::object evaluate_one(py::handle module, py::handle diameter, const std::vector<const Figure*>* chosen,
                        const Rules& rules, Kept& k) {
    const Item item = read_item(diameter, Place{"diameter", false}, 0, k);
    Evaluation e;
    const Diameter d = judged(item, rules.strict, [&e](double metres) { return evaluate(e, metres); });
    if (d.kind != Diameter::accepted && !rules.coerce)
        throw py::value_error(refusal(item, d.kind, rules.strict));
    const bool missing = d.kind != Diameter::accepted;
    if (chosen != nullptr) {
        py::dict row;
        for (const Figure* f : *chosen)
            row[py::str(f->name.data(), f->name.size())] = figure_of(*f, e, missing, rules.coerce);
        return row;
    }
    const py::tuple names = module.attr("_names");
    auto row = py::reinterpret_steal<py::dict>(PyDict_Copy(module.attr("_row").ptr()));
    if (!row)
        throw py::error_already_set();
    std::size_t n = 0;
    for (const Figure& f : figures()) {
        const py::object figure = figure_of(f, e, missing, rules.coerce);
        if (PyDict_SetItem(row.ptr(), PyTuple_GET_ITEM(names.ptr(), n++), figure.ptr()) != 0)
            throw py::error_already_set();
    }
    return row;
}

py::object evaluate_of(py::handle module, const EvaluateCall& call) {
    const bool all = call.columns.is_none();
    const std::vector<const Figure*> chosen = all ? std::vector<const Figure*>{} : chosen_columns(call.columns);
    const Rules rules = rules_of(call);
    const std::size_t threads = threads_of(call.threads);
    Kept k(module);
    const py::handle diameter = call.diameter;
    if (!array_like(diameter, k) && !PyList_Check(diameter.ptr()) && !PyTuple_Check(diameter.ptr()))
        return evaluate_one(module, diameter, all ? nullptr : &chosen, rules, k);
    const Given g = given_of(diameter, "diameter", k, true);
    Arrays t = allocate(all ? all_columns() : chosen, g.n, threads, layout_of(rules, false));
    rows_of(t, g, Place{"diameter", true, &g.shape, g.labels}, rules, k, life_of(module));
    return dict_of(t, &g.shape);
}

// ---- Tables and sweeps.

// The arrays of the rows of the diameters given, laid out as a dict or as
// blocks.
Arrays table_arrays(py::handle module, const TableCall& call, bool blocks) {
    std::vector<const Figure*> chosen = chosen_columns(call.columns);
    const Rules rules = rules_of(call);
    const std::size_t threads = threads_of(call.threads);
    Kept k(module);
    const Given g = given_of(call.diameters, "diameters", k);
    Arrays t = allocate(std::move(chosen), g.n, threads, layout_of(rules, blocks));
    rows_of(t, g, Place{"diameters", true, nullptr, g.labels}, rules, k, life_of(module));
    return t;
}

py::object table_of(py::handle module, const TableCall& call) { return dict_of(table_arrays(module, call, false)); }
py::object table_blocks(py::handle module, const TableCall& call) {
    return blocks_of(table_arrays(module, call, true));
}

Arrays sweep_arrays(py::handle module, const SweepCall& call, bool blocks) {
    Kept k(module);
    // Judged in the order given: start, stop, steps (a call's arguments
    // are evaluated in no set order).
    const double from = sweep_end_of(call.start, "start", k);
    const double to = sweep_end_of(call.stop, "stop", k);
    const LogSweep sweep(from, to, steps_of(call.steps));
    std::vector<const Figure*> chosen = chosen_columns(call.columns);
    const std::size_t threads = threads_of(call.threads);
    Arrays t = allocate(std::move(chosen), static_cast<std::size_t>(sweep.n), threads, Layout{blocks, false, false});
    sweep_rows(t, sweep, life_of(module));
    return t;
}

py::object sweep_of(py::handle module, const SweepCall& call) { return dict_of(sweep_arrays(module, call, false)); }
py::object sweep_blocks(py::handle module, const SweepCall& call) {
    return blocks_of(sweep_arrays(module, call, true));
}

// ---- velnor and velnor-table in process.

py::object session_of(py::handle module, const InputCall& call) {
    const InputBytes in(call.input, "input");
    const std::string_view bytes = in.bytes();
    const InMemoryRun r = interruptible(
        life_of(module), [bytes](const std::atomic<bool>* stop) { return session_in_memory(bytes, stop); });
    if (!r.err.empty() && PyErr_WarnEx(PyExc_RuntimeWarning, r.err.substr(0, r.err.find('\n')).c_str(), 1) != 0)
        throw py::error_already_set();
    return py::make_tuple(text(r.out), r.status);
}

py::object run_table_of(py::handle module, const RunTableCall& call) {
    const py::handle given = call.args;
    if (PyUnicode_Check(given.ptr()) || bytes_like(given) || !py::isinstance<py::iterable>(given))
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
    const InputBytes in(call.input.is_none() ? py::str("") : call.input, "input");
    const std::string_view bytes = in.bytes();
    const InMemoryRun r = interruptible(life_of(module), [&words, bytes](const std::atomic<bool>* stop) {
        return run_table_in_memory(words, bytes, stop);
    });
    return py::make_tuple(text(r.out), text(r.err), r.status);
}

// ---- What the package's documentation and types are made from.

py::object columns_of(py::handle module, const NoArguments&) {
    const py::object column = module.attr("_Column");
    py::list all;
    for (const Figure& f : figures())
        all.append(column(py::str(f.name.data(), f.name.size()), py::str(f.unit.data(), f.unit.size()),
                          py::str(prose(f.meaning, Style::ascii)),
                          py::str(f.library_unit.data(), f.library_unit.size())));
    return all;
}

py::object samples_of(py::handle, const NoArguments&) {
    py::list all;
    for (const Sample& s : samples())
        all.append(py::make_tuple(s.name, s.word));
    return all;
}

py::object prose_of(py::handle, const TextCall& call) {
    if (!PyUnicode_Check(call.text.ptr()))
        type_error("text", "a str", call.text);
    py::object keep;
    return py::str(prose(utf8(call.text, keep), Style::ascii));
}

py::object unit_definitions_of(py::handle, const NoArguments&) {
    std::string text;
    for (const LibraryUnit& u : library_units())
        text.append(u.name).append(" = ").append(prose(u.size, Style::ascii)).append("\n");
    return py::str(text);
}

py::object ending_of(py::handle module, const NoArguments&) {
    end(life_of(module));
    return py::none();
}

// ---- The signatures.

constexpr auto evaluate_signature = signature<EvaluateCall>(
    "evaluate", docs::evaluate, positional("d", &EvaluateCall::diameter),
    argument("columns", &EvaluateCall::columns, "None"), keyword("strict", &EvaluateCall::strict, "True"),
    keyword("errors", &EvaluateCall::errors, "'raise'"), keyword("threads", &EvaluateCall::threads, "None"));

// table() and _blocks(), which frame() makes a DataFrame of.
constexpr auto table_signature(const char* name, std::string_view doc) {
    return signature<TableCall>(
        name, doc, argument("diameters", &TableCall::diameters), argument("columns", &TableCall::columns, "None"),
        keyword("strict", &TableCall::strict, "True"), keyword("errors", &TableCall::errors, "'raise'"),
        keyword("threads", &TableCall::threads, "None"));
}
constexpr auto table_signature_of = table_signature("table", docs::table);
constexpr auto blocks_signature = table_signature("_blocks", docs::blocks);

// sweep() and _sweep_blocks(), which sweep_frame() makes a DataFrame of.
constexpr auto sweep_signature(const char* name, std::string_view doc) {
    return signature<SweepCall>(name, doc, argument("start", &SweepCall::start), argument("stop", &SweepCall::stop),
                                argument("steps", &SweepCall::steps), argument("columns", &SweepCall::columns, "None"),
                                keyword("threads", &SweepCall::threads, "None"));
}
constexpr auto sweep_signature_of = sweep_signature("sweep", docs::sweep);
constexpr auto sweep_blocks_signature = sweep_signature("_sweep_blocks", docs::sweep_blocks);

constexpr auto session_signature =
    signature<InputCall>("session", docs::session, positional("input", &InputCall::input));
constexpr auto run_table_signature = signature<RunTableCall>(
    "run_table", docs::run_table, argument("args", &RunTableCall::args), argument("input", &RunTableCall::input, "''"));
constexpr auto columns_signature = signature<NoArguments>("columns", docs::columns);
constexpr auto samples_signature = signature<NoArguments>("samples", docs::samples);
constexpr auto prose_signature = signature<TextCall>("_prose", docs::prose, positional("text", &TextCall::text));
constexpr auto unit_definitions_signature = signature<NoArguments>("unit_definitions", docs::unit_definitions);
constexpr auto ending_signature = signature<NoArguments>("_ending", docs::ending);

void define_functions(py::module_& m) {
    // Their __module__ is the package's: help() and repr() name velnor.
    constexpr const char* package = "velnor";
    m.attr("evaluate") = function<evaluate_signature, &evaluate_of>(m, package);
    m.attr("table") = function<table_signature_of, &table_of>(m, package);
    m.attr("_blocks") = function<blocks_signature, &table_blocks>(m, package);
    m.attr("sweep") = function<sweep_signature_of, &sweep_of>(m, package);
    m.attr("_sweep_blocks") = function<sweep_blocks_signature, &sweep_blocks>(m, package);
    m.attr("session") = function<session_signature, &session_of>(m, package);
    m.attr("run_table") = function<run_table_signature, &run_table_of>(m, package);
    m.attr("columns") = function<columns_signature, &columns_of>(m, package);
    m.attr("samples") = function<samples_signature, &samples_of>(m, package);
    m.attr("_prose") = function<prose_signature, &prose_of>(m, package);
    m.attr("unit_definitions") = function<unit_definitions_signature, &unit_definitions_of>(m, package);
    m.attr("_ending") = function<ending_signature, &ending_of>(m, package);
}

} // namespace

} // namespace velnor::python

PYBIND11_MODULE(_velnor, m) {
    namespace py = pybind11;
    using namespace pybind11::literals;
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
    m.attr("_Fraction") = py::module_::import("fractions").attr("Fraction");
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
    velnor::python::make_life(m);
    velnor::python::define_functions(m);
    // Before the interpreter finalizes, no thread of the module is to take
    // the lock again (lock.hpp).
    py::module_::import("atexit").attr("register")(m.attr("_ending"));
}
