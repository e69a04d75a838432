#pragma once

#include "app/maintenance/maintenancescreen.h"
#include "masterdata/cashbanktypes.h"
#include "platform/ui/valuerowsmodel.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;

// The cash/bank types (toolbar "&Data" > "Table Jenis Kas/Bank"): every type of JENISKB in a
// grid sorted by a header click, one set of fields for add, change and delete, and the
// printed list. Every write reloads the grid and clears the fields.
class formJENISKB : public MaintenanceScreen
{
public:
    explicit formJENISKB(QWidget *parent = nullptr);

    void CLEAR_TEXT() override;
    void DISPLAY_DATA(int row) override;
    void SHOWTBLGRID();

    ListEditGrid *flexi = nullptr;
    QLineEdit *txt_kode = nullptr;
    QLineEdit *txt_ket = nullptr;
    QRadioButton *optG_ya = nullptr;
    QRadioButton *optG_tidak = nullptr;
    QRadioButton *optR_ya = nullptr;
    QRadioButton *optR_tidak = nullptr;
    QRadioButton *optP_ya = nullptr;
    QRadioButton *optP_tidak = nullptr;

protected:
    void tambah() override;
    void ubah() override;
    void hapus() override;
    void cetak() override;

private:
    using Type = CashBankTypes::Type;

    struct FlagPair
    {
        QButtonGroup *group;
        QRadioButton *ya;
        QRadioButton *tidak;
    };

    void buildLayout();
    QWidget *buildDataFrame();
    QWidget *flagFrame(const QString &title, const QString &name, FlagPair &pair);
    void connectControls();
    void declareChecks();
    // After a write: the grid read again, the fields cleared.
    void reload();
    Type typedType() const;

    CashBankTypes m_types;
    ValueRowsModel<Type> *m_rows = nullptr;
    FlagPair m_giro{};
    FlagPair m_rate{};
    FlagPair m_periode{};
    // The type last read into the fields, as read; none after clearing.
    std::optional<Type> m_read;
};
