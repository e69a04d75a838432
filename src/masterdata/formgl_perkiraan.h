#pragma once

#include <QWidget>

#include "tables/chartofaccounts.h"

class AccountBox;
class AmountBox;
class ListEditGrid;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class SorvelButton;
class TextRowsModel;

// The chart of accounts (DATA > PERKIRAAN): every account of GM0 in a grid with two
// incremental searches, and one set of fields that serves add, change and delete. The
// opening balance is shown and written only for a posting account in the first month of
// the fiscal year. The grid is filled on opening and then edited in place after each write.
class formGL_PERKIRAAN : public QWidget
{
public:
    explicit formGL_PERKIRAAN(QWidget *parent = nullptr);

    bool CEK_DATA(const QString &mode);
    void CLEAR_TEXT();
    void DISPLAY_DATA(int row);
    void SHOWTBLGRID();
    void TBLGRID();
    // The grid row (as shown) of the account number typed, -1 when none.
    int SEARCHGRID() const;
    void FIND_TEXT(int column, const QString &text);

    QLineEdit *txt_SrcKode = nullptr;
    QLineEdit *txt_SrcKeterangan = nullptr;
    ListEditGrid *FLEXI = nullptr;
    AccountBox *txt_kode = nullptr;
    QLineEdit *txt_curr = nullptr;
    QLabel *lbl_curr = nullptr;
    QLineEdit *txt_keterangan = nullptr;
    QLineEdit *txt_level = nullptr;
    QRadioButton *opt_y = nullptr;
    QRadioButton *opt_n = nullptr;
    AmountBox *tdbSAWAL = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildDataFrame();
    void connectControls();
    void postingChosen();
    bool leaveCurrency();
    void showCurrencyName();
    void gridEnter();
    void tambah();
    void ubah();
    void hapus();
    ChartOfAccounts::Account typedAccount() const;
    std::optional<MoneyAmount> typedOpening() const;
    bool openingEditable() const;
    void rewriteGridRow();
    void removeGridRow();

    ChartOfAccounts m_accounts;
    TextRowsModel *m_rows = nullptr;
    QButtonGroup *m_posting = nullptr;
    // The number of the account last copied into the fields; empty after clearing.
    QString m_loaded;
};
