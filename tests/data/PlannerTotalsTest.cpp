// The kept planner totals hold for any SQL on Planner, from the program, the importer's
// bulk path or the sqlite3 shell: after every step each total equals the exact sum of its
// parts NT_VALUE x (CONV_C x Amount) to 1e-12 of the sum of their magnitudes, is 0 exactly
// when every part is 0, and no sequence of deletes fails.
#include "data/PlannerTotals.h"
#include "data/Connection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::executeSql;
using testing_support::queryText;

// The exact sum of doubles as a list of non-overlapping doubles (an expansion: each step
// adds a value exactly, keeping every rounding error), and its value rounded once at the end.
class ExactSum final {
public:
    void add(double value) {
        std::vector<double> next;
        for (double component : m_components) {
            const double sum = value + component;
            const double virtualComponent = sum - value;
            const double error = (value - (sum - virtualComponent)) + (component - virtualComponent);
            if (error != 0)
                next.push_back(error);
            value = sum;
        }
        next.push_back(value);
        m_components = std::move(next);
    }
    double value() const {
        // From the smallest component up; the expansion's components do not overlap, so this
        // rounds once in effect.
        long double sum = 0;
        for (double component : m_components)
            sum += component;
        return static_cast<double>(sum);
    }

private:
    std::vector<double> m_components;
};

struct Expected {
    ExactSum sum;
    double magnitude = 0;
    bool anyNonzero = false;
    bool anyKnown = false;
};

class PlannerTotalsTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override { testing_support::createSmallDatabase(); }

    // Runs SQL as the sqlite3 shell would, on a connection of its own; "" or the failure.
    static std::string run(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open("nutridex.mde", &db);
        char* message = nullptr;
        std::string failure;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            failure = message ? message : "error";
        sqlite3_free(message);
        sqlite3_close(db);
        return failure;
    }

    // Every kept total against the exact sum of the parts of the rows there now.
    static void expectExactTotals(const std::string& step) {
        std::map<std::int64_t, Expected> expected;
        data::Connection connection("nutridex.mde");
        {
            data::Statement parts =
                connection.prepare("SELECT Nutr_amt.NT_C, Nutr_amt.NT_VALUE, Nutr_amt.NT_VALUE * "
                                   "(Planner.CONV_C * Planner.Amount) "
                                   "FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C");
            while (parts.step()) {
                Expected& total = expected[parts.column(0).toInteger()];
                const double part = parts.column(2).toDouble();
                total.sum.add(part);
                total.magnitude += std::fabs(part);
                total.anyNonzero = total.anyNonzero || part != 0;
                total.anyKnown = total.anyKnown || !parts.column(1).isNull();
            }
        }
        std::map<std::int64_t, data::Value> kept;
        {
            data::Statement totals = connection.prepare("SELECT NT_C, Value FROM Planner_total");
            while (totals.step())
                kept[totals.column(0).toInteger()] = totals.column(1);
        }
        ASSERT_EQ(kept.size(), expected.size()) << step;
        for (const auto& [code, total] : expected) {
            ASSERT_TRUE(kept.contains(code)) << step << ": no total of " << code;
            const data::Value& value = kept[code];
            ASSERT_EQ(value.isNull(), !total.anyKnown) << step << ": " << code;
            if (!total.anyNonzero) {
                EXPECT_TRUE(value.isNull() || (value.toDouble() == 0 && !std::signbit(value.toDouble())))
                    << step << ": " << code << " is " << value.toText() << ", not 0";
                continue;
            }
            EXPECT_LE(std::fabs(value.toDouble() - total.sum.value()), 1e-12 * total.magnitude)
                << step << ": total of " << code << " is " << value.toText() << ", the exact sum "
                << total.sum.value();
        }
    }
};

// A step of a sequence: SQL on the planner, run as the shell runs it.
struct Sequence {
    const char* name;
    std::vector<std::string> steps;
};

// Butter's parts (per 100 g: 717 kcal, vitamin A 2499 IU, ...) and the apple's, at amounts
// whose parts cancel, dwarf each other, or are 0.
const std::vector<Sequence>& sequences() {
    static const std::vector<Sequence> list{
        {"a small part beside two that dwarf it and go",
         {"INSERT INTO Planner VALUES (1e300, 1, 1001, 1)", "INSERT INTO Planner VALUES (3e283, 1, 1001, 1)",
          "INSERT INTO Planner VALUES (1, 1, 1001, 1)", "DELETE FROM Planner WHERE Amount = 1e300",
          "DELETE FROM Planner WHERE Amount = 3e283"}},
        {"parts near the largest number, one of them negative, deleted in turn",
         {"INSERT INTO Planner VALUES (5e303, 1, 1001, 1)", "INSERT INTO Planner VALUES (-5e303, 1, 1001, 1)",
          "INSERT INTO Planner VALUES (5e303, 1, 1001, 1)", "DELETE FROM Planner WHERE Amount < 0",
          "INSERT INTO Planner VALUES (1, 1.82, 9001, 9)",
          "DELETE FROM Planner WHERE rowid = (SELECT min(rowid) FROM Planner)",
          "DELETE FROM Planner WHERE FD_C = 1001"}},
        {"parts that cancel to 0 and a part of 0",
         {"INSERT INTO Planner VALUES (0.1, 0.142, 1001, 1)",
          "INSERT INTO Planner VALUES (0.2, 0.142, 1001, 1)",
          "INSERT INTO Planner VALUES (-0.3, 0.142, 1001, 1)",
          "INSERT INTO Planner VALUES (0, 0.142, 1001, 1)", "DELETE FROM Planner WHERE Amount <> 0",
          "INSERT INTO Planner VALUES (-0.0, 1.82, 9001, 9)", "DELETE FROM Planner"}},
        {"tiny parts beside huge ones, updated and deleted",
         {"INSERT INTO Planner VALUES (1e-300, 1, 1001, 1)", "INSERT INTO Planner VALUES (1e290, 1, 1001, 1)",
          "INSERT INTO Planner VALUES (3e-310, 1, 1001, 1)",
          "UPDATE Planner SET Amount = -1e290 WHERE Amount = 1e290",
          "UPDATE Planner SET Amount = 2 WHERE Amount = -1e290", "DELETE FROM Planner WHERE Amount = 2"}},
        {"many ordinary rows of spread amounts, most of them deleted",
         {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
          "INSERT INTO Planner SELECT (i * 7919 % 1000) * power(10, i % 13 - 6), 0.142, 1001, 1 FROM n",
          "UPDATE Planner SET Amount = -Amount WHERE rowid % 3 = 0",
          "DELETE FROM Planner WHERE rowid % 5 <> 0",
          "INSERT INTO Planner SELECT Amount, 1.82, 9001, 9 FROM Planner",
          "DELETE FROM Planner WHERE rowid % 7 = 0"}},
        {"REPLACE, upserts and moves onto the rowid of another row",
         {"INSERT INTO Planner VALUES (2, 0.142, 1001, 1), (1, 1.82, 9001, 9), (3, 0.05, 1001, 1)",
          "REPLACE INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (1, 7, 1.82, 9001, 9)",
          "INSERT OR REPLACE INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (2, 1e6, 0.142, "
          "1001, 1)",
          "INSERT OR IGNORE INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (3, 5, 1.82, 9001, "
          "9)",
          "INSERT INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (3, 4, 1.82, 9001, 9) "
          "ON CONFLICT DO UPDATE SET Amount = excluded.Amount",
          "INSERT INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) VALUES (3, 4, 1.82, 9001, 9) ON "
          "CONFLICT DO NOTHING",
          "UPDATE OR REPLACE Planner SET rowid = 1 WHERE rowid = 2",
          "UPDATE OR IGNORE Planner SET rowid = 3 WHERE rowid = 1", "DELETE FROM Planner WHERE rowid = 3",
          "REPLACE INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) "
          "VALUES (1, 1, 0.142, 1001, 1)",
          "DELETE FROM Planner"}},
    };
    return list;
}

TEST_F(PlannerTotalsTest, EveryTotalIsTheExactSumAfterEveryStep) {
    for (const Sequence& sequence : sequences()) {
        SCOPED_TRACE(sequence.name);
        ASSERT_EQ(run("DELETE FROM Planner"), "");
        for (const std::string& step : sequence.steps) {
            ASSERT_EQ(run(step), "") << step;
            expectExactTotals(step);
        }
        EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"),
                  queryText("nutridex.mde", "SELECT count(DISTINCT NT_C) FROM Planner INNER JOIN Nutr_amt "
                                            "ON Nutr_amt.FD_C = Planner.FD_C"));
    }
}

// Vitamin A of 5e304 of butter, its negative, and again: deleting the negative row left a
// sum no total can hold, and from then on every delete failed. Now an amount is refused
// when the magnitudes of a total's parts would overflow, so whatever is deleted later, the
// parts left have a finite sum.
TEST_F(PlannerTotalsTest, NoSequenceOfDeletesJams) {
    const std::string tooLarge =
        "The amount is too large: the nutrient totals of the planner would no longer be numbers.";
    EXPECT_EQ(run("INSERT INTO Planner VALUES (5e304, 1, 1001, 1)"), "");
    EXPECT_EQ(run("INSERT INTO Planner VALUES (-5e304, 1, 1001, 1)"), tooLarge);
    EXPECT_EQ(run("INSERT INTO Planner VALUES (5e304, 1, 1001, 1)"), tooLarge);
    EXPECT_EQ(run("UPDATE Planner SET Amount = 7e304"), tooLarge);
    expectExactTotals("the refusals");
    EXPECT_EQ(run("INSERT INTO Planner VALUES (-5e303, 1, 1001, 1), (1, 1.82, 9001, 9), (5e303, 1, 1001, 1)"),
              "");
    for (const char* step :
         {"DELETE FROM Planner WHERE Amount = -5e303", "DELETE FROM Planner WHERE Amount = 5e304",
          "DELETE FROM Planner WHERE Amount = 5e303", "UPDATE Planner SET Amount = 2"}) {
        ASSERT_EQ(run(step), "") << step;
        expectExactTotals(step);
    }
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || Value, ' ') FROM Planner_total"),
              queryText("nutridex.mde", "SELECT group_concat(NT_C || '=' || (NT_VALUE * (1.82 * 2)), ' ') "
                                        "FROM Nutr_amt WHERE FD_C = 9001"));
    EXPECT_EQ(run("DELETE FROM Planner"), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"), "0");
}

// REPLACE INTO Planner with the rowid of a row there: the engine deletes that row without
// its delete trigger, and its parts stayed in the totals of an empty planner.
TEST_F(PlannerTotalsTest, AReplacedRowLeavesNothingInTheTotals) {
    ASSERT_EQ(run("INSERT INTO Planner VALUES (2, 0.142, 1001, 1)"), "");
    ASSERT_EQ(run("REPLACE INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) "
                  "SELECT rowid, 1, 1.82, 9001, 9 FROM Planner"),
              "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total WHERE NT_C = 318"), "0");
    ASSERT_EQ(run("DELETE FROM Planner"), "");
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Planner_total"), "0");
}

// The importer's carry-over sets the totals of the whole list at once: the same totals the
// rows give one by one, and a row deleted later takes away just what was counted for it.
TEST_F(PlannerTotalsTest, TheBulkPathGivesTheTotalsOfTheRowsOneByOne) {
    const std::string rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                             "INSERT INTO Planner SELECT 0.1 + (i % 17) / 3.0, CASE i % 3 WHEN 0 THEN 0.142 "
                             "WHEN 1 THEN 1.82 ELSE 0.05 END, CASE i % 3 WHEN 1 THEN 9001 ELSE 1001 END, "
                             "CASE i % 3 WHEN 1 THEN 9 ELSE 1 END FROM n;";
    const std::string totals =
        "SELECT group_concat(NT_C || '=' || Value, ' ') FROM (SELECT * FROM Planner_total "
        "ORDER BY NT_C)";
    ASSERT_EQ(run(rows), "");
    const std::string oneByOne = queryText("nutridex.mde", totals);
    ASSERT_EQ(run("DELETE FROM Planner"), "");
    {
        data::Connection connection("nutridex.mde");
        data::Transaction transaction(connection);
        data::beginPlannerBulkInsert(connection);
        connection.execute(rows);
        data::endPlannerBulkInsert(connection);
        transaction.commit();
    }
    EXPECT_EQ(queryText("nutridex.mde", totals), oneByOne);
    expectExactTotals("the bulk path");
    for (const char* step :
         {"DELETE FROM Planner WHERE rowid % 2 = 0", "DELETE FROM Planner WHERE FD_C = 9001",
          "DELETE FROM Planner WHERE rowid > 3"}) {
        ASSERT_EQ(run(step), "");
        expectExactTotals(step);
    }
}

} // namespace
