#pragma once

#include "CodeNameRows.h"

#include "data/Value.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace data {
class DataControl;
class RowPages;
} // namespace data

namespace ui {

// The entries of a data-bound combo: the whole record set of its source, or, for a paged
// source (a group of a million foods), the rows its pages have read so far (RowPages::rowsRead,
// so an entry's place is the row's place there). Those read on as the list is scrolled to its
// end (fetchMore, which the views call), and as a move or a search needs them, so a long list
// costs its first page when it is shown.
class CodeNameModel final : public QAbstractListModel {
public:
    explicit CodeNameModel(QObject* parent = nullptr);

    // Lists the source's current rows: all of its record set, or the rows its pages have read.
    void show(const data::DataControl* source, const QString& codeField, const QString& nameField);

    const CodeNameRow& entry(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // The first row whose text in the column (0 code, 1 name) equals text, reading on
    // to the end of the list if need be; -1 when there is none.
    int find(int column, const QString& text);
    // Reads the rest of the list.
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only an entry's tooltip can be set (a portion's weight, say).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // As the model's own match, with the rows not read yet searched before it wraps to the
    // top: a type-ahead search finds the next matching food, however far down it lies.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    void append(std::vector<CodeNameRow> rows);

    // The pages the rows came from: a source refreshed or closed since gives them no more.
    std::weak_ptr<data::RowPages> m_pages;
    QString m_codeField;
    QString m_nameField;
    std::vector<CodeNameRow> m_rows;
    std::vector<QString> m_toolTips; // by row, as far as any is set
};

} // namespace ui
