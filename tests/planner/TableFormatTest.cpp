// The export's table format, written to a buffer: the head, the rows under the columns of
// their result, and a device that takes nothing.
#include "planner/TableFormat.h"

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QLocale>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kind = data::Column::Kind;

class TableFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        m_connection.emplace(data::settings::ListConnection);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    data::RecordSet rows(const std::string& sql) { return data::RecordSet(*m_connection, sql); }
    // The bytes the tab-delimited format writes of the rows, or "(refused)".
    std::string tabDelimited(data::RecordSet& set, const data::Columns& columns) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!planner::writeTable(buffer, planner::TabDelimited(), set, columns,
                                 QStringLiteral("Lunch Daily Intake"), QDate(2005, 3, 4)))
            return "(refused)";
        return buffer.data().toStdString();
    }

    testing_support::ScopedWorkDir m_dir;
    std::optional<data::Connection> m_connection;
};

// The columns say which fields are written, in which order and under which header; the
// rows may hold more fields, in another order.
TEST_F(TableFormatTest, TabDelimitedWritesTheColumnsFieldsUnderTheirExportHeaders) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    data::RecordSet set = rows("SELECT 'mg' AS UNIT, 4.88 AS Value, 'Iron, Fe' AS Nutrient, 7 AS Code "
                               "UNION ALL SELECT 'µg', NULL, 'Vitamin D', 8 "
                               "UNION ALL SELECT 'g', -5, 'Protein', 9");
    const data::Columns columns = {
        {"Nutrient", "Nutrient"}, {"Value", "Value", Kind::Number}, {"UNIT", "UNIT", Kind::Unit, "Unit"}};
    EXPECT_EQ(tabDelimited(set, columns), "Lunch Daily Intake\r\n"
                                          "generated on Mär-04-2005\r\n"
                                          "\r\n"
                                          "\r\n"
                                          "Nutrient\tValue\tUnit\r\n"
                                          "\r\n"
                                          "Iron, Fe\t4,88\tmg\r\n"
                                          "Vitamin D\t\tµg\r\n"
                                          "Protein\t-5\tg\r\n");
    EXPECT_TRUE(set.eof());
}

// A text keeps to its field and line, and one a spreadsheet would run as a formula is
// written after an apostrophe; numbers, negative ones too, are written as they are.
TEST_F(TableFormatTest, TabDelimitedTextsKeepToTheirFieldAndLineAndRunNoFormula) {
    struct Case {
        data::Value nutrient;
        data::Value value;
        data::Value unit;
        std::string line;
    };
    const Case cases[] = {
        {"Vitamin\tA", 1.5, "IU", "Vitamin A\t1.5\tIU"},
        {"Iron\r\nFe", 2.0, "m\ng", "Iron  Fe\t2\tm g"},
        {"Copper\rCu", std::int64_t{3}, "mg\t\t", "Copper Cu\t3\tmg  "},
        {"=1+1", -5.0, "=mg", "'=1+1\t-5\t'=mg"},
        {"+SUM(A1)", std::int64_t{-5}, "+g", "'+SUM(A1)\t-5\t'+g"},
        {"-2+3", -2.5, "-", "'-2+3\t-2.5\t'-"},
        {"@SUM(A1:A9)", data::Value(), "@", "'@SUM(A1:A9)\t\t'@"},
        {"-5", "-5", "g", "'-5\t'-5\tg"}, // texts that look like numbers are texts
        {"a = b - c", 0.0, "g", "a = b - c\t0\tg"},
        {"\t=1", 1.0, "", " =1\t1\t"}, // a leading space: no formula
        {"'=1", 1.0, "g", "'=1\t1\tg"},
    };
    const data::Columns columns = {
        {"Nutrient", "Nutrient"}, {"Value", "Value", Kind::Number}, {"UNIT", "UNIT", Kind::Unit, "Unit"}};
    for (const Case& c : cases) {
        data::RecordSet set(*m_connection, "SELECT ?1 AS Nutrient, ?2 AS Value, ?3 AS UNIT",
                            {c.nutrient, c.value, c.unit});
        const std::string bytes = tabDelimited(set, columns);
        const std::string head = "Nutrient\tValue\tUnit\r\n\r\n";
        const std::size_t start = bytes.find(head);
        ASSERT_NE(start, std::string::npos) << bytes;
        EXPECT_EQ(bytes.substr(start + head.size()), c.line + "\r\n") << c.line;
    }
}

// Each row one record of RFC 4180: a field with a comma, a double quote, a CR or an LF is
// quoted, its quotes doubled; numbers have a '.' in any locale; texts are UTF-8.
TEST_F(TableFormatTest, CsvQuotesWhatWouldEndAFieldOrALine) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        data::Value nutrient;
        data::Value value;
        data::Value unit;
        std::string line;
    };
    const Case cases[] = {
        {"Iron, Fe", 4.88, "mg", "\"Iron, Fe\",4.88,mg"},
        {"Tea \"strong\"", std::int64_t{-3}, "µg", "\"Tea \"\"strong\"\"\",-3,µg"},
        {"Line\r\nbreak", data::Value(), "g", "\"Line\r\nbreak\",,g"},
        {"Only\nLF", 1e20, "g\r", "\"Only\nLF\",1E+20,\"g\r\""},
        {"Plain", 0.0, "", "Plain,0,"},
        {"=1+1", -5.0, "@x", "'=1+1,-5,'@x"}, // no formula, as in the tab-delimited file
        {"-2,3", 2.0, "g", "\"'-2,3\",2,g"},
        {"Crème brûlée\tsweet", 2.5, "kcal", "Crème brûlée\tsweet,2.5,kcal"},
    };
    const data::Columns columns = {{"Nutrient", "Nutrient"},
                                   {"Value", "Value, per day", Kind::Number},
                                   {"UNIT", "UNIT", Kind::Unit, "Unit"}};
    for (const Case& c : cases) {
        data::RecordSet set(*m_connection, "SELECT ?1 AS Nutrient, ?2 AS Value, ?3 AS UNIT",
                            {c.nutrient, c.value, c.unit});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(planner::writeTable(buffer, planner::Csv(), set, columns, QStringLiteral("Lunch"),
                                        QDate(2005, 3, 4)));
        EXPECT_EQ(buffer.data().toStdString(), "Nutrient,\"Value, per day\",Unit\r\n" + c.line + "\r\n")
            << c.line;
    }
}

TEST_F(TableFormatTest, ADeviceThatTakesNothingIsReported) {
    data::RecordSet set = rows("SELECT 'Protein' AS Nutrient");
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(planner::writeTable(buffer, planner::TabDelimited(), set, {{"Nutrient", "Nutrient"}},
                                     QStringLiteral("Lunch"), QDate(2005, 3, 4)));
}

TEST_F(TableFormatTest, RowsLackingAColumnsFieldAreAnError) {
    data::RecordSet set = rows("SELECT 'Protein' AS Nutrient");
    EXPECT_THROW(tabDelimited(set, {{"Nutrient", "Nutrient"}, {"UNIT", "UNIT", Kind::Unit}}), data::Error);
}

} // namespace
