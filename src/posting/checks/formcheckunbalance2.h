#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QTableView;
class TextRowsModel;
class SorvelButton;

// The GL unbalance check of the working month (POSTING > CEK UNBALANCE): lists every
// voucher reference whose debits and credits, over the journal-voucher lines and the
// cash/bank legs together, differ; "Data sudah seimbang" when there is none. Changes no
// data of the books.
class formCHECKUNBALANCE2 : public QWidget
{
public:
    explicit formCHECKUNBALANCE2(QWidget *parent = nullptr);

    QTableView *flexi = nullptr;
    SorvelButton *btn_periksa = nullptr;

    void periksa();

private:
    void fitAmounts(const QList<QStringList> &rows);

    TextRowsModel *m_model = nullptr;
};
