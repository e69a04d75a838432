#pragma once

#include "app/maintenance/maintenancescreen.h"
#include "platform/ui/valuerowsmodel.h"
#include "tables/cashbankaccounts.h"

class AccountBox;
class AmountBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;

// The cash/bank accounts (toolbar "&Data" > "Master Account Kas/Bank"): every account of KB
// in a grid, one set of fields for add, change and delete, the opening balance of the year
// and the working month's figures of the account copied into the fields, and the printed
// list. "Ubah" rewrites the account that was copied into the fields, its number included.
// Every write reloads the grid and clears the fields.
class formMASTERACCOUNT : public MaintenanceScreen
{
public:
    explicit formMASTERACCOUNT(QWidget *parent = nullptr);

    void CLEAR_TEXT() override;
    void SHOWTBLGRID();
    // Copies a grid row (as shown) into the fields and shows the account's figures.
    void DISPLAY_DATA(int row) override;

    ListEditGrid *flexi = nullptr;
    AccountBox *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QLineEdit *txt_jenis = nullptr;
    QLabel *lbl_jenis = nullptr;
    AmountBox *txt_fasilitas = nullptr;
    QDateEdit *txt_close = nullptr;
    QCheckBox *Chk_Aktif = nullptr;
    AmountBox *txt_nTawal = nullptr;
    QLineEdit *txt_nBawal = nullptr;
    QLineEdit *txt_nSaldo = nullptr;
    QLineEdit *txt_nAkhir = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void tambah() override;
    void ubah() override;
    void hapus() override;
    void cetak() override;

private:
    using Account = CashBankAccounts::Account;

    void buildLayout();
    QWidget *buildDataFrame();
    QLayout *buildFields(QWidget *frame);
    QLayout *buildBalances(QWidget *frame);
    void connectControls();
    void declareChecks();
    int typeKey(int code);
    void typeLookup();
    void showTypeName();
    void showBalances();
    void refuse(WriteResult result, const QString &number, const QString &what);
    // After a write: the grid read again, the fields cleared.
    void reload();
    Account typedAccount() const;
    // The number of the account read into the fields, empty when none.
    QString loadedNumber() const;
    bool openingEditable() const;

    CashBankAccounts m_accounts;
    ValueRowsModel<Account> *m_rows = nullptr;
    // The account last read into the fields, as read; none after clearing.
    std::optional<Account> m_read;
};
