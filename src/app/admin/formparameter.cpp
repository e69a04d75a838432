/*
 * Shows and saves the company parameters in a fixed-size form. The constructor builds the widgets,
 * installs key filters and loads the values, and only then connects the date picker, so loading
 * never counts as an edit. The picker's minimum date, shown blank, stands for a missing start.
 * m_startStored and m_startSet decide whether the shown date is saved. A database error during
 * save is caught by trapDbError.
 */
#include "app/admin/formparameter.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/admin/companyparameters.h"
#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"

namespace {

// The picker shows this date as an empty field: no fiscal-year start is stored.
const QDate noDate(1753, 1, 1);

} // namespace

formPARAMETER::formPARAMETER(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formPARAMETER"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    for (QLineEdit *name : {txtX_COMP, txtX_COMPANY})
        KeyPressFilter::install(name, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txtX_KODE, [](int code) { return keyAlpha(code); });
    for (AccountBox *account : {txtX_PLACC, txtX_RETAIN, txtX_REVACC})
        KeyPressFilter::install(account, [](int code) { return keyNextField(code); });
    load();
    // Only user level 0 may edit the start; other users see it but cannot change it.
    dtpX_TAHUN->setEnabled(appState().userLevel == 0);
    // This is connected after load(), so the setDate there does not set m_startSet; only a later
    // change counts.
    connect(dtpX_TAHUN, &QDateEdit::dateChanged, this, [this] { m_startSet = true; });
    connect(cmdSAVE, &QPushButton::clicked, this, [this] { trapDbError([this] { save(); }); });
}

void formPARAMETER::buildLayout()
{
    // The columns hold 100 characters; longer text could not be saved.
    const auto textBox = [this](const char *name) { return screenparts::textBox(QLatin1String(name), 100, this); };
    const auto accountBox = [this](const char *name) {
        auto *box = new AccountBox(AccountBox::Kind::Ledger, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    txtX_COMP = textBox("txtX_COMP");
    txtX_COMPANY = textBox("txtX_COMPANY");
    txtX_KODE = textBox("txtX_KODE");
    dtpX_TAHUN = new QDateEdit(this);
    dtpX_TAHUN->setObjectName(QStringLiteral("dtpX_TAHUN"));
    dtpX_TAHUN->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpX_TAHUN->setCalendarPopup(true);
    // With noDate as the minimum and a blank special-value text, the field shows empty whenever
    // its date is noDate.
    dtpX_TAHUN->setMinimumDate(noDate);
    dtpX_TAHUN->setSpecialValueText(QStringLiteral(" "));
    txtX_PLACC = accountBox("txtX_PLACC");
    txtX_RETAIN = accountBox("txtX_RETAIN");
    txtX_REVACC = accountBox("txtX_REVACC");
    cmdSAVE = new QPushButton(QStringLiteral("&Save"), this);
    cmdSAVE->setObjectName(QStringLiteral("cmdSAVE"));

    auto *startLabel = screenparts::fieldLabel(QStringLiteral("Tanggal Awal Tahun Fiskal"), dtpX_TAHUN, this);
    startLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto *fields = new QFormLayout;
    fields->setContentsMargins(16, 8, 16, 8);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Nama Perusahaan"), txtX_COMP, this), txtX_COMP);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Nama Cabang"), txtX_COMPANY, this), txtX_COMPANY);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Kode Cabang"), txtX_KODE, this), txtX_KODE);
    fields->addRow(startLabel, dtpX_TAHUN);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Rugi Laba Tahun Berjalan"), txtX_PLACC, this), txtX_PLACC);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Rugi Laba Ditahan"), txtX_RETAIN, this), txtX_RETAIN);
    fields->addRow(screenparts::fieldLabel(QStringLiteral("Revenue"), txtX_REVACC, this), txtX_REVACC);
    // The code, date and account fields are narrowed to 130 pixels so they all fit the form's
    // fixed 520 by 360 size.
    for (QWidget *narrow : {static_cast<QWidget *>(txtX_KODE), static_cast<QWidget *>(dtpX_TAHUN),
                            static_cast<QWidget *>(txtX_PLACC), static_cast<QWidget *>(txtX_RETAIN),
                            static_cast<QWidget *>(txtX_REVACC)})
        narrow->setFixedWidth(130);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(ui::lookupBanner(new QLabel(this), font(), this));
    layout->addLayout(fields);
    layout->addWidget(cmdSAVE, 0, Qt::AlignCenter);
    setFixedSize(520, 360);
}

void formPARAMETER::load()
{
    const CompanyParameters p = readCompanyParameters(*appState().connection);
    txtX_COMP->setText(p.company);
    txtX_COMPANY->setText(p.branchName);
    txtX_KODE->setText(p.branchCode);
    m_startStored = p.fiscalYearStart.isValid();
    // A missing start puts the picker at noDate, which shows as blank.
    dtpX_TAHUN->setDate(m_startStored ? p.fiscalYearStart : noDate);
    txtX_PLACC->setValue(p.profitLossAccount);
    txtX_RETAIN->setValue(p.retainedAccount);
    txtX_REVACC->setValue(p.revenueAccount);
}

// The start stored, or the one an ADMIN set; a start that is not stored is never written
// from whatever the picker happens to show.
QDate formPARAMETER::fiscalYearStartToSave() const
{
    // If nothing is stored and the user picks a date, m_startSet makes that date saved. If nothing
    // is stored and the picker is untouched, the result is invalid and X_TAHUN is not written. A
    // picker back at noDate also gives invalid, which keeps any stored start.
    const QDate shown = dtpX_TAHUN->date();
    if (shown == noDate || !(m_startStored || m_startSet))
        return QDate();
    return shown;
}

void formPARAMETER::save()
{
    CompanyParameters p;
    p.company = txtX_COMP->text();
    p.branchName = txtX_COMPANY->text();
    p.branchCode = txtX_KODE->text();
    p.fiscalYearStart = fiscalYearStartToSave();
    p.profitLossAccount = txtX_PLACC->value();
    p.retainedAccount = txtX_RETAIN->value();
    p.revenueAccount = txtX_REVACC->value();
    // If this throws, trapDbError takes the error, and the message and reload below are skipped.
    saveCompanyParameters(*appState().connection, p);
    ui::showMessage(QStringLiteral("Data telah disimpan"), ui::Icon::Information, QStringLiteral("Info"));
    loadCompanyParameters();
}
