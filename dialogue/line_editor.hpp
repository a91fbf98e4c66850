// Reading at a terminal through libedit: the person at it can edit the line
// being typed and recall the lines entered earlier in the run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/input.hpp"
#include "dialogue/report.hpp"

struct editline;
struct history;

namespace velnor {

// The screen, remembering the text after the last line feed written to it:
// the prompt that a line editor redraws the typed line after.
class ScreenLine : public Sink {
public:
    explicit ScreenLine(Sink& screen) : screen_(screen) {}
    void write(std::string_view bytes) override;
    std::string_view last() const { return last_; }

private:
    Sink& screen_;
    std::string last_;
};

// The part of a prompt on the terminal's last row, when the terminal is
// columns wide (0: not known): one column a byte, as velnor's prompts are.
std::string_view last_row(std::string_view prompt, std::size_t columns);

// Lines typed at a terminal, each handed out with its line feed as the
// terminal itself would; a failed read is kept, as FdInput keeps it.  The
// prompt is on the screen already: the editor returns to the start of its
// row and draws it over itself, so that it can redraw the line whole.  Up
// and Down recall the lines entered earlier at the same prompt.  Ctrl-D on
// an empty line is the end of input.  libedit handles one terminal's signals
// at a time, so there is one of these at a time.
class LineEditor : public InputSource {
public:
    LineEditor(const ScreenLine& screen, std::FILE* in, std::FILE* out);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;
    // error() is the errno of the read that failed, or of libedit failing
    // to start; 0 if none did.
    long read(char* buffer, std::size_t n) override;

    // Lines kept for each prompt: enough for any session a person types.
    static constexpr int history_lines = 1000;

private:
    static const char* prompt_of(editline* el);
    history* history_for(std::string_view prompt);
    bool next_line();

    const ScreenLine& screen_;
    std::FILE* out_;
    editline* el_;
    std::string prompt_;                                   // what the editor draws
    std::vector<std::pair<std::string, history*>> recall_; // one history a prompt
    std::string line_;                                     // the line last typed, with its line feed
    std::size_t pos_ = 0;
};

} // namespace velnor
