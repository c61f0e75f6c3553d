#pragma once

#include "ui/GridCells.h"

#include <QColor>
#include <QFont>

namespace data {
class DataControl;
}

// Draws the daily intake grid: in the percentage column a bar of the total's share of the
// reference intake (full at 100 % and beyond) beside the number, and every cell of a row
// whose total is above the tolerable upper intake level on a tint, its bar in the same hue.
// Reads the fields "Percent" and "Above_UL" of the grid's data control, row for row. Given
// its view as parent, it measures the numbers once for each set of rows the view shows.
class IntakeBars final : public ui::GridCells {
    Q_OBJECT
public:
    IntakeBars(const data::DataControl& rows, int percentColumn, QObject* parent = nullptr);

    static inline const QColor BelowReference{100, 149, 237};
    static inline const QColor ReferenceMet{60, 170, 100};
    static inline const QColor AboveUl{215, 40, 50};

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int numberRoom(const QFont& font, const QFontMetrics& metrics) const;
    bool aboveUl(int row) const;

    const data::DataControl& m_rows;
    int m_percentColumn = -1;
    bool m_keepsRoom = false; // told by its view when the rows change
    // The room measured for the rows shown, in this font; -1 until measured.
    mutable int m_numberRoom = -1;
    mutable QFont m_roomFont;
};
