/*
 * Shows the chart-of-accounts listing screen: three options, a range frame with two account boxes,
 * and a print button. "Semua" and "Posting" disable and empty the range, and "Tertentu" enables it
 * and puts the focus in the first box. F4 or a double-click in either box goes through eventFilter
 * to the shared account lookup. Leaving the upper box fills it from the lower one when it is
 * empty. print gathers choice() into chartListingRequest and shows the result inside
 * trapPrintError.
 */
#include "reports/listings/formlaporan_kodeperkiraan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/shell/keyfilters.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"
#include "reports/listings/accountlookup.h"

formLAPORAN_KODEPERKIRAAN::formLAPORAN_KODEPERKIRAAN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formLAPORAN_KODEPERKIRAAN"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    connect(opt_semua, &QRadioButton::clicked, this, &formLAPORAN_KODEPERKIRAAN::wholeChart);
    connect(opt_posting, &QRadioButton::clicked, this, &formLAPORAN_KODEPERKIRAAN::wholeChart);
    connect(opt_tertentu, &QRadioButton::clicked, this, &formLAPORAN_KODEPERKIRAAN::rangeChosen);
    FieldValidation::attach(txtACCNO2, [this] { return leaveUpper(); });
    connect(btnCETAKLAPORAN, &SorvelButton::Click, this, &formLAPORAN_KODEPERKIRAAN::print);
    // setChecked does not emit clicked, so wholeChart is called directly to start with the range
    // disabled and empty.
    opt_semua->setChecked(true);
    wholeChart();
}

AccountBox *formLAPORAN_KODEPERKIRAAN::accountBox(const QString &name, QWidget *parent)
{
    auto *box = new AccountBox(AccountBox::Kind::Ledger, parent);
    box->setObjectName(name);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.00")) + 16);
    KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    // The screen watches the box's events so that eventFilter sees the lookup gesture.
    box->installEventFilter(this);
    return box;
}

void formLAPORAN_KODEPERKIRAAN::buildLayout()
{
    title = new QLabel(QStringLiteral("Kode Perkiraan"));
    title->setObjectName(QStringLiteral("title"));
    auto *options = screenparts::groupBox(QStringLiteral(" Berdasarkan  "), this);
    opt_semua = new QRadioButton(QStringLiteral("Semua"), options);
    opt_semua->setObjectName(QStringLiteral("opt_semua"));
    opt_tertentu = new QRadioButton(QStringLiteral("Tertentu"), options);
    opt_tertentu->setObjectName(QStringLiteral("opt_tertentu"));
    opt_posting = new QRadioButton(QStringLiteral("Posting"), options);
    opt_posting->setObjectName(QStringLiteral("opt_posting"));
    auto *optionRows = new QVBoxLayout(options);
    for (QRadioButton *o : {opt_semua, opt_tertentu, opt_posting})
        optionRows->addWidget(o);

    // The frame's boxes are only enabled after "Tertentu" is clicked.
    frmTERTENTU = screenparts::groupBox(QStringLiteral("Tertentu"), this);
    frmTERTENTU->setObjectName(QStringLiteral("frmTERTENTU"));
    frmTERTENTU->setEnabled(false);
    // The boxes are children of the frame, so disabling the frame also disables them.
    txtACCNO1 = accountBox(QStringLiteral("txtACCNO1"), frmTERTENTU);
    txtACCNO2 = accountBox(QStringLiteral("txtACCNO2"), frmTERTENTU);
    auto *range = new QGridLayout(frmTERTENTU);
    range->addWidget(screenparts::fieldLabel(QStringLiteral("Account"), txtACCNO1, frmTERTENTU), 0, 0);
    range->addWidget(txtACCNO1, 0, 1);
    range->addWidget(screenparts::fieldLabel(QStringLiteral("Sampai"), txtACCNO2, frmTERTENTU), 1, 0);
    range->addWidget(txtACCNO2, 1, 1);

    auto *frames = new QHBoxLayout;
    frames->addWidget(options);
    frames->addWidget(frmTERTENTU);
    btnCETAKLAPORAN = screenparts::printButton(this);
    screenparts::layOutListing(this, screenparts::banner(title, 18, this), frames, btnCETAKLAPORAN);
}

// "Semua" and "Posting": no range; both boxes are emptied.
void formLAPORAN_KODEPERKIRAAN::wholeChart()
{
    frmTERTENTU->setEnabled(false);
    // The boxes are emptied so that a later switch to "Tertentu" starts from an empty range.
    // choice() reads the boxes whatever option is chosen.
    txtACCNO1->setValue(QString());
    txtACCNO2->setValue(QString());
}

void formLAPORAN_KODEPERKIRAAN::rangeChosen()
{
    frmTERTENTU->setEnabled(true);
    // Moving the focus into the first box starts the range entry there.
    txtACCNO1->setFocus();
}

// An empty upper box takes the lower one's account; leaving is never refused.
bool formLAPORAN_KODEPERKIRAAN::leaveUpper()
{
    // The upper box is filled only when it is empty and the lower one is given. For example, a
    // lower "1101" with an empty upper box becomes "1101" to "1101", which selects that one
    // account.
    if (txtACCNO2->value().isEmpty() && !txtACCNO1->value().isEmpty())
        txtACCNO2->setValue(txtACCNO1->value());
    return true;
}

bool formLAPORAN_KODEPERKIRAAN::eventFilter(QObject *watched, QEvent *event)
{
    // The lower box has no leave check, and only the lookup gesture is handled here; any other
    // event goes to the base filter.
    if ((watched == txtACCNO1 || watched == txtACCNO2) && isAccountLookupGesture(event)) {
        // watched is one of the two AccountBox members here, and returning true consumes the
        // gesture.
        lookUpAccount(static_cast<AccountBox *>(watched));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ChartListingChoice formLAPORAN_KODEPERKIRAAN::choice() const
{
    ChartListingChoice c;
    // "Posting" is tested first, then "Tertentu"; anything else counts as All.
    c.accounts = opt_posting->isChecked()    ? ChartListingChoice::Accounts::Posting
                 : opt_tertentu->isChecked() ? ChartListingChoice::Accounts::Range
                                             : ChartListingChoice::Accounts::All;
    c.fromAccount = txtACCNO1->value();
    c.toAccount = txtACCNO2->value();
    return c;
}

void formLAPORAN_KODEPERKIRAAN::print()
{
    // The company formulas are gathered when the print runs, and an error is shown under the
    // screen caption.
    trapPrintError([this] { showReport(chartListingRequest(choice(), reportCompanyFormulas())); }, screenparts::caption());
}
