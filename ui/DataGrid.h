#pragma once

#include "data/Queries.h"
#include "data/Value.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <vector>

namespace data {
class DataControl;
class RowPages;
} // namespace data

namespace ui {

struct GridColumn {
    QString field; // bound by name
    QString header;
    // A column of names shows its longest name whole when the grid has room; when the names
    // need more room than there is, the name columns share it in proportion to these widths
    // and longer names are elided, with the whole name as their tooltip. 0 makes a column
    // of values or units: always as wide as its widest text, never cut.
    int widthTwips = 0;
    data::Column::Kind kind = data::Column::Kind::Text; // numbers stand right
};

// The share of a name column (GridColumn::widthTwips), by its field: a window's layout gives
// the widths of its grid's columns, the result the columns themselves.
struct ColumnWidth {
    std::string field;
    int twips = 0;
};

// The rows of a data control's record set, read-only; of a paged source, the rows read so
// far, which read on a page at a time as the view scrolls to their end (fetchMore).
class RecordSetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject* parent = nullptr);

    void setColumns(std::vector<GridColumn> columns);
    void setDataSource(const data::DataControl* source);
    void setReadableNumbers(bool readable);
    // Takes the source's current rows (a new snapshot) and binds the columns by name. Throws
    // a data::Error naming a column whose field the rows lack, and then shows no rows.
    void reload();
    // A page that cannot be read is reported in the window of this widget, and the rows
    // read so far stay.
    void setReportingWidget(QWidget* widget) { m_reportingWidget = widget; }
    // The value of the row in the column that shows the field; null when there is none.
    data::Value value(int row, const QString& field) const;
    // Reads the rest of a paged source.
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    const data::Value* valueAt(int row, int field) const;

    std::vector<GridColumn> m_columns;
    data::Columns m_fields;        // the columns' fields, as the rows name them
    std::vector<int> m_fieldIndex; // per column, the record set's field, or -1
    const data::DataControl* m_source = nullptr;
    int m_rows = 0;
    bool m_readableNumbers = false;
    // A paged source's pages, whose rows read so far the grid shows (a refresh or close of
    // the source ends them), and whether reading on failed, which is reported once.
    std::weak_ptr<data::RowPages> m_pages;
    bool m_paged = false;
    bool m_pageFailed = false;
    QPointer<QWidget> m_reportingWidget;
};

// A read-only grid bound to a data control: column headers shown in bold, no record
// selectors, scroll bars as needed. Its columns always fill its width exactly.
class DataGrid final : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setColumns(std::vector<GridColumn> columns);
    // The columns of a result (data/Queries.h), with the shares of its name columns; every
    // other column shows its values whole. A width for a field that is no column throws.
    void setColumns(const data::Columns& columns, const std::vector<ColumnWidth>& widths);
    // Binding rows that lack a column's field throws a data::Error, as refresh() does.
    void setDataSource(const data::DataControl* source);
    // Repaints from the data source: call after the source was refreshed.
    void refresh();
    // Shows numbers in their readable form (readableNumberText), the exact value as the
    // cell's tooltip.
    void setReadableNumbers(bool readable);

    // The text of a cell as shown, for reading the grid back.
    QString cellText(int row, int column) const;
    // The value of the row in the column of the field; null when there is none.
    data::Value value(int row, const QString& field) const { return m_model.value(row, field); }
    int rowCount() const { return m_model.rowCount(); }
    // Whether the cell's whole text fits its column, so that no "…" stands for a part of it.
    bool showsWhole(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A move down past the rows read so far reads on, Ctrl+End to the last row.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Measures what each column needs to show its texts whole, then fits the columns.
    void measureColumns();
    // Widens the columns for rows read on, from row first.
    void measureRowsFrom(int first);
    void fitColumns();
    int textMargin() const;
    // The width a column needs to show each of its texts whole, but no more than limit.
    int textWidth(const QString& text) const;
    int neededWidth(int column, int limit, int firstRow = 0) const;

    RecordSetModel m_model;
    std::vector<int> m_shares; // per column, its widthTwips
    std::vector<int> m_needed; // per column, the width its texts need, up to m_measuredUpTo
    int m_measuredUpTo = 0;
};

} // namespace ui
