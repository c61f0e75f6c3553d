#pragma once

#include "data/Connection.h"
#include "data/DataControl.h"
#include "data/RecordSet.h"
#include "data/Value.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace planner {

// The item editor of the meal planner without its window: the mode it is in (browsing,
// adding, editing), the row it shows or is making (the three codes picked in the cascade
// and the amount as typed), the lists of the cascade and the entry each shows, the status
// line, which controls take input, and the commands. Each command says what it changed,
// so the window shows that and nothing else; nothing here knows a widget. Texts are
// QStrings because they are what the user reads, and the amount is read in the user's
// own number form.
class ItemEditor final {
public:
    enum class Mode { Browsing, Adding, Editing };
    // The three lists of the cascade, in order.
    enum List { Category = 0, Item = 1, Portion = 2 };
    static constexpr int ListCount = 3;
    static constexpr int AmountCaption = 3; // the caption after the three lists'

    // What a command changed, as bits.
    using Changes = unsigned;
    static constexpr Changes NoChange = 0;
    static constexpr Changes ModeChanged = 1u << 0; // the button set: browse, or Update and Cancel
    static constexpr Changes Enabled = 1u << 1;     // which controls take input
    static constexpr Changes Indicators = 1u << 2;  // "Selected" / "Not Selected"
    static constexpr Changes Status = 1u << 3;      // the status line
    static constexpr Changes Codes = 1u << 4;       // the three codes of the row
    static constexpr Changes AmountText = 1u << 5;  // the amount, replaced by the program
    // The list's rows were read again: the combo lists them anew, with no entry shown.
    static constexpr Changes listReloaded(List list) { return 1u << (6 + list); }
    // The entry the list shows was set by the program.
    static constexpr Changes entryShown(List list) { return 1u << (9 + list); }
    static constexpr Changes Everything = (1u << 12) - 1;

    // The row being shown or made: the texts of the bound boxes.
    struct Row {
        std::array<std::string, ListCount> codes; // food group, food, portion factor, as they go into queries
        QString amount;                           // as the user reads and types it
    };

    // Whether each control takes input. The buttons that are never disabled (Add, Close,
    // Cancel) are not here; the navigation buttons follow the mode.
    struct Controls {
        std::array<bool, 4> captions{true, true, true, true}; // "Category:", "Item:", "Portion:", "Amount:"
        std::array<bool, ListCount> lists{true, true, true};
        bool amount = true;
        bool edit = true;
        bool remove = true;
        bool refresh = true;
        bool update = true;
    };

    // What a command did besides changing the state.
    struct Outcome {
        Changes changes = NoChange;
        bool beep = false;   // a move against an end (Next on the last row, Previous on the first)
        QString refusal;     // input refused: the text of a box with the exclamation icon
        QString failure;     // a step failed, the steps before it stay done: the error box's text
        QString details;     // and what the box shows of it on request (the query it failed in)
        bool closes = false; // no row is left: the window closes
        bool failed() const { return !failure.isEmpty(); }
    };

    ItemEditor();
    ItemEditor(const ItemEditor&) = delete;
    ItemEditor& operator=(const ItemEditor&) = delete;
    ~ItemEditor();

    // Opens the planner's rows and shows the first; throws when that fails.
    void open();

    // State
    Mode mode() const { return m_mode; }
    const Row& row() const { return m_row; }
    const std::string& code(List list) const { return m_row.codes[list]; }
    const QString& amountText() const { return m_row.amount; }
    // The amount Update would store: the shown row's own value while the box reads as it
    // was shown (every digit kept, not only the fifteen shown), otherwise the number
    // typed; nothing when the text is no number.
    std::optional<double> amount() const;
    const QString& status() const { return m_status; }
    bool selected(List list) const { return m_selected[list]; }
    const Controls& controls() const { return m_controls; }
    // A list's source, which the combo lists once the list is bound to it; and the entry
    // the combo shows (-1 for none).
    const data::DataControl& listSource(List list) const;
    bool isBound(List list) const { return m_bound[list]; }
    int shownEntry(List list) const { return m_shownEntry[list]; }
    int recordCount() const;

    // Record display and navigation
    Outcome moveFirst();
    Outcome moveLast();
    Outcome moveNext();
    Outcome movePrevious();
    Outcome refresh();
    // Reads the list again after another window added to it, as Refresh does; with rows, Edit
    // and Delete take input, even when the editor opened on an empty list.
    Outcome reread();

    // Record commands
    Outcome add();
    Outcome edit();
    Outcome update();
    Outcome cancel();
    // Deletes the current row (the window has asked); then showAfterDelete goes on to the
    // next row, or closes the window when none is left.
    Outcome deleteCurrent();
    Outcome showAfterDelete();

    // The cascade: the user picked the entry of a list (-1 for none).
    Outcome pick(List list, int entry);
    // The user typed in the amount box; the box shows its own text, so this changes nothing shown.
    void typeAmount(const QString& text) { m_row.amount = text; }

private:
    // Runs a command's steps: a failure ends them, and the outcome says what changed up to there.
    Outcome run(const std::function<void(Outcome&)>& steps);
    void changed(Changes changes) { m_changes |= changes; }
    void setMode(Mode mode);
    data::RecordSet& records();
    data::DataControl& source(List list);
    void adoPrimaryRS_MoveComplete();
    void showBoundFields();
    void storeBoundFields();
    void relist(List list);
    void bind(List list);
    void showEntry(List list, int entry);
    int entryCount(List list) const;
    void setSelected(bool selected);
    std::string codeAt(List list, int entry) const;
    int search(List list, const std::string& code) const;

    void Show_Record_Data();
    void ClearAll();
    void Prepare_Add_Lists();
    void Prepare_Edit_Lists();
    void Category_Selected(int entry);
    void Item_Selected(int entry);
    void Portion_Selected(int entry);

    // The list sources of the three combos.
    data::DataControl Adodc1;
    data::DataControl Adodc2;
    data::DataControl Adodc3;
    std::shared_ptr<data::Connection> m_connection; // the program's one, which the list sources share
    std::optional<data::RecordSet> adoPrimaryRS;    // declared after its connection, so closed first

    Mode m_mode = Mode::Browsing;
    Row m_row;
    data::Value m_shownAmount; // the stored amount the box was filled from
    QString m_status;
    std::array<bool, ListCount> m_selected{};
    Controls m_controls;
    std::array<bool, ListCount> m_bound{true, false, false}; // the category combo lists Adodc1 from the start
    std::array<int, ListCount> m_shownEntry{-1, -1, -1};
    data::RecordSet::Bookmark SavedBookmark = 0;
    std::string SavedGroupCode;
    std::string SavedItemCode;
    std::string SavedFactor;
    Changes m_changes = NoChange;
};

} // namespace planner
