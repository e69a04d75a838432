#pragma once

#include "platform/ui/entrydialog.h"
#include "transactions/cashbank/detailfields.h"

class AccountBox;
class AmountBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class SorvelButton;

// The line dialog of a cash/bank voucher item: the cash/bank account, the counter account,
// debit or credit of the cash/bank side, the amount, description, giro number and an
// optional payment period. Both accounts must be posting accounts of GM0 (the cash/bank
// account also in KB). It writes nothing to the database.
//
// One dialog serves every item. The caller sets the public fields, calls openDetail(),
// shows the dialog modally and reads the fields back when add_ok is true:
//
//     detail.for_edit = false;
//     detail.fields.kb = "";
//     detail.fields.dc = "D";
//     detail.openDetail();
//     ui::execDialog(detail);
//     if (detail.add_ok) use(detail.fields);
class formDETAILTRANSAKSI : public EntryDialog
{
public:
    explicit formDETAILTRANSAKSI(QWidget *parent = nullptr);

    // In: true to edit the item in `fields`, false to add one (only fields.kb and fields.dc
    // are read then). Out, when "Tambah" accepted: the item as entered.
    bool for_edit = false;
    DetailFields fields;
    // The voucher's typed sequence, set for an add; the dialog does not use it.
    QString no_vcr;
    // False when the dialog loads; true once "Tambah" has accepted the fields.
    bool add_ok = false;

    // Loads the dialog afresh from the public fields; throws DbError.
    void openDetail();
    void CLEAR_DETAIL();
    // The completeness check of "Tambah": the first failing test shows its message.
    bool cekDATA();
    // True when GM0 holds the number as a posting account; a database error is shown and
    // answers false.
    bool isPOSTING(const QString &accno);

    QLabel *title = nullptr;
    AccountBox *txt_kb = nullptr;
    QLabel *lbl_kb = nullptr;
    AccountBox *txt_lawan = nullptr;
    QLabel *lbl_lawan = nullptr;
    QRadioButton *opt_d = nullptr;
    QRadioButton *opt_c = nullptr;
    AmountBox *txt_nilai = nullptr;
    QLineEdit *txt_keterangan = nullptr;
    QLineEdit *txt_giro = nullptr;
    QLineEdit *txt_rate = nullptr;
    QDateEdit *txt_tgl1 = nullptr;
    QDateEdit *txt_tgl2 = nullptr;
    QCheckBox *Chk_Aktif = nullptr;
    SorvelButton *cmdTUTUP = nullptr;
    SorvelButton *btn_tambah = nullptr;
    QLineEdit *txt_jenisTrx = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildDataFrame();
    void connectControls();
    void fillForEdit();
    // The account check of a box (F5 and leaving it): the exact code or one picked in the
    // lookup, which must be a posting account. False when the account was refused.
    bool checkKb();
    bool checkLawan();
    bool refuseNonPosting(AccountBox *box, QLabel *label);
    void aktifkan();
    void tambah();
};
