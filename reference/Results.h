#pragma once

#include "data/DataControl.h"
#include "ui/Window.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
namespace ui {
class DataGrid;
}

// The nutrient values of the food picked in the reference window, one row per nutrient.
class Results final : public ui::Window {
    Q_OBJECT
public:
    explicit Results(QWidget* opener);
    // The window of the query's rows under the title: read before it shows, so that it is
    // drawn once, with its rows, scroll bars and column widths.
    Results(QWidget* opener, data::Query query, const QString& foodName, const QString& portion);

    // The title is the food name and the portion; a name too long for it is elided.
    void setTitle(const QString& foodName, const QString& portion);
    // Runs the query with its parameters and shows its rows; a failing query is reported
    // and shows none.
    void showQuery(data::Query query);

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    QLabel* Title = nullptr;
    ui::DataGrid* DataGrid1 = nullptr;
    data::DataControl Adodc1;
    std::optional<data::Query> m_query; // run at the load
};
