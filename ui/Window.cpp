#include "Window.h"

#include "Dialogs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ui {

Window::Window(QWidget* opener)
    : QWidget(nullptr)
    , m_opener(opener ? opener->window() : nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
}

Window::~Window() {
    letOpenerPaint();
}

void describeControls(QWidget* window) {
    QHash<QWidget*, QString> captions;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            captions.insert(label->buddy(), QString(label->text()).remove(QLatin1Char('&')));
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool described = qobject_cast<QAbstractItemView*>(control) ||
                               qobject_cast<QComboBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                               qobject_cast<QAbstractSpinBox*>(control);
        if (!described || !control->accessibleDescription().isEmpty())
            continue;
        const QString caption = captions.value(control);
        // A screen reader names a text box by its label, but not a grid or a list.
        if (control->accessibleName().isEmpty())
            control->setAccessibleName(caption);
        control->setAccessibleDescription(caption.isEmpty() ? control->accessibleName() : caption);
    }
}

void Window::disableOpener() {
    if (!m_opener)
        return;
    // The window the user asked for is painted first, and the opener shows itself disabled
    // once that one is on the screen: a large opener painted again would keep it waiting.
    if (m_opener->updatesEnabled()) {
        m_opener->setUpdatesEnabled(false);
        m_holdsOpenerPaint = true;
    }
    m_opener->setEnabled(false);
}

void Window::enableOpener() {
    letOpenerPaint();
    if (m_opener)
        m_opener->setEnabled(true);
}

void Window::letOpenerPaint() {
    if (m_holdsOpenerPaint && m_opener)
        m_opener->setUpdatesEnabled(true);
    m_holdsOpenerPaint = false;
}

bool Window::event(QEvent* event) {
    // Queued, so the opener is painted after the whole of this painting is on the screen.
    if (event->type() == QEvent::Paint && m_holdsOpenerPaint)
        QMetaObject::invokeMethod(this, &Window::letOpenerPaint, Qt::QueuedConnection);
    return QWidget::event(event);
}

void Window::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        // A window that opened another one stays until that one closes.
        event->ignore();
        return;
    }
    if (!m_unloaded) {
        m_unloaded = true;
        reportFailures({}, [this] { Form_Unload(); });
        emit unloaded();
    }
    QWidget::closeEvent(event);
}

void Window::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves come here: a combo's open list or a grid's editor
    // takes Escape first.
    if (m_closesOnEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
