#include "ItemEditor.h"

#include "PortionAmount.h"

#include "PlannerDetailsQueries.h"

#include "data/Error.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/ValueText.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

namespace planner {

namespace {

// The field each part of the row is bound to: the three codes, then the amount.
const std::array<const char*, 4> BoundFields{"FD_GRP_C", "FD_C", "CONV_C", "Amount"};
constexpr std::size_t AmountField = 3;

// The record set writes a row only while it is the one shown; when another program has
// changed or removed it, nothing is written and the user is told so in these words.
QString changedElsewhereText() {
    return QCoreApplication::translate(
        "planner::ItemEditor",
        "This item was changed or removed by another program. Refresh shows the planner as it is now.");
}

} // namespace

ItemEditor::ItemEditor()
    : Adodc1(data::settings::ListConnection, data::queries::savedCategories())
    , Adodc2(data::settings::ListConnection, data::queries::savedItems())
    , Adodc3(data::settings::ListConnection, data::queries::savedAmounts()) {}

ItemEditor::~ItemEditor() = default;

ItemEditor::Outcome ItemEditor::run(const std::function<void(Outcome&)>& steps) {
    Outcome outcome;
    m_changes = NoChange;
    try {
        steps(outcome);
    } catch (const data::Error& error) {
        const bool changedElsewhere = error.kind() == data::Error::Kind::RowChanged;
        outcome.failure = changedElsewhere ? changedElsewhereText() : QString::fromStdString(error.what());
        if (!changedElsewhere)
            outcome.details = ui::detailsOf(error);
    } catch (const std::exception& error) {
        outcome.failure = QString::fromStdString(error.what());
    }
    outcome.changes = std::exchange(m_changes, NoChange);
    return outcome;
}

// Load

void ItemEditor::open() {
    m_connection = data::sharedConnection(data::settings::PlannerConnection);
    const data::TableColumns items = data::queries::plannerItems();
    adoPrimaryRS.emplace(data::RecordSet::onTable(*m_connection, items.table, items.columns));
    adoPrimaryRS->setMoveListener([this] {
        showBoundFields();
        adoPrimaryRS_MoveComplete();
    });
    // Opening stands on the first row, which is a move like any other.
    showBoundFields();
    adoPrimaryRS_MoveComplete();
    // The list sources open with the window on their first record sources.
    relist(Category);
    Adodc2.refresh();
    Adodc3.refresh();

    setMode(Mode::Browsing);
    SavedBookmark = 0;
    SavedGroupCode.clear();
    SavedItemCode.clear();
    SavedFactor.clear();

    if (adoPrimaryRS->recordCount() != 0) {
        Show_Record_Data();
    } else {
        ClearAll();
        m_controls.captions[Category] = false;
        m_controls.lists[Category] = false;
        m_controls.edit = false;
        m_controls.remove = false;
        m_controls.refresh = false;
        m_controls.update = false;
    }
    m_changes = NoChange; // the window shows all of it once
}

// State

std::optional<double> ItemEditor::amount() const {
    if (!m_shownAmount.isNull() && m_row.amount == ui::valueText(m_shownAmount))
        return m_shownAmount.toDouble();
    return ui::numberFromUser(m_row.amount);
}

const data::DataControl& ItemEditor::listSource(List list) const {
    return list == Category ? Adodc1 : list == Item ? Adodc2 : Adodc3;
}

data::DataControl& ItemEditor::source(List list) {
    return list == Category ? Adodc1 : list == Item ? Adodc2 : Adodc3;
}

int ItemEditor::recordCount() const {
    return adoPrimaryRS ? adoPrimaryRS->recordCount() : 0;
}

data::RecordSet& ItemEditor::records() {
    if (!adoPrimaryRS)
        throw data::Error("The planner is not open.");
    return *adoPrimaryRS;
}

void ItemEditor::setMode(Mode mode) {
    if (mode != m_mode)
        changed(ModeChanged);
    m_mode = mode;
}

void ItemEditor::setSelected(bool selected) {
    m_selected.fill(selected);
    changed(Indicators);
}

// Record display

void ItemEditor::adoPrimaryRS_MoveComplete() {
    const data::RecordSet& set = *adoPrimaryRS;
    const int count = set.recordCount();
    if (count == 0)
        m_status = QCoreApplication::translate("planner::ItemEditor", "There are no records available.");
    else
        m_status = QCoreApplication::translate("planner::ItemEditor", "Record: %1 of a total of %2 records.")
                       .arg(set.absolutePosition())
                       .arg(count);
    changed(Status);
}

// The row is bound to the record set: it shows the current row, or nothing when there is
// none; a new row starts empty. The codes keep the text form that goes into the queries;
// the amount is shown as the user reads and types numbers.
void ItemEditor::showBoundFields() {
    const data::RecordSet& set = *adoPrimaryRS;
    const bool onRow = set.isAdding() || (!set.bof() && !set.eof());
    for (std::size_t i = 0; i < m_row.codes.size(); ++i)
        m_row.codes[i] = onRow ? set.field(BoundFields[i]).toText() : std::string();
    m_shownAmount = onRow ? set.field(BoundFields[AmountField]) : data::Value();
    m_row.amount = ui::valueText(m_shownAmount);
    changed(Codes | AmountText);
}

// Saving takes each part of the row as its field's value. The codes go as their texts, the
// store decides whether they are values of the field's type; the factor is read back
// exactly as the lists wrote it. An amount that is not a number in the user's own form is
// refused here, before anything reaches the row.
void ItemEditor::storeBoundFields() {
    data::RecordSet& set = records();
    const std::optional<double> typed = amount();
    if (!typed)
        throw data::Error("The amount \"" + m_row.amount.toStdString() + "\" is not a valid number.");
    // A planner item cannot take away from the totals. A row stored before keeps its amount
    // until it is changed.
    if (*typed < 0)
        throw data::Error(negativeAmount().toStdString());
    const std::string& factorText = m_row.codes[Portion];
    const std::optional<double> factor = data::parseNumber(factorText);
    set.setField(BoundFields[Category], data::Value(m_row.codes[Category]));
    set.setField(BoundFields[Item], data::Value(m_row.codes[Item]));
    set.setField(BoundFields[Portion], factor ? data::Value(*factor) : data::Value(factorText));
    set.setField(BoundFields[AmountField], data::Value(*typed));
}

void ItemEditor::Show_Record_Data() {
    m_controls.captions.fill(true);
    m_controls.lists.fill(true);
    m_controls.amount = true;
    changed(Enabled);

    const std::string group = codeInQuery(m_row.codes[Category]);
    const std::string item = codeInQuery(m_row.codes[Item]);
    const std::string factor = codeInQuery(m_row.codes[Portion]);
    // Each list holds only the stored entry (two measures of one factor both show), and
    // the combo shows the entry its list holds. Without a row there is no code to look up,
    // which is a failure of the move that led here; a row that another program removed
    // after the editor opened says so rather than that there is no row.
    if (adoPrimaryRS && adoPrimaryRS->currentRowGone())
        throw data::Error("The row is no longer stored.", data::Error::Kind::RowChanged);
    if (group.empty())
        throw data::Error("No food group code to show: there is no current record.");
    Adodc1.setRecordSource(data::queries::foodGroup(group));
    relist(Category);
    showEntry(Category, 0);

    if (item.empty())
        throw data::Error("No food code to show: there is no current record.");
    Adodc2.setRecordSource(data::queries::foodOfGroup(group, item));
    Adodc2.refresh();
    bind(Item);
    showEntry(Item, 0);

    Adodc3.setRecordSource(data::queries::portionOfFood(item, factor));
    Adodc3.refresh();
    bind(Portion);
    showEntry(Portion, 0);

    setSelected(true);
}

void ItemEditor::ClearAll() {
    for (std::string& code : m_row.codes)
        code.clear();
    m_row.amount.clear();
    changed(Codes | AmountText);
    m_controls.captions[Item] = false;
    m_controls.captions[Portion] = false;
    m_controls.captions[AmountCaption] = false;
    m_controls.lists[Item] = false;
    m_controls.lists[Portion] = false;
    m_controls.amount = false;
    changed(Enabled);
    setSelected(false);
}

// Navigation

ItemEditor::Outcome ItemEditor::moveFirst() {
    return run([&](Outcome&) {
        records().moveFirst();
        Show_Record_Data();
    });
}

ItemEditor::Outcome ItemEditor::moveLast() {
    return run([&](Outcome&) {
        records().moveLast();
        Show_Record_Data();
    });
}

ItemEditor::Outcome ItemEditor::moveNext() {
    return run([&](Outcome& outcome) {
        data::RecordSet& set = records();
        if (!set.eof())
            set.moveNext();
        if (set.eof() && set.recordCount() > 0) {
            outcome.beep = true;
            set.moveLast();
        }
        Show_Record_Data();
    });
}

ItemEditor::Outcome ItemEditor::movePrevious() {
    return run([&](Outcome& outcome) {
        data::RecordSet& set = records();
        if (!set.bof())
            set.movePrevious();
        if (set.bof() && set.recordCount() > 0) {
            outcome.beep = true;
            set.moveFirst();
        }
        Show_Record_Data();
    });
}

ItemEditor::Outcome ItemEditor::refresh() {
    return run([&](Outcome&) {
        records().requery();
        Show_Record_Data();
    });
}

ItemEditor::Outcome ItemEditor::reread() {
    return run([&](Outcome&) {
        records().requery();
        if (recordCount() == 0)
            return;
        Show_Record_Data();
        // An editor opened on an empty list now has rows to change.
        m_controls.edit = true;
        m_controls.remove = true;
        changed(Enabled);
    });
}

} // namespace planner
