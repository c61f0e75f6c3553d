/*
 * Splits a day's energy among protein, fat, carbohydrate and alcohol and shows the result as a
 * sentence or a drawing. plannerEnergySplit reads the amounts and energySplit turns them into
 * shares, whose exact percentages give the widths drawn and whose whole ones give the numbers
 * printed. The order of the four shares is common to the query's columns, the energy factors and
 * the names, so it has to change everywhere at once. EnergySplitView keeps one split and leaves
 * the drawing to paintEnergySplit, which can paint on any QPainter.
 */
#include "EnergySplit.h"

#include "data/Connection.h"
#include "data/Queries.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace planner {

namespace {

// Null stays apart from zero here, which matters for the day's energy: null reads as not known,
// zero as 0 kcal.
std::optional<double> numberOf(const data::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// Rounds to the nearest whole number, halves away from zero, and groups the digits as the locale
// does.
QString kcalText(double kcal) {
    return QLocale().toString(static_cast<qlonglong>(std::llround(kcal))) + QStringLiteral(" kcal");
}

QString translated(const char* text) {
    return QCoreApplication::translate("planner::EnergySplit", text);
}

// A share's name within a sentence ("protein"; in German every noun keeps its capital).
QString nameInSentence(std::size_t share) {
    // In the order of EnergySplit::shares, since energySplitText looks the names up by a share's
    // index.
    static const char* const Names[] = {QT_TRANSLATE_NOOP("planner::EnergySplit", "protein"),
                                        QT_TRANSLATE_NOOP("planner::EnergySplit", "fat"),
                                        QT_TRANSLATE_NOOP("planner::EnergySplit", "carbohydrate"),
                                        QT_TRANSLATE_NOOP("planner::EnergySplit", "alcohol")};
    return share < std::size(Names) ? translated(Names[share]) : QString();
}

QString energyText(const EnergySplit& split) {
    return split.dayEnergy ? translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Energy %1"))
                                 .arg(kcalText(*split.dayEnergy))
                           : translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Energy not known"));
}

QString aboveTheRange() {
    return translated(QT_TRANSLATE_NOOP("planner::EnergySplit", ", above the range"));
}

QString rangeText(const EnergySplit::Share& share) {
    if (!share.range)
        return QString();
    QString text = QStringLiteral(" (%1-%2 %)").arg(share.range->first).arg(share.range->second);
    // Compares the whole percentage, not the exact one, so that the remark agrees with the number
    // printed beside it. Fat shown as 35 % is within 20-35 even if its exact share is 35.3. Both
    // limits belong to the range.
    if (share.shownPercent < share.range->first)
        text += translated(QT_TRANSLATE_NOOP("planner::EnergySplit", ", below the range"));
    else if (share.shownPercent > share.range->second)
        text += aboveTheRange();
    return text;
}

// Each line below the bar: a share's name, its own scale and its number.
constexpr double RowHeight = 1.5; // in lines
constexpr double BarHeight = 1.6; // the bar of all four, in lines

} // namespace

// A missing nutrient counts as 0 g, while a missing day's energy stays missing. The percentages
// are shares of the energy of these four, not of dayEnergy, which may differ from their sum.
EnergySplit energySplit(std::optional<double> protein, std::optional<double> fat,
                        std::optional<double> carbohydrate, std::optional<double> alcohol,
                        std::optional<double> dayEnergy) {
    EnergySplit split;
    split.dayEnergy = dayEnergy;
    split.shares = {{{translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Protein")), protein.value_or(0),
                      0, 0, 0, std::pair{10, 35}, QColor(70, 130, 180)},
                     {translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Fat")), fat.value_or(0), 0, 0, 0,
                      std::pair{20, 35}, QColor(230, 160, 40)},
                     {translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Carbohydrate")),
                      carbohydrate.value_or(0), 0, 0, 0, std::pair{45, 65}, QColor(90, 170, 90)},
                     {translated(QT_TRANSLATE_NOOP("planner::EnergySplit", "Alcohol")), alcohol.value_or(0),
                      0, 0, 0, std::nullopt, QColor(150, 110, 170)}}};
    // Energy in kcal per gram, in the order of the shares above.
    const double perGram[] = {4, 9, 4, 7};
    for (std::size_t i = 0; i < split.shares.size(); ++i) {
        // A negative amount is no energy to share out.
        split.shares[i].kcal = std::max(0.0, split.shares[i].grams) * perGram[i];
        split.kcal += split.shares[i].kcal;
    }
    // The division below needs a total above zero. Returning here leaves the percentages at the
    // zeros set above.
    if (!split.any())
        return split;
    // The whole percentages, then the points left over to the largest remainders, so that
    // the four shown add up to 100 as the shares do.
    std::array<double, 4> remainder{};
    // With 50 g protein, 50 g fat and 200 g carbohydrate the energies are 200, 450 and 800 of 1450
    // kcal, or 13.79, 31.03 and 55.17 %. Rounded down they make 99, and the missing point goes to
    // protein, whose remainder is largest: 14, 31 and 55.
    int shown = 0;
    for (std::size_t i = 0; i < split.shares.size(); ++i) {
        EnergySplit::Share& share = split.shares[i];
        share.percent = 100 * share.kcal / split.kcal;
        share.shownPercent = static_cast<int>(std::floor(share.percent));
        remainder[i] = share.percent - share.shownPercent;
        shown += share.shownPercent;
    }
    std::array<std::size_t, 4> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indexes, so the shares keep their places. Being stable, it gives the point to the
    // earlier share when remainders are equal.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainder[a] > remainder[b]; });
    // Rounding four shares down loses less than four points together, so no share needs more than
    // one.
    for (std::size_t i = 0; shown < 100 && i < order.size(); ++i, ++shown)
        ++split.shares[order[i]].shownPercent;
    return split;
}

// The query's columns come in the order of energySplit's parameters: the four nutrients, then the
// day's energy.
EnergySplit plannerEnergySplit(data::Connection& connection, const std::optional<DayRange>& range) {
    data::Statement row = data::prepare(connection, overRange(data::queries::energyNutrients(), range));
    row.step();
    return energySplit(numberOf(row.column(0)), numberOf(row.column(1)), numberOf(row.column(2)),
                       numberOf(row.column(3)), numberOf(row.column(4)));
}

QString energySplitText(const EnergySplit& split) {
    const QString energy = energyText(split);
    if (!split.any())
        return translated(QT_TRANSLATE_NOOP("planner::EnergySplit",
                                            "%1; no protein, fat, carbohydrate or alcohol to split it by."))
            .arg(energy);
    QStringList parts;
    for (std::size_t i = 0; i < split.shares.size(); ++i)
        parts << QStringLiteral("%1 %2 %").arg(nameInSentence(i)).arg(split.shares[i].shownPercent);
    return translated(QT_TRANSLATE_NOOP("planner::EnergySplit",
                                        "%1; of %2 from protein, fat, carbohydrate and alcohol: %3."))
        .arg(energy, kcalText(split.kcal), parts.join(QStringLiteral(", ")));
}

// Must add up to what paintEnergySplit uses: 1.5 lines for the heading and its gap, 1.6 for the
// bar, 0.5 of space and four rows of 1.5. That is 9.6 lines, or 144 units at a line height of 15.
double energySplitHeight(const QFontMetricsF& metrics) {
    return metrics.height() * (1.5 + BarHeight + 0.5 + 4 * RowHeight);
}

// Takes its font and ink colour from the painter, so the caller sets both beforehand. The pen
// changes on the way, and save and restore hand it back as it was.
void paintEnergySplit(QPainter& painter, const QRectF& area, const EnergySplit& split) {
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    const QColor ink = painter.pen().color();
    painter.save();
    // The shares stand on the lines below; the heading says what they are shares of.
    const QString heading =
        split.any() ? translated(QT_TRANSLATE_NOOP("planner::EnergySplit",
                                                   "%1; %2 from protein, fat, carbohydrate and alcohol"))
                          .arg(energyText(split), kcalText(split.kcal))
                    : energySplitText(split);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     heading);
    if (!split.any()) {
        painter.restore();
        return;
    }
    // The four shares side by side in one bar, each named where it has room.
    QRectF bar(area.left(), area.top() + 1.5 * line, area.width(), BarHeight * line);
    double x = bar.left();
    for (const EnergySplit::Share& share : split.shares) {
        // Uses the exact percentage, so the four parts fill the bar without the steps that whole
        // numbers would cause.
        const double width = bar.width() * share.percent / 100;
        const QRectF part(x, bar.top(), width, bar.height());
        painter.fillRect(part, share.colour);
        const QString label = QStringLiteral("%1 %2 %").arg(share.name).arg(share.shownPercent);
        // A label needs 6 units to spare, otherwise it is left out. The share is still named in
        // its row below.
        if (metrics.horizontalAdvance(label) + 6 < width) {
            painter.setPen(Qt::white);
            painter.drawText(part, Qt::AlignCenter, label);
        }
        x += width;
    }
    // The labels may have left the pen white.
    painter.setPen(ink);
    painter.drawRect(bar);

    // One scale of 0 to 100 % per share, its acceptable range shaded.
    double nameWidth = 0;
    for (const EnergySplit::Share& share : split.shares)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(share.name));
    nameWidth += line;
    // Measured on a sample text and equal for all rows, so that the scales line up and can be
    // compared.
    const double numberWidth =
        metrics.horizontalAdvance(QStringLiteral("100 % (45-65 %)") + aboveTheRange()) + line;
    double top = bar.bottom() + 0.5 * line;
    for (const EnergySplit::Share& share : split.shares) {
        const QRectF row(area.left(), top, area.width(), RowHeight * line);
        painter.setPen(ink);
        painter.drawText(QRectF(row.left(), row.top(), nameWidth, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, share.name);
        // In an area too narrow for name and number the scale shrinks to zero width instead of
        // turning negative.
        const QRectF scale(row.left() + nameWidth, row.top() + 0.25 * line,
                           std::max(0.0, row.width() - nameWidth - numberWidth), row.height() - 0.5 * line);
        if (share.range) {
            // On a scale 200 wide, the range 20-35 starts at 40 and is 30 wide.
            const QRectF range(scale.left() + scale.width() * share.range->first / 100, scale.top(),
                               scale.width() * (share.range->second - share.range->first) / 100,
                               scale.height());
            painter.fillRect(range, QColor(200, 200, 200));
        }
        // Half the scale's height and centred, so the shaded range stays visible above and below
        // it.
        painter.fillRect(QRectF(scale.left(), scale.top() + scale.height() / 4,
                                scale.width() * share.percent / 100, scale.height() / 2),
                         share.colour);
        painter.setPen(ink);
        painter.drawRect(scale);
        painter.drawText(QRectF(scale.right() + line / 2, row.top(), numberWidth, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 %").arg(share.shownPercent) + rangeText(share));
        top += RowHeight * line;
    }
    painter.restore();
}

EnergySplitView::EnergySplitView(QWidget* parent)
    : QWidget(parent) {
    // With a fixed vertical policy the height comes from sizeHint alone, while the width may grow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The drawing holds no text that assistive tools could read, so the same figures are set as a
// description and as the tooltip.
void EnergySplitView::setSplit(const EnergySplit& split) {
    m_split = split;
    setAccessibleDescription(energySplitText(split));
    setToolTip(energySplitText(split));
    updateGeometry();
    update();
}

QSize EnergySplitView::sizeHint() const {
    const QFontMetricsF metrics(font());
    // The width of 80 letters x is a preference. The height is rounded up so that the last row is
    // not cut off.
    return {static_cast<int>(metrics.horizontalAdvance(QLatin1Char('x')) * 80),
            static_cast<int>(std::ceil(energySplitHeight(metrics)))};
}

void EnergySplitView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Outlines are drawn centred on a rectangle's edges, so the inset keeps them inside the
    // widget.
    paintEnergySplit(painter, QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5), m_split);
}

} // namespace planner
