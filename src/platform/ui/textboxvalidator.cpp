#include "platform/ui/textboxvalidator.h"

#include <QLineEdit>
#include <algorithm>

#include "core/texthelpers.h"
#include "platform/ui/messageseam.h"

TextBoxValidator *TextBoxValidator::install(QLineEdit *box, int limit)
{
    auto *validator = new TextBoxValidator(box, limit);
    box->setValidator(validator);
    return validator;
}

TextBoxValidator::TextBoxValidator(QLineEdit *box, int limit)
    : QValidator(box), m_box(box), m_limit(limit), m_shown(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text; });
}

QValidator::State TextBoxValidator::validate(QString &input, int &pos) const
{
    // setText() clears the box's modified flag before the new text is validated, so an
    // unmodified text is the program's own (or the user's undo back to it). An undo leaves
    // a redo behind; an edit never does.
    if (!m_box->isModified() || m_box->isRedoAvailable())
        return Acceptable;
    const QString edited = input;
    const QString beforeCursor = oneLineText(input.left(pos));
    input = beforeCursor + oneLineText(input.mid(pos));
    pos = int(beforeCursor.size());
    // A paste of control characters alone changes nothing.
    if (input != edited && input == m_shown)
        return Invalid;
    const qsizetype room = std::max(qsizetype(m_limit), m_shown.size());
    if (m_limit > 0 && input.size() > room) {
        // What was typed or pasted goes in as far as there is room, the rest is heard.
        ui::beep();
        const qsizetype excess = input.size() - room;
        // The cursor stands after what went in.
        if (pos < excess)
            return Invalid;
        input.remove(pos - excess, excess);
        pos -= int(excess);
        if (input == m_shown)
            return Invalid;
    }
    return Acceptable;
}
