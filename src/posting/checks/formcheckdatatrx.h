#pragma once

#include <QWidget>

class QTableView;
class TextRowsModel;
class SorvelButton;

// The account check of the working month on its own (POSTING > CEK DATA TRANSAKSI): lists
// reference and account of every line whose account is missing from GM0 or is not a
// posting account. Writes nothing of the books and leaves ERROR alone.
class formCHECKDATATRX : public QWidget
{
public:
    explicit formCHECKDATATRX(QWidget *parent = nullptr);

    QTableView *flexi = nullptr;
    SorvelButton *btn_periksa = nullptr;

    // The check into the grid; "Data tidak ada yang error" when no line offends.
    void periksa();

private:
    TextRowsModel *m_model = nullptr;
};
