#pragma once

#include <QWidget>

#include "masterdata/transactiontypes.h"

class AccountBox;
class ListEditGrid;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
class SorvelButton;
class TextRowsModel;

// The cash/bank transaction types (toolbar "&Data" > "Jenis Transaksi Kas/Bank"): every type
// of JENISTR in a grid sorted by a header click, one set of fields for add, change and
// delete, and the printed list. "Ubah" rewrites the type that was copied into the fields,
// its number included. Every write reloads the grid and clears the fields.
class formJENISTRANSAKSI : public QWidget
{
public:
    explicit formJENISTRANSAKSI(QWidget *parent = nullptr);

    bool CEK_DATA(const QString &mode);
    void CLEAR_TEXT();
    void SHOWTBLGRID();
    // Copies a grid row (as shown) into the fields.
    void copyRow(int row);

    ListEditGrid *flexi = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QLineEdit *txt_level = nullptr;
    AccountBox *txt_dari = nullptr;
    AccountBox *txt_sd = nullptr;
    QRadioButton *optR_D = nullptr;
    QRadioButton *optR_C = nullptr;
    QRadioButton *optJ_ya = nullptr;
    QRadioButton *optJ_tidak = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_cetak = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

private:
    void buildLayout();
    QWidget *buildDataFrame();
    QWidget *optionFrame(const QString &title, QButtonGroup *&group, QRadioButton *first, QRadioButton *second);
    void connectControls();
    void tambah();
    void ubah();
    void hapus();
    void cetak();
    void refuse(WriteResult result, const QString &number, const QString &what);
    // After a write: the grid read again, the fields cleared.
    void reload();
    TransactionTypes::Type typedType() const;

    TransactionTypes m_types;
    TextRowsModel *m_rows = nullptr;
    QButtonGroup *m_flow = nullptr;
    QButtonGroup *m_judul = nullptr;
    // The number of the type last copied into the fields; empty after clearing.
    QString m_loaded;
};
