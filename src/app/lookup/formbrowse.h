#pragma once

#include <QDialog>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;
class StripedGrid;
class TextRowsModel;

// The code lookup dialog: codes and descriptions of one lookup, two search boxes (codes,
// descriptions) that select the first row beginning with what is typed, header sort, and
// a pick by OK, a double-click or Enter in the grid. One instance serves the whole run and
// keeps its fields between openings; browseCode() (codelookup.h) drives it.
class formBROWSE : public QDialog
{
public:
    static formBROWSE &instance();

    // Set before each opening.
    QString kategori;          // the title shown
    QString sql;               // the query: KODE, KETERANGAN
    QVariantList sqlValues;    // values bound to its "?"
    // After closing: the code picked, "" when the header was selected, or "cancel".
    QString nilai;

    // Resets the pick and the sort and fills the grid from sql; throws DbError.
    void openLookup();
    // The empty grid: its header and one empty row.
    void TBLGRID();
    void SHOWTBLGRID();

    QLabel *TITLE = nullptr;
    QLineEdit *txt_TARGET1 = nullptr;
    QLineEdit *txt_TARGET2 = nullptr;
    StripedGrid *FLEXI = nullptr;
    QPushButton *cmdOK = nullptr;

    void done(int result) override;

private:
    formBROWSE();
    void buildLayout();
    int codeColumnWidth() const;
    void searchGrid(int column);
    void pickRow();

    TextRowsModel *m_rows = nullptr;
    bool m_picked = false;
};
