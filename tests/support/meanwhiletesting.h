#pragma once

#include <QString>

class QAbstractButton;
class QLineEdit;
class ScriptedSeam;
class StripedGrid;
class TestDatabase;

// Rows another program changes or deletes while a maintenance screen holds them read.

// What a screen says when a change or delete finds the row it read changed or deleted by
// another program since; `code` names the row.
QString changedMeanwhileText(const QString &code);
QString deletedMeanwhileText(const QString &code);

// The columns of a screen's table of such cases, after the backend: "theirs" (the other
// program's statement, its one parameter the row's code), "clickAgain" (whether the row is
// clicked again after it), "button" ("ubah" or "hapus"), "message" (what the screen then
// says, empty for nothing) and "stored" (the row's values as stored after, none when gone).
void addMeanwhileColumns();

// Clicks the grid row whose first column is `code`; another program (a connection of its
// own) then runs `theirs` with the code. With `clickAgain` the row is clicked again, and the
// description `box` and the row's description column (`column`, the second where not given)
// must show `shown`.
void clickThenTheirs(const TestDatabase &t, StripedGrid *grid, const QString &code, const QString &theirs,
                     bool clickAgain, QLineEdit *box, const QString &shown, int column = 1);

// Presses Ubah, or Hapus with its question answered Yes, and compares what the screen says
// after it (the question left aside) with `message`, each under `title`.
void pressAndCompareTold(ScriptedSeam &seam, const QString &button, QAbstractButton *ubah, QAbstractButton *hapus,
                         const QString &message, const QString &title);
