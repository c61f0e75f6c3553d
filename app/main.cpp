#include "DatabaseUpgrade.h"
#include "ProgramIcon.h"
#include "Startup.h"

#include "platform/HeapPolicy.h"
#include "ui/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::retainFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nutridex"));
    QApplication::setApplicationVersion(QStringLiteral(NUTRIDEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nutridex"));
    QApplication::setWindowIcon(programIcon());

    upgradeDatabaseAtStart();
    Startup* startup = nullptr;
    if (!ui::reportFailures({}, [&] { startup = ui::Window::open<Startup>(nullptr); }))
        return 1;
    // The program ends with its main window, whatever else may still be open.
    QObject::connect(startup, &QObject::destroyed, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
