#include "Results.h"

#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>

#include <exception>

Results::Results(QWidget* opener)
    : ui::Window(opener)
    , m_adodc1(data::settings::ListConnection) {
    setObjectName(QStringLiteral("Results"));
    ui::setUpWindow(this, QStringLiteral("Reference Results"), 7920, 5490, ui::Border::FixedSingle);
    setFont(ui::uiFont(12, true));

    m_title = new QLabel(QStringLiteral("Title"), this);
    m_title->setObjectName(QStringLiteral("Title"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::place(m_title, 360, 120, 7095, 615);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    ui::place(m_grid, 360, 960, 7095, 4095);
    // The values and units show whole; the names share the rest of the width.
    m_grid->setColumns({{QStringLiteral("Item"), QStringLiteral("Item"), 1740},
                        {QStringLiteral("Measure"), QStringLiteral("Measure"), 1740},
                        {QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5205},
                        {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                        {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
    m_grid->setDataSource(&m_adodc1);
    m_grid->setFocus();
}

void Results::Form_Load() {
    // The data control runs no query of its own here: the reference window gives it
    // the real one at once, and on the full food database every query costs a scan.
    disableOpener();
}

void Results::Form_Unload() {
    enableOpener();
}

void Results::setTitle(const QString& foodName, const QString& portion) {
    ui::setElidedText(m_title, foodName, portion);
}

void Results::showQuery(std::string sql, std::vector<data::Value> parameters) {
    m_adodc1.setRecordSource(std::move(sql), std::move(parameters));
    try {
        m_adodc1.refresh();
    } catch (const std::exception& error) {
        ui::showFailure(QString::fromStdString(error.what()));
    }
    m_grid->refresh();
}
