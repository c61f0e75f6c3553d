#include "Results.h"

#include "data/Settings.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"

#include <QLabel>

Results::Results(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection) {
    setObjectName(QStringLiteral("Results"));
    ui::setUpWindow(this, QStringLiteral("Reference Results"), 7920, 5490, ui::Border::FixedSingle);
    setFont(ui::uiFont(12, true));

    Title = new QLabel(QStringLiteral("Title"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setWordWrap(true);
    Title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::place(Title, 360, 120, 7095, 615);

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::place(DataGrid1, 360, 960, 7095, 4095);
    // The values and units show whole; the names share the rest of the width.
    DataGrid1->setColumns({{QStringLiteral("Item"), QStringLiteral("Item"), 1740},
                           {QStringLiteral("Measure"), QStringLiteral("Measure"), 1740},
                           {QStringLiteral("Nutrient"), QStringLiteral("Nutrient"), 5205},
                           {QStringLiteral("Value"), QStringLiteral("Value"), 0},
                           {QStringLiteral("UNIT"), QStringLiteral("UNIT"), 0}});
    DataGrid1->setDataSource(&Adodc1);
    DataGrid1->setFocus();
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
    ui::setElidedText(Title, foodName, portion);
}

void Results::showQuery(data::Query query) {
    Adodc1.setRecordSource(std::move(query));
    ui::reportFailures({}, [&] { Adodc1.refresh(); });
    DataGrid1->refresh();
}
