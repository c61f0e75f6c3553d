#pragma once

#include "data/Error.h"

#include <QString>
#include <QStringList>

#include <exception>

class QPrinter;

namespace ui {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// The program's title, used by message boxes that carry no title of their own.
inline const QString ProgramTitle = QStringLiteral("Nutridex");

// Every message box, input box and beep of the program goes through here, so tests can
// answer them and read what was asked.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title shows the program title. A "\r" in the text breaks the line.
    virtual Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title,
                           Answer defaultButton) = 0;
    // The same with details that the box shows on request: what a user may look up to go
    // further, such as the query that failed. Dialogs that show no details show the box alone.
    virtual Answer detailedMessage(const QString& text, const QString& details, Icon icon, Buttons buttons,
                                   const QString& title, Answer defaultButton) {
        (void)details;
        return message(text, icon, buttons, title, defaultButton);
    }
    // The typed text, or the empty text when the user cancels.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // The desktop's save dialog, opened on the proposed file (a folder and a name) with the
    // filters ("Tab-delimited text (*.txt)") and the filter selectedFilter names chosen. The
    // file picked, or the empty text when the user cancels; selectedFilter then names the
    // filter the user left chosen.
    virtual QString saveFile(const QString& title, const QString& proposed, const QStringList& filters,
                             QString& selectedFilter) = 0;
    // The desktop's open dialog in the folder proposed, showing the files the filters name: the
    // file picked, or the empty text when the user cancels.
    virtual QString openFile(const QString& title, const QString& proposed, const QStringList& filters) {
        (void)title;
        (void)proposed;
        (void)filters;
        return {};
    }
    // The desktop's print dialog for printer, under title: true when the user chose to print
    // (printer then holds the choices), false when the user cancelled.
    virtual bool print(QPrinter& printer, const QString& title) = 0;
    virtual void beep() = 0;
};

// The dialogs in use; the Qt ones unless a test installed others.
Dialogs& dialogs();
void setDialogs(Dialogs* replacement); // nullptr restores the Qt ones

// Shorthands for the common boxes.
inline Answer message(const QString& text, Icon icon, const QString& title = {},
                      Buttons buttons = Buttons::Ok, Answer defaultButton = Answer::Ok) {
    return dialogs().message(text, icon, buttons, title, defaultButton);
}
inline void beep() {
    dialogs().beep();
}
// The usual report of a failure: a beep, then its description under the critical icon.
inline void showFailure(const QString& description, const QString& title = {}, const QString& details = {}) {
    beep();
    dialogs().detailedMessage(description, details, Icon::Critical, Buttons::Ok, title, Answer::Ok);
}

// What a box shows of a failure on request: for one of the data layer, the query it failed
// in and the engine's own words, kept out of the way of its text; nothing for others.
inline QString detailsOf(const std::exception& error) {
    const auto* dataError = dynamic_cast<const data::Error*>(&error);
    return dataError ? QString::fromStdString(dataError->details()) : QString();
}

// Runs one step of a handler. A failure is reported as above, under the window's title (the
// program title when empty), and ends the step: the caller decides whether later steps run.
// True when the step completed.
template <class Step> bool reportFailures(const QString& title, Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        showFailure(QString::fromStdString(error.what()), title, detailsOf(error));
        return false;
    }
}

// Runs one step of a handler that must go on whatever fails (cancelling an edit brings the
// window back to browsing): a failure skips the rest of the step, silently.
template <class Step> void skipFailures(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace ui
