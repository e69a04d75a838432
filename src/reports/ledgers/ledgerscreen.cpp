/*
 * Builds the screen shared by the trial balance and the two ledgers: two date boxes showing the
 * working period, a first and a last account box with blue description labels, and a print button.
 * F4 or a double-click in an account box reaches eventFilter and opens lookUp. Leaving a box runs
 * leaveFirst or leaveLast through FieldValidation, and both check the account through
 * checkAccount. m_checkedFirst and m_checkedLast hold what the last check left in each box, so an
 * unchanged value is not checked again. print passes the report kind and both box values, as they
 * stand, to ledgerprint::print.
 */
#include "reports/ledgers/ledgerscreen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"
#include "tables/chartofaccounts.h"

namespace {

// The GM0 description of an account, or the empty text.
QString description(const QString &account)
{
    // Each call builds a ChartOfAccounts on the program's connection. An account with no entry
    // gives an empty label.
    const auto entry = ChartOfAccounts(*appState().connection).entry(account);
    return entry ? entry->desc : QString();
}

} // namespace

LedgerScreen::LedgerScreen(ledgerprint::Report report, const QString &heading, qreal headingPoints, QWidget *parent)
    : QWidget(parent), m_report(report)
{
    setWindowTitle(screenparts::caption());
    buildLayout(heading, headingPoints);
    // Both leave handlers return true, so leaving a box is never refused.
    FieldValidation::attach(txtDARI, [this] { return leaveFirst(); });
    FieldValidation::attach(txtSAMPAI, [this] { return leaveLast(); });
    connect(btnCETAKLAPORAN, &SorvelButton::Click, this, &LedgerScreen::print);
}

AccountBox *LedgerScreen::accountBox(const QString &name)
{
    auto *box = new AccountBox(AccountBox::Kind::CashBank, this);
    box->setObjectName(name);
    // The fixed width fits the text "0000.0000.00" plus 16 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.00")) + 16);
    KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
    // The screen watches the box's events so that eventFilter sees F4 and double-clicks.
    box->installEventFilter(this);
    return box;
}

QLabel *LedgerScreen::descriptionLabel(const QString &name)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    label->setMinimumWidth(260);
    return label;
}

void LedgerScreen::buildLayout(const QString &heading, qreal headingPoints)
{
    title = new QLabel(heading);
    title->setObjectName(QStringLiteral("title"));
    // These boxes only show the period. print does not read them and takes the month from appState
    // instead.
    dtpBULANINI = screenparts::shownDateBox(QStringLiteral("dtpBULANINI"), appState().periodStartDate(), this);
    dtpFISKAL = screenparts::shownDateBox(QStringLiteral("dtpFISKAL"), appState().fiscalYearStart, this);
    txtDARI = accountBox(QStringLiteral("txtDARI"));
    txtSAMPAI = accountBox(QStringLiteral("txtSAMPAI"));
    lblDARI = descriptionLabel(QStringLiteral("lblDARI"));
    lblSAMPAI = descriptionLabel(QStringLiteral("lblSAMPAI"));

    auto *period = screenparts::groupBox(QStringLiteral(" Periode "), this);
    auto *rows = new QGridLayout(period);
    rows->addWidget(screenparts::fieldLabel(QStringLiteral("Bulan Ini"), dtpBULANINI, period), 0, 0);
    rows->addWidget(dtpBULANINI, 0, 1, Qt::AlignLeft);
    rows->addWidget(screenparts::fieldLabel(QStringLiteral("Tahun Fiskal"), dtpFISKAL, period), 1, 0);
    rows->addWidget(dtpFISKAL, 1, 1, Qt::AlignLeft);
    rows->addWidget(screenparts::fieldLabel(QStringLiteral("Untuk Account"), txtDARI, period), 2, 0);
    rows->addWidget(txtDARI, 2, 1, Qt::AlignLeft);
    rows->addWidget(lblDARI, 2, 2);
    rows->addWidget(screenparts::fieldLabel(QStringLiteral("Sampai"), txtSAMPAI, period), 3, 0);
    rows->addWidget(txtSAMPAI, 3, 1, Qt::AlignLeft);
    rows->addWidget(lblSAMPAI, 3, 2);
    rows->addWidget(new QLabel(QStringLiteral("Kosongkan jika ingin memilih semua Account"), period), 4, 1, 1, 2);

    btnCETAKLAPORAN = screenparts::printButton(this);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(period);
    body->addWidget(btnCETAKLAPORAN);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(screenparts::banner(title, headingPoints, this));
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The lookup event of an account box: F4 or a double-click.
bool LedgerScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two account boxes are handled here; any other watched object goes to the base
    // filter.
    AccountBox *box = watched == txtDARI ? txtDARI : watched == txtSAMPAI ? txtSAMPAI : nullptr;
    if (box) {
        const bool f4 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4;
        if (f4 || event->type() == QEvent::MouseButtonDblClick) {
            lookUp(box);
            // Returning true consumes the event, so the F4 or the double-click does not reach the
            // box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The box takes what checkAccount gives, cut to its ten positions; its label is not touched.
void LedgerScreen::lookUp(AccountBox *box)
{
    trapDbError([&] {
        // The result is cut to accountLength positions. For example, "1101.0001.05" with a length
        // of 10 becomes "1101.0001.". The value is recorded as checked, so checkBox on leaving
        // only refreshes the label.
        box->setValue(checkAccount(box->value()).left(box->accountLength()));
        (box == txtDARI ? m_checkedFirst : m_checkedLast) = box->value();
    });
}

void LedgerScreen::checkBox(AccountBox *box, QLabel *label)
{
    // This is a reference to the member that belongs to this box, so the assignment below updates
    // that member.
    QString &checked = box == txtDARI ? m_checkedFirst : m_checkedLast;
    // Only a value that differs from the last checked one goes through checkAccount. The label is
    // refreshed in every case.
    if (box->value() != checked) {
        box->setValue(checkAccount(box->value()).left(box->accountLength()));
        checked = box->value();
    }
    label->setText(description(box->value()));
}

bool LedgerScreen::leaveFirst()
{
    // An empty first box means every account. It is left unchecked and its label is not touched.
    if (!txtDARI->value().isEmpty())
        trapDbError([this] { checkBox(txtDARI, lblDARI); });
    return true;
}

// An empty last box takes the first account as it stands.
bool LedgerScreen::leaveLast()
{
    trapDbError([this] {
        if (!txtSAMPAI->value().isEmpty()) {
            checkBox(txtSAMPAI, lblSAMPAI);
        } else if (!txtDARI->value().isEmpty()) {
            // The copied account counts as checked without going through checkAccount. For
            // example, a first box of "1101.0001." makes the range that single group.
            txtSAMPAI->setValue(txtDARI->value());
            m_checkedLast = txtSAMPAI->value();
            lblSAMPAI->setText(description(txtSAMPAI->value()));
        }
    });
    return true;
}

// The procedure runs inside the trap: a failure shows its error and nothing is printed.
void LedgerScreen::print()
{
    // The trap shows an error under the screen caption instead of letting it propagate.
    trapPrintError([this] { ledgerprint::print(m_report, txtDARI->value(), txtSAMPAI->value()); }, screenparts::caption());
}
