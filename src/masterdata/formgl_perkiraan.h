#pragma once

#include "app/maintenance/maintenancescreen.h"
#include "platform/ui/valuerowsmodel.h"
#include "tables/chartofaccounts.h"

class AccountBox;
class AmountBox;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

// The chart of accounts (DATA > PERKIRAAN): every account of GM0 in a grid with two
// incremental searches, and one set of fields that serves add, change and delete. The
// opening balance is shown and written only for a posting account in the first month of
// the fiscal year. The grid is filled on opening and then edited in place after each write.
class formGL_PERKIRAAN : public MaintenanceScreen
{
public:
    explicit formGL_PERKIRAAN(QWidget *parent = nullptr);

    void CLEAR_TEXT() override;
    void DISPLAY_DATA(int row) override;
    void SHOWTBLGRID();
    void TBLGRID();
    // The grid row (as shown) of the account number typed, -1 when none.
    int SEARCHGRID() const;
    void FIND_TEXT(int column, const QString &text);

    QLineEdit *txt_SrcKode = nullptr;
    QLineEdit *txt_SrcKeterangan = nullptr;
    ListEditGrid *FLEXI = nullptr;
    AccountBox *txt_kode = nullptr;
    QLineEdit *txt_curr = nullptr;
    QLabel *lbl_curr = nullptr;
    QLineEdit *txt_keterangan = nullptr;
    QLineEdit *txt_level = nullptr;
    QRadioButton *opt_y = nullptr;
    QRadioButton *opt_n = nullptr;
    AmountBox *tdbSAWAL = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void tambah() override;
    void ubah() override;
    void hapus() override;

private:
    using Account = ChartOfAccounts::Account;

    void buildLayout();
    QWidget *buildDataFrame();
    void connectControls();
    void declareChecks();
    void postingChosen();
    bool leaveCurrency();
    Account typedAccount() const;
    std::optional<MoneyAmount> typedOpening() const;
    bool openingEditable() const;
    // Takes the deleted account's row out of the grid; a chart left empty shows its one blank row.
    void removeGridRow(const QString &code);

    ChartOfAccounts m_accounts;
    ValueRowsModel<Account> *m_rows = nullptr;
    QButtonGroup *m_posting = nullptr;
    // The account last read into the fields, as read; none after clearing.
    std::optional<Account> m_read;
};
