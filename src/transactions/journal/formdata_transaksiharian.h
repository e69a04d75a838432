#pragma once

#include <QWidget>

#include "core/moneyamount.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalline.h"

class AccountBox;
class AmountBox;
class DateBox;
class JournalLinesModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SorvelButton;
class StripedGrid;

// DATA > TRANSAKSI HARIAN: journal vouchers of the working month. A header (reference,
// date), the voucher's lines in a grid (Insert adds, Enter edits, Delete removes a line)
// with a detail frame for the line being added or edited, and the running total. Every
// confirmed line is kept at once in HISGT0 under the reference; Save replaces the
// reference's lines in the month's ledger table and clears its work rows, in one
// transaction. Leaving the reference box opens that reference's saved voucher; "Load Data
// Historis" brings back the work rows of an unsaved one.
class formDATA_TRANSAKSIHARIAN : public QWidget
{
public:
    explicit formDATA_TRANSAKSIHARIAN(QWidget *parent = nullptr);

    QLineEdit *txtREF = nullptr;
    DateBox *dtpTANGGAL = nullptr;
    QLabel *lblTOTAL = nullptr;
    SorvelButton *btnSAVE = nullptr;
    SorvelButton *btnCANCEL = nullptr;
    SorvelButton *cmdLOAD = nullptr;
    StripedGrid *FLEX_GRID = nullptr;

    QGroupBox *frmDATA = nullptr;
    AccountBox *txtACCNO = nullptr;
    QLabel *lblACCNO = nullptr;
    QLineEdit *txtVALUTA = nullptr;
    QLabel *lblVALUTA = nullptr;
    QLabel *lblRATE = nullptr;
    QLineEdit *txtKET = nullptr;
    QLineEdit *txtDC = nullptr;
    AmountBox *tdbTRAVA = nullptr;
    QPushButton *cmdOK = nullptr;
    SorvelButton *cmdCANCEL = nullptr;

    JournalLinesModel *lines() const { return m_lines; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Tambah, Ubah };

    void buildLayout();
    QWidget *buildHeader();
    void buildDetailFrame();
    void connectFields();

    void CLEAR_TEXT();
    void TBLGRID();
    bool cekHEADER();
    bool cekDETAIL();
    void textOFF(bool enabled);
    void cekDC();
    void SIMPANDATAHIS(JournalLine &line);
    void saveGRID(const JournalLine &line);

    void insertLine();
    void editLine();
    void deleteLine();
    void confirmLine();
    void leaveFrame();
    void saveVoucher();
    void loadHistory();
    void cancelVoucher();

    bool leaveReference();
    void openVoucher(const QString &reference);
    JournalLedgerTable::Voucher voucherAsRead() const;
    void showStoredVoucher(JournalLedgerTable::SaveResult result);
    bool leaveDate();
    bool leaveAccount();
    void checkTypedAccount();
    bool leaveDc();

    JournalLine lineFromFrame() const;
    JournalHeader header() const;
    void showTotal();
    void selectFirstLine();
    void tell(const QString &text);

    JournalLinesModel *m_lines = nullptr;
    Mode m_mode = Mode::Tambah;
    int m_currentRow = 0;
    qint64 m_lineNotrx = 0;
    MoneyAmount m_lineRate;
    // The reference whose voucher the grid holds; leaving the box with it again keeps the
    // grid as it is.
    QString m_loadedReference;
    // That voucher as it was stored when the screen opened it (no lines: none was stored).
    JournalLedgerTable::Voucher m_asRead;
};
