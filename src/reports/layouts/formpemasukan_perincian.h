#pragma once

#include <QWidget>
#include <optional>

#include "reports/layouts/layoutlines.h"

class AccountBox;
class ListEditGrid;
class QComboBox;
class QLineEdit;
class SorvelButton;
class TextRowsModel;

// The statement layout lines (PERINCIAN > PEMASUKAN PERINCIAN): the lines of DT0 in a grid
// filtered by layout code and searched by number or description, and one set of fields
// for add, change and delete. Change rewrites the line last copied into the fields (the
// edited line); delete works on the code and number typed. After each write the grid is
// loaded again with the same filter.
class formPEMASUKAN_PERINCIAN : public QWidget
{
public:
    explicit formPEMASUKAN_PERINCIAN(QWidget *parent = nullptr);

    void SHOWTBLGRID(const QString &code);
    void DISPLAY_DATA(int row);
    void SEARCHGRID(const QString &text, int column);
    bool cekDATA(const QString &mode);
    void CLEAR_TEXT();

    QComboBox *cmbPilihanKode = nullptr;
    QLineEdit *txt_SrcUrut = nullptr;
    QLineEdit *txt_SrcKeterangan = nullptr;
    ListEditGrid *grdDataGrid = nullptr;
    QComboBox *txt_kode = nullptr;
    QLineEdit *txt_urut = nullptr;
    QLineEdit *txt_ket = nullptr;
    QLineEdit *txt_level = nullptr;
    QComboBox *cmb_judul = nullptr;
    QComboBox *cmb_sign = nullptr;
    AccountBox *txt_mulai = nullptr;
    AccountBox *txt_sampai = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *btn_bersih = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_tambah = nullptr;

private:
    void buildLayout();
    QWidget *buildSearchRow();
    QWidget *buildDataFrame();
    void connectControls();
    void loadCodes();
    void tambah();
    void ubah();
    void hapus();
    LayoutLines::Line typedLine() const;
    void refuse(const QString &text, QWidget *focus);

    LayoutLines m_lines;
    TextRowsModel *m_rows = nullptr;
    // The line last copied into the fields by DISPLAY_DATA; none before the first copy.
    std::optional<LayoutLines::Key> m_edited;
};
