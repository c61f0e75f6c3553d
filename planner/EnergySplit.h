#pragma once

#include "DayRange.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;
class QRectF;

namespace data {
class Connection;
}

namespace planner {

// Where the energy of a day comes from: protein, fat, carbohydrate and alcohol at 4, 9, 4
// and 7 kcal per gram, each as a share of their sum, so the shares add up to 100 %. The
// acceptable ranges are the adults' Acceptable Macronutrient Distribution Ranges of the
// Dietary Reference Intakes; alcohol has none.
struct EnergySplit {
    struct Share {
        QString name;
        double grams = 0;
        double kcal = 0;
        double percent = 0;                       // of the sum of the four, unrounded
        int shownPercent = 0;                     // rounded so that the four shown add up to 100
        std::optional<std::pair<int, int>> range; // the acceptable range in %, where there is one
        QColor colour;
    };

    std::array<Share, 4> shares;     // protein, fat, carbohydrate, alcohol
    double kcal = 0;                 // the sum of the four
    std::optional<double> dayEnergy; // the day's energy total, as the tables give it

    // True when any of the four gives energy; otherwise there are no shares to show.
    bool any() const { return kcal > 0; }
};

// The split of the grams given (a missing amount counts as none).
EnergySplit energySplit(std::optional<double> protein, std::optional<double> fat,
                        std::optional<double> carbohydrate, std::optional<double> alcohol,
                        std::optional<double> dayEnergy = std::nullopt);

// The split of the planner's totals, or of their average over a range. Throws a data::Error when they cannot
// be read.
EnergySplit plannerEnergySplit(data::Connection& connection,
                               const std::optional<DayRange>& range = std::nullopt);

// The line that says the split in words: "Energy 1,952 kcal; from protein 18 %, fat 33 %,
// carbohydrate 47 %, alcohol 2 %", or what is missing.
QString energySplitText(const EnergySplit& split);

// Draws the split in area: one bar of the four shares side by side, and under it a line
// for each share with its bar on a scale of 0 to 100 % over its acceptable range. Draws in
// the painter's font and pen; the height it needs is energySplitHeight().
void paintEnergySplit(QPainter& painter, const QRectF& area, const EnergySplit& split);
double energySplitHeight(const QFontMetricsF& metrics);

// The drawing as a widget, for a window.
class EnergySplitView final : public QWidget {
    Q_OBJECT
public:
    explicit EnergySplitView(QWidget* parent = nullptr);
    void setSplit(const EnergySplit& split);
    const EnergySplit& split() const { return m_split; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnergySplit m_split;
};

} // namespace planner
