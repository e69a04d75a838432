#pragma once

#include <QWidget>

#include "tables/cashbankaccounts.h"

class AccountBox;
class AmountBox;
class ListEditGrid;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class SorvelButton;
class TextRowsModel;

// The cash/bank accounts (toolbar "&Data" > "Master Account Kas/Bank"): every account of KB
// in a grid, one set of fields for add, change and delete, the opening balance of the year
// and the working month's figures of the account copied into the fields, and the printed
// list. "Ubah" rewrites the account that was copied into the fields, its number included.
// Every write reloads the grid and clears the fields.
class formMASTERACCOUNT : public QWidget
{
public:
    explicit formMASTERACCOUNT(QWidget *parent = nullptr);

    bool CEK_DATA(const QString &mode);
    void CLEAR_TEXT();
    void SHOWTBLGRID();
    // Copies a grid row (as shown) into the fields and shows the account's figures.
    void copyRow(int row);

    ListEditGrid *flexi = nullptr;
    AccountBox *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QLineEdit *txt_jenis = nullptr;
    QLabel *lbl_jenis = nullptr;
    AmountBox *txt_fasilitas = nullptr;
    QDateEdit *txt_close = nullptr;
    QCheckBox *Chk_Aktif = nullptr;
    AmountBox *txt_nTawal = nullptr;
    QLineEdit *txt_nBawal = nullptr;
    QLineEdit *txt_nSaldo = nullptr;
    QLineEdit *txt_nAkhir = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;
    SorvelButton *btn_cetak = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildDataFrame();
    QLayout *buildFields(QWidget *frame);
    QLayout *buildBalances(QWidget *frame);
    void connectControls();
    int typeKey(int code);
    void typeLookup();
    void showTypeName();
    void showBalances();
    void tambah();
    void ubah();
    void hapus();
    void cetak();
    void refuse(WriteResult result, const QString &number, const QString &what);
    // After a write: the grid read again, the fields cleared.
    void reload();
    CashBankAccounts::Account typedAccount() const;
    bool openingEditable() const;

    CashBankAccounts m_accounts;
    TextRowsModel *m_rows = nullptr;
    // The number of the account last copied into the fields; empty after clearing.
    QString m_loaded;
};
