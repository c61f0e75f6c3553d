#include "IntakeBars.h"

#include "data/DataControl.h"
#include "ui/ValueText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

// The field of a row, or nullptr where the grid runs ahead of its data control.
const data::Value* fieldOf(const data::DataControl& rows, int row, const char* name) {
    if (!rows.hasRecordset())
        return nullptr;
    const data::RecordSet& set = rows.recordset();
    const int field = set.fieldIndex(name);
    if (field < 0 || row < 0 || row >= set.recordCount())
        return nullptr;
    return &set.valueAt(row, field);
}

} // namespace

IntakeBars::IntakeBars(const data::DataControl& rows, int percentColumn, QObject* parent)
    : GridCells(parent)
    , m_rows(rows)
    , m_percentColumn(percentColumn) {
    // Every cell of the column draws on the same scale, so the widest number is measured
    // once for each set of rows rather than for every cell painted.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent); view && view->model()) {
        connect(view->model(), &QAbstractItemModel::modelReset, this, [this] { m_numberRoom = -1; });
        m_keepsRoom = true;
    }
}

// Room for the widest percentage of the rows, and at least for five digits, so that every
// bar has the same scale and no number runs into its bar.
int IntakeBars::numberRoom(const QFont& font, const QFontMetrics& metrics) const {
    if (m_numberRoom >= 0 && font == m_roomFont)
        return m_numberRoom;
    int widest = metrics.horizontalAdvance(QStringLiteral("00000"));
    const int rows = m_rows.hasRecordset() ? m_rows.recordset().recordCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (const data::Value* percent = fieldOf(m_rows, row, "Percent"))
            widest = std::max(widest, metrics.horizontalAdvance(ui::valueText(*percent)));
    if (m_keepsRoom) {
        m_roomFont = font;
        m_numberRoom = widest + 6;
    }
    return widest + 6;
}

bool IntakeBars::aboveUl(int row) const {
    const data::Value* mark = fieldOf(m_rows, row, "Above_UL");
    return mark && !mark->isNull();
}

void IntakeBars::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    GridCells::initStyleOption(option, index);
    if (aboveUl(index.row())) {
        QColor tint = AboveUl;
        tint.setAlpha(60);
        option->backgroundBrush = tint;
    }
}

void IntakeBars::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    if (index.column() != m_percentColumn) {
        GridCells::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    // The number keeps room of its own at the right, so the bar never runs under it.
    const int textWidth = numberRoom(cell.font, cell.fontMetrics);
    const QRect textArea = cell.rect.adjusted(cell.rect.width() - textWidth, 0, -3, 0);
    const QRect barArea = cell.rect.adjusted(3, 3, -textWidth - 3, -3);
    const data::Value* percent = fieldOf(m_rows, index.row(), "Percent");
    if (percent && percent->isNumber() && barArea.width() > 0) {
        const double share = std::clamp(percent->toDouble(), 0.0, 100.0) / 100.0;
        QRect bar = barArea;
        bar.setWidth(static_cast<int>(barArea.width() * share + 0.5));
        const QColor colour = aboveUl(index.row())         ? AboveUl
                              : percent->toDouble() >= 100 ? ReferenceMet
                                                           : BelowReference;
        painter->save();
        painter->setPen(colour.darker(130));
        painter->drawRect(barArea.adjusted(0, 0, -1, -1));
        painter->fillRect(bar, colour);
        painter->restore();
    }

    painter->save();
    painter->setFont(cell.font);
    painter->setPen(
        cell.palette.color(cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textArea, Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}
