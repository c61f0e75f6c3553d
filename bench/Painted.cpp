#include "Painted.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

#include <stdexcept>

namespace bench {

namespace {

class PaintWatch final : public QObject {
public:
    explicit PaintWatch(const PaintTarget& target)
        : m_target(target) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool seen() const { return m_seen; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_target(static_cast<QWidget*>(watched)))
            m_seen = true;
        return false;
    }

private:
    const PaintTarget& m_target;
    bool m_seen = false;
};

} // namespace

bool isRowsOfItemView(QWidget* widget) {
    auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
    return view && view->viewport() == widget;
}

void waitUntilPainted(const PaintTarget& target) {
    runUntilPainted([] {}, target);
}

void runUntilPainted(const std::function<void()>& action, const PaintTarget& target) {
    PaintWatch watch(target);
    action();
    const QDeadlineTimer deadline(5000);
    // A window paints all its parts and hands them to the screen within one pass of the
    // event loop: once a pass has painted the target, that pass is the end of the drawing.
    // The loop does not sleep between passes, so no wake-up delay adds to the time.
    while (!watch.seen()) {
        if (deadline.hasExpired())
            throw std::runtime_error("the window was not painted within 5 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace bench
