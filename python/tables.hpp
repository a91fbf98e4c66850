// A table's arrays and the workers that fill them: the arrays allocated
// for the columns chosen, as a dict of arrays or as the blocks a pandas
// DataFrame is made of without a copy; and the rows computed a run at a
// time, each run with the lock released, a Ctrl-C looked for between two.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "model/figures.hpp"
#include "python/arrays.hpp"
#include "python/items.hpp"
#include "python/lock.hpp"
#include "table/sweep.hpp"

namespace velnor::python {

// How a table's arrays are laid out: as a dict, an array for each column
// (a note's of bools, or by notes_as_numbers of 1, 0 and NaN, so that a
// missing row can be NaN there too); as blocks, the numbers in one 2-D
// array, a row of it a column, the notes (bools) in another, and by
// missing_rows an array of bools saying which rows are missing.
struct Layout {
    bool blocks = false;
    bool notes_as_numbers = false;
    bool missing_rows = false;
};

// Rules as a layout: a table that may have missing rows has NaN in them.
Layout layout_of(const Rules& rules, bool blocks);

// The arrays of a table of n rows and the workers that write into them,
// each with a row source of its own.
struct Arrays {
    std::vector<const Figure*> chosen;
    std::vector<py::array> columns;     // as a dict: in the order chosen
    py::object numbers, notes, missing; // as blocks
    std::vector<std::unique_ptr<ArrayRows>> owned;
    std::vector<ArrayRows*> workers;
};

// No more workers are made than a table has shares of least_share rows,
// some milliseconds' work each: a thread costs some tens of microseconds.
constexpr std::size_t least_share = 1024;

// Rows are computed this many a worker at a time with the lock released;
// between two such runs the lock is taken again, to read the next items
// and to see a Ctrl-C.  A few milliseconds' work.
constexpr std::size_t rows_at_once = std::size_t{1} << 13;

// threads as threads_of() gives it, 0 for one for each processor.
Arrays allocate(std::vector<const Figure*> chosen, std::size_t n, std::size_t threads, const Layout& layout);

// The arrays as the dict handed out: column name to array, in the order
// chosen, each in shape when one is given.
py::dict dict_of(const Arrays& t, const std::vector<py::ssize_t>* shape = nullptr);

// The arrays as blocks, as frame() makes a DataFrame of them: (names,
// notes_at, numbers, notes, missing), the places of the notes among the
// names, missing None unless the layout keeps it.
py::tuple blocks_of(const Arrays& t);

// The rows of the diameters given, into t; a refused row raises
// ValueError naming its place, unless rules.coerce makes it missing.
void rows_of(Arrays& t, const Given& g, const Place& place, const Rules& rules, Kept& k, Life& life);

// The rows of a sweep, into t; the first point whose figures would not be
// finite raises ValueError naming its step.
void sweep_rows(Arrays& t, const LogSweep& sweep, Life& life);

} // namespace velnor::python
