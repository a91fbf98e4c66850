// The table: one row for each diameter, in csv, tsv or JSON lines, through
// one output buffer; a diameter that velnor would refuse gets one line on
// the error sink instead, naming where it came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/buffer.hpp"
#include "common/diameter.hpp"
#include "common/sink.hpp"
#include "model/figures.hpp"
#include "table/rows.hpp"

namespace velnor {

enum class Format { csv, tsv, jsonl };

// Where a diameter came from, for a refusal: "argument" 3, "line" 7.
struct Place {
    std::string_view kind;
    std::uint64_t number; // a sweep's step may pass what a 32-bit size_t holds
};

// How much of a word a refusal echoes.
constexpr std::size_t echoed = 64;

class Table {
public:
    // selected: the columns of each row, in order.
    Table(Buffer& out, Sink& errors, Format format, const std::vector<const Figure*>& selected);

    // The column names, for csv and tsv.
    void header();

    // A diameter word, judged as velnor judges it.  length is the whole
    // word's, of which text may hold only the start when it is too long
    // anyway.
    void token(std::string_view text, std::size_t length, Place where);

    // A diameter as a reader writes it, judged whole; refused, the line
    // says what to type instead.  A line of nothing but white space, which
    // no one means as a diameter, is passed over (blank).
    enum class Blank { refused, passed };
    void written(std::string_view text, std::size_t length, Place where, Blank blank = Blank::refused);

    // A diameter already a number (a sweep).
    void diameter(double d, Place where);

    // True once any diameter has been refused.
    bool refused() const { return refused_; }

private:
    void row();
    void refuse(Place where, Diameter::Kind why, std::string_view text, std::size_t length);
    void refuse(Place where, std::string_view message);

    Buffer& out_;
    Sink& errors_;
    Format format_;
    RowSource rows_;
    std::vector<std::string> prefixes_; // each field's separator, and in JSON its quoted name
    std::string_view end_of_row_;
    bool refused_ = false;
};

// Why a diameter was refused, as the refusal line says it ("" for one
// accepted).
std::string_view reason(Diameter::Kind why);

// The refusal line's echo of a token: quoted, with \", \\ and \xNN for
// bytes that do not print, cut after a screenful.
std::string quoted(std::string_view text, std::size_t length);

} // namespace velnor
