#include "DataCombo.h"

#include "CodeNameModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace ui {

DataCombo::DataCombo(QString codeField, QString nameField, QWidget* parent)
    : QComboBox(parent)
    , m_codeField(std::move(codeField))
    , m_nameField(std::move(nameField))
    , m_rows(new CodeNameModel(this)) {
    setModel(m_rows);
    setMaxVisibleItems(20);
    // activated is the user's pick only: setCurrentIndex and reloads do not raise it.
    connect(this, &QComboBox::activated, this, &DataCombo::picked);
}

void DataCombo::setListSource(const data::DataControl* source) {
    m_source = source;
}

void DataCombo::refresh() {
    const QSignalBlocker blocker(this);
    m_rows->show(m_source, m_codeField, m_nameField);
    setCurrentIndex(-1);
}

QString DataCombo::columnText(int row, int column) const {
    if (row < 0 || row >= count())
        return {};
    return column == 0 ? m_rows->entry(row).code : m_rows->entry(row).name;
}

QString DataCombo::currentText() const {
    return columnText(currentIndex(), m_currentColumn);
}

int DataCombo::search(int column, const QString& text) const {
    return m_rows->find(column, text);
}

void DataCombo::selectEntry(int index) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void DataCombo::clearDisplay() {
    selectEntry(-1);
}

QRect DataCombo::textRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The styles draw the label one pixel in from each side of the edit field.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QString DataCombo::shownText() const {
    return fontMetrics().elidedText(itemText(currentIndex()), Qt::ElideMiddle, textRect().width());
}

void DataCombo::paintEvent(QPaintEvent*) {
    // As the combo box paints itself, with the name elided rather than cut off.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DataCombo::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString name = itemText(currentIndex());
        if (shownText() != name) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), name, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QComboBox::event(event);
}

void DataCombo::readAheadOfKey(int key, int current) {
    if (key == Qt::Key_End)
        m_rows->fetchAll();
    else if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && current + maxVisibleItems() >= count())
        m_rows->fetchMore({});
}

void DataCombo::keyPressEvent(QKeyEvent* event) {
    readAheadOfKey(event->key(), currentIndex());
    QComboBox::keyPressEvent(event);
}

void DataCombo::wheelEvent(QWheelEvent* event) {
    // A turn down on the last entry read moves on to the next.
    readAheadOfKey(Qt::Key_Down, currentIndex());
    QComboBox::wheelEvent(event);
}

bool DataCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress)
        readAheadOfKey(static_cast<QKeyEvent*>(event)->key(), view()->currentIndex().row());
    return QComboBox::eventFilter(watched, event);
}

void DataCombo::showPopup() {
    // The open list is as wide as its longest name, as far as the screen allows.
    const QScreen* shown = screen();
    const int widest = view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    view()->setMinimumWidth(std::min(widest, shown ? shown->availableGeometry().width() : widest));
    // The keys of the open list read on as those of the box do (made with the list, here).
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

} // namespace ui
