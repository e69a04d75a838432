#pragma once

#include <QDialog>
#include <QList>
#include <QQueue>
#include <functional>

#include "platform/ui/messageseam.h"

// Stands in for message boxes and modal dialogs in tests: records every message, answers
// from a queue (or with the default button when the queue is empty), and hands each modal
// dialog to a handler instead of running a modal loop. Installed for its lifetime.
class ScriptedSeam : public ui::Seam
{
public:
    using DialogHandler = std::function<int(QDialog &)>;

    ScriptedSeam();
    ~ScriptedSeam() override;

    ui::Answer showMessage(const ui::Message &message, QWidget *parent) override;
    int execDialog(QDialog &dialog) override;
    void beep() override { ++beeps; }

    // Answers for the next messages, in order.
    void answer(ui::Answer a) { m_answers.enqueue(a); }
    // Runs while the next message is shown, before it is answered: what another program
    // does while the user reads a question.
    void whileShown(std::function<void()> meanwhile) { m_meanwhile.enqueue(std::move(meanwhile)); }
    // Handlers for the next modal dialogs, in order; without one a dialog is rejected.
    void onDialog(DialogHandler handler) { m_dialogs.enqueue(std::move(handler)); }

    QList<ui::Message> messages;
    QList<QString> dialogTitles;
    int beeps = 0;

    // The texts of the recorded messages.
    QStringList texts() const;
    void clear() { messages.clear(); dialogTitles.clear(); beeps = 0; }

private:
    ui::Seam *m_previous = nullptr;
    QQueue<ui::Answer> m_answers;
    QQueue<std::function<void()>> m_meanwhile;
    QQueue<DialogHandler> m_dialogs;
};
