// Loaded into a program by Qt (QT_QPA_GENERIC_PLUGINS=paintprobe) when the start-up
// benchmark starts it: at the end of the program's first painting of a window, writes the
// time (CLOCK_MONOTONIC, in nanoseconds) to the file descriptor named by
// NUTRIDEX_PAINT_PROBE_FD and ends the process at once. The program itself is unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaint final : public QObject {
public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            // The whole window is drawn and handed to the screen in the pass of the event
            // loop that paints it: report when that pass is over.
            QTimer::singleShot(0, [] { report(); });
        }
        return false;
    }

private:
    static void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* fd = std::getenv("NUTRIDEX_PAINT_PROBE_FD");
        if (fd) {
            char line[32];
            const int length = std::snprintf(line, sizeof line, "%lld\n",
                                             static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            [[maybe_unused]] const ssize_t written = write(std::atoi(fd), line, static_cast<size_t>(length));
        }
        _exit(0);
    }

    bool m_seen = false;
};

} // namespace

class PaintProbe final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "PaintProbe.json")
public:
    QObject* create(const QString&, const QString&) override { return new FirstPaint; }
};

#include "PaintProbe.moc"
