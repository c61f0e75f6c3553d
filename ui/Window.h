#pragma once

#include <QPointer>

#include <QWidget>
#include <utility>

namespace ui {

// Gives every grid, list, combo box, text box and date box of window that has no accessible
// description one: the caption of the label that names it, else its accessible name. A
// screen reader reads it after the name and the role. One without a name takes its label's
// caption as its name too, which a reader finds by itself for a text box only.
void describeControls(QWidget* window);

// A top-level window of the program: shown without a parent, deleted when closed.
// Form_Load runs before the window is shown and Form_Unload when it closes; the window
// that opened it is remembered so the load can disable it and the unload enable it.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* opener);
    ~Window() override;

    QWidget* opener() const { return m_opener; }

signals:
    // After Form_Unload, when the window closes: the opener may bring itself up to date.
    void unloaded();

public:
    // Creates, loads and shows a window. When the load fails the window is deleted, its
    // opener is as enabled as it was, and the error goes on to the caller, which reports it.
    template <class W, class... Args> static W* open(Args&&... args) {
        auto* window = new W(std::forward<Args>(args)...);
        Window* base = window;
        const bool openerWasEnabled = base->m_opener && base->m_opener->isEnabled();
        try {
            base->Form_Load();
        } catch (...) {
            base->m_unloaded = true; // nothing to undo: the load did not complete
            // A load that disabled its opener before it failed would leave the opener
            // disabled, and so unable to close, with no window left to enable it.
            if (openerWasEnabled)
                base->enableOpener();
            delete window;
            throw;
        }
        describeControls(window);
        window->show();
        return window;
    }

protected:
    virtual void Form_Load() = 0;
    virtual void Form_Unload() {}

    void disableOpener();
    void enableOpener();
    // Escape closes every window, but for the main window and those that give it a meaning
    // of their own.
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void letOpenerPaint();

    QPointer<QWidget> m_opener;
    bool m_holdsOpenerPaint = false;
    bool m_unloaded = false;
    bool m_closesOnEscape = true;
};

} // namespace ui
