#pragma once

#include "app/Startup.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/Pointer.h"
#include "ui/Translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The main window open on the small food database, with scripted dialogs.
class ShellFixture : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
    QPointer<Startup> startup;

    void SetUp() override {
        testing_support::createSmallDatabase();
        startup = ui::Window::open<Startup>(nullptr);
    }
    void TearDown() override {
        ui::showDefaultPointer(); // the reference window's hourglass, for one
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a window deletes its own top-level widgets too (the menus of its menu bar).
        QList<QPointer<ui::Window>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* programWindow = qobject_cast<ui::Window*>(window))
                windows << programWindow;
        for (const QPointer<ui::Window>& window : windows)
            delete window.data();
        // A test that spoke another language leaves English to the next.
        ui::installTranslations(QLocale(QStringLiteral("en_US")));
    }

    // A missing control fails the test (testing_support::control).
    template <class W = QWidget> static W* control(QWidget* window, const char* name) {
        return testing_support::control<W>(window, name);
    }
    // The shown top-level windows of a kind, by object name.
    static QList<QWidget*> shownWindows(const QString& name) {
        QList<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == name && window->isVisible())
                found << window;
        return found;
    }
    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    // Closes a window as its close box does; false when it refused.
    static bool closeWindow(QWidget* window) {
        const bool closed = window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed;
    }
    void search(const QString& text) {
        control<QLineEdit>(startup, "Text1")->setText(text);
        click(startup, "cmdButton_2");
    }
};
