#include "platform/ui/datebox.h"

#include <QKeyEvent>

#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textboxvalidator.h"

namespace {

const QString format = QStringLiteral("dd/MM/yyyy");
constexpr QChar separator = QLatin1Char('/');
// Where the parts begin in "__/__/____".
constexpr int dayPlace = 0;
constexpr int monthPlace = 3;
constexpr int yearPlace = 6;
constexpr int placeCount = 10;

// A part of a date: one or two digits for the day and the month.
int dayOrMonth(const QString &part)
{
    bool ok = false;
    const int n = part.toInt(&ok);
    return ok && (part.size() == 1 || part.size() == 2) ? n : 0;
}

// The year of two digits is this century's; four digits are the year itself.
int year(const QString &part)
{
    bool ok = false;
    const int n = part.toInt(&ok);
    if (!ok)
        return 0;
    if (part.size() == 2)
        return 2000 + n;
    return part.size() == 4 ? n : 0;
}

} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    // The mask would place a pasted NUL as if it were a typed digit.
    TextBoxValidator::install(this, 0);
}

QDate DateBox::date() const
{
    // The mask lets only digits into the three parts.
    const QStringList parts = text().split(separator);
    if (parts.size() != 3)
        return QDate();
    return QDate(year(parts.at(2)), dayOrMonth(parts.at(1)), dayOrMonth(parts.at(0)));
}

void DateBox::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(format) : QString());
    if (!date.isValid())
        setCursorPosition(0);
}

QString DateBox::typedText() const
{
    QString typed = text();
    while (typed.endsWith(separator))
        typed.chop(1);
    return typed;
}

QString DateBox::refusal(const QString &message) const
{
    if (date().isValid())
        return message;
    return QLatin1Char('"') + typedText() + QStringLiteral("\" bukan tanggal.\r\n") + message;
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isEmpty())
        setCursorPosition(0);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    // A day typed with a two-digit year, or with a one-digit day or month, is shown whole.
    const QDate day = date();
    if (day.isValid() && text() != day.toString(format))
        setDate(day);
    QLineEdit::focusOutEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QString key = event->text();
    const bool character = key.size() == 1 && key.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!character || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = key.at(0);
    const bool digit = screenparts::isDigit(typed.unicode());
    const int at = cursorPosition();
    event->accept();
    // A character other than a digit or "/", or a digit with no place left, is refused.
    if ((!digit && typed != separator) || (digit && !hasSelectedText() && at >= placeCount)) {
        ui::beep();
    } else if (typed == separator && !hasSelectedText() && (at == dayPlace + 1 || at == monthPlace + 1)) {
        // A day or month of one digit: the place after it is emptied (a day shown before is
        // typed over) and the next part begins.
        emptyPlaces(at, 1);
        setCursorPosition(at + 2);
    } else {
        QLineEdit::keyPressEvent(event);
        // The year's second digit: a two-digit year stands alone, unless two more digits follow.
        if (digit && at <= yearPlace + 1 && cursorPosition() == yearPlace + 2)
            emptyPlaces(yearPlace + 2, 2);
    }
}

void DateBox::emptyPlaces(int from, int count)
{
    setSelection(from, count);
    del();
    setCursorPosition(from);
}

void DateBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (isEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

bool DateBox::isEmpty() const
{
    for (const QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}
