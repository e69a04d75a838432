#include "platform/ui/keypressfilter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "platform/ui/insertedtextfilter.h"
#include "platform/ui/messageseam.h"

KeyPressFilter *KeyPressFilter::install(QWidget *field, Filter filter, Refusal refusal)
{
    // What is pasted, dropped or put in by an input method never passes the key handler:
    // the box's validator runs the same filter over it.
    QLineEdit *box = qobject_cast<QLineEdit *>(field);
    if (auto *list = qobject_cast<QComboBox *>(field))
        box = list->lineEdit();
    if (box)
        InsertedTextFilter::install(box, filter, refusal);
    return new KeyPressFilter(field, std::move(filter), refusal);
}

KeyPressFilter::KeyPressFilter(QWidget *field, Filter filter, Refusal refusal)
    : QObject(field), m_filter(std::move(filter)), m_refusal(refusal)
{
    field->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_delivering)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Delete carries the text "\x7f" on X11 but is an editing key, not a typed character.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete
        || key->text().size() != 1)
        return false;
    const int code = key->text().at(0).unicode();
    const int result = m_filter(code);
    if (result == code)
        return false;
    if (result != 0) {
        // The field receives the changed character in place of the typed one.
        QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(result)),
                          key->isAutoRepeat(), key->count());
        m_delivering = true;
        QCoreApplication::sendEvent(watched, &changed);
        m_delivering = false;
    } else if (m_refusal == Refusal::Beep && QChar(char16_t(code)).isPrint()) {
        ui::beep();
    }
    return true;
}
