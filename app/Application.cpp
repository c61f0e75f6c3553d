/*
 * Builds the QApplication behind a temporary message handler, so that what Qt logs during
 * construction is queued instead of printed. openApplication installs holdMessage, creates the
 * object, puts the earlier handler back and replays the queue in order; on a fatal message
 * holdMessage ends the process with the text of noDisplayMessage. The queue is file-level state
 * because a Qt message handler is a plain function that cannot carry data of its own.
 */
#include "Application.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // Qt's category names live as long as the program
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage> g_held;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt gives up making the application: no window platform could start.
        const std::string line = noDisplayMessage().toStdString() + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Leaves without running static destructors or exit handlers, which could touch the
        // half-made application.
        std::_Exit(1);
    }
    g_held.push_back({type, context.category, text});
}

} // namespace

QString noDisplayMessage() {
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const QString value = qEnvironmentVariable(name);
        // An empty variable counts as unset, and an unset QT_QPA_PLATFORM goes unmentioned: with
        // only DISPLAY=:0 the list reads "DISPLAY is ':0', WAYLAND_DISPLAY is not set".
        if (!value.isEmpty())
            settings << QStringLiteral("%1 is '%2'").arg(QLatin1String(name), value);
        else if (qstrcmp(name, "QT_QPA_PLATFORM") != 0)
            settings << QStringLiteral("%1 is not set").arg(QLatin1String(name));
    }
    return QStringLiteral("nutridex: cannot open a window: no usable display (%1)")
        .arg(settings.join(QStringLiteral(", ")));
}

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    g_previousHandler = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    for (const HeldMessage& message : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        if (g_previousHandler)
            g_previousHandler(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    g_held.clear();
    return application;
}
