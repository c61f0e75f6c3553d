#include "ItemEditor.h"

#include "PlannerDetailsQueries.h"

#include "data/Queries.h"

namespace planner {

namespace {

// The code column of each list.
const std::array<const char*, ItemEditor::ListCount> CodeFields{"FD_GRP_C", "FD_C", "CONV_FAC"};

} // namespace

// Lists and their entries

// Re-runs a list source; a combo bound to it lists the new rows, as bound combos do, and
// then shows no entry.
void ItemEditor::relist(List list) {
    source(list).refresh();
    if (m_bound[list]) {
        m_shownEntry[list] = -1;
        changed(listReloaded(list));
    }
}

// Makes the source the combo's list source and lists its rows.
void ItemEditor::bind(List list) {
    m_bound[list] = true;
    m_shownEntry[list] = -1;
    changed(listReloaded(list));
}

// The entry the combo shows; one outside its list shows none.
void ItemEditor::showEntry(List list, int entry) {
    m_shownEntry[list] = entry >= 0 && entry < entryCount(list) ? entry : -1;
    changed(entryShown(list));
}

// The entries the combo lists: a record set's rows, or as far as a paged list has been read.
int ItemEditor::entryCount(List list) const {
    if (!m_bound[list])
        return 0;
    const data::DataControl& entries = listSource(list);
    if (entries.pages())
        return static_cast<int>(entries.pages()->rowsRead().size());
    return entries.rowCount();
}

// The code of an entry as the combo holds it; empty for no entry.
std::string ItemEditor::codeAt(List list, int entry) const {
    if (entry < 0 || entry >= entryCount(list))
        return {};
    const data::DataControl& entries = listSource(list);
    if (const std::shared_ptr<data::RowPages>& pages = entries.pages()) {
        const int column = pages->fieldIndex(CodeFields[list]);
        const data::RowPages::Row& row = pages->rowsRead()[static_cast<std::size_t>(entry)];
        return column < 0 ? std::string() : row[static_cast<std::size_t>(column)].toText();
    }
    const data::RecordSet& rows = entries.recordset();
    const int column = rows.fieldIndex(CodeFields[list]);
    return column < 0 ? std::string() : rows.valueAt(entry, column).toText();
}

// The first entry whose code is that text, or -1. A paged list reads on until it is found,
// so the combo can show a stored food however deep in its group it lies.
int ItemEditor::search(List list, const std::string& code) const {
    const std::shared_ptr<data::RowPages> pages = m_bound[list] ? listSource(list).pages() : nullptr;
    for (int entry = 0;; ++entry) {
        if (entry >= entryCount(list) && !(pages && pages->readTo(static_cast<std::size_t>(entry))))
            return -1;
        if (codeAt(list, entry) == code)
            return entry;
    }
}

void ItemEditor::Prepare_Add_Lists() {
    m_controls.lists[Category] = true;
    m_controls.captions[Category] = true;
    changed(Enabled);
    // Food group 3 is never offered for a new item.
    Adodc1.setRecordSource(data::queries::foodGroupsForNewItem());
    relist(Category);
    // No food group or food has the code 0: both lists start empty.
    Adodc2.setRecordSource(data::queries::noFoods());
    relist(Item);
    showEntry(Item, -1);
    Adodc3.setRecordSource(data::queries::noPortions());
    relist(Portion);
    showEntry(Portion, -1);
    setSelected(false);
}

void ItemEditor::Prepare_Edit_Lists() {
    const std::string group = codeInQuery(m_row.codes[Category]);
    const std::string item = codeInQuery(m_row.codes[Item]);
    // Every food group, group 3 included, so a stored row of that group can be edited.
    Adodc1.setRecordSource(data::queries::foodGroups());
    relist(Category);
    showEntry(Category, search(Category, m_row.codes[Category]));
    Adodc2.setRecordSource(data::queries::foodsOfGroupInPages(group));
    relist(Item);
    showEntry(Item, search(Item, m_row.codes[Item]));
    Adodc3.setRecordSource(data::queries::portionsOfFoodByKey(item));
    relist(Portion);
    showEntry(Portion, search(Portion, m_row.codes[Portion]));
}

// Picks

ItemEditor::Outcome ItemEditor::pick(List list, int entry) {
    return run([&](Outcome&) {
        // The combo shows the entry picked already.
        m_shownEntry[list] = entry;
        if (m_mode == Mode::Adding) {
            if (list == Category)
                Category_Selected(entry);
            else if (list == Item)
                Item_Selected(entry);
            else
                Portion_Selected(entry);
        } else {
            // Browsing or editing, a pick only replaces its own code: no list is reloaded.
            m_row.codes[list] = codeAt(list, entry);
            changed(Codes);
        }
    });
}

void ItemEditor::Category_Selected(int entry) {
    m_row.codes[Item].clear();
    m_row.codes[Portion].clear();
    m_row.amount.clear();
    changed(Codes | AmountText);
    m_controls.captions[Portion] = false;
    m_controls.lists[Portion] = false;
    m_controls.captions[AmountCaption] = false;
    m_controls.amount = false;
    changed(Enabled);
    m_row.codes[Category] = codeAt(Category, entry);
    m_selected[Category] = true;
    changed(Indicators);
    // A group of many foods is read as the combo shows it, so the pick costs its first page.
    Adodc2.setRecordSource(data::queries::foodsOfGroupInPages(codeInQuery(m_row.codes[Category])));
    Adodc2.refresh();
    m_controls.captions[Item] = true;
    m_controls.lists[Item] = true;
    bind(Item);
}

void ItemEditor::Item_Selected(int entry) {
    m_row.codes[Portion].clear();
    m_row.amount.clear();
    m_row.codes[Item] = codeAt(Item, entry);
    changed(Codes | AmountText);
    m_selected[Item] = true;
    changed(Indicators);
    Adodc3.setRecordSource(data::queries::portionsOfFoodByKey(codeInQuery(m_row.codes[Item])));
    Adodc3.refresh();
    m_controls.captions[Portion] = true;
    m_controls.lists[Portion] = true;
    bind(Portion);
    if (Adodc3.rowCount() == 0) {
        // A food without measures: there is no portion to pick.
        m_controls.captions[Portion] = false;
        m_controls.lists[Portion] = false;
        m_controls.captions[AmountCaption] = true;
        m_controls.amount = true;
    }
    changed(Enabled);
}

void ItemEditor::Portion_Selected(int entry) {
    m_row.amount.clear();
    m_selected[Portion] = true;
    m_row.codes[Portion] = codeAt(Portion, entry);
    changed(Codes | AmountText | Indicators);
    m_controls.captions[AmountCaption] = true;
    m_controls.amount = true;
    m_controls.update = true;
    changed(Enabled);
}

} // namespace planner
