#pragma once

#include "data/Connection.h"
#include "data/FoodFinder.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace planner {
class FoodMatches;
struct TypedAmount;
} // namespace planner

// Finds a food by the words a person types and adds it to the planner list, one item after
// another: the matches are listed as they type, the likely food first; Enter takes it and
// goes on to the amount, of one of the food's portions or in grams; Enter there adds the
// item and starts again at the search. Escape closes.
class AddFood final : public ui::Window {
    Q_OBJECT
public:
    explicit AddFood(QWidget* opener);
    ~AddFood() override;

    // Finds the food of that name and group and takes it, as Enter in the search box does.
    void findFood(const std::string& name, const std::string& groupName);
    // From now on each item goes to the opener through itemChosen instead of the planner list
    // (the ingredients of a recipe).
    void chooseItemsOnly() { m_choosesOnly = true; }

signals:
    // After each item the window added to the planner list.
    void itemAdded();
    // Each item taken when the window chooses items only: the food, the portion's text and
    // factor, and the amount of it.
    void itemChosen(qint64 food, const QString& foodName, const QString& portion, double factor,
                    double amount);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QString title() { return tr("Add Food"); }

    struct Portion {
        QString measure;
        double factor = 0;
    };

    void buildControls();
    void txtFind_Change();
    void txtFind_Enter();
    void lstMatches_Change();
    void txtAmount_Change();
    void cmdAdd_Click();
    void showResult();
    int gramPortion() const;  // the index of the portion "1 g" in cboPortion, or -1
    int typedPortion() const; // the portion typed after the amount, or -1
    bool unknownPortion(const planner::TypedAmount& typed) const;
    QString problemOf(const planner::TypedAmount& typed) const;

    QLabel* lblFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QTreeView* lstMatches = nullptr;
    QLabel* lblPortion = nullptr;
    QComboBox* cboPortion = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblResult = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;

    std::shared_ptr<data::Connection> m_connection;
    std::optional<data::FoodFinder> m_finder;
    planner::FoodMatches* m_matches = nullptr;

    // The food taken from the matches, its portions, and what is known of its values.
    std::optional<data::FoodFinder::Food> m_food;
    bool m_choosesOnly = false;
    std::vector<Portion> m_portions;
    std::int64_t m_knownValues = 0;
    std::optional<double> m_energy; // kcal per 100 g
};
