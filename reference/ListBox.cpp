#include "ListBox.h"

#include "data/Connection.h"
#include "data/Error.h"
#include "data/Queries.h"
#include "data/RecordSet.h"
#include "data/Settings.h"
#include "ui/DataList.h"
#include "ui/Dialogs.h"

namespace ListBox {

namespace {

std::int32_t nutrientCode(const QString& text) {
    bool ok = false;
    const std::int32_t code = text.toInt(&ok);
    if (!ok)
        throw data::Error("The nutrient code '" + text.toStdString() + "' is not a whole number.");
    return code;
}

} // namespace

void SaveNutrientSelection(ui::DataList& nutrientList) {
    ui::reportFailures({}, [&] {
        const std::shared_ptr<data::Connection> staging =
            data::sharedConnection(data::settings::StagingDatabase);
        data::Connection& connection = *staging;
        // One transaction: the table is either the new selection or, after a failure,
        // the old one, never half emptied.
        data::Transaction transaction(connection);
        const data::TableColumns staged = data::queries::selectedNutrients();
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
        const int selected = nutrientList.SelCount();
        for (int i = 1; i <= selected; ++i) {
            const int row = nutrientList.NextSel();
            nutrientList.setCol(0);
            nutrientList.setRow(row);
            AddSelectedNutrient(selectN, nutrientCode(nutrientList.ColList()));
        }
        transaction.commit();
    });
}

void AddSelectedNutrient(data::RecordSet& selectN, const std::int32_t& code) {
    selectN.addNew();
    selectN.setField("NT_C", data::Value(code));
    selectN.update();
}

} // namespace ListBox
