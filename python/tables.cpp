/*
 * Makes a table's NumPy arrays, has several workers fill them and packs them for Python.
 * allocate() comes first: its workers are given bare pointers into arrays that the same Arrays
 * holds, so that object must outlive the filling. rows_of() or sweep_rows() then writes the rows a
 * run at a time, in order, without the interpreter's lock inside a run and with it between runs,
 * where errors are raised and signals seen. Last comes dict_of() or blocks_of(), whichever fits
 * the layout allocated.
 */
#include "python/tables.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "common/shortest.hpp"
#include "table/table.hpp"

namespace velnor::python {

// The fields are blocks, notes_as_numbers, missing_rows in that order, so coerce sets missing_rows
// for blocks and notes_as_numbers for a dict, and the two are not set together.
Layout layout_of(const Rules& rules, bool blocks) {
    return blocks ? Layout{true, false, rules.coerce} : Layout{false, rules.coerce, false};
}

Arrays allocate(std::vector<const Figure*> chosen, std::size_t n, std::size_t threads, const Layout& layout) {
    Arrays t;
    std::vector<void*> arrays;
    bool* missing = nullptr;
    const auto rows = static_cast<py::ssize_t>(n);
    if (layout.blocks) {
        const auto notes = std::count_if(chosen.begin(), chosen.end(), [](const Figure* c) { return c->is_note(); });
        const auto numbers = static_cast<py::ssize_t>(chosen.size()) - notes;
        py::array_t<double> number_block({numbers, rows});
        py::array_t<bool> note_block({static_cast<py::ssize_t>(notes), rows});
        // Each column takes the next n elements of its block. With n = 3 and a number, a note and
        // a number chosen, the numbers start at elements 0 and 3 of one block and the note at
        // element 0 of the other.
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
        // Moving the array objects passes on a reference and leaves their memory where it is, so
        // the pointers gathered above stay good.
        t.numbers = std::move(number_block);
        t.notes = std::move(note_block);
        t.missing = py::none();
        if (layout.missing_rows) {
            py::array_t<bool> missing_rows(rows);
            missing = missing_rows.mutable_data();
            // A new array's memory is not initialized, so the flags must be cleared before the
            // rows are computed.
            std::fill_n(missing, n, false);
            t.missing = std::move(missing_rows);
        }
    } else {
        for (const Figure* c : chosen) {
            py::array array = c->is_note() && !layout.notes_as_numbers ? py::array(py::array_t<bool>(rows))
                                                                       : py::array(py::array_t<double>(rows));
            arrays.push_back(array.mutable_data());
            t.columns.push_back(std::move(array));
        }
    }
    // No more workers than compute_rows can give a share of least_share.
    threads = std::clamp<std::size_t>(n / least_share, 1, threads == 0 ? processors() : threads);
    // With 5000 rows, 5000 / 1024 allows at most 4 workers; with 500 the quotient is 0 and the
    // clamp makes it 1, so there is a worker even for an empty table.
    for (std::size_t k = 0; k < threads; ++k) {
        t.owned.push_back(std::make_unique<ArrayRows>(chosen, arrays, layout.notes_as_numbers, missing));
        t.workers.push_back(t.owned.back().get());
    }
    // Moved only now, since each worker above is built from it.
    t.chosen = std::move(chosen);
    return t;
}

// Works on the dict layout only: in blocks, columns is empty. The extents must multiply to the
// number of rows, or reshape raises.
py::dict dict_of(const Arrays& t, const std::vector<py::ssize_t>* shape) {
    py::tuple extents(shape == nullptr ? 0 : shape->size());
    for (std::size_t k = 0; shape != nullptr && k < shape->size(); ++k)
        extents[k] = (*shape)[k];
    py::dict dict;
    for (std::size_t k = 0; k < t.chosen.size(); ++k) {
        py::object array = t.columns[k];
        // An empty shape differs from none: reshape(()) turns an array of one element into one of
        // no dimensions.
        if (shape != nullptr)
            array = array.attr("reshape")(extents);
        dict[py::str(t.chosen[k]->name.data(), t.chosen[k]->name.size())] = std::move(array);
    }
    return dict;
}

py::tuple blocks_of(const Arrays& t) {
    py::list names;
    py::list notes_at;
    for (const Figure* c : t.chosen) {
        // The size before the name is appended is the place that name will have: a number, a note
        // and a number give notes_at = (1,).
        if (c->is_note())
            notes_at.append(names.size());
        names.append(py::str(c->name.data(), c->name.size()));
    }
    return py::make_tuple(py::tuple(names), py::tuple(notes_at), t.numbers, t.notes, t.missing);
}

namespace {

// Ctrl-C, seen between two runs of rows.
void check_signals() {
    // Needs the lock. A Python signal handler may run here, and what it raises, such as
    // KeyboardInterrupt, ends the table between two runs.
    if (PyErr_CheckSignals() != 0)
        throw py::error_already_set();
}

// Rows [first, last) by the table's workers, with the lock released; by
// coerce a refused row is written as missing, and none is refused.
template <class Row>
Refusal unlocked_rows(Arrays& t, std::size_t first, std::size_t last, bool coerce, Life& life, Row row) {
    // row runs on the workers' threads without the lock, so it must not touch a Python object.
    return unlocked(life, [&] {
        if (!coerce)
            return compute_rows(t.workers, first, last, least_share, row);
        // Answering accepted for each row keeps a refusal from stopping the computation early; the
        // 0.0 is a filler, since only a refusal's value is quoted.
        return compute_rows(t.workers, first, last, least_share, [&row](ArrayRows& rows, std::size_t i) {
            if (row(rows, i).kind != Diameter::accepted)
                rows.missing(i);
            return Diameter{Diameter::accepted, 0.0};
        });
    });
}

// The rows of a float64 array: each number judged as it is, read once, so
// that a refusal quotes the number its row was judged by; a masked one is
// missing, as a NaN is.
void number_rows(Arrays& t, const Given& g, const Place& place, const Rules& rules, Life& life) {
    // A run grows with the workers: 4 of them take 4 * 8192 = 32768 rows, so 100000 rows make
    // three full runs and one of 1696.
    const std::size_t run = rows_at_once * t.workers.size();
    const double* data = g.numbers.data();
    const bool* mask = g.masked ? g.mask.data() : nullptr;
    for (std::size_t first = 0; first < g.n; first += run) {
        const Refusal r = unlocked_rows(
            t, first, std::min(g.n, first + run), rules.coerce, life, [data, mask](ArrayRows& rows, std::size_t i) {
                // The number under the mask is not looked at. The verdict given instead makes the
                // row missing under coerce and raises without it.
                if (mask != nullptr && mask[i])
                    return Diameter{Diameter::not_positive, std::numeric_limits<double>::quiet_NaN()};
                const double d = data[i];
                return Diameter{rows.number(i, d), d};
            });
        // The index counts from the start of the array, not of the run. Runs go in order and each
        // reports its least refused row, so the error is for the first bad row of all.
        if (r.why != Diameter::accepted)
            throw py::value_error(place.at(r.index) + ": " + refusal(r.value, r.why, false));
        check_signals();
    }
}

// The rows of a list or a tuple: a run of items read with the lock, then
// computed without it.  An item that cannot be read (a wrong type) ends the
// run before it: its error is raised once the rows before it are computed,
// unless one of them is refused, so that the error is always the first
// item's.
void item_rows(Arrays& t, const Given& g, const Place& place, const Rules& rules, Kept& k, Life& life) {
    const std::size_t run = rows_at_once * t.workers.size();
    const bool* mask = g.masked ? g.mask.data() : nullptr;
    // Valid only for a list or a tuple, whose items it reaches without a call for each.
    PyObject** given = PySequence_Fast_ITEMS(g.items.ptr());
    std::vector<Item> items;
    items.reserve(std::min(g.n, run));
    for (std::size_t first = 0; first < g.n; first += run) {
        std::size_t last = std::min(g.n, first + run);
        std::exception_ptr unread;
        items.clear();
        for (std::size_t i = first; i < last && !unread; ++i) {
            try {
                // When read_item throws, nothing is pushed, so items holds just the rows before
                // the bad one.
                items.push_back(mask != nullptr && mask[i] ? Item{Item::missing} : read_item(given[i], place, i, k));
            } catch (const py::error_already_set&) {
                unread = std::current_exception();
            } catch (const py::builtin_exception&) {
                unread = std::current_exception();
            }
        }
        // If item 5 of the first run cannot be read, items 0 to 4 are computed and last is 5. If a
        // run's first item fails, the range is empty and nothing is refused.
        last = first + items.size();
        const Refusal r =
            unlocked_rows(t, first, last, rules.coerce, life, [&items, first, &rules](ArrayRows& rows, std::size_t i) {
                return row(rows, i, items[i - first], rules.strict);
            });
        // Tested before unread, because a refused row always lies before the unreadable item.
        // items starts at the run's first row, hence r.index - first.
        if (r.why != Diameter::accepted)
            throw py::value_error(place.at(r.index) + ": " + refusal(items[r.index - first], r.why, rules.strict));
        // This holds under coerce too: only a refused diameter becomes missing, while an item that
        // could not be read still raises.
        if (unread)
            std::rethrow_exception(unread);
        check_signals();
    }
}

} // namespace

void rows_of(Arrays& t, const Given& g, const Place& place, const Rules& rules, Kept& k, Life& life) {
    if (g.items)
        item_rows(t, g, place, rules, k, life);
    else
        number_rows(t, g, place, rules, life);
}

// A sweep has no missing rows, so coerce is false. Each worker works out its own points from the
// index, and the message counts steps from 1: index 0 is step 1.
void sweep_rows(Arrays& t, const LogSweep& sweep, Life& life) {
    const auto n = static_cast<std::size_t>(sweep.n);
    const std::size_t run = rows_at_once * t.workers.size();
    for (std::size_t first = 0; first < n; first += run) {
        const Refusal r =
            unlocked_rows(t, first, std::min(n, first + run), false, life, [&sweep](ArrayRows& rows, std::size_t i) {
                const double d = sweep.point(i);
                return Diameter{rows.point(i, d), d};
            });
        if (r.why != Diameter::accepted)
            throw py::value_error("sweep step " + std::to_string(r.index + 1) + " (index " + std::to_string(r.index) +
                                  "): " + std::string(reason(r.why)) + ": " + shown(shortest_text(r.value)));
        check_signals();
    }
}

} // namespace velnor::python
