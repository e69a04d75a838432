#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class SorvelButton;

// The listing of the statement layout lines (PERINCIAN > CETAK > PERINCIAN): every line of
// DT0, or those of one layout code, printed inside the main window.
class formLAPORANPEMASUKAN_PERINCIAN : public QWidget
{
public:
    explicit formLAPORANPEMASUKAN_PERINCIAN(QWidget *parent = nullptr);

    QLabel *title = nullptr;
    QRadioButton *opt_semua = nullptr;
    QRadioButton *opt_tertentu = nullptr;
    QComboBox *txt_kode = nullptr;
    SorvelButton *btnCETAKLAPORAN = nullptr;

private:
    void buildLayout();
    void print();
};
