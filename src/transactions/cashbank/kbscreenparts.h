#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class SorvelButton;

// What the cash/bank voucher screen and its line dialog share of their looks.
namespace kbscreen {

// The picture band across the top with the title label at its right in large bold italic
// Times New Roman.
QWidget *banner(QLabel *title, QWidget *parent);
// A button with its caption and a small picture from the style.
SorvelButton *button(const QString &name, const QString &caption, int standardPixmap, QWidget *parent);
// A display-only box: disabled, light green.
void makeDisplayOnly(QLineEdit *box);
// A named text box that holds at most `length` characters.
QLineEdit *textBox(const QString &name, int length, QWidget *parent);

} // namespace kbscreen
