#include "DatabaseUpgrade.h"
#include "ProgramIcon.h"
#include "Startup.h"

#include "platform/HeapPolicy.h"
#include "ui/Dialogs.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv) {
    platform::retainFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nutridex"));
    QApplication::setApplicationVersion(QStringLiteral(NUTRIDEX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("nutridex"));

    upgradeDatabaseAtStart();
    Startup* startup = nullptr;
    try {
        startup = ui::Window::open<Startup>(nullptr);
        setProgramIconAfterFirstPaint(startup);
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()));
        return 1;
    }
    // The program ends with its main window, whatever else may still be open.
    QObject::connect(startup, &QObject::destroyed, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
