// The Daily Intake window: the planner's totals against the reference intakes of the person
// picked, bars and upper-level marks, the person kept in the database, and the export.
#include "planner/DailyIntake.h"
#include "planner/EnergySplit.h"
#include "planner/IntakeBars.h"
#include "planner/PlannerResults.h"
#include "planner/TotalsExport.h"

#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DataCombo.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Box = testing_support::ScriptedDialogs::Box;
using testing_support::queryText;

// Works the Daily Intake window through its controls and compares the grid as lines of text, the
// settings it keeps in the database and the exported file byte for byte. DailyIntakeTest opens the
// window directly from a plain opener widget, while TotalsWindowTest, built on it, goes through
// the button of the totals window. Both start from the small database plus the plan of
// daily-intake.sql, and their dialogs are answered and recorded by a script, with answers queued
// before the click that needs them. Expected texts contain formatted numbers, so the default
// locale is part of the set-up and is put back after each test.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The energy row while nothing is entered to reckon the requirement from: the day's
// 403 + 112 + 119.34 = 634.34 kcal, and where to enter what it needs.
const QString EnergyToEnter = QStringLiteral("Energy|634|kcal|enter above||||");

// Female 19-30, the first group, against the totals of daily-intake.sql.
const QStringList FemaleRows = {
    EnergyToEnter,
    QStringLiteral("Calcium, Ca|721|mg|1000|RDA|72|2500|"),
    QStringLiteral("Copper, Cu|10100|µg|900|RDA|1122|10000|yes"),
    QStringLiteral("Iron, Fe|4.88|mg|18|RDA|27|45|"),
    QStringLiteral("Protein|47.7|g|46|RDA|104||"),
    QStringLiteral("Vitamin C, total ascorbic acid||mg|75|RDA||2000|"),
    QStringLiteral("Vitamin D|1.6|µg|15|RDA|11|100|"),
};

// Holds one window at a time. Tests change the database before calling open(), act through the
// helpers as a user would, and read the result back with rows(), note() and energyNote().
class DailyIntakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected rows have a decimal point, which must not depend on the machine the tests
        // run on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        testing_support::createSmallDatabase();
        testing_support::executeSql("nutridex.mde", testing_support::fixtureSql("daily-intake.sql"));
    }
    void TearDown() override {
        // The window goes first, while the locale, the opener and the working folder it was opened
        // with are still in place.
        closeWindow();
        QLocale::setDefault(QLocale::c());
    }

    // The opener is passed along because the window disables it while open and enables it again
    // when it goes.
    void open() { m_window = ui::Window::open<DailyIntake>(&m_opener); }
    void closeWindow() {
        if (m_window)
            m_window->close();
        // Closing only posts the deletion, and no event loop runs here to deliver it. Sending it
        // now makes m_window null and enables the opener before the next line of the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::DataGrid* grid() const { return testing_support::control<ui::DataGrid>(m_window, "DataGrid1"); }
    ui::DataCombo* person() const { return testing_support::control<ui::DataCombo>(m_window, "cboPerson"); }
    QString note() const { return testing_support::control<QLabel>(m_window, "lblNote")->text(); }

    // Gives one line per row with its cells joined by '|'. Empty cells stay visible as
    // neighbouring bars: "Protein|47.7|g|46|RDA|104||" has neither an upper level nor a mark for
    // exceeding it.
    QStringList rows() const {
        QStringList lines;
        const ui::DataGrid* intake = grid();
        for (int r = 0; r < intake->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < intake->model()->columnCount(); ++c)
                cells << intake->cellText(r, c);
            lines << cells.join(u'|');
        }
        return lines;
    }
    // Picks a person as the user does.
    void pick(const QString& name) {
        ui::DataCombo* combo = person();
        const int index = combo->findText(name);
        // A fatal failure in a helper leaves only the helper; the test goes on and fails at its
        // next comparison too.
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand.
        emit combo->activated(index);
    }
    // Types into a field of the energy row's inputs and presses Enter, as the user does.
    void enter(const char* field, const QString& text) {
        auto* edit = testing_support::control<QLineEdit>(m_window, field);
        edit->selectAll();
        // Deletes the old text by a key press, so that entering an empty text really clears the
        // field.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void choose(const char* combo, const QString& text) {
        auto* box = testing_support::control<QComboBox>(m_window, combo);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // As in pick(), the signal of a user's choice has to be emitted by hand.
        emit box->activated(index);
    }
    QString fieldText(const char* field) const {
        return testing_support::control<QLineEdit>(m_window, field)->text();
    }
    // Gives an empty string for a hidden label, so a comparison with an empty text means that no
    // hint is shown.
    QString energyNote() const {
        const auto* label = testing_support::control<QLabel>(m_window, "lblEnergy");
        return label->isVisible() ? label->text() : QString();
    }
    // The answers are queued before the click because the dialogs run inside it: first the report
    // title, then the file. An empty path stands for a cancelled save dialog.
    void exportTo(const QString& path, const QString& title) {
        m_dialogs.typeNext(title);
        m_dialogs.saveNext({path});
        QTest::mouseClick(testing_support::control<QPushButton>(m_window, "cmdExport"), Qt::LeftButton);
    }

    // Declared first and so destroyed last: the folder with the database outlives the widgets
    // below.
    testing_support::ScopedWorkDir m_dir;
    testing_support::ScriptedDialogs m_dialogs;
    QWidget m_opener;
    // Turns null when the window is deleted, which the tests use as proof that it is gone.
    QPointer<DailyIntake> m_window;
};

TEST_F(DailyIntakeTest, ShowsTheTotalsAgainstTheFirstPersonsIntakesWhileTheOpenerIsDisabled) {
    open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Daily Intake"));
    EXPECT_EQ(testing_support::control<QLabel>(m_window, "Title")->text(), QStringLiteral("Daily Intake"));
    // As the label's buddy, the combo box gets the focus when the label's access key is pressed.
    EXPECT_EQ(testing_support::control<QLabel>(m_window, "lblPerson")->buddy(), person());
    EXPECT_FALSE(m_opener.isEnabled());

    QStringList headers;
    for (int c = 0; c < grid()->model()->columnCount(); ++c)
        headers << grid()->model()->headerData(c, Qt::Horizontal).toString();
    // Other tests address cells by these positions: column 3 is the reference and column 5 the
    // percentage with its bar.
    EXPECT_EQ(headers.join(u'|'), QStringLiteral("Nutrient|Total|Unit|Reference|Type|Percent|UL|Above UL"));
    // Energy and sugars have no reference intake; vitamin A in IU cannot be compared.
    EXPECT_EQ(rows(), FemaleRows);

    EXPECT_EQ(person()->count(), 12);
    EXPECT_EQ(person()->itemText(person()->currentIndex()), QStringLiteral("Female, 19-30 years"));
    // The factors tie in with the rows: 10.1 mg of copper x 1000 = 10100 µg, 1122 % of 900, and 64
    // IU of vitamin D x 0.025 = 1.6 µg, 11 % of 15.
    EXPECT_TRUE(note().contains(QStringLiteral(
        "\nConverted to the units of the tables: Copper, Cu (mg × 1000 = µg); Vitamin D (IU × 0.025 = µg).\n"
        "Left out, having no fixed factor to the units of the tables: Vitamin A, IU.")))
        << note().toStdString();

    closeWindow();
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(m_opener.isEnabled());
}

TEST_F(DailyIntakeTest, PercentagesFollowThePersonPicked) {
    struct Case {
        QString person;
        QStringList rows;
    };
    // The totals are the same for each person; only references, upper levels and percentages move.
    // Calcium, for example, is 721 / 1200 = 60 % for a woman over 70 instead of 721 / 1000 = 72 %,
    // and her upper level falls from 2500 to 2000.
    const Case cases[] = {
        {QStringLiteral("Male, 31-50 years"),
         {EnergyToEnter, QStringLiteral("Calcium, Ca|721|mg|1000|RDA|72|2500|"),
          QStringLiteral("Copper, Cu|10100|µg|900|RDA|1122|10000|yes"),
          QStringLiteral("Iron, Fe|4.88|mg|8|RDA|61|45|"), QStringLiteral("Protein|47.7|g|56|RDA|85||"),
          QStringLiteral("Vitamin C, total ascorbic acid||mg|90|RDA||2000|"),
          QStringLiteral("Vitamin D|1.6|µg|15|RDA|11|100|")}},
        {QStringLiteral("Female, over 70 years"),
         {EnergyToEnter, QStringLiteral("Calcium, Ca|721|mg|1200|RDA|60|2000|"),
          QStringLiteral("Copper, Cu|10100|µg|900|RDA|1122|10000|yes"),
          QStringLiteral("Iron, Fe|4.88|mg|8|RDA|61|45|"), QStringLiteral("Protein|47.7|g|46|RDA|104||"),
          QStringLiteral("Vitamin C, total ascorbic acid||mg|75|RDA||2000|"),
          QStringLiteral("Vitamin D|1.6|µg|20|RDA|8|100|")}},
        {QStringLiteral("Pregnancy, 31-50 years"),
         {EnergyToEnter, QStringLiteral("Calcium, Ca|721|mg|1000|RDA|72|2500|"),
          QStringLiteral("Copper, Cu|10100|µg|1000|RDA|1010|10000|yes"),
          QStringLiteral("Iron, Fe|4.88|mg|27|RDA|18|45|"), QStringLiteral("Protein|47.7|g|71|RDA|67||"),
          QStringLiteral("Vitamin C, total ascorbic acid||mg|85|RDA||2000|"),
          QStringLiteral("Vitamin D|1.6|µg|15|RDA|11|100|")}},
    };
    open();
    for (const Case& c : cases) {
        // The picks follow one another in a single window, so the rows of one person must fully
        // replace those of the one before.
        pick(c.person);
        EXPECT_EQ(rows(), c.rows) << c.person.toStdString();
    }
    EXPECT_TRUE(m_dialogs.boxes().empty());
}

TEST_F(DailyIntakeTest, ThePersonPickedIsKeptInTheDatabaseAndShownAtTheNextOpening) {
    open();
    pick(QStringLiteral("Male, 31-50 years"));
    closeWindow();
    // Read from the file after the window is gone, so the choice must have been stored and not
    // just remembered.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT Value FROM Setting WHERE Name = 'Daily Intake person'"), "6");

    open();
    EXPECT_EQ(person()->itemText(person()->currentIndex()), QStringLiteral("Male, 31-50 years"));
    EXPECT_EQ(grid()->cellText(3, 3), QStringLiteral("8")); // iron for men
}

TEST_F(DailyIntakeTest, AKeptPersonNoLongerListedGivesTheFirst) {
    // No listed person has the number 99, so the window has to fall back on the first one without
    // a message.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Setting VALUES ('Daily Intake person', 99);");
    open();
    EXPECT_EQ(person()->itemText(person()->currentIndex()), QStringLiteral("Female, 19-30 years"));
    EXPECT_EQ(rows(), FemaleRows);
}

TEST_F(DailyIntakeTest, APickThatCannotBeKeptIsReportedAndStillShown) {
    // The trigger makes the insertion of a setting fail while reading still works, so the window
    // opens normally and only keeping the pick goes wrong.
    testing_support::executeSql("nutridex.mde", "CREATE TRIGGER Locked BEFORE INSERT ON Setting BEGIN "
                                                "SELECT RAISE(ABORT, 'the settings are locked'); END;");
    open();
    pick(QStringLiteral("Male, 31-50 years"));
    ASSERT_EQ(m_dialogs.boxes().size(), 1u);
    EXPECT_TRUE(m_dialogs.last().text.contains(QStringLiteral("the settings are locked")))
        << m_dialogs.last().text.toStdString();
    EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(m_dialogs.last().title, QStringLiteral("Daily Intake"));
    EXPECT_EQ(m_dialogs.beeps(), 1);
    // The rows already follow the pick: 8 mg of iron for men, where the first person has 18.
    EXPECT_EQ(grid()->cellText(3, 3), QStringLiteral("8"));
    EXPECT_EQ(queryText("nutridex.mde", "SELECT count(*) FROM Setting"), "0");
}

TEST_F(DailyIntakeTest, AnAmountInTheTablesOwnUnitComesBeforeAConvertedOne) {
    // Cheddar also has vitamin D in µg: that total is shown, the one in IU is not.
    std::filesystem::remove("nutridex.mde");
    // The extra nutrient and its amount go in between the two scripts, so they are already there
    // when daily-intake.sql fills the planner.
    testing_support::createDatabase("nutridex.mde",
                                    testing_support::fixtureSql("small.sql") +
                                        "INSERT INTO NUTR_NAM VALUES (328, 'Vitamin D (D2 + D3)', 'µg');"
                                        "INSERT INTO Nutr_amt VALUES (1002, 328, 0.6);" +
                                        testing_support::fixtureSql("daily-intake.sql"));
    open();
    // 0.6 µg of 15 is 4 %. The name is that of the nutrient in µg, which shows which of the two
    // was taken.
    EXPECT_EQ(rows().last(), QStringLiteral("Vitamin D (D2 + D3)|0.6|µg|15|RDA|4|100|"));
    EXPECT_EQ(rows().filter(QStringLiteral("Vitamin D")).size(), 1);
    // The vitamin D in IU is not used, so the note must no longer list it among the converted
    // ones.
    EXPECT_TRUE(note().contains(QStringLiteral("tables: Copper, Cu (mg × 1000 = µg).\n")))
        << note().toStdString();
}

// The colour of the grid at a fraction of a cell's width, in its middle.
QColor colourIn(const ui::DataGrid* grid, const QImage& image, int row, int column, double across) {
    // visualRect answers in coordinates of the viewport, so the image passed in must be a picture
    // of the viewport and not of the whole grid.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    return image.pixelColor(cell.left() + static_cast<int>(cell.width() * across), cell.center().y());
}

TEST_F(DailyIntakeTest, BarsShowTheShareAndRowsAboveTheUpperLevelAreTinted) {
    open();
    const ui::DataGrid* intake = grid();
    // One picture serves all the checks below, so they compare colours of the same drawing.
    const QImage image = intake->viewport()->grab().toImage();
    // Iron at 27 %: a bar over the first quarter of the scale only.
    EXPECT_EQ(colourIn(intake, image, 3, 5, 0.08), IntakeBars::BelowReference);
    // The bar ends at 27 % of the cell, so its middle must already have another colour.
    EXPECT_NE(colourIn(intake, image, 3, 5, 0.5), IntakeBars::BelowReference);
    // Protein at 104 %: the whole scale, in the colour of a reference met.
    EXPECT_EQ(colourIn(intake, image, 4, 5, 0.08), IntakeBars::ReferenceMet);
    // Sampled beyond the middle as well: 104 % is more than the scale holds, so the bar has to run
    // on across the cell.
    EXPECT_EQ(colourIn(intake, image, 4, 5, 0.6), IntakeBars::ReferenceMet);
    // Copper above its UL: a bar in the mark's colour, and the other cells on a reddish tint.
    EXPECT_EQ(colourIn(intake, image, 2, 5, 0.5), IntakeBars::AboveUl);
    // Taken near the right edge of the name column, past the end of these short names, so that the
    // background is compared and not a letter.
    const QColor tinted = colourIn(intake, image, 2, 0, 0.95);
    const QColor plain = colourIn(intake, image, 3, 0, 0.95);
    EXPECT_NE(tinted, plain);
    // The margin of 20 tells a reddish tint from a neutral shade, which would also differ from the
    // plain row.
    EXPECT_GT(tinted.red(), tinted.green() + 20);
    // Vitamin C has no known total: no bar.
    EXPECT_EQ(colourIn(intake, image, 5, 5, 0.08), colourIn(intake, image, 5, 5, 0.5));
}

// Fat and carbohydrate of the cheddar, the salad and the oil: fat 33.1 + 13.5 = 46.6 g,
// carbohydrate 1.3 + 5 = 6.3 g, protein 47.7 g; 190.8 + 419.4 + 25.2 = 635.4 kcal, the day's
// energy 403 + 112 + 119.34 = 634.34 kcal.
TEST_F(DailyIntakeTest, TheEnergySplitShowsTheSharesOfThePlannedFoods) {
    // The amounts are per 100 g of food: 100 g of fat per 100 g of oil gives the 13.5 g of the sum
    // above.
    testing_support::executeSql("nutridex.mde",
                                "INSERT INTO NUTR_NAM VALUES (204, 'Total lipid (fat)', 'g'), "
                                "(205, 'Carbohydrate, by difference', 'g');"
                                "INSERT INTO Nutr_amt VALUES (1002, 204, 33.1), (4001, 204, 100), "
                                "(1002, 205, 1.3), (1003, 205, 5);");
    open();
    const auto* view = testing_support::control<planner::EnergySplitView>(m_window, "EnergySplit");
    EXPECT_TRUE(view->isVisible());
    // The shares are of the 635.4 kcal of the parts, not of the day's energy: 190.8 / 635.4 = 30
    // %, 419.4 / 635.4 = 66 % and 25.2 / 635.4 = 4 %. The accessible description has them as text,
    // so no pixels need reading.
    EXPECT_EQ(view->accessibleDescription(),
              QStringLiteral("Energy 634 kcal; of 635 kcal from protein, fat, carbohydrate and alcohol: "
                             "protein 30 %, fat 66 %, carbohydrate 4 %, alcohol 0 %."));
    EXPECT_GT(view->height(), 0);
}

TEST_F(DailyIntakeTest, ExportWritesTheRowsUnderItsOwnTitleLine) {
    struct Case {
        QString title;
        QLocale locale;
        std::string head;
        std::string iron;
    };
    // The two cases vary title and locale together: no title with a decimal point, and a title of
    // its own with a decimal comma.
    const Case cases[] = {
        {QString(), QLocale(QLocale::English, QLocale::UnitedStates), "Daily Intake for Female, 19-30 years",
         "Iron, Fe\t4.88\tmg\t18\tRDA\t27\t45\t"},
        {QStringLiteral("Lunch"), QLocale(QLocale::German, QLocale::Germany),
         "Lunch Daily Intake for Female, 19-30 years", "Iron, Fe\t4,88\tmg\t18\tRDA\t27\t45\t"},
    };
    for (const Case& c : cases) {
        // Set before the window opens, since the numbers are to be written in the form of this
        // locale.
        QLocale::setDefault(c.locale);
        open();
        // Boxes are addressed by index below, so those of the previous case must go first.
        m_dialogs.clear();
        // The date is taken on both sides of the export; only when the two agree is it certain
        // which date the file bears.
        const QString before = planner::exportDateText(QDate::currentDate());
        exportTo(QStringLiteral("intake.txt"), c.title);
        const QString after = planner::exportDateText(QDate::currentDate());

        // One box each for the report title, the file to save and the final message.
        ASSERT_EQ(m_dialogs.boxes().size(), 3u);
        EXPECT_EQ(m_dialogs.boxes()[0].title, QStringLiteral("Report Title"));
        EXPECT_EQ(m_dialogs.boxes()[1].kind, testing_support::ScriptedDialogs::Box::Kind::SaveFile);
        EXPECT_EQ(m_dialogs.boxes()[1].title, QStringLiteral("Export Daily Intake"));
        // Without a title of its own the report is named as its title line.
        const QString name =
            c.title.isEmpty() ? QStringLiteral("Daily Intake for Female, 19-30 years") : c.title;
        EXPECT_EQ(QFileInfo(m_dialogs.boxes()[1].defaultText).fileName(),
                  name + QLatin1Char(' ') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                      QStringLiteral(".txt"));
        EXPECT_EQ(m_dialogs.last().text, QStringLiteral("Export completed: intake.txt"));
        EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Information);

        if (before != after)
            continue; // the date turned during the export: nothing to compare it with
        // Only the separator differs between the two files, so one expected text serves both
        // locales.
        const std::string decimal = c.locale.decimalPoint() == u',' ? "," : ".";
        // Lines end in CR LF and cells are parted by tabs. Energy is written as 634.34 although
        // the grid shows 634, and µ is the UTF-8 pair C2 B5.
        EXPECT_EQ(fileBytes("intake.txt"),
                  c.head + "\r\ngenerated on " + after.toStdString() + "\r\n\r\n\r\n" +
                      "Nutrient\tTotal\tUnit\tReference\tType\tPercent\tUL\tAbove UL\r\n\r\n"
                      "Energy\t634" +
                      decimal +
                      "34\tkcal\tenter above\t\t\t\t\r\n"
                      "Calcium, Ca\t721\tmg\t1000\tRDA\t72\t2500\t\r\n"
                      "Copper, Cu\t10100\t\xC2\xB5g\t900\tRDA\t1122\t10000\tyes\r\n" +
                      c.iron + "\r\n" + "Protein\t47" + decimal + "7\tg\t46\tRDA\t104\t\t\r\n" +
                      "Vitamin C, total ascorbic acid\t\tmg\t75\tRDA\t\t2000\t\r\n" + "Vitamin D\t1" +
                      decimal + "6\t\xC2\xB5g\t15\tRDA\t11\t100\t\r\n");
        // The grid still shows every row after exporting from its record set.
        EXPECT_EQ(grid()->rowCount(), 7);
        // Closed here so that the next case opens a new window under its own locale.
        closeWindow();
    }
}

TEST_F(DailyIntakeTest, ExportRefusalsAndFailuresAreReportedAsInTheTotalsWindow) {
    open();
    // A cancelled save dialog ends the export without a word.
    exportTo(QString(), QStringLiteral("Lunch"));
    // The title question and the save dialog are all there is: no message follows a cancelled
    // export.
    ASSERT_EQ(m_dialogs.boxes().size(), 2u);
    EXPECT_EQ(m_dialogs.last().kind, testing_support::ScriptedDialogs::Box::Kind::SaveFile);
    EXPECT_EQ(m_dialogs.beeps(), 0);

    m_dialogs.clear();
    // The folder does not exist, so the file cannot be created; the third box then gives the
    // system's reason in place of the completion message.
    exportTo(QStringLiteral("missing/intake.txt"), QStringLiteral("Lunch"));
    ASSERT_EQ(m_dialogs.boxes().size(), 3u);
    EXPECT_EQ(m_dialogs.last().text,
              QStringLiteral("Cannot create the file \"missing/intake.txt\": No such file or directory."));
    EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Critical);
    // The failure is reported under the title of the title question, not under that of the window.
    EXPECT_EQ(m_dialogs.last().title, QStringLiteral("Report Title"));
    EXPECT_EQ(m_dialogs.beeps(), 1);
}

// Here the Daily Intake window is opened by the totals window and not by open(), so m_window stays
// null and the window has to be searched for.
class TotalsWindowTest : public DailyIntakeTest {
protected:
    void TearDown() override {
        // Closed in the reverse order of opening, as the intake window disables the totals window
        // below it. The base TearDown then carries out the pending deletions.
        if (DailyIntake* intake = intakeWindow())
            intake->close();
        if (m_totals)
            m_totals->close();
        DailyIntakeTest::TearDown();
    }
    QPushButton* button(const char* name) const {
        return testing_support::control<QPushButton>(m_totals, name);
    }
    // Gives null when there is no such window, which is also how a refused opening is recognised.
    // It does not ask for visibility, so a closed window is found until its deletion has run.
    static DailyIntake* intakeWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* intake = qobject_cast<DailyIntake*>(window))
                return intake;
        return nullptr;
    }

    QPointer<PlannerResults> m_totals;
};

TEST_F(TotalsWindowTest, TheDailyIntakeButtonOpensTheWindowAndMovesNothingElse) {
    m_totals = ui::Window::open<PlannerResults>(&m_opener);
    QPushButton* intake = button("cmdIntake");
    ASSERT_NE(intake, nullptr);
    EXPECT_EQ(intake->text(), QStringLiteral("&Daily Intake"));
    // It takes free room: it covers no other control and stays inside the window.
    EXPECT_TRUE(m_totals->rect().contains(intake->geometry()));
    // A widget's geometry is relative to its parent, so only direct children of the window can be
    // compared with the button.
    for (const QWidget* other : m_totals->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != intake) {
            EXPECT_FALSE(intake->geometry().intersects(other->geometry()))
                << other->objectName().toStdString();
        }
    }
    // The caption as shown: its access key is underlined, not written.
    EXPECT_LT(intake->fontMetrics().horizontalAdvance(QString(intake->text()).remove(QLatin1Char('&'))),
              intake->width() - 6);

    QTest::mouseClick(intake, Qt::LeftButton);
    DailyIntake* window = intakeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(m_totals->isEnabled());
    window->close();
    // The totals window is enabled again only once the intake window is really gone, so the
    // deletion is carried out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_totals->isEnabled());
}

TEST_F(TotalsWindowTest, ADatabaseWithoutTheReferenceIntakesGetsTheCriticalBox) {
    // Dropped before the totals window opens, which does not need the table; only the step to the
    // intake window fails.
    testing_support::executeSql("nutridex.mde", "DROP TABLE Intake_value;");
    m_totals = ui::Window::open<PlannerResults>(&m_opener);
    QTest::mouseClick(button("cmdIntake"), Qt::LeftButton);
    // A failed opening must leave no window behind, neither shown nor hidden.
    EXPECT_EQ(intakeWindow(), nullptr);
    ASSERT_EQ(m_dialogs.boxes().size(), 1u);
    EXPECT_TRUE(m_dialogs.last().text.contains(QStringLiteral("Intake_value")))
        << m_dialogs.last().text.toStdString();
    EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Critical);
    EXPECT_EQ(m_dialogs.last().title, QStringLiteral("Daily Intake"));
    // The totals window must stay usable, since there is no intake window whose closing would
    // enable it.
    EXPECT_TRUE(m_totals->isEnabled());
}

// The energy row against the requirement reckoned from what is entered above the grid
// (planner/EnergyRequirementTest.cpp has the equations by hand), kept for the next time.
TEST_F(DailyIntakeTest, TheEnergyRowSetsTheDayAgainstTheRequirementOfWhatIsEntered) {
    open();
    EXPECT_EQ(rows().first(), EnergyToEnter);
    EXPECT_EQ(energyNote(),
              QStringLiteral("For the energy row, enter age, height, weight and activity, or a target."));
    enter("txtAge", QStringLiteral("40"));
    enter("txtHeight", QStringLiteral("165"));
    // Two of the four values are not enough, so the row still asks for them while the hint names
    // only what is missing.
    EXPECT_EQ(rows().first(), EnergyToEnter);
    EXPECT_EQ(energyNote(), QStringLiteral("For the energy row, enter weight and activity, or a target."));
    enter("txtWeight", QStringLiteral("60"));
    // The last value completes the set: 354 - 276.4 + 1.12 x 1759.5 = 2048.24, shown as 2048.
    choose("cboActivity", QStringLiteral("Low active"));
    // A woman of 40: 2048.24 kcal, of which the day's 634.34 are 31 %.
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2048|EER|31||"));
    EXPECT_EQ(energyNote(), QString());
    // Sorted by name in the inner query so that the joined text is predictable. The activity is
    // kept as a number, not as its caption, and no target appears because none was entered.
    EXPECT_EQ(queryText("nutridex.mde",
                        "SELECT group_concat(Name || '=' || Value, ';') FROM "
                        "(SELECT * FROM Setting WHERE Name LIKE 'Daily Intake energy %' ORDER BY Name)"),
              "Daily Intake energy activity=2;Daily Intake energy age=40;Daily Intake energy height=165;"
              "Daily Intake energy weight=60");

    // A man of 40 of the same build: 662 - 381.2 + 1.11 x (954.6 + 890.34) = 2328.68 kcal.
    pick(QStringLiteral("Male, 31-50 years"));
    // Picking another person reckons anew from the same entries: 634.34 / 2328.68 = 27 %.
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2329|EER|27||"));
    // A typed target comes before the requirement, and clearing it brings the requirement back.
    enter("txtTarget", QStringLiteral("2500"));
    // 634.34 / 2500 = 25 %, and the type column says which kind of reference it is.
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2500|Target|25||"));
    closeWindow();
    open();
    // After the reopening the fields must be filled from the database, as nothing of the first
    // window is left.
    EXPECT_EQ(fieldText("txtAge"), QStringLiteral("40"));
    EXPECT_EQ(testing_support::control<QComboBox>(m_window, "cboActivity")->currentText(),
              QStringLiteral("Low active"));
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2500|Target|25||"));
    // An empty target is allowed and means none; it is not refused as a number out of range.
    enter("txtTarget", QString());
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2329|EER|27||"));
    EXPECT_TRUE(m_dialogs.boxes().empty());
}

TEST_F(DailyIntakeTest, InPregnancyAndLactationTheStageIsAskedFor) {
    // Everything but the stage is stored beforehand, so the stage is the only value the hint can
    // still ask for.
    testing_support::executeSql("nutridex.mde",
                                "INSERT INTO Setting VALUES ('Daily Intake energy age', 30), "
                                "('Daily Intake energy height', 165), ('Daily Intake energy weight', 60), "
                                "('Daily Intake energy activity', 2);");
    open();
    const auto* stage = testing_support::control<QComboBox>(m_window, "cboStage");
    // The window opens on the first person, a woman who is not pregnant, for whom no stage
    // applies.
    EXPECT_FALSE(stage->isVisible());
    pick(QStringLiteral("Pregnancy, 19-30 years"));
    EXPECT_TRUE(stage->isVisible());
    EXPECT_EQ(rows().first(), EnergyToEnter);
    EXPECT_EQ(energyNote(), QStringLiteral("For the energy row, enter stage, or a target."));
    // 354 - 207.3 + 1.12 x 1759.5 = 2117.34 kcal, and 452 more in the third trimester.
    choose("cboStage", QStringLiteral("3rd trimester"));
    // 2117.34 + 452 = 2569.34 kcal, of which 634.34 are 25 %.
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2569|EER|25||"));
    // Lactation has two stages: the kept second one is 400 kcal more.
    choose("cboStage", QStringLiteral("2nd trimester"));
    pick(QStringLiteral("Lactation, 19-30 years"));
    // The stage is kept by its place in the list: second of the trimesters becomes second of the
    // lactation stages. 2117.34 + 400 = 2517.34 kcal.
    EXPECT_EQ(stage->currentText(), QStringLiteral("7-12 months after birth"));
    EXPECT_EQ(rows().first(), QStringLiteral("Energy|634|kcal|2517|EER|25||"));
}

// Text that is no number, or a number out of the equations' reach, is refused with what it
// must be; the value kept before stays, in the field and in the database.
TEST_F(DailyIntakeTest, AnInputOutOfRangeIsRefusedAndTheKeptOneStays) {
    struct Case {
        const char* field;
        QString text;
        QString message;
    };
    // Besides text that is no number, the cases are plausible slips: an age below the range, a
    // height in metres, a negative weight, and a zero target where an empty field would be right.
    const Case cases[] = {
        {"txtAge", QStringLiteral("forty"),
         QStringLiteral("The age must be a number of years from 19 to 120.")},
        {"txtAge", QStringLiteral("12"), QStringLiteral("The age must be a number of years from 19 to 120.")},
        {"txtHeight", QStringLiteral("1.65"),
         QStringLiteral("The height must be a number of centimetres from 50 to 250.")},
        {"txtWeight", QStringLiteral("-60"),
         QStringLiteral("The weight must be a number of kilograms from 20 to 400.")},
        {"txtTarget", QStringLiteral("0"),
         QStringLiteral("The target must be a number of kcal from 500 to 10000.")},
    };
    // The activity is left out, but the target of 2000 alone fills the energy row, so a refused
    // entry that got through would show there.
    testing_support::executeSql("nutridex.mde", "INSERT INTO Setting VALUES ('Daily Intake energy age', 40), "
                                                "('Daily Intake energy height', 165), "
                                                "('Daily Intake energy weight', 60), "
                                                "('Daily Intake energy target', 2000);");
    open();
    const QStringList before = rows();
    for (const Case& c : cases) {
        // Read before typing, as this is the text that must come back after the refusal.
        const QString kept = fieldText(c.field);
        m_dialogs.clear();
        enter(c.field, c.text);
        ASSERT_EQ(m_dialogs.boxes().size(), 1u) << c.field;
        EXPECT_EQ(m_dialogs.last().text, c.message);
        EXPECT_EQ(m_dialogs.last().icon, ui::Icon::Exclamation);
        EXPECT_EQ(m_dialogs.last().title, QStringLiteral("Daily Intake"));
        EXPECT_EQ(m_dialogs.beeps(), 1);
        EXPECT_EQ(fieldText(c.field), kept);
    }
    EXPECT_EQ(rows(), before);
    // The values come in the order of their names: age, height, target, weight.
    EXPECT_EQ(queryText("nutridex.mde", "SELECT group_concat(Value, ';') FROM (SELECT Value FROM Setting "
                                        "WHERE Name LIKE 'Daily Intake energy %' ORDER BY Name)"),
              "40;165;2000;60");
}

// Numbers are typed and shown in the user's own form.
TEST_F(DailyIntakeTest, InputsAreReadAndShownInTheUsersNumberForm) {
    // Must precede open(), so that the window works with the decimal comma from the start.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    enter("txtWeight", QStringLiteral("62,5"));
    // The database keeps a decimal point whatever the locale, so the value does not depend on the
    // number form it was typed in.
    EXPECT_EQ(
        queryText("nutridex.mde", "SELECT Value FROM Setting WHERE Name = 'Daily Intake energy weight'"),
        "62.5");
    closeWindow();
    open();
    // Read back from the stored 62.5 by a new window, and shown with the comma again.
    EXPECT_EQ(fieldText("txtWeight"), QStringLiteral("62,5"));
}

} // namespace

namespace {

// A long planner gives long totals and percentages: each shows whole.
TEST_F(DailyIntakeTest, LongTotalsAndPercentagesShowWhole) {
    // Scales every planned amount alike; the energy of 634.34 kcal, for example, grows to about
    // 783000.
    testing_support::executeSql("nutridex.mde", "UPDATE Planner SET Amount = Amount * 1234.5678");
    open();
    // Lets pending layout events run, so that the column widths are the final ones when they are
    // measured.
    QCoreApplication::processEvents();
    const ui::DataGrid* intake = grid();
    // With no rows the loops below would check nothing and pass.
    ASSERT_GT(intake->rowCount(), 0);
    // Starts at column 1: the names are left out, as only the figures and short texts have to fit.
    for (int r = 0; r < intake->rowCount(); ++r)
        for (int c = 1; c < intake->model()->columnCount(); ++c)
            EXPECT_TRUE(intake->showsWhole(r, c))
                << r << "," << c << " " << intake->cellText(r, c).toStdString() << " width "
                << intake->columnWidth(c);
}
} // namespace
