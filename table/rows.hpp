// The one source of rows: a diameter judged and evaluated, and for each
// chosen column where its value lies in the row's records.  velnor-table
// writes rows from it as text, the Python module into arrays, the page as
// the columns of its plots.
//
// Every row computes velnor's evaluation, by which the diameter is judged.
// A record of another model (Records, model/figures.hpp) is the source's
// too, with the inputs that model takes beyond the diameter, and a row
// computes it when one of the chosen columns reads it.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/diameter.hpp"
#include "model/evaluation.hpp"
#include "model/figures.hpp"

namespace velnor {

class RowSource {
public:
    // A chosen column: its figure, and its value in the record, a number
    // or (for a crust note) a flag.
    struct Field {
        const Figure* figure;
        const double* number;
        const bool* flag;
    };

    explicit RowSource(const std::vector<const Figure*>& columns);
    // The fields point into the source's own record.
    RowSource(const RowSource&) = delete;
    RowSource& operator=(const RowSource&) = delete;

    // A diameter word of length bytes (text holds its start at least),
    // judged as velnor judges a word; accepted, it is the row's.
    Diameter word(std::string_view text, std::size_t length);

    // A diameter as a reader writes it, of length bytes (text holds its
    // start at least), judged whole (common/diameter.hpp); accepted, it is
    // the row's.
    Written written(std::string_view text, std::size_t length);

    // A number, judged as the word of its shortest digits.
    Diameter number(double d);

    // A point of a sweep, a positive number already: the row's, unless a
    // figure for it would not be finite (false).
    bool point(double d);

    std::span<const Field> fields() const { return fields_; }

private:
    // Evaluates d into the record: true when every figure velnor prints for
    // it is finite, as finite() has it, read through numbers_.
    bool evaluated(double d);

    Evaluation record_;
    std::vector<Field> fields_;
    std::vector<const double*> numbers_; // every number figure, chosen or not
};

} // namespace velnor
