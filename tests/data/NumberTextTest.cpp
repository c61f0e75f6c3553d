/*
 * Checks the two texts a double can get and the way back: generalNumberText for display,
 * numberText for storage, parseNumber for reading. The stored text must give back the identical
 * double, and parseNumber answers nullopt for anything else than a finite number. The last test
 * puts such texts into real queries, since a text one digit short would find no row.
 */
#include "data/Connection.h"
#include "data/Value.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// What the windows show: 15 significant digits at most, no trailing zeros.
TEST(NumberText, GeneralForm) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.142, "0.142"},
        {0.3333333, "0.3333333"},
        {717, "717"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {189.28, "189.28"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0.00001"},
        {1e20, "1E+20"},
        {-1.5e-16, "-1.5E-16"},
        {-0.0, "0"},
        {2499.0 * 0.142, "354.858"},
    };
    // The two forms differ for 2499.0 * 0.142: here it is 354.858, in the stored form
    // 354.85799999999995.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(data::generalNumberText(value), text) << value;
}

// What goes into SQL and the code boxes: every digit it takes to read back the same double.
TEST(NumberText, StoredFormReadsBackAsTheSameNumber) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-2.5, "-2.5"},
        {0.142, "0.142"},
        {717, "717"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2499.0 * 0.142, "354.85799999999995"},
        {0.00001, "0.00001"},
        {1e20, "1E+20"},
        {-1.5e-16, "-1.5E-16"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(data::numberText(value), text) << value;
        EXPECT_EQ(data::parseNumber(text), value) << text;
    }
    // The ends of the range matter here: the largest finite double, 1.7976931348623157e308, and
    // the smallest above 0, 4.9e-324.
    for (const double value : {1.0 / 7, 2.0 / 3, 1e-300, 1.7976931348623157e308, 4.9e-324, 0.1 * 3})
        EXPECT_EQ(data::parseNumber(data::numberText(value)), value) << data::numberText(value);
}

TEST(NumberText, ParsingRefusesWhatIsNotAFiniteNumber) {
    EXPECT_EQ(data::parseNumber(" +2.5 "), 2.5);
    EXPECT_EQ(data::parseNumber("1e3"), 1000.0);
    // Spaces around a number and a leading plus are accepted, but the rest must be one whole
    // number: "2.5x" is not cut down to 2.5, and "1e400" does not become infinity.
    for (const char* text : {"", " ", "2,5", "abc", "2.5x", "1e400", "-1e999", "inf", "nan", "+-1"})
        EXPECT_EQ(data::parseNumber(text), std::nullopt) << text;
    // 400 nines overflow a double without any exponent in the text.
    EXPECT_EQ(data::parseNumber(std::string(400, '9')), std::nullopt);
    EXPECT_EQ(data::Value("0.5").toDouble(), 0.5);
    // Text that is no number counts as 0 here, so a caller who must tell "two" from "0" needs
    // parseNumber.
    EXPECT_EQ(data::Value("two").toDouble(), 0.0);
}

TEST(NumberText, ValueTextForms) {
    EXPECT_EQ(data::Value().toText(), "");
    EXPECT_EQ(data::Value(std::int64_t{1001}).toText(), "1001");
    EXPECT_EQ(data::Value(0.05).toText(), "0.05");
    EXPECT_EQ(data::Value("Butter").toText(), "Butter");
    EXPECT_TRUE(data::Value().isNull());
}

// The factor text of a portion list goes into both a quoted Like and an unquoted '='.
TEST(NumberText, FactorTextFindsItsOwnRowBothWays) {
    testing_support::ScopedWorkDir dir;
    testing_support::createSmallDatabase();
    // These two factors need 16 and 17 digits, so a 15-digit text would miss them.
    testing_support::executeSql("nutridex.mde",
                                "INSERT INTO Conv_fac VALUES (1002, 5, 1.0 / 3), (1003, 5, 0.1 + 0.2)");
    data::Connection connection("nutridex.mde");
    data::Statement factors = connection.prepare("SELECT DISTINCT CONV_FAC FROM Conv_fac");
    int checked = 0;
    while (factors.step()) {
        const std::string text = factors.column(0).toText();
        const auto count = [&](const std::string& condition) {
            data::Statement count = connection.prepare("SELECT count(*) FROM Conv_fac WHERE " + condition);
            count.step();
            return count.column(0).toInteger();
        };
        // Unquoted, the text is compared as a number; in the Like below, as characters. Both must
        // find the same rows.
        const std::int64_t rows = count("CONV_FAC = " + text);
        EXPECT_GT(rows, 0) << text;
        EXPECT_EQ(count("CONV_FAC Like '" + text + "'"), rows) << text;
        ++checked;
    }
    // Without this count the test would pass even if the loop never ran.
    EXPECT_EQ(checked, 11);
}

} // namespace
