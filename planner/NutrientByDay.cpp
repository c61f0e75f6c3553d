/*
 * Draws one nutrient's daily amounts over a range as a bar chart, in a window where the user picks
 * the nutrient. Loading the window fills the combo from a query and then shows one nutrient; each
 * later pick runs the same step again. That step builds one entry per date, fills in the amounts
 * the database has, looks up the reference and upper level, and hands everything to the chart in a
 * single call. The chart keeps that data and derives painting and tooltips from it, both through
 * the same plot rectangle, so a bar and its tooltip agree.
 */
#include "NutrientByDay.h"

#include "data/Connection.h"
#include "data/Queries.h"
#include "data/Settings.h"
#include "ui/Dialogs.h"
#include "ui/KeptSize.h"
#include "ui/Layout.h"
#include "ui/ValueText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace planner {

namespace {

const QColor ReferenceColor(40, 140, 60);
// Paints both the upper level's line and the bars above it. The note built in ShowNutrient calls
// them red, so the colour and that text have to change together.
const QColor UpperLevelColor(200, 40, 40);

QString amountText(double amount, const QString& unit) {
    return ui::readableNumberText(amount) + QLatin1Char(' ') + unit;
}

} // namespace

DayBars::DayBars(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(ui::twips(3000), ui::twips(1500));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Replaces all the data at once, so bars, lines and unit belong to the same nutrient when the
// repaint comes. The accessible description counts days with an amount separately, since gaps are
// otherwise only visible.
void DayBars::setDays(std::vector<Day> days, QString unit, QString kind, std::optional<double> reference,
                      std::optional<double> upperLevel) {
    m_days = std::move(days);
    m_unit = std::move(unit);
    m_kind = std::move(kind);
    m_reference = reference;
    m_upperLevel = upperLevel;
    int known = 0;
    for (const Day& day : m_days)
        known += day.amount.has_value();
    setAccessibleDescription(tr("%1 days, %2 with an amount").arg(m_days.size()).arg(known));
    update();
}

QSize DayBars::sizeHint() const {
    return {ui::twips(8000), ui::twips(3600)};
}

// The left margin fits seven digits, a blank and the unit, so it changes with the unit. One text
// line stays free above and two below, where the dates go. In a very small widget the width or
// height can be negative, which callers have to allow for.
QRectF DayBars::plotArea() const {
    const QFontMetrics metrics = fontMetrics();
    const double left = metrics.horizontalAdvance(QStringLiteral("0000000 ") + m_unit);
    return QRectF(left, metrics.height(), width() - left - metrics.height(), height() - 3 * metrics.height());
}

// Only x counts, so a gap or the space above a bar still finds its day. With 7 days on 700 pixels,
// 250 pixels from the left gives 2.5, so index 2. The right edge is excluded because it would give
// index 7, one past the last day.
std::optional<std::size_t> DayBars::dayAt(int x) const {
    const QRectF area = plotArea();
    if (m_days.empty() || x < area.left() || x >= area.right())
        return std::nullopt;
    return static_cast<std::size_t>((x - area.left()) / area.width() * static_cast<double>(m_days.size()));
}

void DayBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    // Leaves just the axes; past this point the divisions by the number of days and by the slot
    // width are sound.
    if (m_days.empty() || area.width() <= 0 || area.height() <= 0)
        return;

    // The scale covers the lines as well as the bars, plus a tenth of headroom: a largest value of
    // 200 gives a top of 220. With nothing above zero it is 1, so yOf never divides by zero.
    double top = std::max(m_reference.value_or(0), m_upperLevel.value_or(0));
    for (const Day& day : m_days)
        top = std::max(top, day.amount.value_or(0));
    top = top > 0 ? top * 1.1 : 1;
    const auto yOf = [&](double amount) {
        return area.bottom() - amount / top * area.height();
    };

    const double slot = area.width() / static_cast<double>(m_days.size());
    // A bar takes four fifths of its slot, centred: a slot of 100 gives a bar of 80 with 10 on
    // each side. Long ranges keep bars at least one pixel wide, even where they then overlap.
    const double bar = std::max(1.0, slot * 0.8);
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        if (!m_days[i].amount)
            continue;
        const double amount = *m_days[i].amount;
        // An amount exactly at the upper level keeps the normal colour.
        const QColor color =
            m_upperLevel && amount > *m_upperLevel ? UpperLevelColor : palette().color(QPalette::Highlight);
        const double x = area.left() + slot * static_cast<double>(i) + (slot - bar) / 2;
        painter.fillRect(QRectF(x, yOf(amount), bar, area.bottom() - yOf(amount)), color);
    }

    const auto line = [&](double amount, const QColor& color, Qt::PenStyle style, const QString& name) {
        painter.setPen(QPen(color, 2, style));
        painter.drawLine(QPointF(area.left(), yOf(amount)), QPointF(area.right(), yOf(amount)));
        painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(name), yOf(amount) - 3), name);
    };
    if (m_reference)
        line(*m_reference, ReferenceColor, Qt::DashLine,
             m_kind + QLatin1Char(' ') + amountText(*m_reference, m_unit));
    if (m_upperLevel)
        line(*m_upperLevel, UpperLevelColor, Qt::SolidLine,
             QStringLiteral("UL ") + amountText(*m_upperLevel, m_unit));

    // The lines above leave their own colour in the pen, so it is set back before the axis texts.
    painter.setPen(palette().color(QPalette::WindowText));
    const QString topText = amountText(top, m_unit);
    painter.drawText(QRectF(0, area.top() - metrics.height() / 2.0, area.left() - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, topText);
    painter.drawText(QRectF(0, area.bottom() - metrics.height() / 2.0, area.left() - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    // As many dates under the bars as fit side by side.
    const QString format = QStringLiteral("d MMM");
    const double dateWidth = metrics.horizontalAdvance(QStringLiteral("00 MMMM")) * 1.2;
    // Rounding down and adding one keeps labels apart: dates 60 wide on slots of 25 give 2.4, so
    // every third day is labelled, 75 apart.
    const std::size_t every = std::max<std::size_t>(1, static_cast<std::size_t>(dateWidth / slot) + 1);
    for (std::size_t i = 0; i < m_days.size(); i += every) {
        const double x = area.left() + slot * (static_cast<double>(i) + 0.5);
        painter.drawText(QRectF(x - dateWidth / 2, area.bottom() + 2, dateWidth, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QLocale().toString(m_days[i].date, format));
    }
}

bool DayBars::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const auto index = dayAt(help->pos().x())) {
            const Day& day = m_days[*index];
            const QString date = QLocale().toString(day.date, QLocale::LongFormat);
            QToolTip::showText(help->globalPos(),
                               date + QStringLiteral(": ") +
                                   (day.amount ? amountText(*day.amount, m_unit) : tr("no amount")),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    // Everything else, painting included, reaches its handler through the base class.
    return QWidget::event(event);
}

} // namespace planner

NutrientByDay::NutrientByDay(QWidget* opener, planner::DayRange range, const data::Value& person,
                             const QString& nutrient)
    : ui::Window(opener)
    , m_range(std::move(range))
    , m_person(person)
    , m_nutrient(nutrient) {
    setObjectName(QStringLiteral("NutrientByDay"));
    ui::setUpWindow(this, title(), 9600, 6000, ui::Border::Sizable);
    setFont(ui::uiFont(8.25));

    // Reads the member, since the parameter has been moved from.
    lblRange = new QLabel(planner::rangeText(m_range.first, m_range.last), this);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    lblRange->setFont(ui::uiFont(8.25, true));
    auto* lblNutrient = new QLabel(tr("&Nutrient:"), this);
    cboNutrient = new QComboBox(this);
    cboNutrient->setObjectName(QStringLiteral("cboNutrient"));
    cboNutrient->setAccessibleName(QStringLiteral("Nutrient"));
    lblNutrient->setBuddy(cboNutrient);
    chart = new planner::DayBars(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setAccessibleName(tr("Nutrient by day"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    auto* pick = new QHBoxLayout;
    pick->addWidget(lblNutrient);
    pick->addWidget(cboNutrient, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRange);
    layout->addLayout(pick);
    layout->addWidget(chart, 1);
    layout->addWidget(lblNote);
    // This signal comes only from the user's choice, not from setCurrentIndex, so Form_Load calls
    // ShowNutrient itself.
    connect(cboNutrient, &QComboBox::activated, this,
            [this] { ui::reportFailures(title(), [this] { ShowNutrient(); }); });
    ui::keepSize(this);
}

void NutrientByDay::Form_Load() {
    auto connection = data::sharedConnection(data::settings::ListConnection);
    data::Statement nutrients = data::prepare(*connection, data::queries::nutrientsWithIntake());
    while (nutrients.step())
        cboNutrient->addItem(QString::fromStdString(nutrients.column(1).toText()),
                             QVariant::fromValue(static_cast<qlonglong>(nutrients.column(0).toInteger())));
    // A name not in the list gives -1, which becomes the first entry. An empty list stays without
    // a current entry, and ShowNutrient then returns at once.
    cboNutrient->setCurrentIndex(std::max(0, cboNutrient->findText(m_nutrient)));
    ShowNutrient();
    disableOpener();
}

void NutrientByDay::Form_Unload() {
    enableOpener();
}

void NutrientByDay::ShowNutrient() {
    if (cboNutrient->currentIndex() < 0)
        return;
    const std::int64_t nutrient = cboNutrient->currentData().toLongLong();
    auto connection = data::sharedConnection(data::settings::ListConnection);
    std::vector<planner::DayBars::Day> days;
    // Both ends are included, and a day's position is its distance from the first: in a range from
    // 1 to 7 March, 3 March is at index 2.
    for (QDate day = m_range.first; day <= m_range.last; day = day.addDays(1))
        days.push_back({day, std::nullopt});
    data::Statement amounts =
        data::prepare(*connection, data::queries::nutrientByDay(nutrient, m_range.days()));
    while (amounts.step()) {
        const QDate day = QDate::fromString(QString::fromStdString(amounts.column(0).toText()), Qt::ISODate);
        // A day before the range gives a negative distance, which the cast turns into a huge
        // index, so the one comparison below rejects days on either side.
        const auto at = static_cast<std::size_t>(m_range.first.daysTo(day));
        if (at < days.size() && !amounts.column(1).isNull())
            days[at].amount = amounts.column(1).toDouble();
    }
    QString unit;
    QString kind;
    std::optional<double> reference;
    std::optional<double> upperLevel;
    data::Statement intake = data::prepare(*connection, data::queries::nutrientIntake(nutrient, m_person));
    if (intake.step()) {
        unit = QString::fromStdString(intake.column(0).toText());
        kind = QString::fromStdString(intake.column(1).toText());
        reference = intake.column(2).toDouble();
        if (!intake.column(3).isNull())
            upperLevel = intake.column(3).toDouble();
    }
    // The days are moved, but unit and kind are copied because the note still needs them.
    chart->setDays(std::move(days), unit, kind, reference, upperLevel);
    QString note = tr("Bars: the amount of each day; a day without items, or whose items have no "
                      "value for the nutrient, is a gap.");
    if (reference)
        note += tr(" Dashed line: the %1, %2 %3.").arg(kind, ui::readableNumberText(*reference), unit);
    if (upperLevel)
        note += tr(" Red line: the UL, %1 %2; a bar above it is red.")
                    .arg(ui::readableNumberText(*upperLevel), unit);
    lblNote->setText(note);
}
