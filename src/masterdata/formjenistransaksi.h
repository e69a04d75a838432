#pragma once

#include "app/maintenance/maintenancescreen.h"
#include "masterdata/transactiontypes.h"
#include "platform/ui/valuerowsmodel.h"

class AccountBox;
class QButtonGroup;
class QLineEdit;
class QRadioButton;

// The cash/bank transaction types (toolbar "&Data" > "Jenis Transaksi Kas/Bank"): every type
// of JENISTR in a grid sorted by a header click, one set of fields for add, change and
// delete, and the printed list. "Ubah" rewrites the type that was copied into the fields,
// its number included. Every write reloads the grid and clears the fields.
class formJENISTRANSAKSI : public MaintenanceScreen
{
public:
    explicit formJENISTRANSAKSI(QWidget *parent = nullptr);

    void CLEAR_TEXT() override;
    void DISPLAY_DATA(int row) override;
    void SHOWTBLGRID();

    ListEditGrid *flexi = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QLineEdit *txt_level = nullptr;
    AccountBox *txt_dari = nullptr;
    AccountBox *txt_sd = nullptr;
    QRadioButton *optR_D = nullptr;
    QRadioButton *optR_C = nullptr;
    QRadioButton *optJ_ya = nullptr;
    QRadioButton *optJ_tidak = nullptr;

protected:
    void tambah() override;
    void ubah() override;
    void hapus() override;
    void cetak() override;

private:
    using Type = TransactionTypes::Type;

    void buildLayout();
    QWidget *buildDataFrame();
    QWidget *optionFrame(const QString &title, QButtonGroup *&group, QRadioButton *first, QRadioButton *second);
    void connectControls();
    void declareChecks();
    void refuse(WriteResult result, const QString &number, const QString &what);
    // After a write: the grid read again, the fields cleared.
    void reload();
    Type typedType() const;
    // The number of the type read into the fields, empty when none.
    QString loadedNumber() const;

    TransactionTypes m_types;
    ValueRowsModel<Type> *m_rows = nullptr;
    QButtonGroup *m_flow = nullptr;
    QButtonGroup *m_judul = nullptr;
    // The type last read into the fields, as read; none after clearing.
    std::optional<Type> m_read;
};
