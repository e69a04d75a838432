#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// The one way the program shows a message box or a modal dialog. The program answers
// through QMessageBox and QDialog::exec; tests install a scripted answerer that reads the
// exact text, icon and title and answers without a modal loop.
namespace ui {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message
{
    QString text;
    QString title;          // empty: the program's name
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 0;  // 0 first, 1 second, 2 third button
    bool systemModal = false;
};

// The program's name, the title of a message box that has none of its own.
QString programTitle();

// A message box style written as the original's style number (buttons + icon + default
// button, such as 292 = Yes/No, question icon, No as default).
Message messageFromStyle(const QString &text, int style, const QString &title = QString());

class Seam
{
public:
    virtual ~Seam() = default;
    virtual Answer showMessage(const Message &message, QWidget *parent) = 0;
    // Shows a dialog modally and returns its result (QDialog::Accepted / Rejected).
    virtual int execDialog(QDialog &dialog) = 0;
    // The short warning sound of a refused key.
    virtual void beep();
};

// Shows a message through the installed seam; returns the button chosen.
Answer showMessage(const Message &message, QWidget *parent = nullptr);
Answer showMessage(const QString &text, Icon icon = Icon::None, const QString &title = QString(),
                   Buttons buttons = Buttons::Ok, int defaultButton = 0);
// Style-number form of showMessage.
Answer msgBox(const QString &text, int style = 0, const QString &title = QString());
int execDialog(QDialog &dialog);
// Sounds the warning of a refused key through the installed seam.
void beep();

// Installs a seam (tests); nullptr restores the real one. Returns the previous seam.
Seam *installSeam(Seam *seam);

} // namespace ui
