// The staging on its own: SelectN afterwards holds exactly the selected codes.
#include "reference/ListBox.h"

#include "data/DataControl.h"
#include "data/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DataList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps the bytes as they are on disk, so that two readings can be compared for any
// write in between.
std::string bytesOf(const char* file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// The inner query fixes the order in which group_concat meets the rows. On an empty table it gives
// NULL, which the first case below expects as an empty text.
std::string stagedCodes() {
    return testing_support::queryText("nutridex.mde", "SELECT group_concat(NT_C, ',') FROM "
                                                      "(SELECT NT_C FROM SelectN ORDER BY rowid)");
}

// The six rows of the list hold 301, 208, 203, 269, 318 and 401, which is not numeric order, so
// the case with every row selected also shows that codes are stored in list order.
TEST(ListBox, SelectNHoldsExactlyTheSelectedCodesInListOrder) {
    struct Case {
        const char* name;
        const char* before;
        std::vector<int> selectedRows;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"no row selected empties the table", "INSERT INTO SelectN VALUES (301), (318);", {}, ""},
        {"every row selected, into an empty table", "", {0, 1, 2, 3, 4, 5}, "301,208,203,269,318,401"},
        {"one row replaces one", "INSERT INTO SelectN VALUES (208);", {5}, "401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no staged rows carry over from the case before.
        testing_support::ScopedWorkDir dir;
        testing_support::ScriptedDialogs dialogs;
        testing_support::createSmallDatabase();
        testing_support::executeSql("nutridex.mde", c.before);
        data::DataControl nutrients(data::settings::ListConnection, "select * from Nutrients");
        // The list has to be filled before the loop selects by row number, as item() gives null
        // for a row that does not exist.
        nutrients.refresh();
        ui::DataList list(QStringLiteral("NT_C"), QStringLiteral("NT_NM_E"));
        list.setListSource(&nutrients);
        list.refresh();
        for (int row : c.selectedRows)
            list.item(row)->setSelected(true);

        ListBox::SaveNutrientSelection(list);
        EXPECT_EQ(stagedCodes(), c.after);
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}

// Looking at one food after another with the same nutrients picked writes nothing.
TEST(ListBox, TheSameSelectionAgainLeavesTheFileAsItIs) {
    testing_support::ScopedWorkDir dir;
    testing_support::ScriptedDialogs dialogs;
    testing_support::createSmallDatabase();
    data::DataControl nutrients(data::settings::ListConnection, "select * from Nutrients");
    nutrients.refresh();
    ui::DataList list(QStringLiteral("NT_C"), QStringLiteral("NT_NM_E"));
    list.setListSource(&nutrients);
    list.refresh();
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    ListBox::SaveNutrientSelection(list);
    // Taken after the first save, which does have to write; only the second must leave the file
    // alone.
    const std::string staged = bytesOf("nutridex.mde");

    ListBox::SaveNutrientSelection(list);
    EXPECT_EQ(bytesOf("nutridex.mde"), staged);

    // A selection that begins as the staged one, or is the staged one less its last row, is
    // another selection.
    list.item(2)->setSelected(true);
    ListBox::SaveNutrientSelection(list);
    EXPECT_EQ(stagedCodes(), "301,208,203");
    // Now 301,208 is selected while 301,208,203 is staged. A comparison that ended with the
    // shorter list would find them equal and leave 203 in the table.
    list.item(2)->setSelected(false);
    ListBox::SaveNutrientSelection(list);
    EXPECT_EQ(stagedCodes(), "301,208");
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
