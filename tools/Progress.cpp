/*
 * Draws a stage's percentage in place by returning to the start of the line. begin opens a stage,
 * advance redraws it when the whole percent changes, and end or abandon closes it with a line
 * break; the destructor closes one left open by an exception.
 */
#include "Progress.h"

#include <unistd.h>

namespace importer {

Progress Progress::onTerminal() {
    return Progress(stderr, isatty(STDERR_FILENO) == 1);
}

Progress::Progress(std::FILE* stream, bool enabled)
    : m_stream(stream)
    , m_enabled(enabled) {}

Progress::~Progress() {
    abandon();
}

void Progress::begin(std::string_view stage, std::size_t total) {
    abandon();
    m_stage = stage;
    m_total = total;
    // No percentage equals -1, so show(0) below does draw.
    m_shown = -1;
    m_open = true;
    show(0);
}

void Progress::advance(std::size_t done) {
    if (!m_open || !m_enabled)
        return;
    // A stage with a total of 0 counts as complete, which avoids dividing by zero.
    const int percent = m_total == 0 ? 100 : static_cast<int>(done * 100 / m_total);
    if (percent != m_shown)
        show(percent > 100 ? 100 : percent);
}

void Progress::end() {
    if (!m_open)
        return;
    show(100);
    if (m_enabled) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    m_open = false;
}

void Progress::abandon() {
    if (!m_open)
        return;
    if (m_enabled) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    m_open = false;
}

void Progress::show(int percent) {
    if (!m_enabled || percent == m_shown)
        return;
    m_shown = percent;
    std::fprintf(m_stream, "\r%s %3d%%", m_stage.c_str(), percent);
    std::fflush(m_stream);
}

} // namespace importer
