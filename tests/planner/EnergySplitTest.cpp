// The energy split: shares of protein, fat, carbohydrate and alcohol reckoned by hand, the
// rounding that keeps the shown shares at 100 %, and the bar drawn to those shares.
#include "planner/EnergySplit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

TEST(EnergySplit, SharesOfTheEnergyFromTheFourAddUpToAHundred) {
    struct Case {
        std::array<std::optional<double>, 4> grams; // protein, fat, carbohydrate, alcohol
        double kcal;
        std::array<double, 4> percent;
        std::array<int, 4> shown;
    };
    const Case cases[] = {
        // 200 + 630 + 1000 + 70 = 1900 kcal: 10.53, 33.16, 52.63, 3.68 %; rounded each they
        // would add to 101, so the two points left after 10 + 33 + 52 + 3 go to the largest
        // remainders, alcohol's and carbohydrate's.
        {{50, 70, 250, 10}, 1900, {200 / 19.0, 630 / 19.0, 1000 / 19.0, 70 / 19.0}, {10, 33, 53, 4}},
        // 100 kcal each of three: the point left goes to the first of equal remainders.
        {{25, 100 / 9.0, 25, 0}, 300, {100 / 3.0, 100 / 3.0, 100 / 3.0, 0}, {34, 33, 33, 0}},
        // A missing amount is none; a negative one gives no energy.
        {{std::nullopt, 10, std::nullopt, -2}, 90, {0, 100, 0, 0}, {0, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        const planner::EnergySplit split =
            planner::energySplit(c.grams[0], c.grams[1], c.grams[2], c.grams[3]);
        ASSERT_TRUE(split.any());
        EXPECT_DOUBLE_EQ(split.kcal, c.kcal);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(split.shares[i].percent, c.percent[i], 1e-9) << c.kcal << " " << i;
            EXPECT_EQ(split.shares[i].shownPercent, c.shown[i]) << c.kcal << " " << i;
        }
    }
    const planner::EnergySplit none = planner::energySplit(std::nullopt, 0, std::nullopt, std::nullopt);
    EXPECT_FALSE(none.any());
}

TEST(EnergySplit, TheTextNamesTheDaysEnergyAndEachShareAgainstItsRange) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const planner::EnergySplit split = planner::energySplit(50, 70, 250, 10, 1952.4);
    EXPECT_EQ(planner::energySplitText(split),
              QStringLiteral("Energy 1,952 kcal; of 1,900 kcal from protein, fat, carbohydrate and alcohol: "
                             "protein 10 %, fat 33 %, carbohydrate 53 %, alcohol 4 %."));
    EXPECT_EQ(split.shares[0].range, (std::pair{10, 35}));
    EXPECT_EQ(split.shares[1].range, (std::pair{20, 35}));
    EXPECT_EQ(split.shares[2].range, (std::pair{45, 65}));
    EXPECT_FALSE(split.shares[3].range);
    EXPECT_EQ(planner::energySplitText(planner::energySplit({}, {}, {}, {})),
              QStringLiteral("Energy not known; no protein, fat, carbohydrate or alcohol to split it by."));
    QLocale::setDefault(QLocale::c());
}

// The bar of the four shares runs across the whole width, each part as wide as its share.
TEST(EnergySplit, TheBarIsDividedAsTheSharesAre) {
    const planner::EnergySplit split = planner::energySplit(25, 0, 75, 0); // 25 % and 75 %
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double line = QFontMetricsF(painter.font()).height();
    ASSERT_LE(planner::energySplitHeight(QFontMetricsF(painter.font())), 300);
    planner::paintEnergySplit(painter, QRectF(0, 0, 400, 300), split);
    painter.end();
    const int y = static_cast<int>(line * (1.5 + 0.3));
    EXPECT_EQ(image.pixelColor(10, y), split.shares[0].colour);
    EXPECT_EQ(image.pixelColor(95, y), split.shares[0].colour);
    EXPECT_EQ(image.pixelColor(105, y), split.shares[2].colour);
    EXPECT_EQ(image.pixelColor(390, y), split.shares[2].colour);
}

} // namespace
