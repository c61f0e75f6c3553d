/*
 * Checks how a record set moves, reads, adds, changes and deletes rows, and what it does when
 * another connection writes to the same table. A set opened on a table through onTable can be
 * written, while one opened from a query can only be read. addNew and setField only prepare a
 * change, which update stores and cancelUpdate drops, whereas deleteCurrent writes at once. The
 * tests therefore look at both sides: the set's own position and fields, and the stored rows read
 * separately through queryText. Transactions and the DataControl that holds a set are tested on
 * the same tables.
 */
#include "data/RecordSet.h"
#include "data/Connection.h"
#include "data/DataControl.h"
#include "data/Error.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using data::RecordSet;
using data::Value;
using testing_support::queryText;

// The same columns as plannerSet, but as a query: sets opened with it are read-only.
const char* const PlannerSql = "select Amount,CONV_C,FD_C,FD_GRP_C from Planner";

// The set the item editor edits.
RecordSet plannerSet(data::Connection& connection) {
    // The order of the names fixes the field numbers used below: 0 is Amount, 2 is FD_C, and 4 is
    // the first number out of range.
    return RecordSet::onTable(connection, "Planner", {"Amount", "CONV_C", "FD_C", "FD_GRP_C"});
}

// The Planner and SelectN tables start empty in each test, so a test adds the rows it needs before
// it opens a set or requeries it.
class RecordSetTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    // The copies are equal in every column, so only their rowid tells them apart. Tests that edit
    // one of several rows depend on this.
    void addPlannerRows(int copies) {
        for (int i = 0; i < copies; ++i)
            testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (2, 0.142, 1001, 1)");
    }
    // Gives amount/food pairs in the order of insertion, such as "2.0/1001 3.0/1002". The ".0"
    // shows that the amount is stored as a real.
    std::string plannerRows() const {
        return queryText("nutridex.mde", "SELECT group_concat(Amount || '/' || FD_C, ' ') FROM "
                                         "(SELECT * FROM Planner ORDER BY rowid)");
    }
};

TEST_F(RecordSetTest, EmptySetIsAtBothEndsAndRefusesMovesAndFields) {
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    EXPECT_TRUE(set.bof());
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.recordCount(), 0);
    // Positions count from 1, and -1 stands for no current record.
    EXPECT_EQ(set.absolutePosition(), -1);
    EXPECT_THROW(set.moveFirst(), data::Error);
    EXPECT_THROW(set.moveLast(), data::Error);
    EXPECT_THROW(set.moveNext(), data::Error);
    EXPECT_THROW(set.field("Amount"), data::Error);
    // The call is repeated to read its message. That it throws at all is already settled by
    // EXPECT_THROW above.
    try {
        set.moveFirst();
    } catch (const data::Error& error) {
        EXPECT_NE(std::string(error.what()).find("current record"), std::string::npos);
    }
}

TEST_F(RecordSetTest, NavigationPositionsAndMoveNotifications) {
    data::Connection connection("nutridex.mde");
    RecordSet set(connection, "SELECT FD_C, FD_NM_E FROM Food_nam ORDER BY FD_C");
    int moves = 0;
    set.setMoveListener([&] { ++moves; });
    EXPECT_EQ(set.recordCount(), 8);
    EXPECT_EQ(set.absolutePosition(), 1);
    // Field names are found regardless of letter case.
    EXPECT_EQ(set.field("fd_c").toText(), "1001");
    set.moveLast();
    EXPECT_EQ(set.absolutePosition(), 8);
    // One step past the last row is allowed and reaches eof. Only the next step, from eof itself,
    // is refused.
    set.moveNext();
    EXPECT_TRUE(set.eof());
    EXPECT_FALSE(set.bof());
    EXPECT_THROW(set.moveNext(), data::Error);
    // From eof a step back lands on the last row, the banana with code 9003.
    set.movePrevious();
    EXPECT_EQ(set.field(1).toText(), "Bananas, raw");
    set.moveFirst();
    set.movePrevious();
    EXPECT_TRUE(set.bof());
    // The five are moveLast, moveNext to eof, movePrevious, moveFirst and movePrevious to bof. The
    // refused moveNext did not notify, nor did setting the listener.
    EXPECT_EQ(moves, 5);
    set.moveNext();
    // The step before went from bof to the first row, so two more reach the third, whose bookmark
    // is taken.
    const RecordSet::Bookmark third = (set.moveNext(), set.moveNext(), set.bookmark());
    set.moveLast();
    set.setBookmark(third);
    EXPECT_EQ(set.absolutePosition(), 3);
    // valueAt counts rows from 0, unlike absolutePosition, so row 3 is the fourth one. It reads
    // without moving the set.
    EXPECT_EQ(set.valueAt(3, 0).toText(), "3001");
    EXPECT_FALSE(set.isUpdatable());
    EXPECT_THROW(set.addNew(), data::Error);
}

TEST_F(RecordSetTest, OnlySetsOpenedOnATableAreUpdatableAndOthersFailAtOpening) {
    data::Connection connection("nutridex.mde");
    EXPECT_TRUE(RecordSet::onTable(connection, "SelectN").isUpdatable());
    // The fields come in the order asked for, not in that of the table, where Amount is the first
    // column.
    const RecordSet planner = RecordSet::onTable(connection, "Planner", {"FD_C", "Amount"});
    EXPECT_TRUE(planner.isUpdatable());
    ASSERT_EQ(planner.fieldCount(), 2);
    EXPECT_EQ(planner.fieldName(1), "Amount");
    // A query is read-only, even one that reads a whole table.
    EXPECT_FALSE(RecordSet(connection, "select * from Planner").isUpdatable());

    struct Refused {
        const char* table;
        std::vector<std::string> columns;
        const char* message;
    };
    // Each of these fails in onTable itself, before there is a set to use: a saved query, a
    // missing table and a missing column.
    const Refused refused[] = {
        {"Categories", {}, "'Categories' is not a table"},
        {"nowhere", {}, "no such table: nowhere"},
        {"Planner", {"nothing"}, "no such column: nothing"},
    };
    for (const Refused& open : refused) {
        try {
            RecordSet::onTable(connection, open.table, open.columns);
            ADD_FAILURE() << "opened " << open.table;
        } catch (const data::Error& error) {
            EXPECT_NE(std::string(error.what()).find(open.message), std::string::npos) << error.what();
        }
    }
}

// Every misuse is refused with an error and changes nothing stored.
TEST_F(RecordSetTest, MisuseIsAnErrorAndLeavesTheRowsAsTheyWere) {
    data::Connection connection(data::settings::PlannerConnection);
    using Step = std::function<void(RecordSet&)>;
    const Step none = [](RecordSet&) {
    };
    const Step toBof = [](RecordSet& set) {
        set.movePrevious();
    };
    const Step toEof = [](RecordSet& set) {
        // From the first row this goes to the last and then one past it, which is eof.
        set.moveLast(), set.moveNext();
    };
    const Step deleteFirst = [](RecordSet& set) {
        set.deleteCurrent();
    };
    const Step change = [](RecordSet& set) {
        set.setField("Amount", Value(9));
    };
    const Step remove = [](RecordSet& set) {
        set.deleteCurrent();
    };
    // The first step brings the set into a state by permitted calls and must not throw. Only the
    // second is expected to fail.
    struct Misuse {
        const char* name;
        Step before; // allowed
        Step misuse; // refused
    };
    // Each case starts on the first of two rows, so 3 is the first bookmark past the end and 2 the
    // first row number out of range for valueAt.
    const Misuse misuses[] = {
        {"change at bof", toBof, change},
        {"change at eof", toEof, change},
        {"change a deleted row", deleteFirst, change},
        {"delete a deleted row", deleteFirst, remove},
        {"delete at bof", toBof, remove},
        {"delete at eof", toEof, remove},
        {"delete a new row", [](RecordSet& set) { set.addNew(); }, remove},
        {"change an unknown field", none,
         [](RecordSet& set) {
             set.setField("Amounts", Value(9));
         }},
        {"read at eof", toEof,
         [](RecordSet& set) {
             set.field(0);
         }},
        {"read a deleted row", deleteFirst,
         [](RecordSet& set) {
             set.field("Amount");
         }},
        {"read a field out of range", none,
         [](RecordSet& set) {
             set.field(4);
         }},
        {"bookmark at bof", toBof,
         [](RecordSet& set) {
             set.bookmark();
         }},
        {"go to a deleted row", deleteFirst,
         [](RecordSet& set) {
             // Bookmarks are not renumbered after a deletion: 1 still means the deleted row and is
             // refused, although the remaining row now has position 1.
             set.moveNext(), set.setBookmark(1);
         }},
        {"go past the end", none,
         [](RecordSet& set) {
             set.setBookmark(3);
         }},
        {"read a row out of range", none,
         [](RecordSet& set) {
             set.valueAt(2, 0);
         }},
        {"read a column out of range", none,
         [](RecordSet& set) {
             set.valueAt(0, -1);
         }},
        {"move before bof", toBof,
         [](RecordSet& set) {
             set.movePrevious();
         }},
        {"move past eof", toEof,
         [](RecordSet& set) {
             set.moveNext();
         }},
    };
    for (const Misuse& use : misuses) {
        // The rows are laid out anew for each case, since some first steps delete one. The set is
        // opened afterwards so that it holds exactly these two.
        testing_support::executeSql("nutridex.mde", "DELETE FROM Planner");
        addPlannerRows(1);
        testing_support::executeSql("nutridex.mde", "INSERT INTO Planner VALUES (3, 0.142, 1002, 1)");
        RecordSet set = plannerSet(connection);
        use.before(set);
        // Taken after the permitted step, because a deletion made there is already stored and is
        // not part of the misuse.
        const std::string rows = plannerRows();
        EXPECT_THROW(use.misuse(set), data::Error) << use.name;
        // If a refused change had been kept, this update would store it and the comparison below
        // would show it. A pending new row is left out, as update would try to store that row
        // itself.
        if (!set.isAdding())
            set.update(); // no change is left pending to be stored
        EXPECT_EQ(plannerRows(), rows) << use.name;
    }

    // The last case above changed nothing stored, so the query reads both of its rows.
    RecordSet readOnly(connection, PlannerSql);
    const std::pair<const char*, std::function<void(RecordSet&)>> writes[] = {
        {"add",
         [](RecordSet& set) {
             set.addNew();
         }},
        {"change",
         [](RecordSet& set) {
             set.setField("Amount", Value(9));
         }},
        {"delete",
         [](RecordSet& set) {
             set.deleteCurrent();
         }},
    };
    for (const auto& [write, act] : writes) {
        EXPECT_THROW(act(readOnly), data::Error) << write;
        // The refused write neither moved the set from its first row nor altered the value it
        // shows.
        EXPECT_EQ(readOnly.field("Amount"), Value(2.0)) << write;
    }
    EXPECT_EQ(plannerRows(), "2.0/1001 3.0/1002");
}

// A value given as text or as a real is shown as the table stores it, after an addition as
// after a change.
TEST_F(RecordSetTest, WrittenRowsShowTheValuesInTheTypesStored) {
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    set.addNew();
    // Each value is given in another type than its column stores: an integer for the real Amount,
    // a real and a text for the integer codes. After update the set shows 3.0, 1001 and 1.
    set.setField("Amount", Value(3));
    set.setField("CONV_C", Value(1));
    set.setField("FD_C", Value(1001.0));
    set.setField("FD_GRP_C", Value("1"));
    set.update();
    EXPECT_EQ(set.field("Amount"), Value(3.0));
    EXPECT_EQ(set.field("FD_C"), Value(std::int64_t{1001}));
    EXPECT_EQ(set.field("FD_GRP_C"), Value(std::int64_t{1}));
    set.setField("FD_C", Value("1002"));
    set.update();
    EXPECT_EQ(set.field("FD_C"), Value(std::int64_t{1002}));
    // Reading by row and column must agree with field after the change: row 0, column 2 is FD_C of
    // the only row.
    EXPECT_EQ(set.valueAt(0, 2), Value(std::int64_t{1002}));
}

TEST_F(RecordSetTest, DuplicateRowsAreEditedAndDeletedOneAtATime) {
    addPlannerRows(3);
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    ASSERT_TRUE(set.isUpdatable());
    set.moveNext();
    set.setField("Amount", Value("5"));
    set.update();
    EXPECT_EQ(set.field("Amount"), Value(5.0));
    // The rows were equal, so a change that found its row by values alone could not have told the
    // middle one from its neighbours.
    EXPECT_EQ(plannerRows(), "2.0/1001 5.0/1001 2.0/1001");

    set.moveFirst();
    set.deleteCurrent();
    // The count drops at once, but the set still stands on the deleted row, whose fields cannot be
    // read until it moves.
    EXPECT_EQ(set.recordCount(), 2);
    EXPECT_THROW(set.field("Amount"), data::Error);
    set.moveNext(); // lands on the row after the deleted one
    EXPECT_EQ(set.field("Amount"), Value(5.0));
    // The position is counted among the rows that remain, so the former second row is now number
    // 1.
    EXPECT_EQ(set.absolutePosition(), 1);
    EXPECT_EQ(plannerRows(), "5.0/1001 2.0/1001");
}

// A change or deletion writes the row only while it is the one the set read: same rowid,
// same values. Another connection plays the other program; the set stands on the last of
// three rows (rowid 3), read before the other program writes.
TEST_F(RecordSetTest, WritesOnlyTheRowAsItWasReadAndSaysWhenItIsNot) {
    const std::string before = "2.0/1001 3.0/1002 4.0/1003";
    struct Case {
        const char* name;
        const char* elsewhere;
        bool remove;        // deleteCurrent, else a change of the amount to 9
        const char* stored; // the rows afterwards
        bool refused;
    };
    // What counts is the row's values at the time of writing, not whether it was touched: an
    // amount that went from 4 to 5 and back to 4 is still written. The insert after deleting rowid
    // 3 gets rowid 3 again, as SQLite gives the highest rowid plus one, so the rowid alone would
    // hit the wrong row.
    const Case cases[] = {
        {"change of a row as read", "", false, "2.0/1001 3.0/1002 9.0/1003", false},
        {"change of a row deleted elsewhere", "DELETE FROM Planner WHERE rowid = 3", false,
         "2.0/1001 3.0/1002", true},
        {"change after every row was deleted elsewhere", "DELETE FROM Planner", false, "", true},
        {"change of a row changed elsewhere", "UPDATE Planner SET Amount = 5 WHERE rowid = 3", false,
         "2.0/1001 3.0/1002 5.0/1003", true},
        {"change of a row changed elsewhere and back",
         "UPDATE Planner SET Amount = 5 WHERE rowid = 3;"
         "UPDATE Planner SET Amount = 4 WHERE rowid = 3",
         false, "2.0/1001 3.0/1002 9.0/1003", false},
        {"change of a rowid given to another row",
         "DELETE FROM Planner WHERE rowid = 3; INSERT INTO Planner VALUES (7, 1.82, 9001, 9)", false,
         "2.0/1001 3.0/1002 7.0/9001", true},
        {"deletion of a row as read", "", true, "2.0/1001 3.0/1002", false},
        {"deletion of a row deleted elsewhere", "DELETE FROM Planner WHERE rowid = 3", true,
         "2.0/1001 3.0/1002", true},
        {"deletion of a row changed elsewhere", "UPDATE Planner SET FD_C = 1004 WHERE rowid = 3", true,
         "2.0/1001 3.0/1002 4.0/1004", true},
        {"deletion of a rowid given to another row",
         "DELETE FROM Planner WHERE rowid = 3; INSERT INTO Planner VALUES (7, 1.82, 9001, 9)", true,
         "2.0/1001 3.0/1002 7.0/9001", true},
    };
    data::Connection connection(data::settings::PlannerConnection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rowids are given outright because the statements in the cases name rowid 3.
        testing_support::executeSql("nutridex.mde",
                                    "DELETE FROM Planner; INSERT INTO Planner (rowid, Amount, "
                                    "CONV_C, FD_C, FD_GRP_C) VALUES (1, 2, 0.142, 1001, 1), "
                                    "(2, 3, 0.142, 1002, 1), (3, 4, 0.142, 1003, 1)");
        ASSERT_EQ(plannerRows(), before);
        RecordSet set = plannerSet(connection);
        set.moveLast();
        // This has to come before the other program writes: the values read here are the ones the
        // row is later compared with.
        ASSERT_EQ(set.field("Amount"), Value(4.0)); // read, as a window shows it
        testing_support::executeSql("nutridex.mde", c.elsewhere);
        try {
            if (c.remove) {
                set.deleteCurrent();
            } else {
                set.setField("Amount", Value(9.0));
                set.update();
            }
            EXPECT_FALSE(c.refused) << "written";
        } catch (const data::Error& error) {
            EXPECT_TRUE(c.refused) << error.what();
            // A deleted row, a changed one and a reused rowid are all reported by the same kind,
            // by which a caller can tell them from other errors.
            EXPECT_EQ(error.kind(), data::Error::Kind::RowChanged) << error.what();
        }
        EXPECT_EQ(plannerRows(), c.stored);
        if (c.refused) {
            // Nothing changes in the set either: the row keeps its place, a change stays pending.
            EXPECT_EQ(set.recordCount(), 3);
            EXPECT_EQ(set.absolutePosition(), 3);
            // A refused change keeps showing the 9 that was set, while a refused deletion still
            // shows the 4 that was read.
            EXPECT_EQ(set.field("Amount"), Value(c.remove ? 4.0 : 9.0));
        }
    }
}

// Values are compared as stored, letter case included, whatever the column's collation.
TEST_F(RecordSetTest, AChangeOfLetterCaseElsewhereIsAChange) {
    data::Connection connection("nutridex.mde");
    RecordSet foods = RecordSet::onTable(connection, "Food_nam", {"FD_C", "FD_NM_E"});
    // Reads the name, so that the set holds the old spelling when the other connection changes it.
    ASSERT_EQ(foods.field("FD_NM_E"), Value("Butter, salted"));
    testing_support::executeSql("nutridex.mde",
                                "UPDATE Food_nam SET FD_NM_E = 'BUTTER, SALTED' WHERE FD_C = 1001");
    foods.setField("FD_NM_E", Value("Butter, with salt"));
    EXPECT_THROW(foods.update(), data::Error);
    // The other connection's spelling stays and is not overwritten by the refused change.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT FD_NM_E FROM Food_nam WHERE FD_C = 1001"), "BUTTER, SALTED");
}

// A row deleted elsewhere before the set first read it has empty fields and says it is gone.
TEST_F(RecordSetTest, ARowDeletedElsewhereBeforeItWasReadIsGone) {
    addPlannerRows(3);
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    EXPECT_FALSE(set.currentRowGone());
    // The set knew of three rows when it opened but has not read the last one yet, so it finds out
    // only on reaching it.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE rowid = 3");
    set.moveLast();
    EXPECT_TRUE(set.currentRowGone());
    EXPECT_TRUE(set.field("Amount").isNull());
    set.movePrevious();
    EXPECT_FALSE(set.currentRowGone());
    set.moveFirst();
    set.movePrevious();
    // Being at bof is not the same as a row being gone, and a new row that is not stored yet does
    // not count as gone either.
    EXPECT_FALSE(set.currentRowGone()); // no current row
    set.moveFirst();
    set.addNew();
    EXPECT_FALSE(set.currentRowGone());
}

TEST_F(RecordSetTest, DeletingEveryRowFromFirstToLast) {
    addPlannerRows(4);
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = RecordSet::onTable(connection, "Planner");
    set.moveLast();
    set.moveFirst();
    // deleteCurrent does not move the set, so eof becomes true only through moveNext. Without that
    // step the next deletion would meet an already deleted row and throw.
    while (!set.eof()) {
        set.deleteCurrent();
        if (!set.eof())
            set.moveNext();
    }
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");

    // The unguarded form: delete, then move next, until the end.
    addPlannerRows(3);
    // The rows just added came through another connection, so the set must read the table again to
    // have them.
    set.requery();
    while (!set.eof()) {
        set.deleteCurrent();
        set.moveNext();
    }
    // A set whose rows are all deleted ends like an empty one, at both ends at once.
    EXPECT_TRUE(set.bof());
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
}

TEST_F(RecordSetTest, DeletingTheOnlyRowReachesBothEndsAtTheNextMove) {
    addPlannerRows(1);
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    set.deleteCurrent();
    // No rows are left, yet the set still stands in the place of the deleted one. The next move is
    // allowed and reaches both ends, and only the one after it is refused.
    EXPECT_FALSE(set.eof());
    EXPECT_EQ(set.recordCount(), 0);
    set.moveNext();
    EXPECT_TRUE(set.eof());
    EXPECT_TRUE(set.bof());
    EXPECT_THROW(set.moveNext(), data::Error);
}

TEST_F(RecordSetTest, AddNewThenCancelStoresNothingAndReturns) {
    addPlannerRows(2);
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    set.moveLast();
    const RecordSet::Bookmark saved = set.bookmark();
    set.addNew();
    // A pending new row is a current record of its own, with null fields, so the set is at neither
    // end.
    EXPECT_FALSE(set.bof());
    EXPECT_FALSE(set.eof());
    EXPECT_TRUE(set.field("Amount").isNull());
    set.setField("Amount", Value("3"));
    set.cancelUpdate();
    // Cancelling goes back to the row that was current before addNew, here the last one.
    EXPECT_EQ(set.bookmark(), saved);
    EXPECT_EQ(set.recordCount(), 2);
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "2");
}

TEST_F(RecordSetTest, AddNewAppendsTheStoredRowAtTheEnd) {
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    set.addNew();
    // The fields may be set in any order, and text is accepted for numeric columns.
    set.setField("FD_GRP_C", Value("9"));
    set.setField("FD_C", Value("9001"));
    set.setField("CONV_C", Value("0.3333333"));
    set.setField("Amount", Value("1.5"));
    set.update();
    EXPECT_EQ(set.recordCount(), 1);
    EXPECT_EQ(set.absolutePosition(), 1);
    EXPECT_EQ(set.field("FD_C"), Value(std::int64_t{9001}));
    EXPECT_EQ(set.field("CONV_C").toText(), "0.3333333");
    // The amount doubled gives 3.0 and typeof gives integer, so the table itself holds numbers and
    // not the texts that were set.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT (Amount * 2) || ' ' || typeof(FD_C) FROM Planner"),
              "3.0 integer");
}

TEST_F(RecordSetTest, NonNumericAmountIsRefusedAndNothingStored) {
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    // A blank and an empty amount are refused like a word: neither is taken for 0 or stored as
    // null.
    for (const char* amount : {"two", " ", ""}) {
        set.addNew();
        set.setField("FD_GRP_C", Value("1"));
        set.setField("FD_C", Value("1001"));
        set.setField("CONV_C", Value("0.142"));
        set.setField("Amount", Value(amount));
        try {
            set.update();
            ADD_FAILURE() << "stored the amount '" << amount << "'";
        } catch (const data::Error& error) {
            EXPECT_NE(std::string(error.what()).find("Amount"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(set.isAdding()); // the new row is still pending
        // The refused row stays pending, so it is dropped before the next amount starts with a new
        // one.
        set.cancelUpdate();
    }
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner"), "0");
}

TEST_F(RecordSetTest, RequeryReadsRowsWrittenElsewhere) {
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    int moves = 0;
    set.setMoveListener([&] { ++moves; });
    addPlannerRows(2);
    // The set was opened on an empty table and learns of the two rows only here. It then stands on
    // the first row and notifies the listener once.
    set.requery();
    EXPECT_EQ(set.recordCount(), 2);
    EXPECT_EQ(set.absolutePosition(), 1);
    EXPECT_EQ(moves, 1);
}

TEST_F(RecordSetTest, CommittedRowsAreSeenByAnotherConnectionAtOnce) {
    data::Connection writer(data::settings::StagingDatabase);
    data::DataControl reader(data::settings::ListConnection, "SELECT NT_C FROM SelectN");
    reader.refresh();
    EXPECT_EQ(reader.rowCount(), 0);
    {
        // The inner block ends the transaction before the reader looks again. The commit is what
        // makes the two codes visible to the reader's own connection.
        data::Transaction transaction(writer);
        RecordSet selectN = RecordSet::onTable(writer, "SelectN");
        for (int code : {208, 203}) {
            selectN.addNew();
            selectN.setField("NT_C", Value(code));
            selectN.update();
        }
        transaction.commit();
    }
    reader.refresh();
    EXPECT_EQ(reader.rowCount(), 2);
}

TEST_F(RecordSetTest, RolledBackTransactionLeavesTheTableAsItWas) {
    testing_support::executeSql("nutridex.mde", "INSERT INTO SelectN VALUES (401)");
    data::Connection writer(data::settings::StagingDatabase);
    {
        data::Transaction transaction(writer);
        RecordSet selectN = RecordSet::onTable(writer, "SelectN");
        // Opening the set puts it on the only row, 401, which is deleted within the transaction.
        selectN.deleteCurrent();
        selectN.addNew();
        selectN.setField("NT_C", Value("not a code"));
        // The refused update does not end the transaction. Leaving the block without commit rolls
        // it back, so the deletion of 401 is undone too.
        EXPECT_THROW(selectN.update(), data::Error);
    }
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C) FROM SelectN"), "401");
}

TEST_F(RecordSetTest, DataControlKeepsItsSetWhenARefreshFails) {
    data::DataControl control(data::settings::ListConnection, "select * from Categories");
    // Before the first refresh there is no set to return.
    EXPECT_THROW(control.recordset(), data::Error);
    control.refresh();
    EXPECT_EQ(control.rowCount(), 6);
    // Changing the source opens nothing. The new text is tried at refresh, and when that fails the
    // six rows of the old set stay in use.
    control.setRecordSource("SELECT nothing FROM nowhere");
    EXPECT_THROW(control.refresh(), data::Error);
    EXPECT_EQ(control.rowCount(), 6);
    EXPECT_EQ(control.recordset().field("Group").toText(), "Baby Foods");
}

TEST_F(RecordSetTest, SharedSetStaysWithTheOtherControlWhenOneRefreshes) {
    addPlannerRows(2);
    data::DataControl first(data::settings::SearchDatabase, PlannerSql);
    first.refresh();
    data::DataControl second(data::settings::SearchDatabase);
    // share passes on the record source and the open set, so the second control has its rows
    // without a refresh of its own.
    second.share(first);
    EXPECT_EQ(second.recordSource(), PlannerSql);
    EXPECT_EQ(second.rowCount(), 2);

    addPlannerRows(1);
    first.refresh();
    EXPECT_EQ(first.rowCount(), 3);
    EXPECT_EQ(second.rowCount(), 2); // a snapshot of its own until it refreshes
    // Closing the first control takes nothing from the second, which can still refresh with the
    // source it was given.
    first.close();
    second.refresh();
    EXPECT_EQ(second.rowCount(), 3);
}

TEST_F(RecordSetTest, LongSetKeepsTheRowsOfItsOpeningWhateverOthersWriteMeanwhile) {
    testing_support::executeSql(
        "nutridex.mde", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                        "INSERT INTO Planner SELECT i, 0.142, 1001, 1 FROM n;");
    data::Connection connection(data::settings::PlannerConnection);
    RecordSet set = plannerSet(connection);
    EXPECT_EQ(set.field("Amount").toInteger(), 1);
    // Another connection deletes rows not yet shown and adds some.
    testing_support::executeSql("nutridex.mde", "DELETE FROM Planner WHERE Amount BETWEEN 200 AND 209;"
                                                "INSERT INTO Planner VALUES (999, 1, 1001, 1);");
    std::vector<std::string> amounts;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        amounts.push_back(set.field("Amount").toText());
    // The number of rows stays that of the opening: ten were deleted and one was added elsewhere,
    // and the set still counts 300.
    ASSERT_EQ(amounts.size(), 300u);
    EXPECT_EQ(set.recordCount(), 300);
    EXPECT_EQ(amounts[198], "199");
    // Amounts 200 to 209 are gone, so row 200 shows 210 and row 290 shows 300. The last ten rows
    // are empty, and the added 999 appears nowhere.
    EXPECT_EQ(amounts[199], "210"); // the rows that went leave their places at the end, empty
    EXPECT_EQ(amounts[289], "300");
    EXPECT_EQ(amounts[290], "");
    EXPECT_EQ(amounts[299], "");

    // Its own changes go to the right rows.
    set.setBookmark(251);
    // After the shift by ten, row 251 holds the amount 261. The query below looks for 261 as well
    // and must not find it, which shows that this very row was changed.
    set.setField("Amount", Value(7.5));
    set.update();
    set.moveLast();
    set.movePrevious();
    // The set stands on one of the emptied places here. The new row is still appended at the end,
    // as number 301.
    set.addNew();
    set.setField("Amount", Value(1000.5));
    set.setField("CONV_C", Value(1));
    set.setField("FD_C", Value(1001));
    set.setField("FD_GRP_C", Value(1));
    set.update();
    EXPECT_EQ(set.recordCount(), 301);
    EXPECT_EQ(set.absolutePosition(), 301);
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(Amount, ' ') FROM Planner WHERE Amount IN (7.5, 261, 1000.5)"),
              "7.5 1000.5");
    set.requery();
    // Reading anew drops the ten emptied places and takes in the 999 and the 1000.5: 300 - 10 + 2
    // = 292.
    EXPECT_EQ(set.recordCount(), 292);
}

} // namespace
