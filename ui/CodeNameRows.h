#pragma once

#include "data/Value.h"

#include <QString>
#include <Qt>

#include <span>
#include <vector>

namespace data {
class DataControl;
class RowPages;
} // namespace data

namespace ui {

// One entry of a data-bound combo or list: the code the program reads and the name the
// user sees.
struct CodeNameRow {
    QString code;
    QString name;
};

// The rows of a data control's current record set as codes and names, read from the two
// fields by name; a field the set lacks reads as empty text. No rows without a set.
std::vector<CodeNameRow> codeNameRows(const data::DataControl* source, const QString& codeField,
                                      const QString& nameField);

// Rows read from a paged source as codes and names.
std::vector<CodeNameRow> codeNameRows(const data::RowPages& pages,
                                      std::span<const std::vector<data::Value>> rows,
                                      const QString& codeField, const QString& nameField);

// The role under which a combo or list item keeps its code.
constexpr int CodeRole = Qt::UserRole;

} // namespace ui
