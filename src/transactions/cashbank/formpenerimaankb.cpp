/*
 * Runs the screen for entering cash/bank receipts and disbursements of the working month. The
 * header, the item grid over KbItemsModel and two rows of buttons are built once. The screen opens
 * through setSKODE or its first showing. A voucher is then found through search or the picker, or
 * a new number is typed. Each item accepted in the shared line dialog goes into the model and at
 * once into a HISTRANS work row through KbWorkTable. Voucher writes go through KbVoucherTables
 * inside writeVoucher, and m_loadedNumber and m_asRead keep the voucher as opened so that changes
 * made meanwhile are caught and a number change in "Ubah Vcr" is checked.
 */
#include "transactions/cashbank/formpenerimaankb.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/lookup/voucherlookup.h"
#include "app/shell/changedmeanwhile.h"
#include "app/shell/closedyear.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "platform/ui/datebox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/stripedgrid.h"
#include "transactions/cashbank/kbitemsmodel.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/common/voucherdate.h"
#include "transactions/common/workrows.h"

namespace {

// The window title and the caption of the messages of this screen; the empty-sequence note of
// addItem carries its own caption.
const QString kCaption = QStringLiteral("::. appl KALMERA VURADOD");

// The cash account a new item of a cash voucher starts with.
const QString kCashAccount = QStringLiteral("1111.0101.");
// Put into the dialog's label after openDetail, because openDetail loads the dialog afresh from
// its fields.
const QString kCashAccountName = QStringLiteral("KAS BESAR 01");

// Yes/No buttons, question icon, No the default.
constexpr int kConfirmStyle = 292;

// Every table object of the screen is built on this one connection held in the app state.
Database &db()
{
    return *appState().connection;
}

// A write of a whole voucher; a database failure shows its description in a plain box with
// an OK button and answers false (the transaction has been rolled back). A year closed
// meanwhile shows the restart message instead.
template <typename Write>
bool writeVoucher(Write &&write)
{
    // Only a DbError is caught here, and any other exception passes to the caller.
    try {
        write();
        return true;
    } catch (const DbError &e) {
        // When the year has moved, tellIfYearMoved shows its own restart message, so the plain box
        // is skipped.
        if (!closedyear::tellIfYearMoved(e))
            ui::showMessage(e.description(), ui::Icon::None, kCaption);
        return false;
    }
}

} // namespace

// One line dialog, parented to the screen, is reused for every add and edit of an item.
formPENERIMAANKB::formPENERIMAANKB(QWidget *parent) : QWidget(parent), m_detail(this)
{
    setObjectName(QStringLiteral("formPENERIMAANKB"));
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
}

void formPENERIMAANKB::buildLayout()
{
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("title"));
    // The grid only shows m_items, and all item changes go through the model, so the grid follows
    // them.
    m_items = new KbItemsModel(this);
    Data = new StripedGrid(this);
    Data->setObjectName(QStringLiteral("Data"));
    Data->setSourceModel(m_items);
    Data->setStripes(QColor(), QColor());
    for (int c = 0; c < KbItemsModel::ColumnCount; ++c)
        Data->horizontalHeader()->resizeSection(c, KbItemsModel::columnWidth(c));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(buildHeader());
    body->addWidget(Data, 1);
    body->addLayout(buildButtons());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(screenparts::whiteTitleBanner(title, screenparts::voucherBannerPoints, this));
    layout->addLayout(body, 1);
    setFixedSize(900, 520);
}

QWidget *formPENERIMAANKB::buildHeader()
{
    auto *header = new QWidget(this);
    auto *kindFrame = screenparts::groupBox(QStringLiteral(" Jenis  "), header);
    opt_K = new QRadioButton(QStringLiteral("Kas"), kindFrame);
    opt_K->setObjectName(QStringLiteral("opt_K"));
    opt_B = new QRadioButton(QStringLiteral("Bank"), kindFrame);
    opt_B->setObjectName(QStringLiteral("opt_B"));
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(opt_K);
    kinds->addButton(opt_B);
    auto *kindLayout = new QVBoxLayout(kindFrame);
    kindLayout->addWidget(opt_K);
    kindLayout->addWidget(opt_B);

    // Read-only because only code writes the prefix: a kind letter, a receipt or disbursement
    // letter and the two-digit month. For example, "BR07" fills the four characters.
    txt_kode = screenparts::textBox(QStringLiteral("txt_kode"), 4, header);
    txt_kode->setReadOnly(true);
    txt_kode->setToolTip(QStringLiteral("Kode Awal"));
    txt_kode->setAccessibleName(txt_kode->toolTip());
    txt_kode->setFixedWidth(50);
    // Six characters are allowed, matching the six that pickVoucher takes after the four-character
    // prefix.
    txt_no = screenparts::textBox(QStringLiteral("txt_no"), 6, header);
    txt_no->setToolTip(QStringLiteral("Kode Urut"));
    txt_no->setFixedWidth(70);
    btn_search = new QToolButton(header);
    btn_search->setObjectName(QStringLiteral("btn_search"));
    btn_search->setAccessibleName(QStringLiteral("Cari"));
    btn_search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txt_tgl = new DateBox(header);
    txt_tgl->setObjectName(QStringLiteral("txt_tgl"));
    txt_tgl->setFixedWidth(100);
    txt_nilaiVoucher = screenparts::textBox(QStringLiteral("txt_nilaiVoucher"), 32767, header);
    screenparts::makeDisplayOnly(txt_nilaiVoucher);
    txt_nilaiVoucher->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = txt_nilaiVoucher->font();
    bold.setBold(true);
    txt_nilaiVoucher->setFont(bold);
    txt_nilaiVoucher->setFixedWidth(170);
    // These two hidden boxes hold the working period. They are the month of the prefix, the period
    // of the date check in cekVOUCHER, the month of the tables through workingMonth, and the
    // period of the picker.
    txt_mxbulan = screenparts::textBox(QStringLiteral("txt_mxbulan"), 2, header);
    txt_mxtahun = screenparts::textBox(QStringLiteral("txt_mxtahun"), 4, header);
    for (QLineEdit *hidden : {txt_mxbulan, txt_mxtahun}) {
        hidden->setEnabled(false);
        hidden->hide();
    }

    auto *grid = new QGridLayout;
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Nomor. Voucher"), txt_no, header), 0, 0);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(txt_kode);
    numberRow->addWidget(txt_no);
    numberRow->addWidget(btn_search);
    numberRow->addStretch(1);
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Tanggal Transaksi"), txt_tgl, header), 1, 0);
    grid->addWidget(txt_tgl, 1, 1, Qt::AlignLeft);
    auto *value = new QVBoxLayout;
    value->addStretch(1);
    value->addWidget(screenparts::fieldLabel(QStringLiteral("Nilai Voucher"), txt_nilaiVoucher, header));
    value->addWidget(txt_nilaiVoucher);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kindFrame);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(value);
    return header;
}

QLayout *formPENERIMAANKB::buildButtons()
{
    const screenparts::ButtonStyle buttonStyle = screenparts::cashBankButton();
    btn_additem = screenparts::button(buttonStyle, QStringLiteral("btn_additem"), QStringLiteral("Tambah Journal"), this, QStyle::SP_FileDialogNewFolder);
    btn_edititem = screenparts::button(buttonStyle, QStringLiteral("btn_edititem"), QStringLiteral("Ubah Journal     "), this, QStyle::SP_FileDialogContentsView);
    btn_delitem = screenparts::button(buttonStyle, QStringLiteral("btn_delitem"), QStringLiteral("Hapus Journal  "), this, QStyle::SP_TrashIcon);
    cmdLOAD = screenparts::button(buttonStyle, QStringLiteral("cmdLOAD"), QStringLiteral("Load Data Historis"), this, QStyle::SP_BrowserReload);
    btn_tambah = screenparts::button(buttonStyle, QStringLiteral("btn_tambah"), QStringLiteral("Tambah Vcr"), this, QStyle::SP_DialogSaveButton);
    btn_ubah = screenparts::button(buttonStyle, QStringLiteral("btn_ubah"), QStringLiteral("Ubah Vcr"), this, QStyle::SP_DialogApplyButton);
    btn_hapus = screenparts::button(buttonStyle, QStringLiteral("btn_hapus"), QStringLiteral("Hapus Vcr"), this, QStyle::SP_DialogDiscardButton);
    btn_reset = screenparts::button(buttonStyle, QStringLiteral("btn_reset"), QStringLiteral("Bersihkan Layar"), this, QStyle::SP_DialogResetButton);
    btn_tutup = screenparts::button(buttonStyle, QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), this, QStyle::SP_DialogCloseButton);
    auto *items = new QHBoxLayout;
    for (SorvelButton *b : {btn_additem, btn_edititem, btn_delitem})
        items->addWidget(b);
    items->addStretch(1);
    items->addWidget(cmdLOAD);
    auto *voucher = new QHBoxLayout;
    for (SorvelButton *b : {btn_tambah, btn_ubah, btn_hapus})
        voucher->addWidget(b);
    voucher->addStretch(1);
    voucher->addWidget(btn_reset);
    voucher->addWidget(btn_tutup);
    auto *rows = new QVBoxLayout;
    rows->addLayout(items);
    rows->addLayout(voucher);
    return rows;
}

void formPENERIMAANKB::connectControls()
{
    // The sequence is typed in upper case, so it matches the stored numbers that search and
    // cekVOUCHER compare.
    KeyPressFilter::install(txt_no, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txt_tgl, [](int code) { return keyNextField(code); });
    // The date check reports through tell, so its message carries the screen's caption and icon.
    FieldValidation::attach(txt_tgl, [this] { return checkVoucherDate(*txt_tgl, [this](const QString &text) { tell(text); }); });
    // The double-click and Enter handling of both number boxes is in eventFilter.
    txt_kode->installEventFilter(this);
    txt_no->installEventFilter(this);
    connect(opt_K, &QRadioButton::clicked, this, [this] { kindChosen(opt_K); });
    connect(opt_B, &QRadioButton::clicked, this, [this] { kindChosen(opt_B); });
    connect(btn_search, &QToolButton::clicked, this, &formPENERIMAANKB::search);
    connect(btn_additem, &SorvelButton::Click, this, &formPENERIMAANKB::addItem);
    connect(btn_edititem, &SorvelButton::Click, this, &formPENERIMAANKB::editItem);
    connect(btn_delitem, &SorvelButton::Click, this, &formPENERIMAANKB::deleteItem);
    connect(btn_tambah, &SorvelButton::Click, this, &formPENERIMAANKB::tambahVoucher);
    connect(btn_ubah, &SorvelButton::Click, this, &formPENERIMAANKB::ubahVoucher);
    connect(btn_hapus, &SorvelButton::Click, this, &formPENERIMAANKB::hapusVoucher);
    connect(cmdLOAD, &SorvelButton::Click, this, &formPENERIMAANKB::loadHistory);
    for (QWidget *discarding : {btn_reset, btn_tutup})
        FieldValidation::markDiscarding(discarding);
    connect(btn_reset, &SorvelButton::Click, this, &formPENERIMAANKB::CLEAR_VOUCHER);
    // A hosting parent window is closed when there is one; otherwise the screen closes itself.
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

bool formPENERIMAANKB::eventFilter(QObject *watched, QEvent *event)
{
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // A double-click on the prefix always opens the picker with the current prefix. Enter opens it
    // only while the sequence is empty, so Enter after typing a sequence passes on.
    if (watched == txt_kode) {
        const bool enter = event->type() == QEvent::KeyPress
                           && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                               || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        if (doubleClick || (enter && txt_no->text().isEmpty())) {
            pickVoucher(true);
            // Returning true consumes the event, so the box does not also act on it.
            return true;
        }
    } else if (watched == txt_no && doubleClick) {
        pickVoucher(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void formPENERIMAANKB::setSKODE(const QString &kode)
{
    // Setting the same kind on an opened screen keeps the voucher being typed. Any other value, or
    // a screen not yet opened, runs openScreen, which clears the voucher.
    if (m_opened && kode == m_sKODE)
        return;
    m_sKODE = kode;
    openScreen();
}

void formPENERIMAANKB::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing opens the screen, so a later showing keeps what was typed.
    if (!m_opened)
        openScreen();
}

// The opening steps; run again when the screen switches between receipts and disbursements.
void formPENERIMAANKB::openScreen()
{
    // Set first, so the showEvent that follows a setSKODE does not open the screen a second time.
    m_opened = true;
    const AppState &state = appState();
    const bool receipt = m_sKODE == QLatin1String("D");
    // Bank is the kind at every opening. CLEAR_VOUCHER and prefixOf read it.
    opt_B->setChecked(true);
    CLEAR_VOUCHER();
    txt_mxbulan->setText(twoDigits(state.periodMonth));
    txt_mxtahun->setText(QString::number(state.periodYear));
    // The server date is used when its month equals the working month; only the month is compared.
    // Otherwise the date is day 1 of the working period. For example, with a period month of 7 and
    // a server date in month 8, the date is day 1 of month 7 of the period year.
    trapDbError([this, &state] {
        const QDateTime server = getServerDate();
        const bool sameMonth = server.date().month() == state.periodMonth;
        txt_tgl->setDate(sameMonth ? server.date() : QDate(state.periodYear, state.periodMonth, 1));
    });
    // This source code goes into every header() sent to the work table and the voucher tables.
    m_source = receipt ? QStringLiteral("REC") : QStringLiteral("DNP");
    m_prefix = prefixOf(false);
    // The prefix is written again from the hidden period month, because CLEAR_VOUCHER took its
    // month from the date box before the date was set.
    txt_kode->setText(m_prefix + txt_mxbulan->text());
    title->setText(receipt ? QStringLiteral("Penerimaan") : QStringLiteral("Pengeluaran"));
}

// "CR", "BR", "CD" or "BD": the kind's letter and the receipt or disbursement letter.
QString formPENERIMAANKB::prefixOf(bool kas) const
{
    // For example, with sKODE "D", prefixOf(true) gives "CR". With any other sKODE,
    // prefixOf(false) gives "BD".
    return QString(kas ? QLatin1Char('C') : QLatin1Char('B'))
           + (m_sKODE == QLatin1String("D") ? QLatin1Char('R') : QLatin1Char('D'));
}

void formPENERIMAANKB::kindChosen(QRadioButton *option)
{
    // The month comes from the period box. For example, choosing Kas on a disbursement screen in
    // month 7 writes "CD07".
    m_prefix = prefixOf(option == opt_K);
    txt_kode->setText(m_prefix + txt_mxbulan->text());
    txt_no->setFocus();
}

// The kind of the number in the boxes, from the first letter of its prefix ("C" cash, "B"
// bank), remembered for the picker. The number itself stays as opened: an item's account
// type does not decide the voucher's kind, and a rewritten prefix would save a second voucher.
void formPENERIMAANKB::showKindOfNumber()
{
    const QString letter = txt_kode->text().left(1).toUpper();
    // A prefix starting with any other letter leaves the kind and m_prefix as they were.
    if (letter != QLatin1String("C") && letter != QLatin1String("B"))
        return;
    const bool kas = letter == QLatin1String("C");
    (kas ? opt_K : opt_B)->setChecked(true);
    m_prefix = prefixOf(kas);
}

void formPENERIMAANKB::CLEAR_VOUCHER()
{
    txt_kode->clear();
    txt_no->clear();
    txt_nilaiVoucher->setText(QStringLiteral("0"));
    m_items->clear();
    // Forgetting the opened voucher makes the next write count as a new or unopened number in
    // cekVOUCHER and asReadOf.
    m_loadedNumber.clear();
    m_asRead.reset();
    // Here the month comes from the date box, not from the period box.
    txt_kode->setText(prefixOf(!opt_B->isChecked()) + twoDigits(txt_tgl->date().month()));
}

int formPENERIMAANKB::selectedITEM() const
{
    // Callers subtract one again and refuse a row below zero.
    return Data->selectedRow() + 1;
}

bool formPENERIMAANKB::cekNOTRXLIST(qint64 notrx) const
{
    // loadHistory uses this to skip work rows whose item is already listed.
    return m_items->items().hasNotrx(notrx);
}

MoneyAmount formPENERIMAANKB::total() const
{
    return m_items->items().total();
}

QString formPENERIMAANKB::number() const
{
    // For example, "BR07" and "000123" give "BR07000123", the number used for lookups, work rows
    // and writes.
    return txt_kode->text() + txt_no->text();
}

KbVoucherHeader formPENERIMAANKB::header() const
{
    return {number(), txt_tgl->date(), m_source};
}

int formPENERIMAANKB::workingMonth() const
{
    // KbVoucherTables is built with this month to pick the month's tables.
    return txt_mxbulan->text().toInt();
}

// A total beyond the range of an amount is not shown: a message says so, and the items stay
// in the grid and the work table as they are.
void formPENERIMAANKB::showTotal()
{
    // Cleared first, so a total that cannot be shown leaves the box empty instead of showing the
    // old total.
    txt_nilaiVoucher->clear();
    trapDbError([this] { txt_nilaiVoucher->setText(m_items->items().shownValue()); });
}

void formPENERIMAANKB::tell(const QString &text)
{
    ui::showMessage(text, ui::Icon::Exclamation, kCaption);
}

void formPENERIMAANKB::showDETAIL(int mode)
{
    // Mode 2 adds an item, mode 1 edits the selected one, and any other mode does nothing.
    if (mode == 2)
        addItem();
    else if (mode == 1)
        editItem();
}

// Loads the line dialog for an add or for the item of `row`; false when it could not load.
bool formPENERIMAANKB::prepareDetail(bool forEdit, int row)
{
    m_detail.for_edit = forEdit;
    if (forEdit) {
        // For an edit, the dialog gets a copy of the item's fields. The model changes only when
        // the dialog is accepted.
        m_detail.fields = m_items->items().at(row).fields;
    } else {
        // For an add, the dialog reads only kb and dc. A cash voucher starts on the cash account;
        // a bank voucher starts with no account.
        m_detail.fields.kb = opt_K->isChecked() ? kCashAccount : QString();
        m_detail.fields.dc = QStringLiteral("D");
        m_detail.no_vcr = txt_no->text();
    }
    // openDetail throws DbError. A trapped error means the dialog is not shown.
    if (!trapDbError([this] { m_detail.openDetail(); }))
        return false;
    if (!forEdit && opt_K->isChecked())
        m_detail.lbl_kb->setText(kCashAccountName);
    return true;
}

void formPENERIMAANKB::addItem()
{
    // The sequence is required because the new item's work row is saved under the full number at
    // once.
    if (txt_no->text().isEmpty()) {
        ui::showMessage(QStringLiteral("No. Voucher tidak boleh kosong (kode urut)..."), ui::Icon::Information,
                        QStringLiteral("Kalmera"));
        return;
    }
    if (!prepareDetail(false, -1))
        return;
    ui::execDialog(m_detail);
    if (!m_detail.add_ok)
        return;
    // The row is appended before saving, because saveWorkRow reads the item from the model and
    // stores the returned notrx back into that row.
    const int row = m_items->append(m_detail.fields);
    showTotal();
    Data->selectRow(row);
    saveWorkRow(row, true);
}

void formPENERIMAANKB::editItem()
{
    // Without a selection, selectedITEM gives 0, so the row is -1 and the edit is refused.
    const int row = selectedITEM() - 1;
    if (m_items->rowCount() == 0 || row < 0) {
        tell(QStringLiteral("Tidak ada data yang dipilih"));
        return;
    }
    if (!prepareDetail(true, row))
        return;
    ui::execDialog(m_detail);
    if (!m_detail.add_ok)
        return;
    m_items->change(row, m_detail.fields);
    showTotal();
    saveWorkRow(row, false);
}

// Keeps the item of `row` in HISTRANS under the number in the boxes: a new row for a new
// item, the item's own row rewritten for a changed one (none for an item without one).
void formPENERIMAANKB::saveWorkRow(int row, bool insert)
{
    // The work row gets the header as the boxes show it now, so the number and date at the time of
    // the add or change are stored with it.
    const KbVoucherItem &item = m_items->items().at(row);
    trapDbError([&] {
        KbWorkTable work(db());
        if (insert)
            m_items->setNotrx(row, work.insert(header(), item.fields));
        else if (item.notrx != 0)
            work.update(item.notrx, header(), item.fields);
    });
}

void formPENERIMAANKB::deleteItem()
{
    const int row = selectedITEM() - 1;
    if (m_items->rowCount() == 0 || row < 0) {
        tell(QStringLiteral("Tidak ada data yang dipilih"));
        return;
    }
    // The confirmation uses the style held in the app state, which hapusVoucher also sets.
    if (ui::msgBox(QStringLiteral("Yakin akan dihapus ?"), appState().confirmStyle, kCaption) != ui::Answer::Yes)
        return;
    // Read before the row is removed from the model. Only the work row is deleted; a saved voucher
    // changes only through "Ubah Vcr".
    const qint64 notrx = m_items->items().at(row).notrx;
    m_items->remove(row);
    showTotal();
    if (notrx != 0)
        trapDbError([notrx] { KbWorkTable(db()).remove(notrx); });
}

void formPENERIMAANKB::pickVoucher(bool fromKode)
{
    // From the prefix box, the picker takes m_prefix. From the sequence box, it takes the checked
    // kind and gives up when neither kind is checked.
    QString prefix = m_prefix;
    if (!fromKode) {
        if (!opt_K->isChecked() && !opt_B->isChecked())
            return;
        prefix = prefixOf(opt_K->isChecked());
    }
    QString picked;
    // A database error, or a closed picker that returns an empty number, leaves the boxes
    // untouched.
    if (!trapDbError([&] { picked = browseVoucher(txt_mxbulan->text(), txt_mxtahun->text(), prefix); })
        || picked.isEmpty())
        return;
    // The picked number is split 4 and 6. For example, "CR07000012" gives "CR07" and "000012", and
    // search then loads it.
    txt_kode->setText(picked.left(4));
    txt_no->setText(picked.mid(4, 6));
    search();
}

bool formPENERIMAANKB::numberComplete()
{
    // The prefix is checked before the sequence, and focus goes to the first part that is missing.
    if (txt_kode->text().isEmpty()) {
        tell(QStringLiteral("No.Voucher tidak lengkap (kode awal)"));
        txt_kode->setFocus();
        return false;
    }
    if (txt_no->text().isEmpty()) {
        tell(QStringLiteral("No.Voucher tidak lengkap (kode urut)"));
        txt_no->setFocus();
        return false;
    }
    return true;
}

void formPENERIMAANKB::search()
{
    if (!numberComplete())
        return;
    bool found = false;
    // A database error has already been shown, and a found voucher needs no message. Only a number
    // that is not stored shows the message.
    if (!trapDbError([this, &found] { found = DISPLAY_VOUCHER(); }) || found)
        return;
    tell(QStringLiteral("Tidak ada data dengan No.Voucher '") + number() + QLatin1Char('\''));
    txt_no->setFocus();
}

bool formPENERIMAANKB::DISPLAY_VOUCHER()
{
    // load gives nothing for a number that is not stored, and then the screen is left as it was.
    const std::optional<KbSavedVoucher> saved = KbVoucherTables(db(), workingMonth()).load(number());
    if (!saved)
        return false;
    m_items->clear();
    // The number and its stored state are kept. cekVOUCHER compares a changed number against it,
    // and asReadOf hands the stored state to the change and delete writes.
    m_loadedNumber = number();
    m_asRead = saved;
    txt_tgl->setDate(saved->date);
    showKindOfNumber();
    // Saved items are appended without a notrx, so they have no work row.
    for (const DetailFields &fields : saved->items)
        m_items->append(fields);
    showTotal();
    return true;
}

void formPENERIMAANKB::loadHistory()
{
    if (!numberComplete())
        return;
    trapDbError([this] {
        // Work rows are looked up under the number in the boxes. An empty result changes nothing,
        // not even the total.
        const QList<KbWorkRow> rows = KbWorkTable(db()).rows(number());
        if (rows.isEmpty())
            return;
        for (const KbWorkRow &row : rows)
            if (!cekNOTRXLIST(row.notrx))
                m_items->append(row.fields, row.notrx);
        showTotal();
    });
}

bool formPENERIMAANKB::cekVOUCHER(const QString &mode)
{
    // The checks run in order, and the first failure shows its message and answers false.
    if (!opt_K->isChecked() && !opt_B->isChecked()) {
        tell(QStringLiteral("Jenis Kas/Bank belum di isi"));
        // Cash is chosen and the prefix rewritten for the user, but the check still fails, so the
        // user presses the button again.
        opt_K->setChecked(true);
        kindChosen(opt_K);
        return false;
    }
    if (txt_kode->text().isEmpty() || txt_no->text().isEmpty())
        return numberComplete();
    const std::optional<QString> saved = KbVoucherTables(db(), workingMonth()).savedNumber(number());
    // "tambah" refuses any stored number. "ubah" refuses a stored number unless it matches the
    // opened one after trimming. For example, an opened "BR07000001" changed in the boxes to a
    // stored "BR07000002" is refused.
    if (saved && (mode == QLatin1String("tambah") || !sameCode(trimBlanks(m_loadedNumber), trimBlanks(*saved)))) {
        tell(QStringLiteral("No. Voucher sudah ada, gunakan Nomor lain"));
        txt_no->setFocus();
        return false;
    }
    const QDate date = txt_tgl->date();
    // The date must fall in the working month and year. For example, month 8 in a month-7 period
    // is refused.
    if (twoDigits(date.month()) != txt_mxbulan->text() || QString::number(date.year()) != txt_mxtahun->text()) {
        tell(QStringLiteral("Tanggal transaksi diluar periode"));
        txt_tgl->setFocus();
        return false;
    }
    // A zero total is refused, and so is a box showing "0", which is what CLEAR_VOUCHER and
    // showStoredVoucher leave.
    if (total().isZero() || txt_nilaiVoucher->text() == QLatin1String("0")) {
        tell(QStringLiteral("Nilai Voucher masih Rp 0.\r\nBelum ada data jurnal yang ditambahkan"));
        btn_additem->setFocus();
        return false;
    }
    return true;
}

void formPENERIMAANKB::tambahVoucher()
{
    writeChecked(QStringLiteral("tambah"), [this](KbVoucherTables &tables) {
        // A new voucher is built from the listed items, and their work rows are handed along with
        // them.
        return tables.add(header(), m_items->items().fields(), m_items->items().workRows());
    });
}

void formPENERIMAANKB::ubahVoucher()
{
    writeChecked(QStringLiteral("ubah"), [this](KbVoucherTables &tables) {
        // m_loadedNumber names the stored voucher being replaced. asReadOf gives nothing when the
        // boxes show another number than the one opened.
        return tables.change(header(), m_items->items().fields(), m_loadedNumber, m_items->items().workRows(),
                             asReadOf(number()));
    });
}

// "Tambah Vcr" and "Ubah Vcr": the voucher check of the mode, then the write in one
// transaction; the screen is cleared only when the write went through. Items another program
// saved or deleted meanwhile stay listed as they are, for the user to look at.
void formPENERIMAANKB::writeChecked(const QString &mode, const std::function<KbWrite(KbVoucherTables &)> &write)
{
    bool ok = false;
    // cekVOUCHER queries the voucher tables, so a database error there is shown as a warning and
    // nothing is written.
    if (!trapDbErrorAsWarning([&] { ok = cekVOUCHER(mode); }) || !ok)
        return;
    KbWrite result = KbWrite::Done;
    // The tables are built for the working month before the write, the same month cekVOUCHER
    // checked.
    KbVoucherTables tables(db(), workingMonth());
    // A failed write has already shown its message, and the screen keeps everything for another
    // try.
    if (!writeVoucher([&] { result = write(tables); }))
        return;
    // The write itself refused the number, so the screen keeps the items and sends the user back
    // to the sequence.
    if (result == KbWrite::NumberTaken) {
        tell(QStringLiteral("No. Voucher sudah ada, gunakan Nomor lain"));
        txt_no->setFocus();
        return;
    }
    if (result == KbWrite::TakenMeanwhile) {
        tell(workrows::takenMeanwhileText());
        return;
    }
    if (result == KbWrite::ChangedMeanwhile || result == KbWrite::DeletedMeanwhile) {
        showStoredVoucher(result);
        return;
    }
    // Only a result not handled above clears the screen.
    CLEAR_VOUCHER();
}

void formPENERIMAANKB::hapusVoucher()
{
    // The style is written into the shared app state, where the confirmations of deleteItem also
    // read it.
    appState().confirmStyle = kConfirmStyle;
    if (txt_kode->text().isEmpty() || txt_no->text().isEmpty()) {
        tell(QStringLiteral("No.Voucher masih belum lengkap"));
        return;
    }
    const QString voucher = number();
    if (ui::msgBox(QStringLiteral("Hapus No.Voucher '") + voucher + QStringLiteral("' ?"), appState().confirmStyle,
                   kCaption)
        != ui::Answer::Yes)
        return;
    // The voucher is looked up in the delete's own transaction, once the year is held: after
    // a closing the month table is the next year's, and the user is told to start again.
    KbWrite result = KbWrite::NotFound;
    // asReadOf gives nothing unless the number is the one opened, and remove then has no stored
    // state to compare.
    if (!writeVoucher([&] { result = KbVoucherTables(db(), workingMonth()).remove(voucher, asReadOf(voucher)); }))
        return;
    // Nothing matched the number, so the screen keeps the voucher and sends focus back to the
    // sequence.
    if (result == KbWrite::NotFound) {
        tell(QStringLiteral("Tidak ada No.Voucher='") + voucher + QStringLiteral("' yang dapat dihapus"));
        txt_no->setFocus();
        return;
    }
    if (result == KbWrite::ChangedMeanwhile || result == KbWrite::DeletedMeanwhile) {
        showStoredVoucher(result);
        return;
    }
    CLEAR_VOUCHER();
}

// The voucher as read when the screen opened the number; none for a number it did not open
// (typed only, or another than the one opened).
std::optional<KbSavedVoucher> formPENERIMAANKB::asReadOf(const QString &number) const
{
    // For example, with "BR07000001" opened and "BR07000002" typed, this answers nothing.
    return sameCode(number, m_loadedNumber) ? m_asRead : std::nullopt;
}

// Another program changed or deleted the voucher since the screen opened it, and the write
// wrote nothing: the user is told, and the voucher is shown as stored now, or, deleted, no
// items under the number in the boxes. Items typed meanwhile keep their work rows, for
// "Load Data Historis".
void formPENERIMAANKB::showStoredVoucher(KbWrite result)
{
    const bool deleted = result == KbWrite::DeletedMeanwhile;
    // The message names the number in the boxes.
    tell(meanwhileMessage(deleted ? WriteResult::DeletedMeanwhile : WriteResult::ChangedMeanwhile, number()));
    trapDbError([this] {
        // When the voucher is still stored, it is reloaded as it is now, which also replaces the
        // opened state.
        if (DISPLAY_VOUCHER())
            return;
        m_items->clear();
        // With the voucher gone, the opened state is forgotten, so a later "Tambah Vcr" can save
        // the number as new.
        m_loadedNumber.clear();
        m_asRead.reset();
        txt_nilaiVoucher->setText(QStringLiteral("0"));
    });
}
