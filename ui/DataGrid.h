#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

namespace data {
class DataControl;
}

namespace ui {

struct GridColumn {
    QString field; // bound by name
    QString header;
    int widthTwips = 0; // 0 leaves the width to the grid
};

// The rows of a data control's record set, read-only.
class RecordSetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject* parent = nullptr);

    void setColumns(std::vector<GridColumn> columns);
    void setDataSource(const data::DataControl* source);
    // Takes the source's current rows (a new snapshot) and binds the columns by name.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<GridColumn> m_columns;
    std::vector<int> m_fieldIndex; // per column, the record set's field, or -1
    const data::DataControl* m_source = nullptr;
    int m_rows = 0;
};

// A read-only grid bound to a data control: column headers shown in bold, no record
// selectors, scroll bars as needed.
class DataGrid final : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setColumns(std::vector<GridColumn> columns);
    void setDataSource(const data::DataControl* source);
    // Repaints from the data source: call after the source was refreshed.
    void refresh();

    // The text of a cell as shown, for reading the grid back.
    QString cellText(int row, int column) const;
    int rowCount() const { return m_model.rowCount(); }

private:
    RecordSetModel m_model;
};

} // namespace ui
