/*
 * Turns each diameter into either one row in the output buffer or one refusal line on the error
 * sink. token(), written() and diameter() differ only in how rows_ judges what they are given;
 * judging also evaluates the diameter into the record that the fields of rows_ point at. row()
 * takes no argument and prints whatever that record holds, so it must directly follow an accepted
 * judgement. The text around the values is worked out once, in the constructor, and prefixes_ runs
 * parallel to rows_.fields().
 */
#include "table/table.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>

#include "common/diameter.hpp"
#include "common/refusal.hpp"
#include "common/shortest.hpp"

namespace velnor {

namespace {

// RFC 4180 ends each csv record, the header included, with CRLF.
constexpr std::string_view end_of_line(Format f) { return f == Format::csv ? "\r\n" : "\n"; }

// The brace closes the one that the constructor puts into the first prefix.
constexpr std::string_view end_of_row(Format f) { return f == Format::jsonl ? "}\n" : end_of_line(f); }

constexpr std::string_view separator(Format f) { return f == Format::tsv ? "\t" : ","; }

// What a refusal says, by the rule that refused the diameter.
constexpr std::string_view reasons[] = {
    "",                                              // accepted
    "longer than 49 characters",                     // too_long
    "not a positive number",                         // not_positive
    "out of range, the figures would not be finite", // out_of_range
};
// Only the count is checked here: reason() indexes by the verdict, so the order must follow
// Diameter::Kind.
static_assert(std::size(reasons) == Diameter::kinds, "one reason for each verdict");
static_assert(longest_diameter == 49, "the refusal names the longest diameter");

} // namespace

std::string_view reason(Diameter::Kind why) { return reasons[why]; }

Table::Table(Buffer& out, Sink& errors, Format format, const std::vector<const Figure*>& selected)
    : out_(out), errors_(errors), format_(format), rows_(selected), end_of_row_(end_of_row(format)) {
    // For columns a and b, csv gets the prefixes "" and ",", while JSON lines get {"a": and ,"b":
    // with the brace on the first column alone.
    for (const Figure* f : selected) {
        std::string prefix = prefixes_.empty() ? (format == Format::jsonl ? "{" : "") : std::string(separator(format));
        if (format == Format::jsonl)
            prefix.append("\"").append(f->name).append("\":");
        prefixes_.push_back(std::move(prefix));
    }
}

void Table::header() {
    if (format_ == Format::jsonl)
        return;
    // Outside JSON a prefix is the bare separator, so the same prefixes serve the names and the
    // values.
    for (std::size_t k = 0; k < prefixes_.size(); ++k) {
        out_.append(prefixes_[k]);
        out_.append(rows_.fields()[k].figure->name);
    }
    out_.append(end_of_line(format_));
}

// One row from the row source: each value as the shortest decimal that
// reads back as the same double; a note as 0 or 1, or false or true in JSON.
void Table::row() {
    const std::span<const RowSource::Field> fields = rows_.fields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string& prefix = prefixes_[k];
        // One request covers prefix and value, since both are written through p before commit() is
        // told where they end.
        char* p = out_.room(prefix.size() + shortest_room);
        for (const char ch : prefix)
            *p++ = ch;
        if (fields[k].flag != nullptr) {
            const bool printed = *fields[k].flag;
            const std::string_view flag =
                format_ == Format::jsonl ? (printed ? "true" : "false") : (printed ? "1" : "0");
            std::memcpy(p, flag.data(), flag.size());
            p += flag.size();
        } else {
            p = shortest(p, *fields[k].number);
        }
        out_.commit(p);
    }
    out_.append(end_of_row_);
}

void Table::token(std::string_view text, std::size_t length, Place where) {
    const Diameter d = rows_.word(text, length);
    if (d.kind != Diameter::accepted)
        return refuse(where, d.kind, text, length);
    row();
}

void Table::written(std::string_view text, std::size_t length, Place where, Blank blank) {
    const Written w = rows_.written(text, length);
    // Neither a row nor a refusal: refused_ stays as it was, so blank lines do not affect the exit
    // status.
    if (w.kind == Written::empty && blank == Blank::passed)
        return;
    if (w.kind != Written::accepted)
        return refuse(where, refusal(w, text, length, quoted));
    row();
}

void Table::diameter(double d, Place where) {
    if (rows_.point(d))
        return row();
    // A sweep's point was never a word, so its shortest digits are what the refusal echoes.
    const std::string number = shortest_text(d);
    refuse(where, Diameter::out_of_range, number, number.size());
}

void Table::refuse(Place where, Diameter::Kind why, std::string_view text, std::size_t length) {
    refuse(where, std::string(reason(why)).append(": ").append(quoted(text, length)));
}

void Table::refuse(Place where, std::string_view message) {
    refused_ = true;
    std::string line = "velnor-table: ";
    line.append(where.kind).append(" ").append(std::to_string(where.number)).append(": ");
    line.append(message).append("\n");
    errors_.write(line);
}

std::string quoted(std::string_view text, std::size_t length) { return quoted(text, length, nullptr); }

// kept returns how many bytes at the start of its argument to echo unchanged, or 0 to have the
// first one escaped; with a null kept, every byte outside printable ASCII is escaped.
std::string quoted(std::string_view text, std::size_t length, std::size_t (*kept)(std::string_view)) {
    std::size_t cut = std::min(text.size(), echoed);
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If one fills bytes 63 to 65, the cut
    // moves from 64 back to 63 and drops it whole.
    while (kept != nullptr && cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut; // not within a character
    const std::string_view shown = text.substr(0, cut);
    std::string q = "\"";
    for (std::size_t k = 0; k < shown.size();) {
        const auto c = static_cast<unsigned char>(shown[k]);
        if (const std::size_t character = kept != nullptr && c >= 0x80 ? kept(shown.substr(k)) : 0; character > 0) {
            q.append(shown.substr(k, character));
            k += character;
            continue;
        }
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            q += static_cast<char>(c);
        } else {
            // Four characters, as in \x09 for a tab, and the terminating null.
            char hex[5];
            (void)std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        }
        ++k;
    }
    q += '"';
    // length counts the whole word, even where text holds only its start: 200 bytes with 64 shown
    // end in "... (200 bytes)".
    if (length > shown.size())
        q.append("... (").append(std::to_string(length)).append(" bytes)");
    return q;
}

} // namespace velnor
