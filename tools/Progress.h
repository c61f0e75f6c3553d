#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace importer {

// A percentage per stage on one line that rewrites itself ("Reading NUT_DATA.txt  42%"),
// shown only when the stream is a terminal so that logs and pipes stay clean.
class Progress final {
public:
    // Shows progress on standard error when it is a terminal.
    static Progress onTerminal();
    Progress(std::FILE* stream, bool enabled);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    void begin(std::string_view stage, std::size_t total);
    // How much of the stage's total is done.
    void advance(std::size_t done);
    void end();
    // Ends a stage cut short, so that a message starts on a line of its own.
    void abandon();

private:
    void show(int percent);

    std::FILE* m_stream = nullptr;
    bool m_enabled = false;
    bool m_open = false;
    std::string m_stage;
    std::size_t m_total = 0;
    int m_shown = -1;
};

} // namespace importer
