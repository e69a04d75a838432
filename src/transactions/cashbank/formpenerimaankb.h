#pragma once

#include <QWidget>

#include "transactions/cashbank/formdetailtransaksi.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/cashbank/kbworktable.h"

#include <functional>

class DateBox;
class KbItemsModel;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class SorvelButton;
class StripedGrid;

// Cash/bank vouchers of the working month (toolbar "&Transaksi"): receipts when sKODE is
// "D", disbursements otherwise, each through a cash ("Kas") or bank ("Bank") account. The
// number is a locked prefix (CR, BR, CD or BD and the month) and a typed sequence. Items are
// added and changed through the line dialog and kept at once in HISTRANS. "Tambah Vcr"
// saves a new voucher, "Ubah Vcr" rewrites a saved one, "Hapus Vcr" deletes one, each in
// one transaction: one TRANSmm row and two JOURNALmm legs per item.
class formPENERIMAANKB : public QWidget
{
    Q_OBJECT
    // "D" receipts, "C" disbursements. Set by the main window before every showing; a new
    // value on an open screen opens it afresh for that kind.
    Q_PROPERTY(QString sKODE READ sKODE WRITE setSKODE)

public:
    explicit formPENERIMAANKB(QWidget *parent = nullptr);

    QString sKODE() const { return m_sKODE; }
    void setSKODE(const QString &kode);

    // The operations of the screen.
    void CLEAR_VOUCHER();
    int selectedITEM() const;
    void showDETAIL(int mode);
    bool cekVOUCHER(const QString &mode);
    bool DISPLAY_VOUCHER();
    bool cekNOTRXLIST(qint64 notrx) const;

    const KbItemsModel *items() const { return m_items; }
    // The running total: debits minus credits of the items.
    MoneyAmount total() const;
    QString loadedNumber() const { return m_loadedNumber; }
    QString sourceCode() const { return m_source; }
    formDETAILTRANSAKSI &detail() { return m_detail; }

    QLabel *title = nullptr;
    QRadioButton *opt_K = nullptr;
    QRadioButton *opt_B = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_no = nullptr;
    QToolButton *btn_search = nullptr;
    DateBox *txt_tgl = nullptr;
    QLineEdit *txt_nilaiVoucher = nullptr;
    QLineEdit *txt_mxbulan = nullptr;
    QLineEdit *txt_mxtahun = nullptr;
    StripedGrid *Data = nullptr;
    SorvelButton *btn_additem = nullptr;
    SorvelButton *btn_edititem = nullptr;
    SorvelButton *btn_delitem = nullptr;
    SorvelButton *btn_tambah = nullptr;
    SorvelButton *btn_ubah = nullptr;
    SorvelButton *btn_hapus = nullptr;
    SorvelButton *btn_reset = nullptr;
    SorvelButton *btn_tutup = nullptr;
    SorvelButton *cmdLOAD = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildHeader();
    QLayout *buildButtons();
    void connectControls();

    void openScreen();
    void kindChosen(QRadioButton *option);
    void showKindOfNumber();
    QString prefixOf(bool kas) const;
    QString number() const;
    KbVoucherHeader header() const;
    void showTotal();
    int workingMonth() const;

    void addItem();
    void editItem();
    void deleteItem();
    bool prepareDetail(bool forEdit, int row);
    void saveWorkRow(int row, bool insert);
    void pickVoucher(bool fromKode);
    void search();
    void tambahVoucher();
    void ubahVoucher();
    void writeChecked(const QString &mode, const std::function<KbWrite(KbVoucherTables &)> &write);
    void hapusVoucher();
    std::optional<KbSavedVoucher> asReadOf(const QString &number) const;
    void showStoredVoucher(KbWrite result);
    void loadHistory();
    bool numberComplete();
    void tell(const QString &text);

    formDETAILTRANSAKSI m_detail;
    KbItemsModel *m_items = nullptr;
    QString m_sKODE;
    bool m_opened = false;
    QString m_source;
    QString m_prefix;
    QString m_loadedNumber;
    // The voucher of m_loadedNumber as it was stored when the screen opened it.
    std::optional<KbSavedVoucher> m_asRead;
};
