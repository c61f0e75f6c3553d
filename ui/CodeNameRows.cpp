/*
 * Turns the rows of a record set, or rows read from a paged source, into pairs of code and name
 * text. Both overloads look up the two fields by name once, then pass each row's two values to one
 * helper, with null for a field whose index is negative. Entries keep the order of the rows, so an
 * entry's place is its row's place in the input.
 */
#include "CodeNameRows.h"

#include "ValueText.h"

#include "data/DataControl.h"

namespace ui {

namespace {

// The code is the value's own toText(), while the name goes through valueText(), so the two may
// format the same value differently. A null pointer gives empty text.
CodeNameRow codeNameRow(const data::Value* code, const data::Value* name) {
    return {code ? QString::fromStdString(code->toText()) : QString(), name ? valueText(*name) : QString()};
}

} // namespace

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
        rows.push_back(codeNameRow(code < 0 ? nullptr : &set.valueAt(row, code),
                                   name < 0 ? nullptr : &set.valueAt(row, name)));
    return rows;
}

std::vector<CodeNameRow> codeNameRows(const data::RowPages& pages, std::span<const data::RowPages::Row> rows,
                                      const QString& codeField, const QString& nameField) {
    const int code = pages.fieldIndex(codeField.toStdString());
    const int name = pages.fieldIndex(nameField.toStdString());
    const auto field = [](const data::RowPages::Row& row, int index) {
        return index < 0 ? nullptr : &row[static_cast<std::size_t>(index)];
    };
    std::vector<CodeNameRow> entries;
    entries.reserve(rows.size());
    for (const data::RowPages::Row& row : rows)
        entries.push_back(codeNameRow(field(row, code), field(row, name)));
    return entries;
}

} // namespace ui
