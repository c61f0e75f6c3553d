/*
 * Stands in for the program's dialogs while a test runs: a call is recorded as a box and then
 * answered from a queue the test filled beforehand. Each kind of reply has its own first-in,
 * first-out queue, so the order of queueing matters only within one kind. A call that finds its
 * queue empty fails the test but still returns a fallback, so the code under test runs on. Replies
 * must be queued before the action that asks for them, and what is left over at destruction fails
 * the test as well.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace testing_support {

ScriptedDialogs::ScriptedDialogs() {
    ui::setDialogs(this);
}

// A reply left over means that the code under test never asked an expected question. EXPECT rather
// than ASSERT lets all five queues report in one run.
ScriptedDialogs::~ScriptedDialogs() {
    ui::setDialogs(nullptr);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answers were not asked for";
    EXPECT_TRUE(m_inputs.empty()) << m_inputs.size() << " queued inputs were not asked for";
    EXPECT_TRUE(m_saves.empty()) << m_saves.size() << " queued files were not asked for";
    EXPECT_TRUE(m_opens.empty()) << m_opens.size() << " queued files to open were not asked for";
    EXPECT_TRUE(m_prints.empty()) << m_prints.size() << " queued print answers were not asked for";
}

const ScriptedDialogs::Box& ScriptedDialogs::last() const {
    // Static because the function returns a reference, which has to outlive the call. A caller
    // that goes on after the failure reads an empty message box.
    static const Box none;
    if (m_boxes.empty()) {
        ADD_FAILURE() << "no box was shown";
        return none;
    }
    return m_boxes.back();
}

// Forgets only what was recorded. Queued replies stay and are still due before destruction.
void ScriptedDialogs::clear() {
    m_boxes.clear();
    m_beeps = 0;
}

ui::Answer ScriptedDialogs::message(const QString& text, ui::Icon icon, ui::Buttons buttons,
                                    const QString& title, ui::Answer defaultButton) {
    // Both message calls share one path, so they draw on the same queue of answers. A plain
    // message is recorded with empty details.
    return detailedMessage(text, {}, icon, buttons, title, defaultButton);
}

ui::Answer ScriptedDialogs::detailedMessage(const QString& text, const QString& details, ui::Icon icon,
                                            ui::Buttons buttons, const QString& title,
                                            ui::Answer defaultButton) {
    m_boxes.push_back({Box::Kind::Message,
                       text,
                       icon,
                       buttons,
                       defaultButton,
                       title.isEmpty() ? ui::ProgramTitle : title,
                       {},
                       details,
                       {},
                       {}});
    // A box with only an OK button has one possible reply and takes nothing from the queue. An
    // answer queued for it would go to the next real question instead.
    if (buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return defaultButton;
    }
    const ui::Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    m_boxes.push_back({Box::Kind::Input,
                       prompt,
                       ui::Icon::None,
                       ui::Buttons::Ok,
                       ui::Answer::Ok,
                       title.isEmpty() ? ui::ProgramTitle : title,
                       defaultText,
                       {},
                       {},
                       {}});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return {};
    }
    const QString text = m_inputs.front();
    m_inputs.pop_front();
    return text;
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& proposed, const QStringList& filters,
                                  QString& selectedFilter) {
    // Recorded before the reply is looked up, so selectedFilter here is the one the caller opened
    // the dialog with, not the one chosen below.
    m_boxes.push_back({Box::Kind::SaveFile,
                       {},
                       ui::Icon::None,
                       ui::Buttons::Ok,
                       ui::Answer::Ok,
                       title.isEmpty() ? ui::ProgramTitle : title,
                       proposed,
                       {},
                       filters,
                       selectedFilter});
    if (m_saves.empty()) {
        ADD_FAILURE() << "unexpected save dialog: " << title.toStdString();
        return {};
    }
    const SavedFile file = m_saves.front();
    m_saves.pop_front();
    // An empty filter leaves the caller's selectedFilter as it was. One that the dialog does not
    // offer fails the test but is still handed back.
    if (!file.filter.isEmpty()) {
        EXPECT_TRUE(filters.contains(file.filter)) << "no filter " << file.filter.toStdString();
        selectedFilter = file.filter;
    }
    return file.path;
}

QString ScriptedDialogs::openFile(const QString& title, const QString& proposed, const QStringList& filters) {
    Box box;
    box.kind = Box::Kind::OpenFile;
    box.title = title.isEmpty() ? ui::ProgramTitle : title;
    box.defaultText = proposed;
    box.filters = filters;
    m_boxes.push_back(box);
    if (m_opens.empty()) {
        ADD_FAILURE() << "unexpected open dialog: " << title.toStdString();
        return {};
    }
    const QString path = m_opens.front();
    m_opens.pop_front();
    return path;
}

bool ScriptedDialogs::print(QPrinter& printer, const QString& title) {
    Box box;
    box.kind = Box::Kind::Print;
    box.title = title.isEmpty() ? ui::ProgramTitle : title;
    m_boxes.push_back(box);
    if (m_prints.empty()) {
        ADD_FAILURE() << "unexpected print dialog: " << title.toStdString();
        return false;
    }
    const QString path = m_prints.front();
    m_prints.pop_front();
    // An empty path plays the user cancelling, which the caller sees as false, the same value as
    // for an unexpected dialog.
    if (path.isEmpty())
        return false;
    // The format is set explicitly so that a path without a .pdf suffix gives a PDF too.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

} // namespace testing_support
