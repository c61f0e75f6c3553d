/*
 * Runs the import from the command line and turns its outcome into an exit status: 0 for success,
 * help or version, 1 for a failed import, 2 for a bad command line. Results go to standard output
 * and errors to standard error.
 */
#include "tools/CommandLine.h"
#include "tools/Importer.h"
#include "tools/Progress.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    using importer::CommandLine;
    // The first argument is the program's name, which is left out.
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::cout << CommandLine::helpText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << CommandLine::versionText();
        return 0;
    case CommandLine::Action::Fail:
        std::cerr << "nutridex-import: " << line.error << "\n"
                  << "Try 'nutridex-import --help' for more information.\n";
        return 2;
    case CommandLine::Action::Import:
        break;
    }

    importer::Progress progress = importer::Progress::onTerminal();
    try {
        const std::string summary = importer::runImport(line.options, progress);
        std::cout << summary << "\n";
        return 0;
    } catch (const std::exception& error) {
        // Progress is ended before the message is printed.
        progress.abandon();
        std::cerr << "nutridex-import: " << error.what() << "\n";
        return 1;
    }
}
