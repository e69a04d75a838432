#pragma once

#include <QDialog>

// A modal entry dialog of the program. Enter in a field never presses a default button:
// the fields' key handlers turn it into a move to the next field. Enter on a focused
// button still presses that button, and Escape closes the dialog as its close box does.
class EntryDialog : public QDialog
{
public:
    explicit EntryDialog(QWidget *parent = nullptr) : QDialog(parent) {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
