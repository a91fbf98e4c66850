// Every figure velnor computes for a diameter, described once: its column
// name, its units, its name in words, what it means, the group a reader
// finds it in, where the model's own constants make it differ from what a
// reader would assume, where its value lies in a record, and how a reader
// meets it on the page (its row, its curve).  velnor-table's columns, the
// page's rows and plots, the Python module's columns and the documents are
// all made from this table, and so is the set of them: no other list names
// the figures.
//
// The texts name the model's constants rather than spell them: "{rhoe}
// kg/m^3" stands for the crust's density as the model has it.  prose.hpp
// (texts/) writes them out; see there for the forms a constant takes.
//
// A figure of another model's record (a group of its own, computed from
// inputs of its own) is an entry like the others: its record joins
// Records and Record, its Where reads it there, the row source computes
// the records its columns read (table/rows.hpp), and by_default false
// keeps it out of velnor-table's default columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/evaluation.hpp"

namespace velnor {

// The records a row's figures read, each where the row keeps it: velnor's
// evaluation, computed for every row.
struct Records {
    const Evaluation* velnor = nullptr;
};

// Which record a figure reads, so that a row computes only those its
// columns need.
enum class Record : std::uint8_t { velnor };

// Where a figure's value lies in a row's records.  A figure of velnor's
// own record can be read from the evaluation alone.
template <class T>
struct Where {
    const T& (*in)(const Records&) = nullptr;

    const T& operator()(const Records& r) const { return in(r); }
    const T& operator()(const Evaluation& e) const { return in(Records{&e}); }
    constexpr bool operator==(std::nullptr_t) const { return in == nullptr; }
};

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

// How the page's figures explained show a figure: in a row of its own
// (the diameter as the reader gave it, unrounded, in the unit given); as
// the first of a row of two that another entry ends (a range from the slow
// impact to the fast one, reactant tons and the Shuttle loads that carry
// them, a crust note in words from its two note columns); as that second
// figure; or not at all (its value is another row's in another unit, or a
// constant the sentences name).
enum class Shows : std::uint8_t { one, given, range, reactant, note, second, left_out };

// The page's plots against the diameter, and the figures' curves in them.
enum class Plot : std::uint8_t { none, energy, crater, dust };

struct PlotText {
    Plot plot;
    std::string_view key;     // its element's name: plot-KEY
    std::string_view title;   // the caption's first words
    std::string_view caption; // the rest of it
    std::string_view what;    // what it shows, in words
    std::string_view y;       // its vertical axis
};

struct Figure {
    std::string_view name;         // velnor-table's column
    std::string_view unit;         // as velnor-table writes it
    std::string_view library_unit; // as unit libraries (pint) spell it; "" for a note
    std::string_view unit_words;   // in words; "" for a note
    std::string_view suffix;       // how the name ends for the unit; "" where it does not say it
    std::string_view words;        // its name in words
    std::string_view meaning;      // one line, as --list-columns gives it
    std::string_view sentence;     // what it means, for a reader
    std::string_view caveat;       // where velnor's constants differ from a reader's, or ""
    Group group{};
    Record record = Record::velnor;
    bool by_default = true; // among velnor-table's columns when none are named

    // On the page: its row; its place among its group's rows, counted from
    // 1, where that is not the columns' order (0); and for the second of a
    // row of two, the entry the row starts with.
    Shows shows = Shows::one;
    std::uint8_t place = 0;

    // The plot that draws it, its place among the plot's curves as place is
    // among the rows, and its label in the legend.
    Plot plot = Plot::none;
    std::uint8_t curve_place = 0;

    bool note = false;    // a crust note: a flag rather than a number
    Where<double> number; // where its value lies; null for a note
    Where<bool> flag;     // a crust note's, else null
    const Figure* first = nullptr;
    std::string_view curve;

    constexpr bool is_note() const { return note; }
};

// The figures in the order of velnor-table's columns: a range of Figure.
class FigureList {
public:
    class iterator {
    public:
        explicit iterator(const Figure* const* at) : at_(at) {}
        const Figure& operator*() const { return **at_; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        const Figure* const* at_;
    };

    explicit FigureList(std::span<const Figure* const> all) : all_(all) {}
    iterator begin() const { return iterator(all_.data()); }
    iterator end() const { return iterator(all_.data() + all_.size()); }
    std::size_t size() const { return all_.size(); }
    const Figure& operator[](std::size_t i) const { return *all_[i]; }

private:
    std::span<const Figure* const> all_;
};

// Every figure, in the order of velnor-table's columns.
FigureList figures();

// The figure of that column name, or null.
const Figure* find_figure(std::string_view name);

// The groups in the order a reader meets them, each at the index its Group has.
std::span<const GroupText> groups();

// A row of the page's figures explained: its figure and, for a row of
// two, the second (else null).
struct PageRow {
    Shows shows;
    const Figure* figure;
    const Figure* other;
};

// Every row, group by group in the order of groups(), each group's in its
// figures' places, else in the columns' order.
std::span<const PageRow> page_rows();

// The plots, in the page's order, each at the index its Plot has, less one.
std::span<const PlotText> plots();

// A plot's curves, in its legend's order.
std::span<const Figure* const> curves(Plot plot);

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

// Every text of the figures, the groups, the plots and the samples, for the
// tests and the documents, which hold them to the constants they name.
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
// record's figures among velnor-table's default columns (the diameter,
// entered as a finite number, aside).
bool finite(const Evaluation& e);

} // namespace velnor
