// Every figure velnor computes for a diameter, described once: its column
// name, its units, its name in words, what it means, the group a reader
// finds it in, where the model's own constants make it differ from what a
// reader would assume, and where its value lies in the evaluation record.
// velnor-table's columns, the page's rows, the Python module's columns and
// the documents are all made from this table.
//
// The texts name the model's constants rather than spell them: "{rhoe}
// kg/m^3" stands for the crust's density as the model has it.  prose.hpp
// (table/) writes them out; see there for the forms a constant takes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/evaluation.hpp"

namespace velnor {

// The groups, as a reader thinks of the figures: the body, destroying it,
// the lesser thresholds, an impact, and the two reactant tables.
enum class Group : std::uint8_t { body, destroy, thresholds, impact, deuterium_tritium, hydrogen_lithium6 };

struct GroupText {
    Group group;
    std::string_view key;     // a short name, for the page's own use
    std::string_view heading; // in plain words
    std::string_view about;   // one sentence on the whole group
    std::string_view method;  // how velnor computes the group's figures
};

struct Figure {
    std::string_view name;         // velnor-table's column
    std::string_view unit;         // as velnor-table writes it
    std::string_view library_unit; // as unit libraries (pint) spell it; "" for a note
    std::string_view unit_words;   // in words; "" for a note
    std::string_view words;        // its name in words
    std::string_view meaning;      // one line, as --list-columns gives it
    std::string_view sentence;     // what it means, for a reader
    std::string_view caveat;       // where velnor's constants differ from a reader's, or ""
    Group group;
    const double& (*number)(const Evaluation&); // where its value lies; null for a note
    const bool& (*flag)(const Evaluation&);     // a crust note's, else null

    bool is_note() const { return flag != nullptr; }
};

// Every figure, in the order of velnor-table's columns.
std::span<const Figure> figures();

// The figure of that column name, or null.
const Figure* find_figure(std::string_view name);

// The groups in the order a reader meets them, each at the index its Group has.
std::span<const GroupText> groups();

// A sample asteroid of velnor's introduction as a reader meets it: its
// name cleaned of velnor's punctuation and spelling (velnor's own lines
// keep them), a few words on what it is, and today's measure of its size
// where velnor's own differs from it ("" where it does not).
struct SampleText {
    std::string_view velnor_name; // as the introduction spells it, its spaces as one
    std::string_view name;
    std::string_view about;
    std::string_view today;
};

// The introduction's samples, in its order.
std::span<const SampleText> sample_texts();

// The sample of that name as the introduction spells it (its spaces as
// they come), or null.
const SampleText* find_sample_text(std::string_view velnor_name);

// Every text of the figures, the groups and the samples, for the tests and
// the documents, which hold them to the constants they name.
std::vector<std::string_view> all_texts();

// A number the texts may name: a constant of the model, or a figure from
// outside it that a caveat compares the model with (reference is true).
struct Constant {
    std::string_view name;
    double value;
    bool reference;
};

// Every constant the texts may name.
std::span<const Constant> constants();

// The constant of that name, or null.
const Constant* find_constant(std::string_view name);

// A unit of the model's own, which unit libraries do not know: its name,
// as the figures' library_unit spells it, and its size in the units they
// know, a text naming the model's constants as the figures' texts do
// ("{pounds_per_ton} / {pounds_per_kg} * kilogram").
struct LibraryUnit {
    std::string_view name;
    std::string_view size;
};

// The ton of the reactant tables, 2000 lb of 1/2.205 kg each (a short ton
// is 2000 lb of 0.45359237 kg), and the megaton the impact energies are
// converted at, 4.189e15 J (velnor's megaton elsewhere is 4.184e15 J).
std::span<const LibraryUnit> library_units();

// True when every figure velnor prints for e is a finite number: the
// record's figures (the diameter, entered as a finite number, aside).
bool finite(const Evaluation& e);

} // namespace velnor
