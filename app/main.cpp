/*
 * Parses the command line first and answers help, version and errors from it without starting the
 * application. Otherwise it creates the application, names it, sets up font and translations,
 * upgrades the database and opens the main window before entering the event loop. The exit status
 * is 2 for a command line that was rejected, 1 when the window could not be opened, and otherwise
 * what the event loop returns.
 */
#include "Application.h"
#include "CommandLine.h"
#include "DatabaseUpgrade.h"
#include "ProgramIcon.h"
#include "Startup.h"

#include "platform/HeapPolicy.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Translations.h"

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text) {
    // No newline is added here, so a text brings its own.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char** argv) {
    // Read before anything of the window system starts, so that --help and --version need
    // no display.
    const CommandLine line = CommandLine::parse(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, CommandLine::helpText());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, CommandLine::versionText());
        return 0;
    case CommandLine::Action::Fail:
        print(stderr, QStringLiteral("nutridex: %1; try 'nutridex --help'\n").arg(line.error));
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    platform::retainFreedMemory();
    const auto app = openApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nutridex"));
    QApplication::setApplicationVersion(QStringLiteral(NUTRIDEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nutridex"));
    ui::followDesktopFont();
    ui::installTranslations();

    upgradeDatabaseAtStart();
    Startup* startup = nullptr;
    // A failure while opening gives false and may leave startup null, so the connection below is
    // made only after the check.
    const bool opened = ui::reportFailures({}, [&] {
        startup = ui::Window::open<Startup>(nullptr);
        setProgramIconAfterFirstPaint(startup);
    });
    if (!opened)
        return 1;
    // The program ends with its main window, whatever else may still be open.
    QObject::connect(startup, &QObject::destroyed, app.get(), &QCoreApplication::quit);
    return QApplication::exec();
}
