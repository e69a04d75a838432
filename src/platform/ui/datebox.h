#pragma once

#include <QDate>
#include <QLineEdit>

// The date entry box of the entry screens: a day typed as digits into "__/__/____"
// (dd/MM/yyyy); the separators are put in by the box. Empty, it shows only that prompt.
//
// Read it with date(), never text(): an invalid QDate when the box is empty or does not
// hold a real day (31/02/2017, a half-typed year); isEmpty() tells the two apart.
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

protected:
    // An empty box is typed into from its first digit, however the focus came in.
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
