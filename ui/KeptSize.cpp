/*
 * Resizes a window to the size stored under its name, and stores the size again when the window
 * hides with another size than the one last noted. A size travels as one text of two twip numbers,
 * written by sizeText and read by fromText. SizeKeeper does both, as a child of the window that
 * filters its events.
 */
#include "KeptSize.h"

#include "Dialogs.h"
#include "Layout.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/Settings.h"

#include <QEvent>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace ui {

namespace {

// Kept in twips, so a window left at a size under one desktop font opens in proportion
// under another.
QString sizeText(const QSize& size) {
    return QStringLiteral("%1 %2").arg(toTwips(size.width())).arg(toTwips(size.height()));
}

// At a font scale of 1, "9000 6000" gives 600 by 400 pixels. Anything but two positive whole
// numbers gives an invalid size, which the constructor ignores.
QSize fromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    bool wide = false;
    bool high = false;
    if (parts.size() != 2)
        return {};
    const int width = parts[0].toInt(&wide);
    const int height = parts[1].toInt(&high);
    return wide && high && width > 0 && height > 0 ? QSize(twips(width), twips(height)) : QSize();
}

class SizeKeeper final : public QObject {
public:
    explicit SizeKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
        , m_name(window->objectName().toStdString()) {
        QSize kept;
        skipFailures([&] {
            data::Statement read = data::prepare(*data::sharedConnection(data::settings::ListConnection),
                                                 data::queries::windowSize(m_name));
            if (read.step())
                kept = fromText(QString::fromStdString(read.column(0).toText()));
        });
        if (kept.isValid()) {
            // Never below the least size of its layout, never beyond the screen.
            kept = kept.expandedTo(window->minimumSize());
            // The minimum is applied last, so it wins on a screen smaller than the layout.
            if (const QScreen* screen = window->screen())
                kept = kept.boundedTo(screen->availableGeometry().size()).expandedTo(window->minimumSize());
            window->resize(kept);
            centerOnScreen(window);
        }
        // Noted after the resize, so a window hidden unchanged writes nothing.
        m_opened = window->size();
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Hide && m_window->size() != m_opened) {
            m_opened = m_window->size();
            skipFailures([&] {
                data::prepare(*data::sharedConnection(data::settings::ListConnection),
                              data::queries::keepWindowSize(m_name, sizeText(m_opened).toStdString()))
                    .step();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::string m_name;
    QSize m_opened;
};

} // namespace

// The window needs its object name by now, as it is read once, here.
void keepSize(QWidget* window) {
    new SizeKeeper(window);
}

} // namespace ui
