/*
 * Builds the daily-transaction listing screen and turns its choices into a printed report. Three
 * groups of radio buttons choose the source (GL only or all), the grouping (date, account or
 * reference) and whether limits apply. A range frame holds three from/to pairs of boxes and is
 * enabled only while "Batas tertentu" is chosen. connectControls wires key filters, checks on
 * leaving a box and the buttons, so it must run after buildLayout has created every box. On print,
 * choice() reads all the controls into a DailyListingChoice, and dailyListingRequest builds the
 * report from that choice, the period start and the company formulas.
 */
#include "reports/listings/formlaporan_transaksiharian.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "app/shell/reportprinting.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "reports/listings/accountlookup.h"

namespace {

// Creates the radio button with no parent; optionGroup later moves it into its group box.
QRadioButton *option(const QString &name, const QString &text)
{
    auto *o = new QRadioButton(text);
    o->setObjectName(name);
    return o;
}

// An empty upper box takes the lower box's text when it is left.
void fillUpper(QLineEdit *upper, const QString &lower)
{
    // Only an empty upper box is filled; text the user already typed there is kept, even if it
    // sorts below the lower box.
    if (upper->text().isEmpty() && !lower.isEmpty())
        upper->setText(lower);
}

} // namespace

// Defaults are GL only, by date, no limits. setChecked does not emit clicked, so noLimits is
// called by hand to start the range frame disabled and empty.
formLAPORAN_TRANSAKSIHARIAN::formLAPORAN_TRANSAKSIHARIAN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formLAPORAN_TRANSAKSIHARIAN"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    connectControls();
    opt_input_GL->setChecked(true);
    opt_tgl->setChecked(true);
    opt_semua->setChecked(true);
    noLimits();
}

// Each button is moved into its own group box. Qt radio buttons exclude one another only among
// siblings, so each group keeps its own single choice.
QGroupBox *formLAPORAN_TRANSAKSIHARIAN::optionGroup(const QString &caption, std::initializer_list<QRadioButton *> options)
{
    auto *group = screenparts::groupBox(caption, this);
    auto *rows = new QVBoxLayout(group);
    for (QRadioButton *o : options) {
        o->setParent(group);
        rows->addWidget(o);
    }
    return group;
}

// The left column holds the source and grouping groups. The right column holds the limits and the
// range frame, and the stretch pushes them to the top.
void formLAPORAN_TRANSAKSIHARIAN::buildLayout()
{
    title = new QLabel(QStringLiteral("Transaksi Harian "));
    title->setObjectName(QStringLiteral("title"));
    opt_input_GL = option(QStringLiteral("opt_input_GL"), QStringLiteral("GL Saja"));
    opt_input_Semua = option(QStringLiteral("opt_input_Semua"), QStringLiteral("Semua"));
    opt_tgl = option(QStringLiteral("opt_tgl"), QStringLiteral("Tanggal Transaksi"));
    opt_kode = option(QStringLiteral("opt_kode"), QStringLiteral("Kode Perkiraan"));
    opt_referensi = option(QStringLiteral("opt_referensi"), QStringLiteral("Nomor Referensi"));
    opt_semua = option(QStringLiteral("opt_semua"), QStringLiteral("Semua"));
    opt_batastertentu = option(QStringLiteral("opt_batastertentu"), QStringLiteral("Batas tertentu"));

    auto *left = new QVBoxLayout;
    left->addWidget(optionGroup(QStringLiteral(" Yang di Input di "), {opt_input_GL, opt_input_Semua}));
    left->addWidget(optionGroup(QStringLiteral(" Berdasarkan  "), {opt_tgl, opt_kode, opt_referensi}));
    auto *right = new QVBoxLayout;
    // The box of the limits shows no title; it and its "Semua" are read by what they choose.
    QGroupBox *limits = optionGroup(QString(), {opt_semua, opt_batastertentu});
    limits->setAccessibleName(QStringLiteral("Batas"));
    opt_semua->setAccessibleName(QStringLiteral("Batas: Semua"));
    right->addWidget(limits);
    right->addWidget(buildRange());
    right->addStretch(1);
    auto *frames = new QHBoxLayout;
    frames->addLayout(left);
    frames->addLayout(right);

    btnCETAKLAPORAN = screenparts::printButton(this);
    screenparts::layOutListing(this, screenparts::banner(title, 18, this), frames, btnCETAKLAPORAN);
}

// The frame has no caption, so its accessible name is taken from the "Batas tertentu" option that
// enables it.
QGroupBox *formLAPORAN_TRANSAKSIHARIAN::buildRange()
{
    frmRANGE = screenparts::groupBox(QString(), this);
    frmRANGE->setObjectName(QStringLiteral("frmRANGE"));
    frmRANGE->setAccessibleName(opt_batastertentu->text());
    dtpTANGGAL1 = new DateBox(frmRANGE);
    dtpTANGGAL1->setObjectName(QStringLiteral("dtpTANGGAL1"));
    dtpTANGGAL2 = new DateBox(frmRANGE);
    dtpTANGGAL2->setObjectName(QStringLiteral("dtpTANGGAL2"));
    txtACCNO1 = new AccountBox(AccountBox::Kind::Ledger, frmRANGE);
    txtACCNO1->setObjectName(QStringLiteral("txtACCNO1"));
    txtACCNO2 = new AccountBox(AccountBox::Kind::Ledger, frmRANGE);
    txtACCNO2->setObjectName(QStringLiteral("txtACCNO2"));
    txtREF1 = screenparts::textBox(QStringLiteral("txtREF1"), 11, frmRANGE);
    txtREF2 = screenparts::textBox(QStringLiteral("txtREF2"), 11, frmRANGE);
    // Wide enough for an account number of the form 0000.0000.00 plus 16 pixels, and given to all
    // six boxes so the columns line up.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.00")) + 16;
    // Row 0 holds the dates, row 1 the accounts and row 2 the references; column 0 is the lower
    // bound and column 1 the upper bound.
    QLineEdit *const boxes[3][2] = {{dtpTANGGAL1, dtpTANGGAL2}, {txtACCNO1, txtACCNO2}, {txtREF1, txtREF2}};
    const char *labels[3] = {"Tanggal", "Account", "Referensi"};
    auto *grid = new QGridLayout(frmRANGE);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(screenparts::fieldLabel(QLatin1String(labels[r]), boxes[r][0], frmRANGE), r, 0);
        grid->addWidget(boxes[r][0], r, 1);
        grid->addWidget(screenparts::fieldLabel(QStringLiteral("Sampai"), boxes[r][1], frmRANGE), r, 2);
        // Three rows share "Sampai": the second box is read after its row.
        boxes[r][1]->setAccessibleName(QStringLiteral("%1 Sampai").arg(QLatin1String(labels[r])));
        grid->addWidget(boxes[r][1], r, 3);
        for (QLineEdit *box : boxes[r])
            box->setFixedWidth(width);
    }
    return frmRANGE;
}

void formLAPORAN_TRANSAKSIHARIAN::connectControls()
{
    // The date boxes get keyNextField, and the account and reference boxes get keyUpper, as
    // key-code callbacks through KeyPressFilter.
    for (QLineEdit *box : {static_cast<QLineEdit *>(dtpTANGGAL1), static_cast<QLineEdit *>(dtpTANGGAL2)})
        KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
    for (QLineEdit *box : {static_cast<QLineEdit *>(txtACCNO1), static_cast<QLineEdit *>(txtACCNO2), txtREF1, txtREF2})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    // The form watches all six boxes itself, so eventFilter can handle account lookup and Escape.
    for (QLineEdit *box : rangeBoxes())
        box->installEventFilter(this);
    // The lower date is checked against the working month when it is left. A false result refuses
    // the leave.
    FieldValidation::attach(dtpTANGGAL1, [this] { return checkDate(dtpTANGGAL1); });
    FieldValidation::attach(dtpTANGGAL2, [this] { return leaveUpperDate(); });
    // Leaving an empty upper account copies the lower one. This check never refuses.
    FieldValidation::attach(txtACCNO2, [this] {
        if (txtACCNO2->value().isEmpty() && !txtACCNO1->value().isEmpty())
            txtACCNO2->setValue(txtACCNO1->value());
        return true;
    });
    FieldValidation::attach(txtREF2, [this] {
        fillUpper(txtREF2, txtREF1->text());
        return true;
    });
    // These connect to clicked, not toggled, so the setChecked calls in the constructor do not run
    // these slots.
    connect(opt_semua, &QRadioButton::clicked, this, &formLAPORAN_TRANSAKSIHARIAN::noLimits);
    connect(opt_batastertentu, &QRadioButton::clicked, this, &formLAPORAN_TRANSAKSIHARIAN::limitsChosen);
    connect(btnCETAKLAPORAN, &SorvelButton::Click, this, &formLAPORAN_TRANSAKSIHARIAN::print);
}

// "Semua": no limits; the six boxes are emptied.
void formLAPORAN_TRANSAKSIHARIAN::noLimits()
{
    // choice() reads the boxes even when limits are off, so they are emptied, not only disabled,
    // to keep stale bounds out of the request.
    frmRANGE->setEnabled(false);
    dtpTANGGAL1->clearDate();
    dtpTANGGAL2->clearDate();
    txtACCNO1->setValue(QString());
    txtACCNO2->setValue(QString());
    txtREF1->clear();
    txtREF2->clear();
}

void formLAPORAN_TRANSAKSIHARIAN::limitsChosen()
{
    frmRANGE->setEnabled(true);
    // Focus goes to the lower date so typing starts with the first bound.
    dtpTANGGAL1->setFocus();
}

// A date outside the working month is refused: the box is emptied and keeps the focus. A
// day that is not a real date counts as outside, and the message names what was typed.
bool formLAPORAN_TRANSAKSIHARIAN::checkDate(DateBox *box)
{
    // An empty box is always accepted.
    if (box->isEmpty())
        return true;
    // The working month runs from the period start to the day before the next period start. For
    // example, a next start of 1 April gives a last day of 31 March.
    const QDate first = appState().periodStartDate();
    const QDate last = appState().nextPeriodStart.addDays(-1);
    const QDate day = box->date();
    // An invalid date fails isValid and falls through to the refusal, just as a date outside the
    // month does.
    if (day.isValid() && day >= first && day <= last)
        return true;
    ui::msgBox(box->refusal(QStringLiteral("Range tanggal harus diantara  : ") + first.toString(QStringLiteral("dd/MM/yyyy"))
                            + QStringLiteral(" s/d ") + last.toString(QStringLiteral("dd/MM/yyyy"))));
    // The refused box is emptied and its cursor is put at the start before false is returned.
    box->clearDate();
    box->setCursorPosition(0);
    return false;
}

// An empty upper date takes the lower one; another is checked as the lower one is.
bool formLAPORAN_TRANSAKSIHARIAN::leaveUpperDate()
{
    // When both dates are empty, the upper one stays empty and is accepted.
    if (dtpTANGGAL2->isEmpty()) {
        if (dtpTANGGAL1->date().isValid())
            dtpTANGGAL2->setDate(dtpTANGGAL1->date());
        return true;
    }
    return checkDate(dtpTANGGAL2);
}

// These are the six range boxes in row order. eventFilter uses this list to decide where Escape is
// swallowed.
QList<QLineEdit *> formLAPORAN_TRANSAKSIHARIAN::rangeBoxes() const
{
    return {dtpTANGGAL1, dtpTANGGAL2, txtACCNO1, txtACCNO2, txtREF1, txtREF2};
}

// The account boxes look up on F4 or a double-click; Escape typed in a box stays there.
bool formLAPORAN_TRANSAKSIHARIAN::eventFilter(QObject *watched, QEvent *event)
{
    // F4 or a double-click, as isAccountLookupGesture tells them apart, runs the lookup on that
    // box. The event is consumed so the box does not handle it too.
    if ((watched == txtACCNO1 || watched == txtACCNO2) && isAccountLookupGesture(event)) {
        lookUpAccount(static_cast<AccountBox *>(watched));
        return true;
    }
    // Escape in a range box is consumed here. It therefore never reaches keyPressEvent, so it does
    // not close the screen.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && rangeBoxes().contains(static_cast<QLineEdit *>(watched)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Escape pressed on the screen itself (not in a box) closes it.
void formLAPORAN_TRANSAKSIHARIAN::keyPressEvent(QKeyEvent *event)
{
    // When the form is embedded, its parent is closed; otherwise the form closes itself.
    if (event->key() == Qt::Key_Escape) {
        (parentWidget() ? parentWidget() : this)->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

DailyListingChoice formLAPORAN_TRANSAKSIHARIAN::choice() const
{
    DailyListingChoice c;
    c.source = opt_input_GL->isChecked() ? DailyListingChoice::Source::GlOnly : DailyListingChoice::Source::All;
    // opt_kode gives Account and opt_referensi gives Reference; any other state, including none
    // checked, falls to Date.
    c.grouping = opt_kode->isChecked()        ? DailyListingChoice::Grouping::Account
                 : opt_referensi->isChecked() ? DailyListingChoice::Grouping::Reference
                                              : DailyListingChoice::Grouping::Date;
    // The bounds below are copied whether or not limits are on. noLimits leaves them empty when
    // they are off.
    c.limited = opt_batastertentu->isChecked();
    c.fromDate = dtpTANGGAL1->date();
    c.toDate = dtpTANGGAL2->date();
    c.fromAccount = txtACCNO1->value();
    c.toAccount = txtACCNO2->value();
    c.fromReference = txtREF1->text();
    c.toReference = txtREF2->text();
    return c;
}

void formLAPORAN_TRANSAKSIHARIAN::print()
{
    // Any error raised while building or showing the report is caught by trapPrintError and
    // reported under the screen's caption.
    trapPrintError([this] {
        showReport(dailyListingRequest(choice(), appState().periodStartDate(), reportCompanyFormulas()));
    }, screenparts::caption());
}
