// Opens every window of the program on the database in the working directory, as a user
// would reach it, and saves each as a PNG into the folder given on the command line:
//
//     nutridex-screenshots [--dark] [--planner ROWS] FOLDER
//
// The planner is filled with ROWS items first (500 by default), the foods with the
// longest names first, so the editor, the totals and the reference results show the
// longest names and the largest sums. --dark gives the program a dark palette. Set
// QT_SCALE_FACTOR for a high-DPI screen (scripts/screenshots does). Message boxes are
// written to stderr instead of shown; the exit status is then 3.
#include "app/Startup.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "ui/DataCombo.h"
#include "ui/Dialogs.h"
#include "ui/Layout.h"
#include "ui/Translations.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

struct Food {
    QString group;
    QString food;
    QString portion; // a measure name; empty for a food without any
};

void fillPlanner(int rows) {
    data::Connection db(data::settings::DatabaseFile);
    // As the program does when it starts: a database of an earlier layout is brought up to date.
    data::upgradeDatabase(db);
    db.execute("DELETE FROM Planner;"
               "INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) "
               "SELECT 1 + (row_number() OVER (ORDER BY length(f.FD_NM_E) DESC, f.FD_C)) % 3, "
               "min(c.CONV_FAC), f.FD_C, f.FD_GRP_C FROM Food_nam f JOIN Conv_fac c ON c.FD_C = f.FD_C "
               "GROUP BY f.FD_C ORDER BY length(f.FD_NM_E) DESC, f.FD_C LIMIT " +
               std::to_string(rows) + ";");
}

// The food with the longest name and the longest portion name together.
Food longestFood() {
    data::Connection db(data::settings::DatabaseFile);
    data::Statement query = db.prepare(
        "SELECT f.FD_GRP_C, f.FD_C, m.MSR_MN_E FROM Food_nam f JOIN Conv_fac c ON c.FD_C = f.FD_C "
        "JOIN Measure m ON m.MSR_C = c.MSR_C ORDER BY length(f.FD_NM_E) + length(m.MSR_MN_E) DESC LIMIT 1");
    if (!query.step())
        throw std::runtime_error("the database has no food with a portion");
    return {QString::fromStdString(query.column(0).toText()),
            QString::fromStdString(query.column(1).toText()),
            QString::fromStdString(query.column(2).toText())};
}

QPalette darkPalette() {
    QPalette palette(QColor(53, 53, 53), QColor(53, 53, 53));
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    return palette;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every message box is written to stderr and answered with its default button, so that
// a failure shows in the output and the other windows are still taken.
class ReportingDialogs final : public ui::Dialogs {
public:
    ui::Answer message(const QString& text, ui::Icon, ui::Buttons, const QString& title,
                       ui::Answer defaultButton) override {
        std::fprintf(stderr, "nutridex-screenshots: message box \"%s\": %s\n",
                     qPrintable(title.isEmpty() ? ui::ProgramTitle : title), qPrintable(text));
        ++shown;
        return defaultButton;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QStringList&, QString&) override { return {}; }
    bool print(QPrinter&, const QString&) override { return false; }
    void beep() override {}

    int shown = 0;
};

// The open window of that name, or nullptr when it did not open.
QWidget* window(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
    std::fprintf(stderr, "nutridex-screenshots: the window %s did not open\n", name);
    return nullptr;
}

void close(QWidget* window) {
    if (window)
        window->close();
    settle();
}

template <class W = QWidget> W* control(QWidget* window, const char* name) {
    auto* found = window->findChild<W*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

void click(QWidget* window, const char* button) {
    control<QPushButton>(window, button)->click();
    settle();
}

// Picks the entry of a combo as the user would, by its code or, for a portion, its name.
void pick(QWidget* window, const char* comboName, int column, const QString& text) {
    auto* combo = control<ui::DataCombo>(window, comboName);
    const int index = combo->search(column, text);
    if (index < 0)
        throw std::runtime_error(std::string("no entry ") + text.toStdString() + " in " + comboName);
    combo->selectEntry(index);
    emit combo->picked();
    settle();
}

class Camera {
public:
    explicit Camera(QDir folder)
        : m_folder(std::move(folder)) {}

    void shoot(QWidget* window, const QString& name) {
        settle();
        ++m_count;
        if (!window)
            return;
        const QString file =
            m_folder.filePath(QStringLiteral("%1-%2.png").arg(m_count, 2, 10, QLatin1Char('0')).arg(name));
        if (!window->grab().save(file))
            throw std::runtime_error("cannot write " + file.toStdString());
        std::printf("%s\n", qPrintable(file));
    }

private:
    QDir m_folder;
    int m_count = 0;
};

void shootEveryWindow(Camera& camera, const Food& food) {
    auto* startup = ui::Window::open<Startup>(nullptr);
    camera.shoot(startup, QStringLiteral("startup"));

    click(startup, "cmdAbout");
    QWidget* about = window("About");
    camera.shoot(about, QStringLiteral("about"));
    close(about);

    control<QLineEdit>(startup, "Text1")->setText(QStringLiteral("juice"));
    click(startup, "cmdButton_2");
    QWidget* search = window("SearchResults");
    camera.shoot(search, QStringLiteral("search-results"));
    close(search);

    click(startup, "cmdButton_0");
    if (QWidget* reference = window("Reference")) {
        pick(reference, "fpComboADO1", 0, food.group);
        pick(reference, "fpComboADO2", 0, food.food);
        pick(reference, "fpComboADO3", 1, food.portion);
        camera.shoot(reference, QStringLiteral("reference"));
        auto* items = control<ui::DataCombo>(reference, "fpComboADO2");
        items->showPopup();
        camera.shoot(items->view()->window(), QStringLiteral("reference-item-list"));
        items->hidePopup();
        click(reference, "cmdButton_1");
        QWidget* results = window("Results");
        camera.shoot(results, QStringLiteral("reference-results"));
        close(results);
        close(reference);
    }

    click(startup, "cmdButton_1");
    if (QWidget* planner = window("PlannerDialog")) {
        camera.shoot(planner, QStringLiteral("planner"));
        click(planner, "cmdButton_0");
        QWidget* details = window("PlannerDetails");
        camera.shoot(details, QStringLiteral("planner-details"));
        close(details);
        click(planner, "cmdButton_2");
        // An empty planner has no totals to show (--planner 0).
        if (QWidget* totals = window("PlannerResults")) {
            camera.shoot(totals, QStringLiteral("planner-results"));
            click(totals, "cmdIntake");
            QWidget* intake = window("DailyIntake");
            camera.shoot(intake, QStringLiteral("daily-intake"));
            close(intake);
            close(totals);
        }
        close(planner);
    }

    if (auto* openDiary = startup->findChild<QAction*>(QStringLiteral("mnuOpenDiary"))) {
        openDiary->trigger();
        settle();
        QWidget* diary = window("Diary");
        camera.shoot(diary, QStringLiteral("diary"));
        close(diary);
    }
    close(startup);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::followDesktopFont(); // as the program does
    ui::installTranslations();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Saves a PNG of every window of the program."));
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
    const QCommandLineOption planner(QStringLiteral("planner"), QStringLiteral("Planner items (500)."),
                                     QStringLiteral("rows"), QStringLiteral("500"));
    parser.addOption(dark);
    parser.addOption(planner);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the PNG files go."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    const QDir folder(parser.positionalArguments().front());
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "nutridex-screenshots: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    ReportingDialogs dialogs;
    ui::setDialogs(&dialogs);
    try {
        fillPlanner(parser.value(planner).toInt());
        Camera camera(folder);
        shootEveryWindow(camera, longestFood());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nutridex-screenshots: %s\n", error.what());
        return 1;
    }
    ui::setDialogs(nullptr);
    // A message box is a failure the windows met on the way.
    return dialogs.shown == 0 ? 0 : 3;
}
