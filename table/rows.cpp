#include "table/rows.hpp"

#include "model/evaluate.hpp"

namespace velnor {

RowSource::RowSource(const std::vector<const Figure*>& columns) {
    fields_.reserve(columns.size());
    for (const Figure* f : columns)
        fields_.push_back({f, f->number != nullptr ? &f->number(record_) : nullptr,
                           f->flag != nullptr ? &f->flag(record_) : nullptr});
}

Diameter RowSource::word(std::string_view text, std::size_t length) {
    return judge_diameter(text, length, [this](double metres) { return evaluate(record_, metres); });
}

Diameter RowSource::number(double d) {
    return judge_number(d, [this](double metres) { return evaluate(record_, metres); });
}

bool RowSource::point(double d) { return evaluate(record_, d); }

} // namespace velnor
