#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// What a one-line box takes from the user, as against what the program puts in it.
//
// A value the program puts in (setText) is shown whole and given back unchanged: the box
// keeps no maxLength, which would cut a longer stored value before anything sees it. What
// the user types, pastes or drops into the box:
//   - holds no control character: a tab or a line break becomes a blank and any other
//     control character (NUL among them) is left out, before the text is shown;
//   - with a typing limit, leaves the text no longer than the limit or than it was: a stored
//     value longer than the limit can be shortened or changed in place (a selected
//     character typed over) but never lengthened. What is typed or pasted goes in as far as
//     there is room, with a beep (ui::beep) for what is left out: a key at the limit is
//     refused, a longer paste is cut to the limit.
// Undo goes back to texts the box held. Every text the box holds is acceptable input, so
// Enter still gives returnPressed and leaving the box editingFinished.
//
//     TextBoxValidator::install(box, 25);
class TextBoxValidator : public QValidator
{
public:
    // Installs the rules on the box with its typing limit (0: none); the validator lives as
    // long as the box.
    static TextBoxValidator *install(QLineEdit *box, int limit);

    State validate(QString &input, int &pos) const override;

private:
    TextBoxValidator(QLineEdit *box, int limit);

    QLineEdit *m_box;
    int m_limit;
    // The text as the box last showed it.
    QString m_shown;
};
