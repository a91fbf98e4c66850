// The figures for a reader rather than a script: the page's rows of the
// figures table (page_rows(), model/figures.hpp), some pairing two columns.
// The words of each row (its quantity, its unit, its sentence, its group)
// are its figures'; its values are printed as "%.3e" prints them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/evaluation.hpp"
#include "model/figures.hpp"

namespace velnor {

// What marks a comparison as the page's rather than velnor's.
inline constexpr std::string_view beyond_model = "Beyond velnor's model: ";

// The words a note row may show, before prose() writes them out: for the
// tests, which hold every text to the model's constants.
std::span<const std::string_view> note_words();

// The other texts of this file, before prose() writes them out, with {value}
// for a number filled in: for the tests.
std::span<const std::string_view> reader_words();

// A diameter as the reader gave it: the number as written, and whether in
// kilometres (else metres).
struct Given {
    std::string_view number;
    bool km = false;
};

// The number as given, unrounded, by the reader's rule: "12,345", "1.5".
std::string given_number(const Given& g);

// The same in metres, from its digits: "1,500" for 1.5 km.
std::string given_metres(const Given& g);

// A row's values for one evaluation: numbers to printf's four significant
// digits ("%.3e"), as a reader reads them; a note in words; the diameter as
// given.
struct ReadableValues {
    std::string value;
    std::string other;   // "" for Shows::one and Shows::note
    std::string unit;    // the unit in words where it is not the row's: the diameter's as given; else ""
    std::string context; // beyond velnor's model: what a reader compares an energy with, else ""
};

// The values of every row of page_rows() (model/figures.hpp), in order,
// for the evaluation e of the diameter given.
std::vector<ReadableValues> readable_values(const Evaluation& e, const Given& given);

// Two or three sentences with the figures a reader asks for first: the
// mass, each charge's energy to vaporize it, the impact's energy and
// crater.
std::string headline(const Evaluation& e, const Given& given);

// Where the model stops meaning what it says, for a diameter of metres:
// a note for a body too small to reach the ground whole, or one whose
// crater and dust the Earth could not hold; none between.
std::vector<std::string> limit_notes(double metres);

// What the page says of all its figures explained: velnor's model and
// constants, as velnor prints them.
std::string model_note();

// The figures explained as text, one a line (the quantity, the value, the
// unit), the reactant groups where asked for: what Copy gives.
std::string explained_text(const Evaluation& e, const Given& given, bool deuterium_tritium, bool hydrogen_lithium6);

} // namespace velnor
