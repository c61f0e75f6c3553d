#include "About.h"

#include "DataSource.h"
#include "ProgramIcon.h"

#include "data/Compaction.h"
#include "data/DataControl.h"
#include "data/Settings.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Pointer.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int Major = NUTRIDEX_VERSION_MAJOR;
constexpr int Minor = NUTRIDEX_VERSION_MINOR;
constexpr int Revision = NUTRIDEX_VERSION_PATCH;

// Where the system information tool is registered, in the order tried.
const std::string RegKeySysInfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string RegValSysInfo = "PATH";
const std::string RegKeySysInfoLoc = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string RegValSysInfoLoc = "MSINFO";

QString compactTitle() {
    return About::tr("Compact Database");
}

void setLineColour(QFrame* line, const QColor& color) {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
}

using ui::Kind;

// Enter presses the button that has the focus, and otherwise OK (keyPressEvent). The two
// lines, one and two pixels high, etch the divider.
const ui::Control Rows[] = {
    {.name = "picIcon", .kind = Kind::Picture, .place = {240, 240, 540, 540}, .traits = ui::TopLeft},
    {.name = "lblTitle",
     .kind = Kind::Label,
     .place = {1080, 240, 4095, 480},
     .font = {9.75, true},
     .traits = ui::TopLeft},
    {.name = "lblVersion", .kind = Kind::Label, .place = {1080, 780, 4095, 225}, .traits = ui::TopLeft},
    {.name = "lblDescription",
     .kind = Kind::Label,
     .place = {1080, 1200, 4335, 885},
     .traits = ui::Wrap | ui::TopLeft},
    {.name = "lblDisclaimer", .kind = Kind::Label, .place = {1080, 2160, 2070, 345}, .traits = ui::TopLeft},
    {.name = "Line1_1", .kind = Kind::Line, .place = {225, 2430, 5657 - 225, 15}},
    {.name = "Line1_0", .kind = Kind::Line, .place = {240, 2445, 5657 - 240, 30}},
    {.name = "cmdOK",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("About", "&OK"),
     .place = {4245, 2625, 1467, 345},
     .tab = 0,
     .traits = ui::AutoDefault | ui::Default},
    {.name = "cmdSysInfo",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("About", "&System Info..."),
     .place = {4260, 3075, 1452, 345},
     .tab = 1,
     .traits = ui::AutoDefault},
    // The platform font runs wider than the layout's: the caption keeps the style's margins.
    {.name = "cmdCompact",
     .kind = Kind::Button,
     .caption = QT_TRANSLATE_NOOP("About", "&Compact Database"),
     .place = {240, 2880, 1575, 345},
     .tab = 2,
     .traits = ui::AutoDefault,
     .grow = {ui::Unbounded, 345}},
};

const ui::Form Layout{.name = "About",
                      .caption = QT_TRANSLATE_NOOP("About", "About Velora's Diet Database"),
                      .width = 5865,
                      .height = 3630,
                      .border = ui::Border::FixedDialog,
                      .font = {8.25},
                      .controls = Rows};

} // namespace

About::About(QWidget* opener)
    : ui::Window(opener) {
    const ui::Controls controls = ui::buildForm(this, Layout);
    if (this->opener() && this->opener()->isVisible())
        move(this->opener()->frameGeometry().center() - rect().center());

    picIcon = controls.get<QLabel>(QStringLiteral("picIcon"));
    picIcon->setPixmap(programIconPixmap(picIcon->width()));
    lblTitle = controls.get<QLabel>(QStringLiteral("lblTitle"));
    lblVersion = controls.get<QLabel>(QStringLiteral("lblVersion"));
    lblDescription = controls.get<QLabel>(QStringLiteral("lblDescription"));
    lblDisclaimer = controls.get<QLabel>(QStringLiteral("lblDisclaimer"));
    Line1_1 = controls.get<QFrame>(QStringLiteral("Line1_1"));
    Line1_0 = controls.get<QFrame>(QStringLiteral("Line1_0"));
    colourDivider();

    cmdOK = controls.get<QPushButton>(QStringLiteral("cmdOK"));
    cmdSysInfo = controls.get<QPushButton>(QStringLiteral("cmdSysInfo"));
    cmdCompact = controls.get<QPushButton>(QStringLiteral("cmdCompact"));
    connect(cmdOK, &QPushButton::clicked, this, &About::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &About::cmdSysInfo_Click);
    connect(cmdCompact, &QPushButton::clicked, this, &About::cmdCompact_Click);
    cmdOK->setFocus();
}

void About::Form_Load() {
    lblVersion->setText(tr("Version %1.%2.%3").arg(Major).arg(Minor).arg(Revision));
    lblTitle->setText(ui::ProgramTitle);
    lblDescription->setText(aboutDescription(DataSource::read(data::settings::DatabaseFile)));
    // Out to the window's margin and down over the disclaimer, which is empty, to the divider.
    if (lblDescription->heightForWidth(lblDescription->width()) > lblDescription->height())
        ui::place(lblDescription, 1080, 1200, 5865 - 240 - 1080, 885);
    ui::growToFit(lblDescription, 5865 - 240 - 1080, 2400 - 1200);
    if (everyFoodHasGramPortions(data::settings::DatabaseFile)) {
        lblDisclaimer->setText(tr("Every food has the portions 1 g and 100 g."));
        // The description fills the room above the divider: the line goes below it, beside OK.
        ui::place(lblDisclaimer, 240, 2520, 4245 - 240 - 60, 345);
    }
    ui::makeRoomFor(lblDescription);
    disableOpener();
}

void About::Form_Unload() {
    enableOpener();
}

void About::keyPressEvent(QKeyEvent* event) {
    // OK is both the default and the cancel button; keys the buttons leave come here.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        cmdOK->click();
        return;
    default:
        ui::Window::keyPressEvent(event);
    }
}

void About::colourDivider() {
    // A grey line over a white one etch the divider into a light window; in a dark one
    // white would glare, and the palette's own shadow and light colours etch it instead.
    const QPalette& colours = palette();
    const bool dark = colours.color(QPalette::Window).lightness() < 128;
    setLineColour(Line1_1, dark ? colours.color(QPalette::Shadow) : QColor(128, 128, 128));
    setLineColour(Line1_0, dark ? colours.color(QPalette::Light) : QColor(Qt::white));
}

void About::cmdOK_Click() {
    close();
}

void About::cmdSysInfo_Click() {
    StartSysInfo();
}

void About::StartSysInfo() {
    bool started = false;
    // A registry or a launcher that fails leaves the tool unavailable, as one that finds nothing.
    ui::skipFailures([&] {
        platform::Registry& registry = platform::registry();
        std::string SysInfoPath;
        if (platform::GetKeyValue(registry, platform::RootKey::LocalMachine, RegKeySysInfo, RegValSysInfo,
                                  SysInfoPath)) {
            // Started as read, without looking first whether the file is there.
            started = platform::launcher().start(QString::fromLocal8Bit(SysInfoPath));
        } else if (platform::GetKeyValue(registry, platform::RootKey::LocalMachine, RegKeySysInfoLoc,
                                         RegValSysInfoLoc, SysInfoPath)) {
            const QString program =
                QString::fromLocal8Bit(SysInfoPath) + QDir::separator() + QStringLiteral("MSINFO32.EXE");
            started = QFileInfo(program).isFile() && platform::launcher().start(program);
        }
    });
    if (!started)
        ui::message(tr("System Information Is Unavailable At This Time"), ui::Icon::None, ui::ProgramTitle);
}

void About::cmdCompact_Click() {
    const QString question =
        tr("This process may take a few minutes, depending on the speed of your computer. ") +
        QStringLiteral("\r\r") + tr("Are you sure you want to continue?");
    if (ui::message(question, ui::Icon::Question, compactTitle(), ui::Buttons::YesNo, ui::Answer::Yes) !=
        ui::Answer::Yes) {
        ui::message(tr("Compact action cancelled."), ui::Icon::Information, compactTitle());
        return;
    }
    const bool compacted = ui::reportFailures(compactTitle(), [&] {
        // Ends before a failure is reported, which the box then shows with the usual pointer.
        ui::HourglassScope hourglass;
        // While this window is open the main window is disabled, so every other window is
        // closed and its connections with it; the main window keeps the record set of its last
        // search open, whose connection need not wait out the compaction.
        data::DataControl::closeAll();
        data::compactDatabase(data::settings::DatabaseFile, data::settings::CompactedFile);
    });
    if (!compacted)
        return;
    ui::beep();
    ui::message(tr("Finished compacting the database."), ui::Icon::Information, compactTitle());
}
