#pragma once

#include "ui/Dialogs.h"

#include <QStringList>

namespace bench {

// Answers every box at once: Yes to questions, the queued texts to input boxes.
class BenchDialogs final : public ui::Dialogs {
public:
    BenchDialogs() { ui::setDialogs(this); }
    BenchDialogs(const BenchDialogs&) = delete;
    BenchDialogs& operator=(const BenchDialogs&) = delete;
    ~BenchDialogs() override { ui::setDialogs(nullptr); }

    void typeNext(const QStringList& texts) { m_inputs = texts; }
    const QString& lastMessage() const { return m_lastMessage; }

    ui::Answer message(const QString& text, ui::Icon, ui::Buttons buttons, const QString&,
                       ui::Answer) override {
        m_lastMessage = text;
        return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override {
        return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
    }
    // The queued path after the title, in the filter the dialog opened with.
    QString saveFile(const QString&, const QString&, const QStringList&, QString&) override {
        return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
    }
    bool print(QPrinter&, const QString&) override { return false; }
    void beep() override {}

private:
    QStringList m_inputs;
    QString m_lastMessage;
};

} // namespace bench
