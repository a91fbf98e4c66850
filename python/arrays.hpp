// The Python module's rows: each row from the row source (table/rows.hpp),
// its figures written into arrays the caller holds, one element a row, by
// as many threads as asked.  Nothing here touches a Python object, so that
// the rows are computed with the interpreter's lock released.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <thread>
#include <vector>

#include "common/diameter.hpp"
#include "model/figures.hpp"
#include "table/rows.hpp"

namespace velnor::python {

// One worker's rows: a row source of its own, and for each of its fields
// the array it writes: a double a row, and for a note a bool a row, or a
// double (1, 0) when notes_as_numbers, so that a missing row can be NaN
// there too.  missing, when given, holds a bool a row, set for each row
// written as missing.
class ArrayRows {
public:
    ArrayRows(const std::vector<const Figure*>& columns, const std::vector<void*>& arrays,
              bool notes_as_numbers = false, bool* missing = nullptr)
        : source_(columns), arrays_(arrays), notes_as_numbers_(notes_as_numbers), missing_(missing) {
        const auto fields = source_.fields();
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].flag == nullptr)
                numbers_.push_back({fields[k].number, static_cast<double*>(arrays_[k])});
            else if (notes_as_numbers_)
                notes_.push_back({fields[k].flag, static_cast<double*>(arrays_[k])});
            else
                flags_.push_back({fields[k].flag, static_cast<bool*>(arrays_[k])});
        }
    }

    // Row i of a diameter as a reader writes it (common/diameter.hpp's one
    // rule), of a word as velnor reads one, of a number, or of a sweep's
    // point: the verdict, and the row written when it is accepted.  A
    // written diameter refused is not_positive here; what its refusal says
    // is found again from its text.
    Diameter::Kind written(std::size_t i, std::string_view text) {
        const Written w = source_.written(text, text.size());
        return w.kind == Written::accepted ? stored(i, {Diameter::accepted, w.metres}) : Diameter::not_positive;
    }
    Diameter::Kind word(std::size_t i, std::string_view text) { return stored(i, source_.word(text, text.size())); }
    Diameter::Kind number(std::size_t i, double d) { return stored(i, source_.number(d)); }
    Diameter::Kind point(std::size_t i, double d) {
        return stored(i, {source_.point(d) ? Diameter::accepted : Diameter::out_of_range, d});
    }

    // Row i as a missing value: NaN in every number, false in a note of
    // bools (the missing array says which rows those are).
    void missing(std::size_t i) {
        const auto fields = source_.fields();
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].flag != nullptr && !notes_as_numbers_)
                static_cast<bool*>(arrays_[k])[i] = false;
            else
                static_cast<double*>(arrays_[k])[i] = std::numeric_limits<double>::quiet_NaN();
        }
        if (missing_ != nullptr)
            missing_[i] = true;
    }

private:
    Diameter::Kind stored(std::size_t i, const Diameter& d) {
        if (d.kind != Diameter::accepted)
            return d.kind;
        for (const auto& [from, to] : numbers_)
            to[i] = *from;
        for (const auto& [from, to] : flags_)
            to[i] = *from;
        for (const auto& [from, to] : notes_)
            to[i] = *from ? 1.0 : 0.0;
        return Diameter::accepted;
    }

    // Where each chosen field's value lies in the record and the array it
    // goes to, sorted by kind once, so that a row is three plain loops.
    template <class From, class To>
    struct Copy {
        const From* from;
        To* to;
    };

    RowSource source_;
    std::vector<void*> arrays_;
    bool notes_as_numbers_;
    bool* missing_;
    std::vector<Copy<double, double>> numbers_;
    std::vector<Copy<bool, bool>> flags_;
    std::vector<Copy<bool, double>> notes_; // a note as 1 or 0, where a row may be NaN
};

// The first diameter refused among some rows, if any, and the number its
// row was judged by, when it was one.
struct Refusal {
    std::size_t index = 0;
    Diameter::Kind why = Diameter::accepted;
    double value = 0.0;
};

// Rows [first, last), each given by row(rows, i), a Diameter: the verdict,
// and for a number the number judged.  The rows are shared out in
// contiguous parts among the workers (one thread each, the calling one
// among them); no part is smaller than least rows.  The rows are
// independent, so that the figures are the same however many workers
// compute them.  Returns the refused row of least index: a part stops at
// its first refusal, and so does any part past a refusal already found.
template <class Row>
Refusal compute_rows(std::vector<ArrayRows*>& workers, std::size_t first, std::size_t last, std::size_t least,
                     Row row) {
    const std::size_t n = last - first;
    const std::size_t parts = std::clamp<std::size_t>(n / std::max<std::size_t>(least, 1), 1, workers.size());
    std::vector<Refusal> found(parts);
    std::atomic<std::size_t> lowest = last; // the least index refused so far
    const auto part = [&](std::size_t k) {
        const std::size_t end = first + n * (k + 1) / parts;
        for (std::size_t i = first + n * k / parts; i < end; ++i) {
            if (i > lowest.load(std::memory_order_relaxed))
                return;
            if (const Diameter d = row(*workers[k], i); d.kind != Diameter::accepted) {
                found[k] = {i, d.kind, d.metres};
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
