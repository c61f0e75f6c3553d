/*
 * Implements the Dialogs interface with Qt's own dialogs. The class has no fields, so calls depend
 * on no earlier call, and each one but beep() returns only once its dialog has closed.
 */
#pragma once

#include "Dialogs.h"

namespace ui {

class QtDialogs final : public Dialogs {
public:
    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title,
                   Answer defaultButton) override;
    Answer detailedMessage(const QString& text, const QString& details, Icon icon, Buttons buttons,
                           const QString& title, Answer defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    // selectedFilter goes in as the filter to start with and comes out as the one chosen.
    QString saveFile(const QString& title, const QString& proposed, const QStringList& filters,
                     QString& selectedFilter) override;
    QString openFile(const QString& title, const QString& proposed, const QStringList& filters) override;
    bool print(QPrinter& printer, const QString& title) override;
    void beep() override;
};

} // namespace ui
