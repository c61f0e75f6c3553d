#include "Painted.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QSet>

#include <stdexcept>

namespace bench {

namespace {

// A window is done drawing once this long has passed without a paint in it: longer than
// the delayed layouts and zero timers of Qt and the program, shorter than a cursor's blink.
constexpr qint64 QuietNs = 40'000'000;

class PaintWatch final : public QObject {
public:
    explicit PaintWatch(const PaintTarget& target)
        : m_target(target) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool seen() const { return m_window != nullptr; }
    // Ends a pass of the event loop: whether it painted in the target's window.
    bool endPass() {
        const bool painted = m_window && m_paintedThisPass.contains(m_window);
        if (m_window)
            m_passes = m_earlierPasses.value(m_window) + (painted ? 1 : 0);
        for (QWidget* window : m_paintedThisPass)
            ++m_earlierPasses[window];
        m_paintedThisPass.clear();
        return painted;
    }
    int passes() const { return m_passes; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Every painting of the target's window counts, that before the target's own too.
        m_paintedThisPass.insert(widget->window());
        if (!m_window && m_target(widget))
            m_window = widget->window();
        return false;
    }

private:
    const PaintTarget& m_target;
    QWidget* m_window = nullptr;
    QSet<QWidget*> m_paintedThisPass;
    QHash<QWidget*, int> m_earlierPasses;
    int m_passes = 0;
};

int lastPasses = 0;

} // namespace

bool isRowsOfItemView(QWidget* widget) {
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    return view && view->viewport() == widget;
}

double waitUntilPainted(const PaintTarget& target) {
    return runUntilPainted([] {}, target);
}

int lastPaintPasses() {
    return lastPasses;
}

double runUntilPainted(const std::function<void()>& action, const PaintTarget& target) {
    PaintWatch watch(target);
    QElapsedTimer clock;
    clock.start();
    action();
    const QDeadlineTimer deadline(5000);
    // A window paints all its parts and hands them to the screen within one pass of the
    // event loop: the end of the last pass that painted in the target's window is the end
    // of the drawing the user waits for. The loop does not sleep between passes, so no
    // wake-up delay adds to the time.
    qint64 lastPaintEnd = 0;
    while (!watch.seen() || clock.nsecsElapsed() - lastPaintEnd < QuietNs) {
        if (deadline.hasExpired())
            throw std::runtime_error("the window was not painted within 5 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (watch.endPass())
            lastPaintEnd = clock.nsecsElapsed();
    }
    lastPasses = watch.passes();
    return static_cast<double>(lastPaintEnd) / 1e9;
}

} // namespace bench
