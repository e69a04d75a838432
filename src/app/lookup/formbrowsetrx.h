#pragma once

#include <QDialog>
#include <QVariantList>

class QLabel;
class QLineEdit;
class SorvelButton;
class StripedGrid;
class TextRowsModel;

// The voucher picker: number, amount and description of the vouchers of one kind, two
// search boxes (numbers, descriptions) that select the first row beginning with what is
// typed, and OK. One instance serves the whole run; browseVoucher() (voucherlookup.h)
// drives it.
class formBROWSETRX : public QDialog
{
public:
    static formBROWSETRX &instance();

    // Set before each opening: the list query (number, amount, description) and its values.
    QString sql;
    QVariantList sqlValues;
    // After closing: the voucher number picked, "" when OK found no row, or "cancel".
    QString nilai;

    // Resets the pick and fills the list from sql; throws DbError.
    void openPicker();
    void SHOW_VOUCHERS();
    void SEARCH_VOUCHER(const QString &text, int column);
    // The number of the current row; with no current row the error is shown and "" comes back.
    QString getNOVOUCHER();

    QLabel *title = nullptr;
    QLineEdit *txt_target1 = nullptr;
    QLineEdit *txt_target2 = nullptr;
    StripedGrid *grdDataGrid = nullptr;
    SorvelButton *btn_ok = nullptr;

    void done(int result) override;

private:
    formBROWSETRX();
    void buildLayout();
    void ok();

    TextRowsModel *m_rows = nullptr;
    bool m_picked = false;
};
