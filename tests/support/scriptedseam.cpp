/*
 * The constructor installs the seam and keeps the one it replaced, and the destructor puts that
 * one back, so seams must be destroyed in reverse order of creation. Each message is recorded
 * first, then a queued meanwhile action runs, then a queued answer or the default button is
 * returned.
 */
#include "support/scriptedseam.h"

ScriptedSeam::ScriptedSeam()
{
    m_previous = ui::installSeam(this);
}

ScriptedSeam::~ScriptedSeam()
{
    ui::installSeam(m_previous);
}

ui::Answer ScriptedSeam::showMessage(const ui::Message &message, QWidget *)
{
    messages << message;
    if (!m_meanwhile.isEmpty())
        m_meanwhile.dequeue()();
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // With no queued answer, the row at int(message.buttons) is taken and defaultButton is clamped
    // to it. For example, index 3 with defaultButton 5 gives qBound(0, 5, 2) = 2, which is Cancel.
    static const QList<QList<ui::Answer>> buttons = {
        {ui::Answer::Ok},
        {ui::Answer::Ok, ui::Answer::Cancel},
        {ui::Answer::Abort, ui::Answer::Retry, ui::Answer::Ignore},
        {ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel},
        {ui::Answer::Yes, ui::Answer::No},
        {ui::Answer::Retry, ui::Answer::Cancel}};
    const QList<ui::Answer> &choices = buttons.at(int(message.buttons));
    return choices.at(qBound(0, message.defaultButton, int(choices.size()) - 1));
}

int ScriptedSeam::execDialog(QDialog &dialog)
{
    dialogTitles << dialog.windowTitle();
    // With no handler queued, the dialog is rejected, as a cancelling user would do.
    if (m_dialogs.isEmpty()) {
        dialog.reject();
        return QDialog::Rejected;
    }
    DialogHandler handler = m_dialogs.dequeue();
    const int result = handler(dialog);
    // The result is set on the dialog, so code that reads dialog.result() sees the handler's
    // answer.
    dialog.setResult(result);
    return result;
}

QStringList ScriptedSeam::texts() const
{
    QStringList list;
    for (const ui::Message &m : messages)
        list << m.text;
    return list;
}
