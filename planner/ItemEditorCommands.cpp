#include "ItemEditor.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace planner {

namespace {

// Runs one step of a command that must go on whatever fails (cancelling brings the
// editor back to browsing): a failure skips the rest of the step, silently.
template <class Step> void skipFailures(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

ItemEditor::Outcome ItemEditor::add() {
    return run([&](Outcome&) {
        data::RecordSet& set = records();
        if (!(set.bof() && set.eof()))
            SavedBookmark = set.bookmark();
        set.addNew();
        m_status = QCoreApplication::translate("planner::ItemEditor", "Add record");
        changed(Status);
        setMode(Mode::Adding);
        Prepare_Add_Lists();
    });
}

ItemEditor::Outcome ItemEditor::edit() {
    return run([&](Outcome&) {
        m_status = QCoreApplication::translate("planner::ItemEditor", "Edit record");
        changed(Status);
        setMode(Mode::Editing);
        Prepare_Edit_Lists();
        SavedGroupCode = m_row.codes[Category];
        SavedItemCode = m_row.codes[Item];
        SavedFactor = m_row.codes[Portion];
    });
}

ItemEditor::Outcome ItemEditor::update() {
    return run([&](Outcome& outcome) {
        // Only emptiness is tested here: blanks or a zero pass, and the amount is read below.
        const bool incomplete =
            m_row.amount.isEmpty() || std::any_of(m_row.codes.begin(), m_row.codes.end(),
                                                  [](const std::string& code) { return code.empty(); });
        if (incomplete) {
            outcome.refusal = QCoreApplication::translate(
                "planner::ItemEditor",
                "Record is incomplete. Make sure all items have been selected and the amount filled in.");
            return;
        }
        data::RecordSet& set = records();
        storeBoundFields();
        set.update();
        if (m_mode == Mode::Adding)
            set.moveLast();
        Show_Record_Data();
        setMode(Mode::Browsing);
        // Away and back: the row reads as stored, and the status line ends on its
        // position, so the success text never stays.
        set.moveNext();
        m_status = QCoreApplication::translate("planner::ItemEditor", "Record Successfully Updated.");
        set.movePrevious();
        if (set.recordCount() != 0) {
            m_controls.edit = true;
            m_controls.remove = true;
            changed(Enabled);
        }
    });
}

ItemEditor::Outcome ItemEditor::cancel() {
    return run([&](Outcome&) {
        data::RecordSet& set = records();
        const auto returnToSavedRow = [&] {
            if (SavedBookmark > 0)
                set.setBookmark(SavedBookmark);
            else
                set.moveFirst();
        };
        // The row is bound: dropping the pending row shows the current row's values again.
        const auto dropPendingRow = [&] {
            set.cancelUpdate();
            showBoundFields();
        };
        if (m_mode == Mode::Editing) {
            m_row.codes = {SavedGroupCode, SavedItemCode, SavedFactor};
            changed(Codes);
            setMode(Mode::Browsing);
            skipFailures(dropPendingRow);
            skipFailures(returnToSavedRow);
            skipFailures([&] { Show_Record_Data(); });
        } else {
            setMode(Mode::Browsing);
            skipFailures(dropPendingRow);
            skipFailures(returnToSavedRow);
            skipFailures([&] {
                if (set.recordCount() != 0) {
                    m_controls.edit = true;
                    changed(Enabled);
                    Show_Record_Data();
                }
            });
        }
    });
}

ItemEditor::Outcome ItemEditor::deleteCurrent() {
    return run([&](Outcome&) { records().deleteCurrent(); });
}

ItemEditor::Outcome ItemEditor::showAfterDelete() {
    return run([&](Outcome& outcome) {
        data::RecordSet& set = records();
        if (set.recordCount() != 0) {
            set.moveNext();
            if (set.eof())
                set.moveLast();
            Show_Record_Data();
        } else {
            outcome.closes = true;
        }
    });
}

} // namespace planner
