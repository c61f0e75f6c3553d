#include "ListBox.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "data/Settings.h"
#include "ui/DataList.h"
#include "ui/Dialogs.h"

#include <memory>
#include <vector>

namespace ListBox {

namespace {

std::int32_t nutrientCode(const QString& text) {
    bool ok = false;
    const std::int32_t code = text.toInt(&ok);
    if (!ok)
        throw data::Error("The nutrient code '" + text.toStdString() + "' is not a whole number.");
    return code;
}

// The codes of the list's selected rows, in list order.
std::vector<std::int32_t> selectedCodes(ui::DataList& nutrientList) {
    std::vector<std::int32_t> codes;
    const int selected = nutrientList.SelCount();
    for (int i = 1; i <= selected; ++i) {
        const int row = nutrientList.NextSel();
        nutrientList.setCol(0);
        nutrientList.setRow(row);
        codes.push_back(nutrientCode(nutrientList.ColList()));
    }
    return codes;
}

// Whether the staged rows are these codes already, in this order.
bool stagedAlready(data::Connection& connection, const data::TableColumns& staged,
                   const std::vector<std::int32_t>& codes) {
    data::Statement rows =
        connection.prepare(data::RecordSet::tableSelect(staged.table, staged.columns) + " ORDER BY rowid");
    std::size_t row = 0;
    for (; rows.step(); ++row) {
        const data::Value code = rows.column(0);
        if (row == codes.size() || code.type() != data::Value::Type::Integer ||
            code.toInteger() != codes[row])
            return false;
    }
    return row == codes.size();
}

} // namespace

void SaveNutrientSelection(ui::DataList& nutrientList) {
    ui::reportFailures({}, [&] {
        const std::vector<std::int32_t> codes = selectedCodes(nutrientList);
        const std::shared_ptr<data::Connection> staging =
            data::sharedConnection(data::settings::StagingDatabase);
        data::Connection& connection = *staging;
        // One transaction: the table is either the new selection or, after a failure,
        // the old one, never half emptied.
        data::Transaction transaction(connection);
        const data::TableColumns staged = data::queries::selectedNutrients();
        // The same selection staged again would cost a write to the disk for nothing: the
        // user who looks at one food after another keeps the nutrients picked.
        if (stagedAlready(connection, staged, codes))
            return;
        data::RecordSet selectN = data::RecordSet::onTable(connection, staged.table, staged.columns);
        if (selectN.recordCount() > 0) {
            selectN.moveLast();
            selectN.moveFirst();
            while (!selectN.eof()) {
                selectN.deleteCurrent();
                // Once the last row is gone the set is at its end already, and a move
                // from there is refused.
                if (!selectN.eof())
                    selectN.moveNext();
            }
        }
        for (const std::int32_t code : codes)
            AddSelectedNutrient(selectN, code);
        transaction.commit();
    });
}

void AddSelectedNutrient(data::RecordSet& selectN, const std::int32_t& code) {
    selectN.addNew();
    selectN.setField("NT_C", data::Value(code));
    selectN.update();
}

} // namespace ListBox
