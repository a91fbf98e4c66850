#include "table/table.hpp"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/diameter.hpp"
#include "common/shortest.hpp"

namespace velnor {

namespace {

// RFC 4180 ends each csv record, the header included, with CRLF.
constexpr std::string_view end_of_line(Format f) { return f == Format::csv ? "\r\n" : "\n"; }

constexpr std::string_view end_of_row(Format f) { return f == Format::jsonl ? "}\n" : end_of_line(f); }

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
        fields_.push_back({std::move(prefix), c, column_address(*c, record_, printout_)});
    }
}

void Table::header() {
    if (format_ == Format::jsonl)
        return;
    for (const Field& f : fields_) {
        out_.append(f.prefix);
        out_.append(f.column->name);
    }
    out_.append(end_of_line(format_));
}

// One row from the record and its printout, whose values the fields point
// into: each value as the shortest decimal that reads back as the same
// double; a note as 0 or 1, or false or true in JSON.
void Table::row() {
    for (const Field& f : fields_) {
        char* p = out_.room(f.prefix.size() + shortest_room);
        for (const char ch : f.prefix)
            *p++ = ch;
        if (f.value == nullptr) {
            const bool printed = note_printed(*f.column, printout_);
            const std::string_view flag =
                format_ == Format::jsonl ? (printed ? "true" : "false") : (printed ? "1" : "0");
            std::memcpy(p, flag.data(), flag.size());
            p += flag.size();
        } else {
            p = shortest(p, *f.value);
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
    if (!evaluate(record_, printout_, d.metres))
        return refuse(where, "out of range, the figures would not be finite", text, length);
    row();
}

void Table::diameter(double d, Place where) {
    if (evaluate(record_, printout_, d))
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
