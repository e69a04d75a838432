#pragma once

#include <QDialog>

// A modal entry dialog of the program. Enter in a field never presses a default button:
// the fields' key handlers turn it into a move to the next field. Enter on a focused
// button still presses that button, and Escape closes the dialog as its close box does.
// The dialog places itself when it is first shown.
class EntryDialog : public QDialog
{
public:
    enum class Placement { AsIs, UpperThird, Centred };

    explicit EntryDialog(Placement placement, QWidget *parent = nullptr)
        : QDialog(parent), m_placement(placement)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Placement m_placement;
    bool m_placed = false;
};
