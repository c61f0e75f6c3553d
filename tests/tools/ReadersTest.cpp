/*
 * Checks the importer's building blocks directly, without starting the program: the decoding of
 * Windows-1252 text, the parsing and scaling of numbers, the two line-based file readers and the
 * progress display. The file readers are used alike: next() moves to the following record and
 * returns false at the end, record() gives its fields, and bad input throws an ImportError naming
 * file and line.
 */
#include "ImportTestSupport.h"
#include "support/TestDatabase.h"
#include "tools/CaretFile.h"
#include "tools/CsvFile.h"
#include "tools/ImportError.h"
#include "tools/Numbers.h"
#include "tools/Progress.h"
#include "tools/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using import_test::writeFile;

// Copies the fields into strings of their own, so that rows can be collected while the reader
// moves on.
std::vector<std::string> fieldsOf(const importer::Record& record) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < record.size(); ++i)
        fields.emplace_back(record.field(i));
    return fields;
}

// Turns the expected exception into text, so that a missing one shows up as "no failure" in the
// comparison. Exceptions of other types pass through and fail the test.
std::string failureOf(auto&& function) {
    try {
        function();
    } catch (const importer::ImportError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(Windows1252, DecodesAccentsMicroAndThePunctuationOfItsHighRange) {
    EXPECT_EQ(importer::windows1252ToUtf8("plain"), "plain");
    // A hex escape runs on for as long as hex digits follow; here a space or a letter beyond f
    // ends each one.
    EXPECT_EQ(importer::windows1252ToUtf8("Souffl\xe9 \xb5g"), "Soufflé µg");
    EXPECT_EQ(importer::windows1252ToUtf8("\x93quoted\x94 \x91it\x92s\x85 \x80"), "“quoted” ‘it’s… €");
    // Windows-1252 assigns no character to 0x81; it is kept as the code point U+0081, which takes
    // two bytes in UTF-8.
    EXPECT_EQ(importer::windows1252ToUtf8("\x81"), "\xc2\x81");
}

TEST(Numbers, FactorsAreTheHundredthOfTheWeightsDecimalText) {
    const std::pair<double, const char*> cases[] = {
        {14.2, "0.142"}, {4.4, "0.044"}, {5.0, "0.05"}, {227.0, "2.27"}, {0.5, "0.005"}, {1234.5, "12.345"},
    };
    // The comparison is exact: the hundredth of 14.2 must be the very double that "0.142" parses
    // to, not a neighbour of it.
    for (const auto& [grams, factor] : cases)
        EXPECT_EQ(importer::hundredth(grams), *importer::parseNumber(factor)) << grams;
    EXPECT_EQ(importer::shortestText(1.0), "1");
    EXPECT_EQ(importer::shortestText(0.5), "0.5");
    EXPECT_EQ(importer::shortestText(0.333), "0.333");
}

TEST(Numbers, ParseOnlyWhatTheSourcesWrite) {
    EXPECT_EQ(importer::parseNumber(".5"), 0.5);
    EXPECT_EQ(importer::parseNumber(" 717.0 "), 717.0);
    // A decimal comma is refused, and so are "nan" and "inf", which the standard C conversions
    // would accept.
    for (const char* text : {"", "2,8", "1.2.3", "abc", "NA", "nan", "inf"})
        EXPECT_FALSE(importer::parseNumber(text)) << text;
    // Leading zeros are dropped and do not make the number octal.
    EXPECT_EQ(importer::parseCode("01001"), 1001);
    for (const char* text : {"", "-1", "1.5", "12a", "+3"})
        EXPECT_FALSE(importer::parseCode(text)) << text;
}

TEST(CaretFile, SplitsTextAndNumberFieldsAndSkipsBlankLines) {
    testing_support::ScopedWorkDir dir;
    writeFile("A.txt", "~01001~^~a^b~^^.5^\r\n\r\n~x~^^^^");
    importer::CaretFile file("A.txt", 5);
    ASSERT_TRUE(file.next());
    EXPECT_EQ(fieldsOf(file.record()), (std::vector<std::string>{"01001", "a^b", "", ".5", ""}));
    ASSERT_TRUE(file.next());
    EXPECT_EQ(file.record().line(), 3u);
    EXPECT_EQ(fieldsOf(file.record()), (std::vector<std::string>{"x", "", "", "", ""}));
    EXPECT_FALSE(file.next());

    writeFile("B.txt", "~1~^~2~\n~1~^~open^3\n");
    importer::CaretFile bad("B.txt", 2);
    ASSERT_TRUE(bad.next());
    EXPECT_EQ(failureOf([&] { bad.next(); }), "B.txt: line 2: a text field opened by '~' is not closed");

    // Every line has the file's number of fields: a line cut short, or one with a field too many.
    writeFile("C.txt", "~1~^~2~^3\r\n~1~^~2~\r\n");
    importer::CaretFile cut("C.txt", 3);
    ASSERT_TRUE(cut.next());
    EXPECT_EQ(failureOf([&] { cut.next(); }),
              "C.txt: line 2: has 2 fields, expected 3: the line is cut short");
    writeFile("D.txt", "~1~^~2~^3^4\r\n");
    importer::CaretFile longer("D.txt", 3);
    EXPECT_EQ(failureOf([&] { longer.next(); }), "D.txt: line 1: has 4 fields, expected 3");
}

TEST(CsvFile, ReadsQuotedFieldsAndSkipsRowsOfBareCommas) {
    testing_support::ScopedWorkDir dir;
    // Covers the quoting rules: a doubled quote stands for one, a lone quote inside a quoted field
    // stays text when no comma follows it, and a quote in the middle of an unquoted field is an
    // ordinary character. Row 3 also keeps its fields beyond the three of the header.
    writeFile("a.csv", "ID, Name ,Note\r\n"
                       "1,\"Cheese, cheddar\",x\r\n"
                       ",,\r\n"
                       "2,\"Pie, 1/2\"\" slice\",\r\n"
                       "3,\"1/2\" slice, thin\",,,\r\n"
                       "4,8\" pizza,y");
    importer::CsvFile file("a.csv");
    // Header names are matched without their surrounding spaces and regardless of case.
    EXPECT_EQ(file.column("name"), 1u);
    EXPECT_EQ(failureOf([&] { file.column("Code"); }), "a.csv: the header row has no column Code");
    std::vector<std::vector<std::string>> rows;
    while (file.next())
        rows.push_back(fieldsOf(file.record()));
    const std::vector<std::vector<std::string>> expected{
        {"1", "Cheese, cheddar", "x"},
        {"2", "Pie, 1/2\" slice", ""},
        {"3", "1/2\" slice, thin", "", "", ""},
        {"4", "8\" pizza", "y"},
    };
    EXPECT_EQ(rows, expected);

    writeFile("b.csv", "ID,Name\r\n1,a\r\n2,\"open, never closed\r\n");
    importer::CsvFile bad("b.csv");
    ASSERT_TRUE(bad.next());
    EXPECT_EQ(failureOf([&] { bad.next(); }), "b.csv: line 3: a field opened by a quote is not closed");
}

TEST(Progress, ShowsAPercentagePerStageOnlyWhenEnabled) {
    for (const bool enabled : {true, false}) {
        std::FILE* stream = std::tmpfile();
        {
            // The inner block matters: "Writing" is never ended explicitly, and its closing
            // newline is written when the object goes away, which must happen before the stream is
            // read.
            importer::Progress progress(stream, enabled);
            progress.begin("Reading", 200);
            progress.advance(100);
            // Steps add up: 100 of 200 is 50%, and the 201 reached here, one more than announced,
            // must still show as 100%.
            progress.advance(101);
            progress.end();
            progress.begin("Writing", 10);
        }
        std::rewind(stream);
        char buffer[256] = {};
        const std::size_t size = std::fread(buffer, 1, sizeof buffer - 1, stream);
        std::fclose(stream);
        EXPECT_EQ(std::string(buffer, size),
                  enabled ? "\rReading   0%\rReading  50%\rReading 100%\n\rWriting   0%\n" : "");
    }
}

} // namespace
