#pragma once

#include <optional>

#include "app/maintenance/maintenancescreen.h"
#include "platform/ui/valuerowsmodel.h"
#include "reports/layouts/layoutlines.h"

class AccountBox;
class QComboBox;
class QLineEdit;

// The statement layout lines (PERINCIAN > PEMASUKAN PERINCIAN): the lines of DT0 in a grid
// filtered by layout code and searched by number or description, and one set of fields
// for add, change and delete. Change rewrites the line last read into the fields (the
// edited line); delete works on the code and number typed. Neither writes over the edited line
// once another program has changed or deleted it. After each write the grid is loaded again
// with the same filter.
class formPEMASUKAN_PERINCIAN : public MaintenanceScreen
{
public:
    explicit formPEMASUKAN_PERINCIAN(QWidget *parent = nullptr);

    void SHOWTBLGRID(const QString &code);
    void DISPLAY_DATA(int row) override;
    void SEARCHGRID(const QString &text, int column);
    bool cekDATA(Mode mode) { return CEK_DATA(mode); }
    // Empties the fields and the searches; the kind and sign go back to their first entries.
    void CLEAR_TEXT() override;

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

protected:
    void tambah() override;
    void ubah() override;
    void hapus() override;

private:
    using Line = LayoutLines::Line;

    void buildLayout();
    QWidget *buildSearchRow();
    QWidget *buildDataFrame();
    void connectControls();
    void declareChecks();
    void loadCodes();
    Line typedLine() const;

    LayoutLines m_lines;
    ValueRowsModel<Line> *m_rows = nullptr;
    // The edited line: the line DISPLAY_DATA last read into the fields as stored, or the line
    // as the last change wrote it; none before the first read and once it is deleted here.
    std::optional<Line> m_read;
};
