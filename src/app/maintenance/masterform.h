#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "tables/writeresult.h"

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStyle;
class QTableView;
class QWidget;
class SorvelButton;

// What the four master-data screens share of their looks and messages.
namespace masterform {

// "::: Kalmera Vuradod", the caption of every master-data screen.
QString caption();
// The picture band at the top with the screen's large title ("Perkiraan ").
QWidget *banner(const QString &title, QWidget *parent);
// Fixes a screen's size at the given width and height, or wider or higher where its fields
// and buttons need more room with the fonts in use.
void fixSize(QWidget *screen, int width, int height);
// A screen button: caption and a small picture from the style.
SorvelButton *button(const QString &name, const QString &caption, int standardPixmap, QWidget *parent);
// The bottom row: the buttons of `left` at the left, those of `right` at the right.
QHBoxLayout *buttonRow(std::initializer_list<SorvelButton *> left, std::initializer_list<SorvelButton *> right);
// Sets a grid column's width, widened where its header or `sample` (the widest value it
// holds, such as "0000.0000.00") would otherwise be cut.
void setColumnWidth(QTableView *grid, int column, int width, const QString &sample = QString());
// A named text box that holds at most `length` characters (0: no limit).
QLineEdit *textBox(const QString &name, int length, QWidget *parent);
// Leaves every button of an exclusive group unchosen.
void chooseNone(QButtonGroup *group);
// A warning box with an OK button under the screen's message title.
void warn(const QString &text, const QString &title);
// Whether a row was copied into the fields for "Ubah" (`loaded` holds its code); when none
// was, says so under the screen's message title.
// The fields a write needs, in the order they are checked, each with its message.
struct RequiredField {
    QLineEdit *field;
    const char *message;
};
// Warns about the first empty field and gives it the focus; true when every one holds text.
bool allFilled(std::initializer_list<RequiredField> fields, const QString &title);
bool isLoaded(const QString &loaded, const QString &title);
// One add, change or delete: `check` tests the fields and shows its own message, `write`
// writes in one transaction, `refused` says why a write ended other than Done, and `done`
// shows the result. A database error anywhere ends the action under "Terjadi Kesalahan"
// and leaves the screen as it was.
void checkedWrite(const std::function<bool()> &check, const std::function<WriteResult()> &write,
                  const std::function<void(WriteResult)> &refused, const std::function<void()> &done);
// Prints a master table's list in a preview window of its own: the layout below ReportGL,
// its one data table, the window title and the company formulas. A failed print shows its
// number and description under the screen's caption.
void printList(const QString &reportFile, const QString &table, const QString &windowTitle);
// The two words of a yes/no flag as the tables store it: "Y" and "T".
QString flag(bool yes);

// The key filter of the level and currency fields, in KeyPressFilter's form: it takes a
// typed character's code and gives the one the field receives, 0 for none.
// Digits and Backspace pass, Enter moves on; any other key beeps and is dropped.
int digitsOnly(int code);

} // namespace masterform
