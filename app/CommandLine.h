#pragma once

#include <QString>

// The program's command line: it takes --help and --version, and refuses everything else.
struct CommandLine {
    enum class Action { Run, Help, Version, Fail };

    Action action = Action::Run;
    // Why the command line is refused, for Action::Fail: one line, without the program name.
    QString error;

    // The arguments as main() gets them, the program name first.
    static CommandLine parse(int argc, char** argv);
    static QString helpText();
    static QString versionText();
};
