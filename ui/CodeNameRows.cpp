#include "CodeNameRows.h"

#include "ValueText.h"

#include "data/DataControl.h"

namespace ui {

std::vector<CodeNameRow> codeNameRows(const data::DataControl* source, const QString& codeField,
                                      const QString& nameField) {
    std::vector<CodeNameRow> rows;
    if (!source || !source->hasRecordset())
        return rows;
    const data::RecordSet& set = source->recordset();
    const int code = set.fieldIndex(codeField.toStdString());
    const int name = set.fieldIndex(nameField.toStdString());
    rows.reserve(static_cast<std::size_t>(set.recordCount()));
    for (int row = 0; row < set.recordCount(); ++row)
        rows.push_back({code < 0 ? QString() : QString::fromStdString(set.valueAt(row, code).toText()),
                        name < 0 ? QString() : valueText(set.valueAt(row, name))});
    return rows;
}

} // namespace ui
