#pragma once

#include <QDate>
#include <QLineEdit>

// The date entry box of the entry screens: a day typed as digits into "__/__/____", the
// year with two digits (dd/mm/yy: "26" is 2026) or four (dd/mm/yyyy); the separators are
// put in by the box, and a "/" typed after a one-digit day or month moves on to the next
// part. Typed over a day shown, a two-digit year or a one-digit day or month stands alone
// (the old digits after it go). Leaving it, the box shows a whole date as dd/MM/yyyy.
// Empty, it shows only that prompt. A character that is neither a digit nor "/" is refused
// with a beep.
//
// Read it with date(), never text(): an invalid QDate when the box is empty or does not
// hold a real day (31/02/2017, a half-typed year); isEmpty() tells the two apart, and
// typedText() gives what was typed, to name it when it is refused.
class DateBox : public QLineEdit
{
public:
    explicit DateBox(QWidget *parent = nullptr);

    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate &date);
    // True when no digit has been typed.
    bool isEmpty() const;
    void clearDate() { setDate(QDate()); }
    // The digits and separators typed, without the prompt: "31/02/26", "05/03/2".
    QString typedText() const;
    // A screen's refusal of the box's date: `message` itself for a real day; for what is no
    // day, a first line names what was typed ("31/02/26" bukan tanggal.) before it.
    QString refusal(const QString &message) const;

protected:
    // An empty box is typed into from its first digit, however the focus came in.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Empties `count` places from `from` and leaves the cursor there.
    void emptyPlaces(int from, int count);
};
