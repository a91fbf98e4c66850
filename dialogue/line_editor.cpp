#include "dialogue/line_editor.hpp"

#include <histedit.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velnor {

void ScreenLine::write(std::string_view bytes) {
    screen_.write(bytes);
    const std::size_t feed = bytes.rfind('\n');
    if (feed == std::string_view::npos)
        last_.append(bytes);
    else
        last_.assign(bytes.substr(feed + 1));
}

std::string_view last_row(std::string_view prompt, std::size_t columns) {
    if (columns == 0 || prompt.empty())
        return prompt;
    const std::size_t rows_above = (prompt.size() - 1) / columns;
    return prompt.substr(rows_above * columns);
}

// The keys a person expects beyond libedit's emacs map: Home and End as
// the common terminals send them, and a tab as white space rather than a
// request to complete.
constexpr const char* bindings[][2] = {
    {"\033[1~", "ed-move-to-beg"}, {"\033[7~", "ed-move-to-beg"}, {"\033[4~", "ed-move-to-end"},
    {"\033[8~", "ed-move-to-end"}, {"^I", "ed-insert"},
};

LineEditor::LineEditor(const ScreenLine& screen, std::FILE* in, std::FILE* out)
    : screen_(screen), out_(out), el_(el_init("velnor", in, out, stderr)) {
    if (el_ == nullptr) {
        fail(errno != 0 ? errno : ENOMEM);
        return;
    }
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_EDITOR, "emacs");
    // On Ctrl-C, Ctrl-\ or a hang-up libedit gives the terminal its own
    // line discipline back before the signal ends the run.
    el_set(el_, EL_SIGNAL, 1);
    el_set(el_, EL_PROMPT, &LineEditor::prompt_of);
    for (const auto& b : bindings)
        el_set(el_, EL_BIND, b[0], b[1], static_cast<const char*>(nullptr));
}

LineEditor::~LineEditor() {
    if (el_ != nullptr)
        el_end(el_);
    for (auto& [prompt, h] : recall_)
        history_end(h);
}

const char* LineEditor::prompt_of(EditLine* el) {
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return static_cast<const LineEditor*>(self)->prompt_.c_str();
}

// The lines entered at this prompt before, made on first use.
History* LineEditor::history_for(std::string_view prompt) {
    for (auto& [text, h] : recall_)
        if (text == prompt)
            return h;
    History* h = history_init();
    HistEvent ev;
    history(h, &ev, H_SETSIZE, history_lines);
    history(h, &ev, H_SETUNIQUE, 1);
    recall_.emplace_back(prompt, h);
    return h;
}

// Reads the next line at the prompt now on the screen; false on Ctrl-D at an
// empty line, or when the terminal can no longer be read (the error kept).
bool LineEditor::next_line() {
    const std::string_view prompt = screen_.last();
    winsize size{};
    const std::size_t columns = ::ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
    prompt_.assign(last_row(prompt, columns));
    History* h = history_for(prompt);
    el_set(el_, EL_HIST, history, h);
    (void)std::fputc('\r', out_);
    (void)std::fflush(out_);

    int count = 0;
    errno = 0;
    const char* typed = el_gets(el_, &count);
    if (count < 0)
        fail(errno != 0 ? errno : EIO);
    if (typed == nullptr || count <= 0)
        return false;
    line_.assign(typed, static_cast<std::size_t>(count));
    if (line_.back() != '\n')
        line_ += '\n';
    if (line_.find_first_not_of(" \t\n") != std::string::npos) {
        HistEvent ev;
        history(h, &ev, H_ENTER, line_.c_str());
    }
    pos_ = 0;
    return true;
}

long LineEditor::read(char* buffer, std::size_t n) {
    if (el_ == nullptr)
        return -1;
    if (pos_ == line_.size() && !next_line())
        return error() != 0 ? -1 : 0;
    const std::size_t k = std::min(n, line_.size() - pos_);
    std::memcpy(buffer, line_.data() + pos_, k);
    pos_ += k;
    return static_cast<long>(k);
}

} // namespace velnor
