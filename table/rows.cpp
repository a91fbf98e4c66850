#include "table/rows.hpp"

#include <cmath>

#include "model/evaluate.hpp"

namespace velnor {

RowSource::RowSource(const std::vector<const Figure*>& columns) {
    const Records records{&record_};
    fields_.reserve(columns.size());
    for (const Figure* f : columns)
        fields_.push_back({f, f->number != nullptr ? &f->number(records) : nullptr,
                           f->flag != nullptr ? &f->flag(records) : nullptr});
    // The figures velnor prints, whose finiteness judges a diameter.
    for (const Figure& f : figures())
        if (f.by_default && f.record == Record::velnor && f.number != nullptr)
            numbers_.push_back(&f.number(records));
}

// The figures' addresses taken once, rather than each asked of the table
// for every row: the same check as finite(), at a fraction of its cost.
bool RowSource::evaluated(double d) {
    compute(record_, d);
    for (const double* v : numbers_)
        if (!std::isfinite(*v))
            return false;
    return true;
}

Diameter RowSource::word(std::string_view text, std::size_t length) {
    return judge_diameter(text, length, [this](double metres) { return evaluated(metres); });
}

Written RowSource::written(std::string_view text, std::size_t length) {
    return judge_written(text, length, [this](double metres) { return evaluated(metres); });
}

Diameter RowSource::number(double d) {
    return judge_number(d, [this](double metres) { return evaluated(metres); });
}

bool RowSource::point(double d) { return evaluated(d); }

} // namespace velnor
