/*
 * Answers the program's requests for messages, text, file names and print settings with Qt's modal
 * dialogs, turning its own icons, buttons and answers into Qt's and back. Each dialog blocks in a
 * nested event loop until the user responds, and an empty title becomes ProgramTitle. Nothing is
 * kept between calls.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace ui {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The program's texts break lines with carriage returns alone.
QString displayed(const QString& text) {
    QString out = text;
    // The pairs go first: were lone returns replaced before them, "a\r\nb" would become "a\n\nb",
    // with a blank line between.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString titleOrProgram(const QString& title) {
    return title.isEmpty() ? ProgramTitle : title;
}

} // namespace

Answer QtDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title,
                          Answer defaultButton) {
    // Empty details leave the box without its details part, so both kinds of message share one
    // path.
    return detailedMessage(text, {}, icon, buttons, title, defaultButton);
}

Answer QtDialogs::detailedMessage(const QString& text, const QString& details, Icon icon, Buttons buttons,
                                  const QString& title, Answer defaultButton) {
    QMessageBox box(qtIcon(icon), titleOrProgram(title), displayed(text));
    if (!details.isEmpty())
        box.setDetailedText(details);
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Yes is the default for every value but No, Answer::Ok included.
        box.setDefaultButton(defaultButton == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        // Escape or closing the box counts as No, so dismissing a question never agrees to it.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int result = box.exec();
    // A box with OK alone has one answer, however it was closed, so the result is not looked at.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    bool accepted = false;
    const QString text = QInputDialog::getText(nullptr, titleOrProgram(title), displayed(prompt),
                                               QLineEdit::Normal, defaultText, &accepted);
    // Cancel gives a null string; isEmpty() is also true for an empty text that was accepted, so
    // it does not tell the two apart.
    return accepted ? text : QString();
}

QString QtDialogs::saveFile(const QString& title, const QString& proposed, const QStringList& filters,
                            QString& selectedFilter) {
    // Qt takes the filters as one string parted by ";;". Cancel returns a null string.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titleOrProgram(title), proposed,
                                        filters.join(QStringLiteral(";;")), &selectedFilter);
}

QString QtDialogs::openFile(const QString& title, const QString& proposed, const QStringList& filters) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titleOrProgram(title), proposed,
                                        filters.join(QStringLiteral(";;")));
}

bool QtDialogs::print(QPrinter& printer, const QString& title) {
    // Accepting the dialog stores the user's choices in printer, which must outlive it; the
    // printing itself is left to the caller.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(titleOrProgram(title));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::beep() {
    QApplication::beep();
}

} // namespace ui
