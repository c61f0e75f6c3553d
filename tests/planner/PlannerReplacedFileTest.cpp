// The item editor when an import put a new database in the place of the one it has open.
#include "PlannerDetailsFixture.h"

#include <cstdio>
#include <filesystem>

namespace {

using planner_test::PlannerWindowTest;

class PlannerReplacedFileTest : public PlannerWindowTest {
protected:
    // As nutridex-import --force does: a new file, complete, renamed over the old one.
    void replaceDatabase() {
        testing_support::createDatabase("nutridex.mde.new",
                                        testing_support::fixtureSql("small.sql") +
                                            "INSERT INTO Planner VALUES (5, 0.01, 9001, 9);");
        ASSERT_EQ(std::rename("nutridex.mde.new", "nutridex.mde"), 0);
    }
    QString replaced() const {
        return QStringLiteral("The database file '%1' was replaced (by a new import, for instance) while "
                              "this window had it open, so nothing was saved. Close the window and open "
                              "it again to work on the new file.")
            .arg(QString::fromStdString(std::filesystem::absolute("nutridex.mde").string()));
    }
};

TEST_F(PlannerReplacedFileTest, AnAddOrUpdateAfterTheFileWasReplacedSavesNothingAndSaysWhy) {
    createPlanner(planner_test::ThreeRows);
    PlannerDetails* details = openEditor();
    replaceDatabase();

    button(details, "cmdAdd")->click();
    pick(combo(details, 1), QStringLiteral("Fats and Oils"));
    pick(combo(details, 2), QStringLiteral("Oil, olive"));
    pick(combo(details, 3), QStringLiteral("1 tablespoon"));
    type(details, 3, QStringLiteral("2"));
    button(details, "cmdUpdate")->click();
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, replaced());
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Planner Details"));
    EXPECT_EQ(dialogs.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(dialogs.last().details.contains(QStringLiteral("The query: INSERT INTO")))
        << dialogs.last().details.toStdString();
    button(details, "cmdCancel")->click();

    dialogs.clear();
    button(details, "cmdEdit")->click();
    type(details, 3, QStringLiteral("9"));
    button(details, "cmdUpdate")->click();
    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_EQ(dialogs.last().text, replaced());

    // The new file is as the import made it, and no journal of the old one is beside it.
    EXPECT_EQ(plannerRows(), "5.0/0.01/9001/9");
    EXPECT_FALSE(std::filesystem::exists("nutridex.mde-journal"));
    EXPECT_EQ(stored("PRAGMA integrity_check"), "ok");

    // Opened again, the editor works on the new file.
    details->close();
    processDeletes();
    dialogs.clear();
    details = openEditor();
    EXPECT_EQ(text(details, "lblStatus"), QStringLiteral("Record: 1 of a total of 1 records."));
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
