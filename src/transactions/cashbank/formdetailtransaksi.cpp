/*
 * Runs the cash/bank voucher's line dialog. The caller sets fields and for_edit, and openDetail
 * fills the controls from them. The two account boxes are checked against posting accounts when
 * they are validated or on F5; each check fills the name label beside its box or clears a refused
 * account. tambah validates with cekDATA, copies the controls back into fields, sets add_ok and
 * accepts. Cancel rejects and leaves fields untouched.
 */
#include "transactions/cashbank/formdetailtransaksi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "transactions/cashbank/kbitemaccounts.h"

namespace {

// The title of every warning this dialog shows, and of the amount box's messages.
const QString kTitle = QStringLiteral("Detil Transaksi");

// The amount box's range: -900,000,000,000 to 900,000,000,000.
const MoneyAmount kAmountLimit = MoneyAmount::fromCents(90'000'000'000'000);

// The application's open connection, used by every account lookup in this dialog.
Database &db()
{
    return *appState().connection;
}

void warn(const QString &text)
{
    ui::showMessage(text, ui::Icon::Exclamation, kTitle);
}

QDateEdit *datePicker(const QString &name, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

// connectControls must come after buildLayout, because it installs filters and connections on the
// widgets that buildLayout creates.
formDETAILTRANSAKSI::formDETAILTRANSAKSI(QWidget *parent) : EntryDialog(Placement::UpperThird, parent)
{
    setObjectName(QStringLiteral("formDETAILTRANSAKSI"));
    setWindowTitle(QStringLiteral("::: Detail Transaksi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildLayout();
    connectControls();
}

void formDETAILTRANSAKSI::buildLayout()
{
    title = new QLabel(QStringLiteral("Detail"), this);
    title->setObjectName(QStringLiteral("title"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(screenparts::whiteTitleBanner(title, screenparts::voucherBannerPoints, this));
    // The data frame takes the stretch, so the button row stays at the bottom of the fixed-size
    // dialog.
    layout->addWidget(buildDataFrame(), 1);
    const screenparts::ButtonStyle buttonStyle = screenparts::cashBankButton();
    cmdTUTUP = screenparts::button(buttonStyle, QStringLiteral("cmdTUTUP"), QStringLiteral("Cancel"), this, QStyle::SP_DialogCancelButton);
    btn_tambah = screenparts::button(buttonStyle, QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), this, QStyle::SP_DialogApplyButton);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch(1);
    buttons->addWidget(cmdTUTUP);
    buttons->addWidget(btn_tambah);
    layout->addLayout(buttons);
    setFixedSize(560, 400);

    // The tab order runs from the cash/bank box through the fields to Tambah; the display-only
    // transaction-type box comes last.
    QWidget *order[] = {txt_kb, txt_lawan, opt_d, opt_c, txt_nilai, txt_keterangan, txt_giro, txt_rate,
                        txt_tgl1, txt_tgl2, Chk_Aktif, cmdTUTUP, btn_tambah, txt_jenisTrx};
    // Each widget is chained to the one before it: 14 widgets make 13 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget *formDETAILTRANSAKSI::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data "), this);
    txt_kb = new AccountBox(AccountBox::Kind::CashBank, frame);
    txt_kb->setObjectName(QStringLiteral("txt_kb"));
    lbl_kb = new QLabel(frame);
    lbl_kb->setObjectName(QStringLiteral("lbl_kb"));
    txt_lawan = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_lawan->setObjectName(QStringLiteral("txt_lawan"));
    lbl_lawan = new QLabel(frame);
    lbl_lawan->setObjectName(QStringLiteral("lbl_lawan"));
    for (QLabel *name : {lbl_kb, lbl_lawan})
        name->setStyleSheet(QStringLiteral("color: blue;"));
    opt_d = new QRadioButton(QStringLiteral("D"), frame);
    opt_d->setObjectName(QStringLiteral("opt_d"));
    opt_c = new QRadioButton(QStringLiteral("C"), frame);
    opt_c->setObjectName(QStringLiteral("opt_c"));
    // The group is owned by the dialog and makes D and C exclusive; CLEAR_DETAIL reaches it
    // through opt_d->group().
    auto *sides = new QButtonGroup(this);
    sides->addButton(opt_d);
    sides->addButton(opt_c);
    txt_nilai = new AmountBox(-kAmountLimit, kAmountLimit, frame);
    txt_nilai->setObjectName(QStringLiteral("txt_nilai"));
    txt_nilai->setMessageTitle(kTitle);
    txt_keterangan = screenparts::textBox(QStringLiteral("txt_keterangan"), 50, frame);
    txt_giro = screenparts::textBox(QStringLiteral("txt_giro"), 12, frame);
    txt_rate = screenparts::textBox(QStringLiteral("txt_rate"), 32767, frame);
    screenparts::makeDisplayOnly(txt_rate);
    txt_tgl1 = datePicker(QStringLiteral("txt_tgl1"), frame);
    txt_tgl2 = datePicker(QStringLiteral("txt_tgl2"), frame);
    Chk_Aktif = new QCheckBox(QStringLiteral("Aktifkan"), frame);
    Chk_Aktif->setObjectName(QStringLiteral("Chk_Aktif"));
    txt_jenisTrx = screenparts::textBox(QStringLiteral("txt_jenisTrx"), 32767, frame);
    screenparts::makeDisplayOnly(txt_jenisTrx);

    auto *grid = new QGridLayout(frame);
    int row = 0;
    // Puts the label in column 0 and the field in column 1, with an optional companion spanning
    // columns 2 to 4, then moves to the next row.
    auto addRow = [&](const QString &label, QWidget *field, QWidget *beside) {
        grid->addWidget(screenparts::fieldLabel(label, field, frame), row, 0);
        grid->addWidget(field, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("Kas / Bank"), txt_kb, lbl_kb);
    addRow(QStringLiteral("Lawan"), txt_lawan, lbl_lawan);
    auto *sideBox = new QWidget(frame);
    auto *sideLayout = new QHBoxLayout(sideBox);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(opt_d);
    sideLayout->addWidget(opt_c);
    sideLayout->addStretch(1);
    addRow(QStringLiteral("Debet (D) / Credit (C)"), sideBox, nullptr);
    addRow(QStringLiteral("Nilai Transaksi"), txt_nilai, nullptr);
    // The description spans columns 1 to 4, so it is laid out by hand rather than with addRow.
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Keterangan"), txt_keterangan, frame), row, 0);
    grid->addWidget(txt_keterangan, row++, 1, 1, 4);
    addRow(QStringLiteral("No. Giro / Check"), txt_giro, nullptr);
    addRow(QStringLiteral("Rate Bayar Barang"), txt_rate, nullptr);
    // The period row holds the first date, the S/D label, the second date and the check box in
    // column 4, which is the stretching column.
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Periode Bayar"), txt_tgl1, frame), row, 0);
    grid->addWidget(txt_tgl1, row, 1);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("S/D"), txt_tgl2, frame), row, 2);
    // The second date gets its own accessible name because its visible label reads only S/D.
    txt_tgl2->setAccessibleName(QStringLiteral("Periode Bayar S/D"));
    grid->addWidget(txt_tgl2, row, 3);
    grid->addWidget(Chk_Aktif, row++, 4);
    addRow(QStringLiteral("Jenis Transaksi  K / B"), txt_jenisTrx, nullptr);
    grid->setColumnStretch(4, 1);
    return frame;
}

void formDETAILTRANSAKSI::connectControls()
{
    for (QWidget *box : {static_cast<QWidget *>(txt_kb), static_cast<QWidget *>(txt_lawan),
                         static_cast<QWidget *>(txt_keterangan), static_cast<QWidget *>(txt_giro)})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    for (QWidget *option : {opt_d, opt_c})
        KeyPressFilter::install(option, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txt_nilai, [](int code) { return keyUnsignedAmount(code); });
    // The dialog itself watches the two account boxes for F5 and the amount box for focus; both
    // are handled in eventFilter.
    for (QWidget *watched : {static_cast<QWidget *>(txt_kb), static_cast<QWidget *>(txt_lawan),
                             static_cast<QWidget *>(txt_nilai)})
        watched->installEventFilter(this);
    // These checks run when the box is validated; each returns false after refusing a non-posting
    // account.
    FieldValidation::attach(txt_kb, [this] { return checkKb(); });
    FieldValidation::attach(txt_lawan, [this] { return checkLawan(); });
    connect(Chk_Aktif, &QCheckBox::clicked, this, &formDETAILTRANSAKSI::aktifkan);
    connect(btn_tambah, &SorvelButton::Click, this, &formDETAILTRANSAKSI::tambah);
    FieldValidation::markDiscarding(cmdTUTUP);
    connect(cmdTUTUP, &SorvelButton::Click, this, &formDETAILTRANSAKSI::reject);
}

bool formDETAILTRANSAKSI::eventFilter(QObject *watched, QEvent *event)
{
    // F5 in an account box runs its check at once and is consumed. F5 in the amount box returns
    // false without reaching the base filter, so the box still receives it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        if (watched == txt_kb)
            checkKb();
        else if (watched == txt_lawan)
            checkLawan();
        return watched == txt_kb || watched == txt_lawan;
    }
    // Entering the amount shows its plain number, without grouping, to type over.
    if (watched == txt_nilai && event->type() == QEvent::FocusIn && !txt_nilai->text().trimmed().isEmpty()) {
        // Only text that parses is rewritten; an amount of 2500.50 then shows as 2500.5 through
        // plainNumberText.
        if (const std::optional<MoneyAmount> amount = MoneyAmount::parse(txt_nilai->text()))
            txt_nilai->setText(plainNumberText(*amount));
    }
    return EntryDialog::eventFilter(watched, event);
}

// Resets every control, labels included, but leaves the dates alone; openDetail sets those next.
void formDETAILTRANSAKSI::CLEAR_DETAIL()
{
    for (QLineEdit *box : {static_cast<QLineEdit *>(txt_kb), static_cast<QLineEdit *>(txt_lawan), txt_jenisTrx,
                           txt_keterangan, txt_giro})
        box->clear();
    lbl_kb->clear();
    lbl_lawan->clear();
    txt_nilai->clearValue();
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off while both are cleared and then restored.
    opt_d->group()->setExclusive(false);
    opt_d->setChecked(false);
    opt_c->setChecked(false);
    opt_d->group()->setExclusive(true);
    txt_rate->setText(MoneyAmount().toGroupedString());
    Chk_Aktif->setChecked(false);
    // With the box now unchecked, aktifkan disables both date pickers.
    aktifkan();
}

// Every showing starts with add_ok false and cleared controls. Both dates are set to the server's
// today, and the cash/bank account and side come from fields; an edit fills in the rest.
void formDETAILTRANSAKSI::openDetail()
{
    add_ok = false;
    CLEAR_DETAIL();
    const QDate today = getServerDate().date();
    txt_tgl1->setDate(today);
    txt_tgl2->setDate(today);
    txt_kb->setValue(fields.kb);
    (isCredit(fields.dc) ? opt_c : opt_d)->setChecked(true);
    if (for_edit)
        fillForEdit();
    txt_kb->setFocus();
}

void formDETAILTRANSAKSI::fillForEdit()
{
    // Looks up the name of the account that openDetail has already placed in txt_kb.
    lbl_kb->setText(kbitemaccounts::cashBankName(db(), txt_kb->value()));
    txt_lawan->setValue(fields.lawan);
    lbl_lawan->setText(kbitemaccounts::accountDesc(db(), txt_lawan->value()));
    txt_jenisTrx->setText(fields.jenisTrx);
    txt_nilai->setValue(fields.nilai);
    txt_keterangan->setText(trimBlanks(fields.keterangan));
    txt_giro->setText(trimBlanks(fields.giro));
    txt_rate->setText(fields.rate.toGroupedString());
    // An item without both dates keeps the box unchecked and keeps today's dates, disabled.
    if (!fields.hasPeriod())
        return;
    Chk_Aktif->setChecked(true);
    // aktifkan is called by hand because setChecked does not emit clicked, the signal aktifkan is
    // connected to; without this call the dates would stay disabled.
    aktifkan();
    txt_tgl1->setDate(fields.tgl1);
    txt_tgl2->setDate(fields.tgl2);
}

void formDETAILTRANSAKSI::aktifkan()
{
    txt_tgl1->setEnabled(Chk_Aktif->isChecked());
    txt_tgl2->setEnabled(Chk_Aktif->isChecked());
}

bool formDETAILTRANSAKSI::isPOSTING(const QString &accno)
{
    bool posting = false;
    // A database error here shows as a warning and leaves posting false, so the account is refused
    // as non-posting.
    trapDbErrorAsWarning([&] { posting = kbitemaccounts::isPosting(db(), accno); });
    return posting;
}

bool formDETAILTRANSAKSI::checkKb()
{
    bool accepted = true;
    // The box value is first replaced by what checkCashBankAccount returns for it. An empty result
    // clears the label, a posting account shows its name and any other account is refused. An
    // error caught by trapDbError leaves accepted true.
    trapDbError([this, &accepted] {
        txt_kb->setValue(checkCashBankAccount(txt_kb->value()));
        const QString accno = txt_kb->value();
        if (accno.isEmpty())
            lbl_kb->clear();
        else if (isPOSTING(accno))
            lbl_kb->setText(kbitemaccounts::cashBankName(db(), accno));
        else
            accepted = refuseNonPosting(txt_kb, lbl_kb);
    });
    return accepted;
}

bool formDETAILTRANSAKSI::checkLawan()
{
    bool accepted = true;
    trapDbError([this, &accepted] {
        // The same steps as checkKb, but with checkAccount and the ledger description for the
        // counter account.
        txt_lawan->setValue(checkAccount(txt_lawan->value()));
        const QString accno = txt_lawan->value();
        if (accno.isEmpty())
            lbl_lawan->clear();
        else if (isPOSTING(accno))
            lbl_lawan->setText(kbitemaccounts::accountDesc(db(), accno));
        else
            accepted = refuseNonPosting(txt_lawan, lbl_lawan);
    });
    return accepted;
}

// Empties the box and its label and puts focus back so the user picks another account; the false
// result tells the field validation the value was refused.
bool formDETAILTRANSAKSI::refuseNonPosting(AccountBox *box, QLabel *label)
{
    warn(QStringLiteral("Perkiraan ini tidak bisa di posting!\r\nSilahkan pilih perkiraan lain"));
    box->setValue(QString());
    label->clear();
    box->setFocus();
    return false;
}

// Checks the fields in screen order and stops at the first one missing, focusing it; the D/C check
// shows its warning but moves no focus.
bool formDETAILTRANSAKSI::cekDATA()
{
    if (txt_kb->value().isEmpty()) {
        warn(QStringLiteral("Kas/Bank masih kosong !"));
        txt_kb->setFocus();
        return false;
    }
    if (txt_lawan->value().isEmpty()) {
        warn(QStringLiteral("Lawan masih kosong !"));
        txt_lawan->setFocus();
        return false;
    }
    if (!opt_d->isChecked() && !opt_c->isChecked()) {
        warn(QStringLiteral("Debet / Credit belum dipilih !"));
        return false;
    }
    // Only zero is refused here; negative amounts within the box's range pass.
    if (txt_nilai->value().isZero()) {
        warn(QStringLiteral("Nilai transaksi masih kosong !"));
        txt_nilai->setFocus();
        return false;
    }
    if (txt_keterangan->text().isEmpty()) {
        warn(QStringLiteral("Keterangan masih kosong !"));
        txt_keterangan->setFocus();
        return false;
    }
    return true;
}

void formDETAILTRANSAKSI::tambah()
{
    if (!cekDATA())
        return;
    // add_ok is set only once validation passes, so a refused entry or Cancel leaves it false, as
    // openDetail set it.
    add_ok = true;
    fields.kb = txt_kb->value();
    fields.lawan = txt_lawan->value();
    fields.jenisTrx = txt_jenisTrx->text();
    // C when C is checked and D otherwise; cekDATA has already ensured that one of the two is
    // checked.
    fields.dc = opt_c->isChecked() ? QStringLiteral("C") : QStringLiteral("D");
    fields.nilai = txt_nilai->value();
    fields.keterangan = txt_keterangan->text();
    fields.giro = txt_giro->text();
    if (!for_edit)
        fields.rate = MoneyAmount();   // shown only: an add has none, an edit keeps the item's
    // An unchecked period stores two invalid dates, which hasPeriod reads as no period.
    fields.tgl1 = Chk_Aktif->isChecked() ? txt_tgl1->date() : QDate();
    fields.tgl2 = Chk_Aktif->isChecked() ? txt_tgl2->date() : QDate();
    // The dialog closes as accepted only from here; every other exit leaves fields as they were
    // given.
    accept();
}
