/*
 * Turns a diameter, given as text or as a double, into one row of arrays the caller holds. A Rows
 * evaluates into its own record and printout, and write then copies the chosen columns out of
 * them, so a row is written only after its evaluation succeeds.
 */
#include "python/rows.hpp"

#include "common/shortest.hpp"

namespace velnor::python {

bool is_note(const Column& c) { return c.source == Source::note; }

std::string number_word(double d) {
    char text[shortest_room];
    const char* end = shortest(text, d);
    return {text, static_cast<std::size_t>(end - text)};
}

// The evaluation runs as a callback of the judging, its bool telling judge_diameter whether the
// figures came out.
Diameter::Kind judge_word(Evaluation& e, Printout& p, std::string_view text) {
    return judge_diameter(text, text.size(), [&](double metres) { return evaluate(e, p, metres); }).kind;
}

Diameter::Kind judge_number(Evaluation& e, Printout& p, double d) {
    char text[shortest_room];
    const char* end = shortest(text, d);
    return judge_word(e, p, {text, static_cast<std::size_t>(end - text)});
}

Rows::Rows(const std::vector<Target>& targets) {
    fields_.reserve(targets.size());
    // Addresses are resolved once, here; they stay good because record_ and printout_ are members
    // and Rows cannot be copied.
    for (const Target& t : targets)
        fields_.push_back({t.column, column_address(*t.column, record_, printout_), t.data});
}

// Each value is the double velnor prints, read from the very line it is
// printed on; a note is whether its line is printed.
void Rows::write(std::size_t i) {
    for (const Field& f : fields_) {
        if (f.value != nullptr)
            static_cast<double*>(f.data)[i] = *f.value;
        else
            static_cast<bool*>(f.data)[i] = note_printed(*f.column, printout_);
    }
}

Diameter::Kind Rows::word(std::size_t i, std::string_view text) {
    const Diameter::Kind why = judge_word(record_, printout_, text);
    // A refused diameter leaves element i of the arrays untouched.
    if (why == Diameter::accepted)
        write(i);
    return why;
}

Diameter::Kind Rows::number(std::size_t i, double d) {
    const Diameter::Kind why = judge_number(record_, printout_, d);
    if (why == Diameter::accepted)
        write(i);
    return why;
}

// Skips the text that number goes through.
Diameter::Kind Rows::point(std::size_t i, double d) {
    if (!evaluate(record_, printout_, d))
        return Diameter::out_of_range;
    write(i);
    return Diameter::accepted;
}

} // namespace velnor::python
