#include "Window.h"

#include "Dialogs.h"

#include <QCloseEvent>

namespace ui {

Window::Window(QWidget* opener)
    : QWidget(nullptr)
    , m_opener(opener ? opener->window() : nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void Window::disableOpener() {
    if (m_opener)
        m_opener->setEnabled(false);
}

void Window::enableOpener() {
    if (m_opener)
        m_opener->setEnabled(true);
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

} // namespace ui
