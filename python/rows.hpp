// The rows the Python module hands out: for each diameter, the figures of
// the chosen columns written into arrays the caller holds, one element a
// row, by as many threads as asked.  Nothing here touches a Python object,
// so that the rows are computed with the interpreter's lock released.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/diameter.hpp"
#include "model/evaluate.hpp"
#include "model/evaluation.hpp"
#include "table/columns.hpp"

namespace velnor::python {

// Where a column's values go: a double a row, or for a crust note a bool a
// row, true where velnor prints the note.
struct Target {
    const Column* column;
    void* data;
};

// Whether a column holds a note's flags rather than a number.
bool is_note(const Column& c);

// The word a number stands for: its shortest decimal, which reads back as
// the same double ("1e+300", "7000", "-5", "inf", "nan").  A number is
// judged as velnor-table judges this word.
std::string number_word(double d);

// The verdict on a diameter word, judged as velnor-table judges an
// argument, or on a number, judged as its word; an accepted one is
// evaluated into e and p.
Diameter::Kind judge_word(Evaluation& e, Printout& p, std::string_view text);
Diameter::Kind judge_number(Evaluation& e, Printout& p, double d);

class Rows {
public:
    explicit Rows(const std::vector<Target>& targets);
    // The fields point into the rows' own record.
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Row i of a diameter word or a number, judged as above: the verdict,
    // and the row written when it is accepted.
    Diameter::Kind word(std::size_t i, std::string_view text);
    Diameter::Kind number(std::size_t i, double d);

    // Row i of a point of a sweep, a positive number already: refused
    // (out_of_range) only when a figure would not be finite.
    Diameter::Kind point(std::size_t i, double d);

private:
    struct Field {
        const Column* column;
        const double* value; // into the record or printout; null for a note
        void* data;
    };

    void write(std::size_t i);

    Evaluation record_;
    Printout printout_;
    std::vector<Field> fields_;
};

// The first diameter refused among some rows, if any.
struct Refusal {
    std::size_t index = 0;
    Diameter::Kind why = Diameter::accepted;
};

// Rows [first, last), each given by row(rows, i), shared out in
// contiguous parts among the workers (one Rows each, one thread each, the
// calling one among them); no part is smaller than least rows.  The rows
// are independent, so that the figures are the same however many workers
// compute them.  Returns the refused row of least index: a part stops at
// its first refusal, and so does any part past a refusal already found.
template <class Row>
Refusal compute_rows(std::vector<Rows*>& workers, std::size_t first, std::size_t last, std::size_t least, Row row) {
    const std::size_t n = last - first;
    const std::size_t parts = std::clamp<std::size_t>(n / std::max<std::size_t>(least, 1), 1, workers.size());
    std::vector<Refusal> found(parts);
    std::atomic<std::size_t> lowest = last; // the least index refused so far
    const auto part = [&](std::size_t k) {
        const std::size_t end = first + n * (k + 1) / parts;
        for (std::size_t i = first + n * k / parts; i < end; ++i) {
            if (i > lowest.load(std::memory_order_relaxed))
                return;
            if (const Diameter::Kind why = row(*workers[k], i); why != Diameter::accepted) {
                found[k] = {i, why};
                for (std::size_t seen = lowest.load(); i < seen && !lowest.compare_exchange_weak(seen, i);)
                    ;
                return;
            }
        }
    };
    {
        std::vector<std::jthread> others;
        for (std::size_t k = 1; k < parts; ++k)
            others.emplace_back(part, k);
        part(0);
    }
    for (const Refusal& r : found)
        if (r.why != Diameter::accepted)
            return r; // the parts are in order, and each stopped at its first
    return {};
}

} // namespace velnor::python
