/*
 * Drives an ItemEditor through short sequences of user actions and compares what it shows,
 * enables, reports and stores with expected text. A table of cases feeds one runner, which builds
 * a fresh database, opens an editor, runs the steps in order and then renders the editor's state
 * through small text functions. The steps call the editor directly, with no window in between,
 * while changes by another program go straight to the same database file. The outcome that is
 * compared comes from the last step alone, but the state and the stored rows reflect the whole
 * sequence.
 */
#include "planner/ItemEditor.h"

#include "support/TestDatabase.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using planner::ItemEditor;
using Mode = ItemEditor::Mode;

// Salted butter (1 tbsp), an apple (1 medium), and olive oil, whose two measures share the
// factor 0.135.
const char* const ThreeRows = "INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) VALUES "
                              "(2, 0.142, 1001, 1), (1, 1.82, 9001, 9), (3, 0.135, 4001, 4);";
// Carries the "refused: " prefix that outcomeText() puts before a refusal, because it is compared
// with that function's whole result.
const char* const Incomplete =
    "refused: Record is incomplete. Make sure all items have been selected and the amount filled in.";

// A number as the user of the current locale types and reads it: "1.5" is "1,5" in German.
QString inLocale(std::string number) {
    return QString::fromStdString(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// One thing the user (or another program) does, and what the editor answered.
struct Step {
    std::string what;
    std::function<ItemEditor::Outcome(ItemEditor&)> run;
};

// Wraps a member function without arguments as a step. The pointer is captured by value, so the
// step stays valid after this call returns.
Step command(std::string what, ItemEditor::Outcome (ItemEditor::*function)()) {
    return {std::move(what), [function](ItemEditor& editor) {
                return (editor.*function)();
            }};
}
// These steps call the editor's methods without asking controls() first, so a case can run a
// command in a state where its button is off, such as Edit or Next on an empty planner.
const Step First = command("First", &ItemEditor::moveFirst);
const Step Last = command("Last", &ItemEditor::moveLast);
const Step Next = command("Next", &ItemEditor::moveNext);
const Step Previous = command("Previous", &ItemEditor::movePrevious);
const Step Refresh = command("Refresh", &ItemEditor::refresh);
const Step Add = command("Add", &ItemEditor::add);
const Step Edit = command("Edit", &ItemEditor::edit);
const Step Update = command("Update", &ItemEditor::update);
const Step Cancel = command("Cancel", &ItemEditor::cancel);
// Delete answered Yes: the row goes, then the editor shows the next one or closes.
const Step Delete{"Delete", [](ItemEditor& editor) {
                      // Deleting takes two calls. A failed delete returns at once, without
                      // showAfterDelete(), so the editor stays on the row it showed; the case
                      // "delete of a row already gone" relies on this and still expects record 1
                      // of 3.
                      ItemEditor::Outcome deleted = editor.deleteCurrent();
                      return deleted.failed() ? deleted : editor.showAfterDelete();
                  }};

// The names a list holds, as its combo shows them: a paged list's as far as they are read.
QStringList names(const ItemEditor& editor, ItemEditor::List list) {
    // Indexed by the List enumerator, so the order must stay category, item, portion.
    static const char* const NameFields[] = {"Group", "FD_NM_E", "Amount"};
    QStringList shown;
    const data::DataControl& source = editor.listSource(list);
    if (!editor.isBound(list))
        return shown;
    // Only rows already read are looked at and no further page is requested. Asking for names
    // therefore leaves the paging state as it was, which the long group's tests need in order to
    // measure how far the editor itself has read.
    if (const std::shared_ptr<data::RowPages>& pages = source.pages()) {
        const auto name = static_cast<std::size_t>(pages->fieldIndex(NameFields[list]));
        for (const data::RowPages::Row& row : pages->rowsRead())
            shown << QString::fromStdString(row[name].toText());
        return shown;
    }
    if (!source.hasRecordset())
        return shown;
    for (int entry = 0; entry < source.rowCount(); ++entry) {
        const data::RecordSet& rows = source.recordset();
        shown << QString::fromStdString(rows.valueAt(entry, rows.fieldIndex(NameFields[list])).toText());
    }
    return shown;
}

// Picks the entry of that name in a list, as the user does.
Step pick(ItemEditor::List list, const char* name) {
    // The name is looked up when the step runs, not when the case is built, because the list's
    // entries depend on the steps before it. The lambda keeps the bare pointer to the name, so
    // callers pass string literals or text that outlives the step.
    return {std::string("pick ") + name, [list, name](ItemEditor& editor) {
                // The match is exact, including case, and the first of several equal names wins. A
                // missing name gives -1, which is reported below but still passed on, since
                // EXPECT_GE does not end the step.
                const int entry = static_cast<int>(names(editor, list).indexOf(QString::fromUtf8(name)));
                EXPECT_GE(entry, 0) << "no entry " << name;
                return editor.pick(list, entry);
            }};
}
Step type(const char* amount) {
    // Typing reports nothing of its own, so the step answers with an empty Outcome. A bad amount
    // such as "two" only shows up as a failure in a later Update.
    return {std::string("type ") + amount, [amount](ItemEditor& editor) {
                editor.typeAmount(inLocale(amount));
                return ItemEditor::Outcome{};
            }};
}
// Another program writes to the planner meanwhile.
Step elsewhere(const char* sql) {
    // The SQL runs on the database file itself and the editor is left unnamed in the lambda, so
    // the editor gets no notice of the change. The step's position in the sequence decides whether
    // the change comes before or after the editor has read the row.
    return {std::string("elsewhere: ") + sql, [sql](ItemEditor&) {
                testing_support::executeSql("nutridex.mde", sql);
                return ItemEditor::Outcome{};
            }};
}

// What the editor shows, in short.
std::string rowText(const ItemEditor& editor) {
    // Parts without a value leave their slashes standing: an empty row reads "///", and one with
    // only category 9 picked reads "9///".
    return editor.code(ItemEditor::Category) + "/" + editor.code(ItemEditor::Item) + "/" +
           editor.code(ItemEditor::Portion) + "/" + editor.amountText().toStdString();
}
// Each list's names, "|" between the lists, the shown entry marked with "*".
std::string listsText(const ItemEditor& editor) {
    std::string text;
    for (int i = 0; i < ItemEditor::ListCount; ++i) {
        const auto list = ItemEditor::List(i);
        QStringList shown = names(editor, list);
        // A negative entry means the list shows no choice, and then nothing is marked. Any other
        // value indexes the names directly, so in a paged list the shown entry must be among the
        // rows already read.
        if (editor.shownEntry(list) >= 0)
            shown[editor.shownEntry(list)] += QLatin1Char('*');
        text += (i ? " | " : "") + shown.join(QStringLiteral(", ")).toStdString();
    }
    return text;
}
// Lists the enabled controls under their widget names, in a fixed order: captions, lists, amount,
// then buttons. Expected strings must follow the same order, since the whole text is compared.
std::string controlsOn(const ItemEditor& editor) {
    const ItemEditor::Controls& on = editor.controls();
    std::string text;
    const auto add = [&](bool isOn, const char* name) {
        if (isOn)
            text += (text.empty() ? "" : " ") + std::string(name);
    };
    for (int i = 0; i < 4; ++i)
        add(on.captions[static_cast<std::size_t>(i)], ("lblLabels_" + std::to_string(i)).c_str());
    // The combos are numbered from 1 and the captions from 0, so the category level is lblLabels_0
    // together with fpComboADO1.
    for (int i = 0; i < ItemEditor::ListCount; ++i)
        add(on.lists[static_cast<std::size_t>(i)], ("fpComboADO" + std::to_string(i + 1)).c_str());
    add(on.amount, "txtFields_3");
    add(on.edit, "cmdEdit");
    add(on.remove, "cmdDelete");
    add(on.refresh, "cmdRefresh");
    add(on.update, "cmdUpdate");
    return text;
}
// One letter for each list in the order category, item, portion: "S--" means that only the
// category's indicator reads as selected.
std::string selectedText(const ItemEditor& editor) {
    std::string text;
    for (int i = 0; i < ItemEditor::ListCount; ++i)
        text += editor.selected(ItemEditor::List(i)) ? "S" : "-";
    return text;
}
// Joins whatever the outcome reports with "; ". An empty result means no beep, no refusal, no
// failure and no request to close, which is what a case checks by expecting "".
std::string outcomeText(const ItemEditor::Outcome& outcome) {
    std::vector<std::string> parts;
    if (outcome.beep)
        parts.push_back("beep");
    if (!outcome.refusal.isEmpty())
        parts.push_back("refused: " + outcome.refusal.toStdString());
    if (outcome.failed())
        parts.push_back("failed: " + outcome.failure.toStdString());
    if (outcome.closes)
        parts.push_back("closes");
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}
// The fields run in the opposite order to rowText(): the butter row is shown as "1/1001/0.142/2"
// and stored as "2.0/0.142/1001/1". The inner query sorts by rowid, so a newly added row comes
// last. With no rows group_concat yields NULL, which the cases expect to arrive as "".
std::string plannerRows() {
    return testing_support::queryText(
        "nutridex.mde", "SELECT group_concat(Amount || '/' || CONV_C || '/' || FD_C || '/' || FD_GRP_C, ' ') "
                        "FROM (SELECT * FROM Planner ORDER BY rowid)");
}

// Names every control that controlsOn() can list. It also describes the state right after Add on a
// planner that has rows, not just browsing.
const char* const BrowsingOn = "lblLabels_0 lblLabels_1 lblLabels_2 lblLabels_3 fpComboADO1 fpComboADO2 "
                               "fpComboADO3 txtFields_3 cmdEdit cmdDelete cmdRefresh cmdUpdate";
// Five of the six groups: "Baby Foods", code 3, is left out of the choices while adding, though
// the editor lists it when editing.
const char* const AddingGroups =
    "Cereal Grains and Pasta, Dairy and Egg Products, Fats and Oils, Fruits and Fruit "
    "Juices, vegetables and Vegetable Products";

// A sequence of steps on a planner, and what the user sees and keeps afterwards. A field
// left out is not checked; the outcome is the last step's.
struct Case {
    const char* name;
    // A plain pointer, so text built at run time has to outlive the case.
    const char* planner = ThreeRows;
    std::vector<Step> steps = {};
    std::optional<Mode> mode = {};
    std::optional<std::string> status = {};
    std::optional<std::string> row = {}; // group/food/factor/amount, the amount with a '.'
    std::optional<std::string> lists = {};
    std::optional<std::string> selected = {};
    std::optional<std::string> on = {};
    std::optional<std::string> outcome = {};
    std::optional<std::string> stored = {};
    // A query of the stored rows and its answer, where the rows' text is not exact enough.
    std::optional<std::pair<std::string, std::string>> query = {};
};

// Runs one case from a new database to the final comparison. The order is fixed: the database must
// exist before the editor opens it, and the steps must finish before anything is compared.
void check(const Case& c) {
    SCOPED_TRACE(c.name);
    // Declared before the editor and so destroyed after it: the editor is gone by the time the
    // directory object cleans up.
    testing_support::ScopedWorkDir dir;
    // The fixture comes first in the script because the planner text inserts into tables that must
    // already exist.
    testing_support::createDatabase("nutridex.mde", testing_support::fixtureSql("small.sql") + c.planner);
    ItemEditor editor;
    editor.open();
    // Starts empty and is filled by steps only, so a case without steps has the outcome "" and
    // nothing from open() is compared.
    ItemEditor::Outcome last;
    for (const Step& step : c.steps) {
        SCOPED_TRACE(step.what);
        // Each step overwrites the outcome before it, and a failure does not stop the sequence.
        // The case that ends in Update, Cancel, Refresh, Last depends on this: its Update fails,
        // yet the expected outcome is "".
        last = step.run(editor);
    }
    // Only the comparison is optional. The actual text is an argument and is built for every case,
    // so the helpers must cope with any final state, including the one after the only row was
    // deleted.
    const auto expect = [](const std::optional<std::string>& expected, const std::string& actual,
                           const char* what) {
        if (expected) {
            EXPECT_EQ(actual, *expected) << what;
        }
    };
    if (c.mode) {
        EXPECT_EQ(editor.mode(), *c.mode);
    }
    expect(c.status, editor.status().toStdString(), "status line");
    // Both sides are converted to the current locale's decimal point, so the factor and the amount
    // match whatever locale the tests run in.
    if (c.row) {
        EXPECT_EQ(QString::fromStdString(rowText(editor)), inLocale(*c.row)) << "row";
    }
    expect(c.lists, listsText(editor), "lists");
    expect(c.selected, selectedText(editor), "indicators");
    expect(c.on, controlsOn(editor), "controls on");
    expect(c.outcome, outcomeText(last), "outcome");
    expect(c.stored, plannerRows(), "stored rows");
    // Lets SQLite do the comparison on the stored values, so no digits are lost by turning them
    // into text first.
    if (c.query) {
        EXPECT_EQ(testing_support::queryText("nutridex.mde", c.query->first), c.query->second)
            << c.query->first;
    }
}

using enum ItemEditor::List;

// Covers opening, moving and refreshing while nothing is being edited.
TEST(ItemEditorTest, DisplayAndNavigation) {
    // While browsing, a list holds only the entries that match the row's codes. Butter shows just
    // "1 tbsp" for its factor 0.142, although it also has "1 pat". Olive oil lists both measures,
    // because the row stores the factor 0.135 and not the measure's name, and the first match is
    // marked. A move past either end beeps and keeps the row, whereas First and Next on an empty
    // planner fail, each with its own message.
    const Case cases[] = {
        {.name = "opened empty",
         .planner = "",
         .mode = Mode::Browsing,
         .status = "There are no records available.",
         .row = "///",
         .lists =
             "Baby Foods, Cereal Grains and Pasta, Dairy and Egg Products, Fats and Oils, Fruits and Fruit "
             "Juices, vegetables and Vegetable Products |  | ",
         .selected = "---",
         .on = "",
         .stored = ""},
        {.name = "opened on three rows",
         .mode = Mode::Browsing,
         .status = "Record: 1 of a total of 3 records.",
         .row = "1/1001/0.142/2",
         .lists = "Dairy and Egg Products* | Butter, salted* | 1 tbsp*",
         .selected = "SSS",
         .on = BrowsingOn},
        {.name = "next to the last row",
         .steps = {Next, Next},
         .status = "Record: 3 of a total of 3 records.",
         .row = "4/4001/0.135/3",
         .lists = "Fats and Oils* | Oil, olive* | 1 tablespoon*, 1 tbsp",
         .outcome = ""},
        {.name = "next on the last row beeps and stays",
         .steps = {Last, Next},
         .status = "Record: 3 of a total of 3 records.",
         .row = "4/4001/0.135/3",
         .outcome = "beep"},
        {.name = "previous on the first row beeps and stays",
         .steps = {Next, First, Previous},
         .status = "Record: 1 of a total of 3 records.",
         .row = "1/1001/0.142/2",
         .outcome = "beep"},
        {.name = "previous from the last",
         .steps = {Last, Previous},
         .status = "Record: 2 of a total of 3 records.",
         .lists = "Fruits and Fruit Juices* | Apples, raw, with skin* | 1 medium*"},
        {.name = "first without rows is refused by the record set",
         .planner = "",
         .steps = {First},
         .status = "There are no records available.",
         .outcome = "failed: Either BOF or EOF is True, or the current record has been deleted. Requested "
                    "operation requires a current record."},
        {.name = "next without rows has no code to show",
         .planner = "",
         .steps = {Next},
         .status = "There are no records available.",
         .outcome = "failed: No food group code to show: there is no current record."},
        {.name = "refresh reads rows stored meanwhile and stands on the first",
         .steps = {Last, elsewhere("INSERT INTO Planner VALUES (1, 1.3, 9002, 9)"), Refresh, Last},
         .status = "Record: 4 of a total of 4 records.",
         .lists = "Fruits and Fruit Juices* | apricots, dried* | 1 cup*"},
        {.name = "a stored amount of a third is shown to fifteen digits",
         .planner = "INSERT INTO Planner VALUES (1.0 / 3, 0.142, 1001, 1);",
         .row = "1/1001/0.142/0.333333333333333"},
    };
    // The checks do not abort, so a failing case still lets the later ones run, and each case gets
    // its own database and editor.
    for (const Case& c : cases)
        check(c);
}

// Follows a new row from Add through the three picks and the amount to Update or Cancel.
TEST(ItemEditorTest, AddingAndTheCascade) {
    // The picks must go from category to item to portion, because each one fills the list that the
    // next one searches. The amount is left empty, so an Update straight after these steps is
    // refused.
    const std::vector<Step> oliveOil = {Add, pick(Category, "Fats and Oils"), pick(Item, "Oil, olive"),
                                        pick(Portion, "1 tablespoon")};
    const auto then = [&](std::vector<Step> more) {
        // A copy, so that each case extends the same four steps without changing them for the
        // others.
        std::vector<Step> steps = oliveOil;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    // A pick while adding empties the codes below it but leaves their indicators, so "SSS" can
    // stand beside the row "1///": an indicator does not prove that a code is present. Bananas
    // have no measures, so the amount opens at once, but no factor can be picked and Update is
    // refused. On an empty planner Edit, Delete and Refresh stay off during the add; storing the
    // first row turns on Edit and Delete but not Refresh.
    const Case cases[] = {
        {.name = "add on a planner with rows starts an empty row",
         .steps = {Next, Add},
         .mode = Mode::Adding,
         .status = "Add record",
         .row = "///",
         .lists = std::string(AddingGroups) + " |  | ",
         .selected = "---",
         .on = BrowsingOn},
        {.name = "add on an empty planner",
         .planner = "",
         .steps = {Add},
         .mode = Mode::Adding,
         .status = "Add record",
         .on = "lblLabels_0 fpComboADO1"},
        {.name = "a category opens the items and closes the portion and amount",
         .steps = {Add, pick(Category, "Fruits and Fruit Juices")},
         .row = "9///",
         .lists =
             "Cereal Grains and Pasta, Dairy and Egg Products, Fats and Oils, Fruits and Fruit Juices*, "
             "vegetables and Vegetable Products | Apples, raw, with skin, apricots, dried, Bananas, raw | ",
         .selected = "S--",
         .on = "lblLabels_0 lblLabels_1 fpComboADO1 fpComboADO2 cmdEdit cmdDelete cmdRefresh cmdUpdate"},
        {.name = "an item opens its portions, the amount waits",
         .steps = {Add, pick(Category, "Fruits and Fruit Juices"), pick(Item, "Apples, raw, with skin")},
         .row = "9/9001//",
         .selected = "SS-",
         .on = "lblLabels_0 lblLabels_1 lblLabels_2 fpComboADO1 fpComboADO2 fpComboADO3 cmdEdit cmdDelete "
               "cmdRefresh cmdUpdate"},
        {.name = "a portion copies its factor and opens the amount and Update",
         .planner = "",
         .steps = {Add, pick(Category, "Fruits and Fruit Juices"), pick(Item, "Apples, raw, with skin"),
                   pick(Portion, "0.5 cup, chopped")},
         .row = "9/9001/0.3333333/",
         .selected = "SSS",
         .on = "lblLabels_0 lblLabels_1 lblLabels_2 lblLabels_3 fpComboADO1 fpComboADO2 fpComboADO3 "
               "txtFields_3 cmdUpdate"},
        {.name = "a food without measures opens the amount but cannot be saved",
         .steps = {Add, pick(Category, "Fruits and Fruit Juices"), pick(Item, "Bananas, raw"), type("1"),
                   Update},
         .mode = Mode::Adding,
         .on = "lblLabels_0 lblLabels_1 lblLabels_3 fpComboADO1 fpComboADO2 txtFields_3 cmdEdit cmdDelete "
               "cmdRefresh cmdUpdate",
         .outcome = Incomplete,
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "a new portion empties the amount typed before",
         .steps = then({type("2"), pick(Portion, "1 tbsp")}),
         .row = "4/4001/0.135/"},
        {.name = "a new category empties the levels below it; their indicators stay",
         .steps = then({type("2"), pick(Category, "Dairy and Egg Products")}),
         .row = "1///",
         .selected = "SSS",
         .on = "lblLabels_0 lblLabels_1 fpComboADO1 fpComboADO2 cmdEdit cmdDelete cmdRefresh cmdUpdate"},
        {.name = "update with nothing picked is refused and stays adding",
         .steps = {Add, Update},
         .mode = Mode::Adding,
         .outcome = Incomplete},
        {.name = "update with the amount empty is refused",
         .steps = then({Update}),
         .mode = Mode::Adding,
         .outcome = Incomplete,
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "an amount that is no number is refused before it reaches the row",
         .steps = then({type("two"), Update}),
         .mode = Mode::Adding,
         .status = "Add record",
         .outcome = "failed: The amount \"two\" is not a valid number.",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "the added row is stored last and shown",
         .steps = then({type("0.5"), Update}),
         .mode = Mode::Browsing,
         .status = "Record: 4 of a total of 4 records.",
         .row = "4/4001/0.135/0.5",
         .lists = "Fats and Oils* | Oil, olive* | 1 tablespoon*, 1 tbsp",
         .selected = "SSS",
         .on = BrowsingOn,
         .outcome = "",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4 0.5/0.135/4001/4"},
        {.name = "the first row of an empty planner; Refresh stays off",
         .planner = "",
         .steps = then({type("1.5"), Update}),
         .status = "Record: 1 of a total of 1 records.",
         .on = "lblLabels_0 lblLabels_1 lblLabels_2 lblLabels_3 fpComboADO1 fpComboADO2 fpComboADO3 "
               "txtFields_3 cmdEdit cmdDelete cmdUpdate",
         .stored = "1.5/0.135/4001/4"},
        {.name = "cancel of an add returns to the row current at Add",
         .steps = {Next, Add, pick(Category, "Fats and Oils"), Cancel},
         .mode = Mode::Browsing,
         .status = "Record: 2 of a total of 3 records.",
         .row = "9/9001/1.82/1",
         .lists = "Fruits and Fruit Juices* | Apples, raw, with skin* | 1 medium*",
         .selected = "SSS",
         .on = BrowsingOn,
         .outcome = "",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "cancel of an add on an empty planner returns only the buttons",
         .planner = "",
         .steps = {Add, pick(Category, "Fats and Oils"), Cancel},
         .mode = Mode::Browsing,
         .row = "///",
         .on = "lblLabels_0 lblLabels_1 fpComboADO1 fpComboADO2",
         .outcome = "",
         .stored = ""},
    };
    for (const Case& c : cases)
        check(c);
}

// Covers changes to rows that already exist, and the row the editor stands on afterwards.
TEST(ItemEditorTest, EditingAndDeleting) {
    // An editing pick leaves the other codes alone, so a row can pair category 4 with butter,
    // 1001, from group 1. Cancel goes to the row current at the last Add, even if that Add was
    // itself cancelled: Next and Add remember record 2, Last moves to 3, and cancelling the edit
    // there lands on 2. An amount the user did not touch must be stored unrounded: 1.0 / 3 is
    // shown as 0.333333333333333, and writing that text back would make the query answer 0.
    const Case cases[] = {
        {.name = "edit lists every choice with the stored ones shown",
         .planner = "INSERT INTO Planner VALUES (2, 0.142, 1001, 1), (1, 1, 3001, 3);",
         .steps = {Last, Edit},
         .mode = Mode::Editing,
         .status = "Edit record",
         .row = "3/3001/1/1",
         .lists =
             "Baby Foods*, Cereal Grains and Pasta, Dairy and Egg Products, Fats and Oils, Fruits and Fruit "
             "Juices, vegetables and Vegetable Products | Babyfood, apple juice* | 100 g*",
         .selected = "SSS",
         .on = BrowsingOn},
        {.name = "an edit's pick replaces only its own code",
         .steps = {Edit, pick(Category, "Fats and Oils"), pick(Portion, "1 pat")},
         .row = "4/1001/0.05/2",
         .lists =
             "Baby Foods, Cereal Grains and Pasta, Dairy and Egg Products, Fats and Oils*, Fruits and Fruit "
             "Juices, vegetables and Vegetable Products | Butter, salted*, cheese, cheddar | 1 pat*, 1 tbsp",
         .selected = "SSS"},
        {.name = "the edited row is stored through its fields",
         .steps = {Next, Edit, pick(Portion, "0.5 cup, chopped"), type("4"), Update},
         .mode = Mode::Browsing,
         .status = "Record: 2 of a total of 3 records.",
         .row = "9/9001/0.3333333/4",
         .lists = "Fruits and Fruit Juices* | Apples, raw, with skin* | 0.5 cup, chopped*",
         .on = BrowsingOn,
         .outcome = "",
         .stored = "2.0/0.142/1001/1 4.0/0.3333333/9001/9 3.0/0.135/4001/4"},
        {.name = "an amount left as shown keeps every digit",
         .planner = "INSERT INTO Planner VALUES (1.0 / 3, 0.142, 1001, 1);",
         .steps = {Edit, pick(Portion, "1 pat"), Update},
         .outcome = "",
         .query = {{"SELECT Amount = 1.0 / 3 AND CONV_C = 0.05 FROM Planner", "1"}}},
        {.name = "cancel of an edit without an Add goes to the first row, the row unchanged",
         .steps = {Last, Edit, pick(Portion, "1 tbsp"), type("9"), Cancel},
         .mode = Mode::Browsing,
         .status = "Record: 1 of a total of 3 records.",
         .row = "1/1001/0.142/2",
         .on = BrowsingOn,
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "cancel of an edit after an Add goes to the row of the Add",
         .steps = {Next, Add, Cancel, Last, Edit, Cancel},
         .status = "Record: 2 of a total of 3 records.",
         .row = "9/9001/1.82/1"},
        {.name = "delete shows the next row",
         .steps = {Next, Delete},
         .mode = Mode::Browsing,
         .status = "Record: 2 of a total of 2 records.",
         .row = "4/4001/0.135/3",
         .outcome = "",
         .stored = "2.0/0.142/1001/1 3.0/0.135/4001/4"},
        {.name = "delete of the last row shows the new last",
         .steps = {Last, Delete},
         .status = "Record: 2 of a total of 2 records.",
         .row = "9/9001/1.82/1",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9"},
        {.name = "delete of the only row closes the window",
         .planner = "INSERT INTO Planner VALUES (1, 1.82, 9001, 9);",
         .steps = {Delete},
         .outcome = "closes",
         .stored = ""},
        {.name = "a browsing pick rewrites the same code",
         .steps = {pick(Portion, "1 tbsp"), pick(Category, "Dairy and Egg Products")},
         .mode = Mode::Browsing,
         .status = "Record: 1 of a total of 3 records.",
         .row = "1/1001/0.142/2",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
    };
    for (const Case& c : cases)
        check(c);
}

// Another program changes or removes the row the editor shows (rowids 1 to 3 in order):
// Update and Delete write nothing and say so, and so does a move onto a row removed.
TEST(ItemEditorTest, RowsChangedElsewhereAreNeitherWrittenNorDeleted) {
    // One message serves Update, Delete and moves alike, with the "failed: " prefix that
    // outcomeText() adds.
    const char* const Changed =
        "failed: This item was changed or removed by another program. Refresh shows the "
        "planner as it is now.";
    // SQLite gives a new row the highest rowid plus one. With row 3 deleted the highest is 2, so
    // the inserted apple row takes rowid 3 again. The editor still holds olive oil under that
    // number, so the rowid alone cannot tell it that the row is another one.
    const Step reuseRowid3 =
        elsewhere("DELETE FROM Planner WHERE rowid = 3; INSERT INTO Planner VALUES (7, 1.82, 9001, 9);");
    // The comparison covers the whole row, not just the fields being edited: a new portion is
    // refused when the amount was changed elsewhere to 5. It does not extend to other rows, so a
    // change to row 2 leaves an edit of row 1 free to be stored. A refused Update stays in editing
    // mode, and the count still reads 3 after a row has vanished, until Refresh reads the planner
    // again.
    const Case cases[] = {
        {.name = "update of a row deleted elsewhere",
         .steps = {Next, Edit, type("4"), elsewhere("DELETE FROM Planner WHERE rowid = 2"), Update},
         .mode = Mode::Editing,
         .outcome = Changed,
         .stored = "2.0/0.142/1001/1 3.0/0.135/4001/4"},
        {.name = "update after a Clear elsewhere",
         .steps = {Edit, type("4"), elsewhere("DELETE FROM Planner"), Update},
         .mode = Mode::Editing,
         .outcome = Changed,
         .stored = ""},
        {.name = "an untouched amount does not undo a change made elsewhere",
         .steps = {Edit, pick(Portion, "1 pat"), elsewhere("UPDATE Planner SET Amount = 5 WHERE rowid = 1"),
                   Update},
         .mode = Mode::Editing,
         .outcome = Changed,
         .stored = "5.0/0.142/1001/1 1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "update of a rowid given to another row",
         .steps = {Last, reuseRowid3, Edit, type("9"), Update},
         .mode = Mode::Editing,
         .outcome = Changed,
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 7.0/1.82/9001/9"},
        {.name = "delete of a row already gone",
         .steps = {elsewhere("DELETE FROM Planner WHERE rowid = 1"), Delete},
         .mode = Mode::Browsing,
         .status = "Record: 1 of a total of 3 records.",
         .row = "1/1001/0.142/2",
         .outcome = Changed,
         .stored = "1.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "delete of a rowid given to another row",
         .steps = {Last, reuseRowid3, Delete},
         .outcome = Changed,
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 7.0/1.82/9001/9"},
        {.name = "a move onto a row removed elsewhere names the cause",
         .steps = {elsewhere("DELETE FROM Planner WHERE rowid = 3"), Last},
         .status = "Record: 3 of a total of 3 records.",
         .outcome = Changed},
        {.name = "a row changed elsewhere after it was shown is written when nothing else changed",
         .steps = {Edit, elsewhere("UPDATE Planner SET Amount = 5 WHERE rowid = 2"), type("4"), Update},
         .mode = Mode::Browsing,
         .outcome = "",
         .stored = "4.0/0.142/1001/1 5.0/1.82/9001/9 3.0/0.135/4001/4"},
        {.name = "after the message, Cancel and Refresh show the planner as it is",
         .steps = {Last, reuseRowid3, Edit, type("9"), Update, Cancel, Refresh, Last},
         .mode = Mode::Browsing,
         .status = "Record: 3 of a total of 3 records.",
         .row = "9/9001/1.82/7",
         .outcome = "",
         .stored = "2.0/0.142/1001/1 1.0/1.82/9001/9 7.0/1.82/9001/9"},
        {.name = "nothing written elsewhere: update and delete as ever",
         .steps = {Edit, type("4"), Update, Next, Delete},
         .outcome = "",
         .stored = "4.0/0.142/1001/1 3.0/0.135/4001/4"},
    };
    for (const Case& c : cases)
        check(c);
}

// A group longer than the pages its food list is read in: "Wheat 0001" to "Wheat 1200" in
// group 20 (codes 21001 to 22200), each with one cup of k / 100.
const char* const LongGroup =
    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
    "INSERT INTO Food_nam SELECT 21000 + k, printf('Wheat %04d', k), 20 FROM n; "
    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
    "INSERT INTO Conv_fac SELECT 21000 + k, 2, k / 100.0 FROM n;";

// The foods of a long group are read as far as the entries shown and picked need them; an
// entry is the same food for the combo and for the row stored.
TEST(ItemEditorTest, ALongGroupIsReadAsFarAsItsEntriesAreNeeded) {
    // Searches only the rows read so far and gives -1 for a food that has not been reached.
    const auto entryOf = [](const ItemEditor& editor, const char* name) {
        return static_cast<int>(names(editor, Item).indexOf(QString::fromLatin1(name)));
    };
    // Code 21650 is "Wheat 0650", and its factor is 650 / 100 = 6.5. The string is a named
    // variable because the case keeps only a pointer to its characters.
    const std::string storedDeep = std::string(LongGroup) + "INSERT INTO Planner VALUES (2, 6.5, 21650, 20);";
    // The editing case stores 6.5 with food 21649: the pick replaces the food's code and leaves
    // the old factor, although "Wheat 0649" has 6.49 itself. The adding case picks its portion
    // anew, so "Wheat 0500" is stored with 500 / 100 = 5.0.
    const Case cases[] = {
        {.name = "edit reads on to the stored food and shows it",
         .planner = storedDeep.c_str(),
         .steps = {Edit,
                   {"the stored food is shown",
                    [&](ItemEditor& editor) {
                        EXPECT_EQ(editor.shownEntry(Item), entryOf(editor, "Wheat 0650"));
                        // Needed beside the equality above: if the food had not been read and
                        // nothing were shown, both sides would be -1 and would compare equal.
                        EXPECT_GE(editor.shownEntry(Item), 0);
                        // The group has 1200 foods, so a shorter list proves that reading stopped
                        // before the end.
                        EXPECT_LT(names(editor, Item).size(), 1200) << "read to the group's end";
                        return ItemEditor::Outcome{};
                    }},
                   pick(Item, "Wheat 0649"),
                   Update},
         .stored = "2.0/6.5/21649/20"},
        {.name = "a category pick lists the first page; an entry read on to is the food stored",
         .planner = LongGroup,
         .steps = {Add,
                   pick(Category, "Cereal Grains and Pasta"),
                   {"the first page",
                    [](ItemEditor& editor) {
                        const QStringList listed = names(editor, Item);
                        // Checked before readOn(), so the count shows what the category pick alone
                        // has read.
                        EXPECT_EQ(listed.size(), data::RowPages::FirstPageRows);
                        EXPECT_EQ(listed.front(), QStringLiteral("Wheat 0001"));
                        // The combo reads on as the user scrolls.
                        editor.listSource(Item).pages()->readOn();
                        return ItemEditor::Outcome{};
                    }},
                   pick(Item, "Wheat 0500"),
                   pick(Portion, "1 cup"),
                   type("3"),
                   Update},
         .stored = "3.0/5.0/21500/20"},
    };
    for (const Case& c : cases)
        check(c);
}

} // namespace
