#pragma once

#include "DayRange.h"

#include "data/Value.h"
#include "ui/Window.h"

#include <QDate>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;

namespace planner {

// One nutrient's amount on each day of a range as bars, the person's reference intake (RDA
// or AI) as a line and the tolerable upper intake level as a second; a day without items is
// a gap, as is one whose items have no value for the nutrient.
class DayBars final : public QWidget {
    Q_OBJECT
public:
    struct Day {
        QDate date;
        std::optional<double> amount;
    };

    explicit DayBars(QWidget* parent = nullptr);

    // The unit of the amounts, and the kind of the reference (RDA or AI).
    void setDays(std::vector<Day> days, QString unit, QString kind, std::optional<double> reference,
                 std::optional<double> upperLevel);
    const std::vector<Day>& days() const { return m_days; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The day whose bar stands at x, where one does.
    std::optional<std::size_t> dayAt(int x) const;
    QRectF plotArea() const;

    std::vector<Day> m_days; // every day of the range, in order
    QString m_unit;
    QString m_kind;
    std::optional<double> m_reference;
    std::optional<double> m_upperLevel;
};

} // namespace planner

// A nutrient over the days of a range, for the person Daily Intake shows.
class NutrientByDay final : public ui::Window {
    Q_OBJECT
public:
    NutrientByDay(QWidget* opener, planner::DayRange range, const data::Value& person,
                  const QString& nutrient);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    static QString title() { return tr("Nutrient by Day"); }

    void ShowNutrient();

    QLabel* lblRange = nullptr;
    QComboBox* cboNutrient = nullptr;
    planner::DayBars* chart = nullptr;
    QLabel* lblNote = nullptr;
    planner::DayRange m_range;
    data::Value m_person;
    QString m_nutrient;
};
