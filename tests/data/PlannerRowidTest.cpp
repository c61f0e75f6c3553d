// A rowid that a planner row had is never given to a new row, whoever writes it (the program's
// record set, the sqlite3 shell, the importer's bulk path): a window still showing a deleted
// row cannot reach a new one by its rowid. No placeholder the layout uses for it stays.
#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/SchemaText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using testing_support::executeSql;
using testing_support::queryText;

// Shows each row as rowid:Amount, so one comparison covers both which rows are left and which
// numbers they got.
std::string rows() {
    return queryText("nutridex.mde", "SELECT group_concat(rowid || ':' || Amount, ' ') FROM "
                                     "(SELECT rowid, Amount FROM Planner ORDER BY rowid)");
}

// Each total as the rows there give it, counted anew, against the one kept.
void expectTotalsOfTheRows() {
    // Rounding to 9 places keeps a difference in the last bits, which the order of adding can
    // cause, from failing the comparison.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Value, 9), ' ') FROM "
                                        "(SELECT * FROM Planner_total ORDER BY NT_C)"),
              queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || round(Added, 9), ' ') FROM "
                                        "(SELECT * FROM Planner_count ORDER BY NT_C)"));
}

// One way of adding a row, with the name that a failure shows; the same steps run through each.
struct Writer {
    const char* name;
    std::function<void(double amount)> add;
};

// Leaves the rowid out, as the other two writers do: the number has to come from the database.
void addByRecordSet(double amount) {
    data::Connection connection("nutridex.mde");
    data::RecordSet set =
        data::RecordSet::onTable(connection, "Planner", {"Amount", "CONV_C", "FD_C", "FD_GRP_C"});
    set.addNew();
    set.setField("Amount", data::Value(amount));
    set.setField("CONV_C", data::Value(1.82));
    set.setField("FD_C", data::Value(9001));
    set.setField("FD_GRP_C", data::Value(9));
    set.update();
}

void addByShell(double amount) {
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (" + std::to_string(amount) + ", 1.82, 9001, 9)");
}

// The insert has to stand between begin and end, inside one transaction that is committed after
// end. The totals are compared later, so this path has to leave them right as well.
void addByBulkPath(double amount) {
    data::Connection connection("nutridex.mde");
    data::Transaction transaction(connection);
    data::beginPlannerBulkInsert(connection);
    connection.execute("INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES (" +
                       std::to_string(amount) + ", 1.82, 9001, 9)");
    data::endPlannerBulkInsert(connection);
    transaction.commit();
}

class PlannerRowidTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createSmallDatabase();
        executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1, 0.142, 1001, 1), (2, 0.142, 1001, 1), "
                                   "(3, 0.142, 1001, 1);");
    }
};

TEST_F(PlannerRowidTest, ANewRowNeverTakesTheRowidOfADeletedOne) {
    const Writer writers[] = {
        {"the record set", addByRecordSet}, {"the shell", addByShell}, {"the bulk path", addByBulkPath}};
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Each writer needs a new file: the numbers used up by the one before would otherwise
        // shift the expected rowids. SetUp then adds rows 1 to 3 again.
        std::filesystem::remove("nutridex.mde");
        SetUp();
        // Deleting the highest row is the telling case: SQLite by default takes the highest rowid
        // present plus one, which would give 3 again instead of 4.
        executeSql("nutridex.mde", "DELETE FROM Planner WHERE rowid = 3");
        writer.add(7);
        EXPECT_EQ(rows(), "1:1.0 2:2.0 4:7.0");
        // Every row gone, by Clear and by the shell.
        {
            data::Connection connection("nutridex.mde");
            data::clearPlanner(connection);
        }
        // The planner is empty now, and plain SQLite numbering would start at 1. The next number
        // is 5, because 4 was the last one used.
        writer.add(8);
        EXPECT_EQ(rows(), "5:8.0");
        executeSql("nutridex.mde", "DELETE FROM Planner");
        writer.add(9);
        writer.add(10);
        EXPECT_EQ(rows(), "6:9.0 7:10.0");
        expectTotalsOfTheRows();
    }
}

TEST_F(PlannerRowidTest, SeveralRowsAtOnceAndRowsTheTableRefusesLeaveNoPlaceholder) {
    // Row 1 stays, but 3 has been used, so the two rows of the next statement get 4 and 5, each a
    // number of its own.
    executeSql("nutridex.mde", "DELETE FROM Planner WHERE rowid >= 2");
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (4, 1.82, 9001, 9), (5, 1.82, 9001, 9)");
    EXPECT_EQ(rows(), "1:1.0 4:4.0 5:5.0");
    // SQLite reads 1e999 as infinity. Both inserts are ignored without an error, and neither may
    // leave a half-made row behind.
    executeSql("nutridex.mde", "DELETE FROM Planner WHERE rowid = 5;"
                               "INSERT OR IGNORE INTO Planner VALUES (NULL, 1.82, 9001, 9);"
                               "INSERT OR IGNORE INTO Planner VALUES (1e999, 1.82, 9001, 9);");
    EXPECT_EQ(rows(), "1:1.0 4:4.0");
    // Each number is finite, but 1e308 x 100 is beyond the largest double. This insert fails with
    // an error instead of being ignored, and the rows must again be unchanged.
    EXPECT_THROW(executeSql("nutridex.mde", "INSERT INTO Planner VALUES (1e308, 100, 9001, 9)"),
                 std::runtime_error);
    EXPECT_EQ(rows(), "1:1.0 4:4.0");
    // The new row gets 6: the deleted 5 is not given again, and the three refused rows used up no
    // number.
    executeSql("nutridex.mde", "INSERT INTO Planner VALUES (6, 1.82, 9001, 9)");
    EXPECT_EQ(rows(), "1:1.0 4:4.0 6:6.0");
    // A rowid written out is the writer's to choose.
    executeSql("nutridex.mde",
               "INSERT INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (2, 2, 1.82, 9001, 9)");
    // Rowid 2 belonged to a deleted row, yet it is accepted: only numbers the database picks
    // itself are kept from coming back.
    EXPECT_EQ(rows(), "1:1.0 2:2.0 4:4.0 6:6.0");
    expectTotalsOfTheRows();
}

TEST_F(PlannerRowidTest, AnUpgradedFileGoesOnFromItsHighestRowid) {
    std::filesystem::remove("nutridex.mde");
    // Builds a file of the previous layout that already holds rows 1 and 2, so the upgrade has to
    // take the highest rowid from the rows it finds.
    testing_support::createDatabaseOfVersion(
        "nutridex.mde", data::SchemaVersion - 1,
        testing_support::fixtureSql("small.sql") +
            "INSERT INTO Planner VALUES (1, 0.142, 1001, 1), (2, 0.142, 1001, 1);");
    {
        data::Connection connection("nutridex.mde");
        data::upgradeDatabase(connection);
    }
    // Deleting row 2 before the insert shows whether the upgrade noted it: the new row must get 3,
    // while counting from the remaining row 1 would give 2.
    executeSql("nutridex.mde",
               "DELETE FROM Planner WHERE rowid = 2; INSERT INTO Planner VALUES (3, 0.142, 1001, 1)");
    EXPECT_EQ(rows(), "1:1.0 3:3.0");
    expectTotalsOfTheRows();
}

} // namespace
