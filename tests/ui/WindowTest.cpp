/*
 * Opens, closes and fails to load real windows, and checks how failures reach the user.
 * ChildWindow disables its opener on load and enables it on unload, so the opener's enabled state
 * shows how far the child has got. Tests that expect message boxes first create a ScriptedDialogs,
 * then read back the boxes and beeps it recorded.
 */
#include "ui/Window.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

class ChildWindow final : public ui::Window {
public:
    ChildWindow(QWidget* opener, bool failLoad)
        : ui::Window(opener)
        , m_failLoad(failLoad) {}

protected:
    void Form_Load() override {
        disableOpener();
        if (m_failLoad)
            throw std::runtime_error("cannot load");
    }
    void Form_Unload() override { enableOpener(); }

private:
    bool m_failLoad = false;
};

TEST(Window, DisablesItsOpenerWhileOpenAndTheOpenerCannotCloseMeanwhile) {
    testing_support::ScriptedDialogs dialogs;
    QPointer<ChildWindow> opener = ui::Window::open<ChildWindow>(nullptr, false);
    QPointer<ChildWindow> child = ui::Window::open<ChildWindow>(opener.data(), false);
    EXPECT_FALSE(opener->isEnabled());
    EXPECT_FALSE(opener->close());
    EXPECT_TRUE(child->close());
    // A deferred delete waits for an event loop, and none runs here; sending that event type
    // explicitly carries it out now, so the QPointer below can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_TRUE(opener->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opener.isNull());
}

// Which top-level windows were painted, in order.
class PaintLog final : public QObject {
public:
    // A filter on the application sees an event before its receiver does, so the log follows the
    // order in which paints are delivered.
    PaintLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<QWidget*> windows;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A child widget's paint is logged under its top-level window, so one window can add
        // several entries in one pass.
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            windows.push_back(static_cast<QWidget*>(watched)->window());
        // Returning true would swallow the event, and the paint would not happen.
        return false;
    }
};

TEST(Window, TheNewWindowIsPaintedBeforeItsOpenerShowsItselfDisabled) {
    QWidget opener;
    opener.resize(400, 300);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    // Paints still pending from the first show are handled before the log exists, so they do not
    // count as the disabled paint.
    QCoreApplication::processEvents();
    PaintLog log;
    QPointer<ChildWindow> child = ui::Window::open<ChildWindow>(&opener, false);
    child->resize(200, 100);
    EXPECT_FALSE(opener.isEnabled());
    const QDeadlineTimer deadline(5000);
    // Paints come through the event loop, so it is pumped until the opener is logged or five
    // seconds pass; after a timeout the count is 0 and the next check stops the test.
    while (std::ranges::count(log.windows, &opener) == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_EQ(std::ranges::count(log.windows, &opener), 1) << "the opener was not painted disabled";
    ASSERT_FALSE(log.windows.empty());
    EXPECT_EQ(log.windows.front(), child.data());
    // Until the new window closes the opener paints as any window does, and afterwards too.
    opener.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::ranges::count(log.windows, &opener), 2);
    child->close();
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(opener.updatesEnabled());
}

TEST(Window, FailedLoadDeletesTheWindowAndPassesTheErrorOn) {
    QWidget opener;
    // Windows that tests before this one closed may wait to be deleted.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    EXPECT_THROW(ui::Window::open<ChildWindow>(&opener, true), std::runtime_error);
    // No events are sent in between, so an equal count means the failed window is already gone,
    // not queued for deletion.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    // The load had disabled the opener before it failed: nothing else would enable it.
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(opener.updatesEnabled());
}

TEST(Window, ScriptedBoxWithoutTitleShowsTheProgramTitle) {
    testing_support::ScriptedDialogs dialogs;
    ui::showFailure(QStringLiteral("Something failed"));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Nutridex"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
}

TEST(Window, AFailingStepIsReportedUnderItsTitleAndEndsThatStepOnly) {
    testing_support::ScriptedDialogs dialogs;
    int stepsRun = 0;
    EXPECT_TRUE(ui::reportFailures(QStringLiteral("Meal Planner"), [&] { ++stepsRun; }));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_FALSE(ui::reportFailures(QStringLiteral("Meal Planner"), [&] {
        throw std::runtime_error("disk I/O error");
        ++stepsRun;
    }));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("disk I/O error"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Meal Planner"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.beeps(), 1);
    // Cancelling goes on past a failing step and says nothing of it.
    ui::skipFailures([] { throw std::runtime_error("no current row"); });
    ui::skipFailures([&] { ++stepsRun; });
    // One step is the first reportFailures call, the other the last skipFailures call; the
    // increment after the throw is not reached.
    EXPECT_EQ(stepsRun, 2);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

TEST(Window, AFailureOfTheDataLayerKeepsItsQueryForTheDetails) {
    testing_support::ScriptedDialogs dialogs;
    EXPECT_FALSE(ui::reportFailures(QStringLiteral("Planner Details"), [] {
        throw data::Error("no such table: Nowhere", "The query: SELECT * FROM Nowhere");
    }));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("no such table: Nowhere"));
    EXPECT_EQ(dialogs.last().details, QStringLiteral("The query: SELECT * FROM Nowhere"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(dialogs.beeps(), 1);
    // Other failures have none.
    ui::reportFailures({}, [] { throw std::runtime_error("disk I/O error"); });
    // The last box is now the second failure's, so the first one's query has not carried over into
    // it.
    EXPECT_EQ(dialogs.last().details, QString());
}

} // namespace
