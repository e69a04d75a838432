/*
 * Routes every message box, modal dialog and beep through one Seam: the installed test seam when
 * there is one, otherwise a static QtSeam using QMessageBox, QDialog::exec and QApplication::beep.
 * showMessage maps a Message's icon and button set onto standard buttons and the clicked one back
 * to an Answer; msgBox first decodes a style number through messageFromStyle.
 */
#include "platform/ui/messageseam.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

class QtSeam : public Seam
{
public:
    Answer showMessage(const Message &message, QWidget *parent) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(message.title.isEmpty() ? programTitle() : message.title);
        box.setText(message.text);
        switch (message.icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        }
        if (message.systemModal)
            box.setWindowModality(Qt::ApplicationModal);
        // The choice list keeps the buttons in order, so a Message's defaultButton indexes into it
        // and the clicked button is matched back through it.
        struct Choice { QMessageBox::StandardButton button; Answer answer; };
        QList<Choice> choices;
        switch (message.buttons) {
        case Buttons::Ok: choices = {{QMessageBox::Ok, Answer::Ok}}; break;
        case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
        case Buttons::AbortRetryIgnore: choices = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}}; break;
        case Buttons::YesNoCancel: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}}; break;
        case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
        case Buttons::RetryCancel: choices = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const Choice &c : choices)
            all |= c.button;
        box.setStandardButtons(all);
        // An out-of-range default is clamped: 2 with Yes/No picks No, and a negative one picks the
        // first button.
        const int def = qBound(0, message.defaultButton, int(choices.size()) - 1);
        box.setDefaultButton(choices.at(def).button);
        const int clicked = box.exec();
        for (const Choice &c : choices)
            if (clicked == c.button)
                return c.answer;
        // Closed with the window's close box: the cancel-like answer.
        for (const Choice &c : choices)
            if (c.answer == Answer::Cancel || c.answer == Answer::No)
                return c.answer;
        // When exec returns no listed button, the first Cancel or No answer in the list is chosen;
        // only a set without one, such as Ok or Abort/Retry/Ignore, falls back to its first
        // answer.
        return choices.first().answer;
    }

    int execDialog(QDialog &dialog) override { return dialog.exec(); }
};

QtSeam &realSeam()
{
    // Made on first use and kept for the rest of the program's run.
    static QtSeam seam;
    return seam;
}

// Null means no test seam is installed; installSeam sets it.
Seam *current = nullptr;

Seam &seam()
{
    return current ? *current : realSeam();
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Tarvik");
}

Message messageFromStyle(const QString &text, int style, const QString &title)
{
    Message m;
    m.text = text;
    m.title = title;
    // The low three bits pick the button set, with 6 and 7 clamped to RetryCancel. Example 292:
    // 292 & 7 is 4, YesNo; 292 & 0x70 is 32, Question; (292 & 0x300) >> 8 is 1, the second button,
    // No.
    m.buttons = static_cast<Buttons>(qBound(0, style & 0x7, 5));
    switch (style & 0x70) {
    case 16: m.icon = Icon::Critical; break;
    case 32: m.icon = Icon::Question; break;
    case 48: m.icon = Icon::Exclamation; break;
    case 64: m.icon = Icon::Information; break;
    default: m.icon = Icon::None; break;
    }
    m.defaultButton = (style & 0x300) >> 8;
    // Bit 4096 asks for an application-modal box.
    m.systemModal = (style & 4096) != 0;
    return m;
}

Answer showMessage(const Message &message, QWidget *parent)
{
    return seam().showMessage(message, parent);
}

Answer showMessage(const QString &text, Icon icon, const QString &title, Buttons buttons,
                   int defaultButton)
{
    Message m;
    m.text = text;
    m.icon = icon;
    m.title = title;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    return showMessage(m);
}

Answer msgBox(const QString &text, int style, const QString &title)
{
    return showMessage(messageFromStyle(text, style, title));
}

int execDialog(QDialog &dialog)
{
    return seam().execDialog(dialog);
}

void Seam::beep()
{
    QApplication::beep();
}

void beep()
{
    seam().beep();
}

Seam *installSeam(Seam *s)
{
    // Only the pointer is swapped, with no ownership: the caller keeps the seam and must restore
    // the previous one before deleting it.
    Seam *previous = current;
    current = s;
    return previous;
}

} // namespace ui
