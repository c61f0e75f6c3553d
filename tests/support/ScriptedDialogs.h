#pragma once

#include "ui/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <utility>
#include <vector>

namespace testing_support {

// Dialogs for tests: records every box and beep, answers from queues, and fails the test
// on a question nobody queued an answer for. Installed for its lifetime.
class ScriptedDialogs final : public ui::Dialogs {
public:
    struct Box {
        enum class Kind { Message, Input, SaveFile, OpenFile, Print } kind = Kind::Message;
        QString text;
        ui::Icon icon = ui::Icon::None;
        ui::Buttons buttons = ui::Buttons::Ok;
        ui::Answer defaultButton = ui::Answer::Ok;
        QString title;          // as shown: the program title when the caller gave none
        QString defaultText;    // of an input box; the proposed file of a save or open dialog
        QString details;        // shown on request; empty for none
        QStringList filters;    // of a save dialog
        QString selectedFilter; // the one a save dialog opened with
    };
    // The answer to a save dialog: the file, and the filter left chosen (the one the dialog
    // opened with when empty). An empty file cancels.
    struct SavedFile {
        QString path;
        QString filter = {};
    };

    ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    ~ScriptedDialogs() override;

    void answerNext(ui::Answer answer) { m_answers.push_back(answer); }
    void typeNext(const QString& text) { m_inputs.push_back(text); }
    void saveNext(SavedFile file) { m_saves.push_back(std::move(file)); }
    // The file the next open dialog picks; an empty one cancels it.
    void openNext(const QString& path) { m_opens.push_back(path); }
    // The answer to a print dialog: print to a PDF file at path, or cancel when it is empty.
    void printNext(const QString& path) { m_prints.push_back(path); }

    const std::vector<Box>& boxes() const { return m_boxes; }
    int beeps() const { return m_beeps; }
    // The last box; fails the test when there was none.
    const Box& last() const;
    void clear();

    ui::Answer message(const QString& text, ui::Icon icon, ui::Buttons buttons, const QString& title,
                       ui::Answer defaultButton) override;
    ui::Answer detailedMessage(const QString& text, const QString& details, ui::Icon icon,
                               ui::Buttons buttons, const QString& title, ui::Answer defaultButton) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString saveFile(const QString& title, const QString& proposed, const QStringList& filters,
                     QString& selectedFilter) override;
    QString openFile(const QString& title, const QString& proposed, const QStringList& filters) override;
    bool print(QPrinter& printer, const QString& title) override;
    void beep() override { ++m_beeps; }

private:
    std::vector<Box> m_boxes;
    std::deque<ui::Answer> m_answers;
    std::deque<QString> m_inputs;
    std::deque<SavedFile> m_saves;
    std::deque<QString> m_opens;
    std::deque<QString> m_prints;
    int m_beeps = 0;
};

} // namespace testing_support
