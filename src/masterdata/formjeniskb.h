#pragma once

#include <QWidget>

#include "masterdata/cashbanktypes.h"

class ListEditGrid;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
class SorvelButton;
class TextRowsModel;

// The cash/bank types (toolbar "&Data" > "Table Jenis Kas/Bank"): every type of JENISKB in a
// grid sorted by a header click, one set of fields for add, change and delete, and the
// printed list. Every write reloads the grid and clears the fields.
class formJENISKB : public QWidget
{
public:
    explicit formJENISKB(QWidget *parent = nullptr);

    bool CEK_DATA(const QString &mode);
    void CLEAR_TEXT();
    void SHOWTBLGRID();
    // Copies a grid row (as shown) into the fields.
    void copyRow(int row);

    ListEditGrid *flexi = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QRadioButton *optG_ya = nullptr;
    QRadioButton *optG_tidak = nullptr;
    QRadioButton *optR_ya = nullptr;
    QRadioButton *optR_tidak = nullptr;
    QRadioButton *optP_ya = nullptr;
    QRadioButton *optP_tidak = nullptr;
    SorvelButton *btn_cetak = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

private:
    struct FlagPair
    {
        QButtonGroup *group;
        QRadioButton *ya;
        QRadioButton *tidak;
    };

    void buildLayout();
    QWidget *buildDataFrame();
    QWidget *flagFrame(const QString &title, const QString &name, FlagPair &pair);
    void connectControls();
    void tambah();
    void ubah();
    void hapus();
    void cetak();
    // After a write: the grid read again, the fields cleared.
    void reload();
    CashBankTypes::Type typedType() const;

    CashBankTypes m_types;
    TextRowsModel *m_rows = nullptr;
    FlagPair m_giro{};
    FlagPair m_rate{};
    FlagPair m_periode{};
    // The code of the type last copied into the fields; empty after clearing.
    QString m_loaded;
};
