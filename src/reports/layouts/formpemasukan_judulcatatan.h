#pragma once

#include <optional>

#include "app/maintenance/maintenancescreen.h"
#include "platform/ui/valuerowsmodel.h"
#include "reports/layouts/layouttitles.h"

class QComboBox;
class QLineEdit;

// The statement layout titles (PERINCIAN > PEMASUKAN JUDUL & CATATAN): every title of TL0 in
// a grid with two searches, and one set of fields that serves add, change and delete. The
// grid is filled on opening and then edited in place after each write that succeeded. A click
// reads its title as stored; a change or delete of that code writes nothing over it once
// another program has changed or deleted it.
class formPEMASUKAN_JUDULCATATAN : public MaintenanceScreen
{
public:
    explicit formPEMASUKAN_JUDULCATATAN(QWidget *parent = nullptr);

    void SHOWTBLGRID();
    void TBLGRID();
    // The grid row (as shown) of the code typed, -1 when none.
    int SEARCHGRID() const;
    void DISPLAY_DATA(int row) override;
    void CLEAR_TEXT() override;
    bool cekKODE(Mode mode) { return CEK_DATA(mode); }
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

protected:
    void tambah() override;
    void ubah() override;
    void hapus() override;

private:
    using Title = LayoutTitles::Title;

    void buildLayout();
    QWidget *buildDataFrame();
    void connectControls();
    void declareChecks();
    Title typedTitle() const;
    // "Kode ... = title, Gunakan kode lain" about the code typed.
    QString takenText(const QString &title) const;
    void warnCodeTaken(const QString &title);
    // The code of a grid row (as shown); empty for the blank row.
    QString rowCode(int row) const;

    LayoutTitles m_titles;
    ValueRowsModel<Title> *m_rows = nullptr;
    // The title DISPLAY_DATA read into the fields as stored; none once they are cleared.
    std::optional<Title> m_read;
};
