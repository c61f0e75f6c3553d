#include "ui/Window.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <stdexcept>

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_TRUE(opener->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opener.isNull());
}

TEST(Window, FailedLoadDeletesTheWindowAndPassesTheErrorOn) {
    QWidget opener;
    EXPECT_THROW(ui::Window::open<ChildWindow>(&opener, true), std::runtime_error);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 1);
    // The load had disabled the opener before it failed: nothing else would enable it.
    EXPECT_TRUE(opener.isEnabled());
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
    EXPECT_EQ(stepsRun, 2);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
}

} // namespace
