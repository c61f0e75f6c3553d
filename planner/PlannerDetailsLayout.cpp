#include "PlannerDetails.h"

#include "PictureButton.h"

#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/Layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

QLabel* makeLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(const QString& caption, const QString& name, int left, QWidget* strip) {
    auto* button = new QPushButton(caption, strip);
    button->setObjectName(name);
    ui::place(button, left, 0, 1095, 300);
    return button;
}

} // namespace

PlannerDetails::PlannerDetails(QWidget* opener)
    : ui::Window(opener)
    , Adodc1(data::settings::ListConnection, data::queries::savedCategories())
    , Adodc2(data::settings::ListConnection, data::queries::savedItems())
    , Adodc3(data::settings::ListConnection, data::queries::savedAmounts()) {
    setObjectName(QStringLiteral("PlannerDetails"));
    ui::setUpWindow(this, QStringLiteral("Planner Details"), 7770, 3240, ui::Border::FixedDialog);
    setFont(ui::uiFont(8.25));
    buildControls();
    setUpTabOrder();

    // Key preview: the window looks at every key before the control that has it.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

PlannerDetails::~PlannerDetails() = default;

void PlannerDetails::buildControls() {
    const std::array<QString, 4> captions{QStringLiteral("Category:"), QStringLiteral("Item:"),
                                          QStringLiteral("Portion:"), QStringLiteral("Amount:")};
    const std::array<std::array<int, 4>, 4> labelPlaces{
        {{120, 120, 975, 255}, {120, 840, 855, 255}, {120, 1560, 855, 255}, {5520, 1560, 615, 255}}};
    for (int i = 0; i < 4; ++i) {
        lblLabels[i] = makeLabel(captions[i], QStringLiteral("lblLabels_%1").arg(i), this);
        const auto& p = labelPlaces[i];
        ui::place(lblLabels[i], p[0], p[1], p[2], p[3]);
        // The platform font runs wider than the one these places were made for.
        lblLabels[i]->resize(std::max(lblLabels[i]->width(), lblLabels[i]->sizeHint().width()),
                             lblLabels[i]->height());
    }
    for (int i = 0; i < 3; ++i) {
        lblCheck[i] = makeLabel(QStringLiteral("Not Selected"), QStringLiteral("lblCheck_%1").arg(i), this);
        lblCheck[i]->setFont(ui::uiFont(8.25, true));
        ui::place(lblCheck[i], 1320, 120 + 720 * i, 1695, 255);
    }

    fpComboADO1 = new ui::DataCombo(QStringLiteral("FD_GRP_C"), QStringLiteral("Group"), this);
    fpComboADO2 = new ui::DataCombo(QStringLiteral("FD_C"), QStringLiteral("FD_NM_E"), this);
    fpComboADO3 = new ui::DataCombo(QStringLiteral("CONV_FAC"), QStringLiteral("Amount"), this);
    fpComboADO1->setObjectName(QStringLiteral("fpComboADO1"));
    fpComboADO2->setObjectName(QStringLiteral("fpComboADO2"));
    fpComboADO3->setObjectName(QStringLiteral("fpComboADO3"));
    ui::place(fpComboADO1, 120, 360, 4575, 285);
    ui::place(fpComboADO2, 120, 1080, 7455, 285);
    ui::place(fpComboADO3, 120, 1800, 4575, 285);
    fpComboADO1->setListSource(&Adodc1);

    for (int i = 0; i < 4; ++i) {
        txtFields[i] = new QLineEdit(this);
        txtFields[i]->setObjectName(QStringLiteral("txtFields_%1").arg(i));
    }
    ui::place(txtFields[3], 5520, 1800, 855, 285);
    for (int i = 0; i < 3; ++i) {
        ui::place(txtFields[i], 5520, 720 * i, 495, 285);
        txtFields[i]->hide();
    }
    lblLabels[0]->setBuddy(fpComboADO1);
    lblLabels[1]->setBuddy(fpComboADO2);
    lblLabels[2]->setBuddy(fpComboADO3);
    lblLabels[3]->setBuddy(txtFields[3]);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    ui::place(picButtons, 0, 2640, 7770, 300);
    cmdAdd = makeButton(QStringLiteral("&Add"), QStringLiteral("cmdAdd"), 59, picButtons);
    cmdEdit = makeButton(QStringLiteral("&Edit"), QStringLiteral("cmdEdit"), 1213, picButtons);
    cmdDelete = makeButton(QStringLiteral("&Delete"), QStringLiteral("cmdDelete"), 2367, picButtons);
    cmdRefresh = makeButton(QStringLiteral("&Refresh"), QStringLiteral("cmdRefresh"), 3521, picButtons);
    cmdClose = makeButton(QStringLiteral("&Close"), QStringLiteral("cmdClose"), 4675, picButtons);
    // Update and Cancel take the places of Add and Edit; one pair shows at a time.
    cmdUpdate = makeButton(QStringLiteral("&Update"), QStringLiteral("cmdUpdate"), 59, picButtons);
    cmdCancel = makeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), 1213, picButtons);
    cmdUpdate->hide();
    cmdCancel->hide();

    picStatBox = new QWidget(this);
    picStatBox->setObjectName(QStringLiteral("picStatBox"));
    ui::place(picStatBox, 0, 2940, 7770, 300);
    cmdFirst = new PictureButton(PictureButton::Glyph::First, QStringLiteral("First"), picStatBox);
    cmdPrevious = new PictureButton(PictureButton::Glyph::Previous, QStringLiteral("Previous"), picStatBox);
    cmdNext = new PictureButton(PictureButton::Glyph::Next, QStringLiteral("Next"), picStatBox);
    cmdLast = new PictureButton(PictureButton::Glyph::Last, QStringLiteral("Last"), picStatBox);
    cmdFirst->setObjectName(QStringLiteral("cmdFirst"));
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdLast->setObjectName(QStringLiteral("cmdLast"));
    ui::place(cmdFirst, 0, 0, 345, 300);
    ui::place(cmdPrevious, 345, 0, 345, 300);
    ui::place(cmdNext, 4200, 0, 345, 300);
    ui::place(cmdLast, 4545, 0, 345, 300);
    lblStatus = makeLabel(QString(), QStringLiteral("lblStatus"), picStatBox);
    ui::place(lblStatus, 690, 0, 3360, 285);

    connect(cmdFirst, &QPushButton::clicked, this, &PlannerDetails::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &PlannerDetails::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &PlannerDetails::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &PlannerDetails::cmdLast_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &PlannerDetails::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &PlannerDetails::cmdClose_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &PlannerDetails::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &PlannerDetails::cmdEdit_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &PlannerDetails::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PlannerDetails::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &PlannerDetails::cmdDelete_Click);
    connect(fpComboADO1, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO1_Click);
    connect(fpComboADO2, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO2_Click);
    connect(fpComboADO3, &ui::DataCombo::picked, this, &PlannerDetails::fpComboADO3_Click);
}

void PlannerDetails::setUpTabOrder() {
    const std::array<QWidget*, 15> order{cmdFirst,  cmdPrevious, cmdNext,     cmdLast,     cmdAdd,
                                         cmdEdit,   cmdDelete,   cmdRefresh,  cmdClose,    cmdUpdate,
                                         cmdCancel, fpComboADO3, fpComboADO2, fpComboADO1, txtFields[3]};
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void PlannerDetails::resizeEvent(QResizeEvent* event) {
    ui::Window::resizeEvent(event);
    Form_Resize();
}

void PlannerDetails::Form_Resize() {
    // W is the outer width; Next and Last overlap by 5 twips, as they always have.
    const int outerWidth = ui::toTwips(frameGeometry().width());
    const int statusWidth = outerWidth - 1500;
    const int nextLeft = statusWidth + 700;
    ui::place(lblStatus, 690, 0, statusWidth, 285);
    ui::place(cmdNext, nextLeft, 0, 345, 300);
    ui::place(cmdLast, nextLeft + 340, 0, 345, 300);
}
