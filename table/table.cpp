#include "table/table.hpp"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/diameter.hpp"
#include "common/shortest.hpp"

namespace velnor {

namespace {

constexpr std::string_view end_of_row(Format f) {
    switch (f) {
    case Format::csv:
        return "\r\n"; // RFC 4180 ends each record with CRLF
    case Format::tsv:
        return "\n";
    default:
        return "}\n";
    }
}

constexpr std::string_view separator(Format f) { return f == Format::tsv ? "\t" : ","; }

// How much of a token a refusal echoes.
constexpr std::size_t echoed = 64;

} // namespace

Table::Table(Buffer& out, Sink& errors, Format format, const std::vector<const Column*>& selected)
    : out_(out), errors_(errors), format_(format), end_of_row_(end_of_row(format)) {
    for (const Column* c : selected) {
        std::string prefix = fields_.empty() ? (format == Format::jsonl ? "{" : "") : std::string(separator(format));
        if (format == Format::jsonl)
            prefix.append("\"").append(c->name).append("\":");
        fields_.push_back({std::move(prefix), c, column_address(*c, record_, printout_), 0.0});
    }
    for (Field& f : fields_)
        if (f.value == nullptr)
            f.value = &f.note;
}

void Table::header() {
    if (format_ == Format::jsonl)
        return;
    for (const Field& f : fields_) {
        out_.append(f.prefix);
        out_.append(f.column->name);
    }
    out_.append(format_ == Format::csv ? "\r\n" : "\n");
}

// One row from the record and its printout, whose values the fields point
// into: each value as the shortest decimal that reads back as the same
// double; a note as 0 or 1, or false or true in JSON.
void Table::row() {
    for (Field& f : fields_)
        if (f.column->source == Source::note)
            f.note = note_value(*f.column, printout_);
    for (const Field& f : fields_) {
        char* p = out_.room(f.prefix.size() + shortest_room);
        for (const char ch : f.prefix)
            *p++ = ch;
        const double v = *f.value;
        if (f.column->source == Source::note) {
            const std::string_view flag =
                format_ == Format::jsonl ? (v != 0.0 ? "true" : "false") : (v != 0.0 ? "1" : "0");
            std::memcpy(p, flag.data(), flag.size());
            p += flag.size();
        } else {
            p = shortest(p, v);
        }
        out_.commit(p);
    }
    out_.append(end_of_row_);
}

void Table::token(std::string_view text, std::size_t length, Place where) {
    if (length > longest_token)
        return refuse(where, "longer than 49 characters", text, length);
    const Diameter d = parse_diameter(text);
    if (d.kind == Diameter::not_positive)
        return refuse(where, "not a positive number", text, length);
    if (d.kind == Diameter::out_of_range)
        return refuse(where, "out of range, the figures would not be finite", text, length);
    evaluate(record_, d.metres);
    printout_ = printout(record_);
    if (!finite(printout_))
        return refuse(where, "out of range, the figures would not be finite", text, length);
    row();
}

void Table::diameter(double d, Place where) {
    evaluate(record_, d);
    printout_ = printout(record_);
    if (finite(printout_))
        return row();
    char text[shortest_room];
    const char* end = shortest(text, d);
    const std::string_view number(text, static_cast<std::size_t>(end - text));
    refuse(where, "out of range, the figures would not be finite", number, number.size());
}

void Table::refuse(Place where, std::string_view reason, std::string_view text, std::size_t length) {
    refused_ = true;
    std::string message = "velnor-table: ";
    message.append(where.kind).append(" ").append(std::to_string(where.number)).append(": ");
    message.append(reason).append(": ").append(quoted(text, length)).append("\n");
    errors_.write(message);
}

std::string quoted(std::string_view text, std::size_t length) {
    std::string q = "\"";
    const std::string_view shown = text.substr(0, echoed);
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            q += ch;
        } else {
            char hex[5];
            (void)std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        }
    }
    q += '"';
    if (length > shown.size())
        q.append("... (").append(std::to_string(length)).append(" bytes)");
    return q;
}

} // namespace velnor
