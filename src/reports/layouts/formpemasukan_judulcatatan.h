#pragma once

#include <QWidget>

#include "reports/layouts/layouttitles.h"

class ListEditGrid;
class QComboBox;
class QLineEdit;
class SorvelButton;
class TextRowsModel;

// The statement layout titles (PERINCIAN > PEMASUKAN JUDUL & CATATAN): every title of TL0 in
// a grid with two searches, and one set of fields that serves add, change and delete. The
// grid is filled on opening and then edited in place after each write that succeeded.
class formPEMASUKAN_JUDULCATATAN : public QWidget
{
public:
    explicit formPEMASUKAN_JUDULCATATAN(QWidget *parent = nullptr);

    void SHOWTBLGRID();
    void TBLGRID();
    // The grid row (as shown) of the code typed, -1 when none.
    int SEARCHGRID() const;
    void DISPLAY_DATA(int row);
    void CLEAR_TEXT();
    bool cekKODE(const QString &mode);
    void findInGrid(int column, const QString &text);

    QLineEdit *txt_SrcKode = nullptr;
    QLineEdit *txt_SrcKeterangan = nullptr;
    ListEditGrid *FLEXI = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_judul = nullptr;
    QComboBox *cmb_perkiraan = nullptr;
    QLineEdit *txt_cat1 = nullptr;
    QLineEdit *txt_cat2 = nullptr;
    QLineEdit *txt_cat3 = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

private:
    void buildLayout();
    QWidget *buildDataFrame();
    void connectControls();
    void gridEnter();
    void tambah();
    void ubah();
    void hapus();
    LayoutTitles::Title typedTitle() const;
    void warnCodeTaken(const QString &title);
    void removeGridRow();

    LayoutTitles m_titles;
    TextRowsModel *m_rows = nullptr;
};
