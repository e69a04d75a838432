/*
 * Runs the fiscal-period screen: a two-digit month field and a four-digit year field that accept
 * only digits. The constructor reads the X_TAHUN and X_BULAN parameters from the open connection,
 * taking the fiscal year from X_TAHUN's date, and clears AppState.periodOK. Leaving the month
 * zero-pads it and checks 1..12. Leaving the year checks that it lies between 1000 and the fiscal
 * year. OK checks that both fields are filled, hands them to PeriodChoice::confirm and closes the
 * screen only on Confirmed, showing a message for each missing table.
 */
#include "app/startup/formtahun.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "app/startup/periodchoice.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/whiteband.h"

namespace {

// Digits and Backspace pass; Enter moves on; any other key beeps and is dropped.
QLineEdit *periodField(QWidget *parent, const QString &name, int length)
{
    QLineEdit *field = screenparts::textBox(name, length, parent);
    field->setAlignment(Qt::AlignCenter);
    // Each field is as wide as length + 2 zeros plus 12 pixels, e.g. a 4-digit field with an
    // 8-pixel zero is 8 * 6 + 12 = 60 pixels.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 2) + 12);
    KeyPressFilter::install(field, keyDigitsOnly);
    return field;
}

} // namespace

formTAHUN::formTAHUN(QWidget *parent) : EntryDialog(Placement::UpperThird, parent)
{
    setObjectName(QStringLiteral("formTAHUN"));
    setWindowTitle(QStringLiteral("FORM TAHUN GL"));
    buildLayout();

    AppState &state = appState();
    Database &db = *state.connection;
    const QDate fiscalStart = dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
    if (!fiscalStart.isValid())
        throw DbError(QStringLiteral("The company parameter X_TAHUN (start of the fiscal year) holds no date."));
    // Kept in AppState: leaveYear uses it as the upper bound, and yearDatabase uses it to decide
    // which database to open.
    state.fiscalYear = fiscalStart.year();
    txtTAHUN->setText(QString::number(state.fiscalYear));
    txtBULAN->setText(dbvalue::toText(getParameter(db, QStringLiteral("X_BULAN"), QStringLiteral("1"))));
    // The month as loaded, put back when a typed month is refused.
    m_previousMonth = txtBULAN->text();
    // The field is full with the month shown: a typed month replaces it.
    txtBULAN->selectAll();
    // Stays false unless PeriodChoice::confirm succeeds, so closing the screen any other way ends
    // the start-up.
    state.periodOK = false;

    FieldValidation::attach(txtBULAN, [this] { return leaveMonth(); });
    FieldValidation::attach(txtTAHUN, [this] { return leaveYear(); });
    // The reconnection and table checks in confirm run inside trapDbError.
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapDbError([this] { okClicked(); }); });
}

void formTAHUN::buildLayout()
{
    QLabel *band = ui::whiteBand(QStringLiteral("KALMERA VURADOD INDONESIA"), this);

    txtBULAN = periodField(this, QStringLiteral("txtBULAN"), 2);
    txtTAHUN = periodField(this, QStringLiteral("txtTAHUN"), 4);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Bulan"), txtBULAN, this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1);
    fields->addWidget(txtBULAN, 0, 2, Qt::AlignLeft);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Tahun"), txtTAHUN, this), 1, 0);
    fields->addWidget(new QLabel(QStringLiteral(":"), this), 1, 1);
    fields->addWidget(txtTAHUN, 1, 2, Qt::AlignLeft);
    fields->setContentsMargins(40, 12, 40, 4);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(band);
    layout->addLayout(fields);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool formTAHUN::leaveMonth()
{
    const QString text = txtBULAN->text();
    if (!text.isEmpty())
        txtBULAN->setText(QStringLiteral("%1").arg(text.toInt(), 2, 10, QLatin1Char('0')));
    const int month = text.toInt();
    if (month >= 1 && month <= 12)
        return true;
    showError(QStringLiteral("Error, Penginputan Bulan salah .....!!"));
    // The refused month is replaced by the one loaded from X_BULAN.
    txtBULAN->setText(m_previousMonth);
    return false;
}

bool formTAHUN::leaveYear()
{
    const QString text = txtTAHUN->text();
    const int year = text.toInt();
    // More than 999 means at least four digits; later than the fiscal year is refused. E.g. with
    // fiscal year 2024, "2023" passes, while "2025" or "99" is silently replaced by 2024.
    if (!text.isEmpty() && year > 999 && year <= appState().fiscalYear)
        return true;
    txtTAHUN->setText(QString::number(appState().fiscalYear));
    return false;
}

void formTAHUN::okClicked()
{
    // The fields can still be empty when OK is pressed, so both are checked again here.
    if (txtBULAN->text().isEmpty()) {
        showError(QStringLiteral("Error, Penginputan Bulan tidak boleh kosong ....!!"));
        txtBULAN->setFocus();
        return;
    }
    if (txtTAHUN->text().isEmpty()) {
        showError(QStringLiteral("Error, Penginputan Tahun tidak boleh kosong ....!!"));
        txtTAHUN->setFocus();
        return;
    }
    // Only Confirmed closes the screen; every other outcome keeps it open for another try.
    switch (PeriodChoice::confirm(txtBULAN->text(), txtTAHUN->text())) {
    case PeriodChoice::Outcome::Confirmed:
        accept();
        break;
    case PeriodChoice::Outcome::ConnectFailed:
        // This screen shows no message of its own when the connection fails.
        break;
    case PeriodChoice::Outcome::MissingChartOfAccounts:
        showError(QStringLiteral("Error, Table : GM0 tidak ada (tidak ketemu) ....!"));
        break;
    case PeriodChoice::Outcome::MissingLedgerTable:
        // confirm sets ledgerTable before it returns this outcome, so the message names the table
        // it looked for.
        showError(QStringLiteral("Error, Table : ") + appState().ledgerTable
                  + QStringLiteral(" tidak ada (tidak ketemu) ....!"));
        break;
    }
}

void formTAHUN::showError(const QString &text)
{
    ui::showMessage(text, ui::Icon::Information, QStringLiteral("Kalmera"));
}
