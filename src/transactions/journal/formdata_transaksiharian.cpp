#include "transactions/journal/formdata_transaksiharian.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/shell/changedmeanwhile.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "platform/db/amountrange.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/stripedgrid.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journallinesmodel.h"
#include "transactions/journal/journalvoucher.h"
#include "transactions/journal/journalworktable.h"
#include "transactions/journal/lineaccount.h"
#include "transactions/common/voucherdate.h"
#include "transactions/common/workrows.h"

namespace {

const QString title = QStringLiteral("Kalmera");
const QString otherSourceText = QStringLiteral("Penginputan GL tidak melalui pilihan ini .....");
// Yes and No, question icon, Yes the default button.
constexpr int saveQuestionStyle = 4 + 32;
// Fifteen digits before the point, as "###,###,###,###,##0.00" shows them.
const MoneyAmount largestAmount = MoneyAmount::fromCents(99'999'999'999'999'999LL);

Database &db()
{
    return *appState().connection;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QLabel *valueLabel(QWidget *parent, const QString &name, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

formDATA_TRANSAKSIHARIAN::formDATA_TRANSAKSIHARIAN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formDATA_TRANSAKSIHARIAN"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    connectFields();

    CLEAR_TEXT();
    // The server's day when it falls in the working month (the month alone is compared),
    // otherwise the first day of the working month.
    const AppState &state = appState();
    trapDbError([this, &state] {
        const QDate today = db().serverDate().date();
        dtpTANGGAL->setDate(today.month() == state.periodMonth ? today : state.periodStartDate());
    });
    frmDATA->hide();
}

void formDATA_TRANSAKSIHARIAN::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Harian"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.2);
    heading->setFont(big);
    QWidget *headerRow = buildHeader();

    m_lines = new JournalLinesModel(this);
    FLEX_GRID = new StripedGrid(this);
    FLEX_GRID->setObjectName(QStringLiteral("FLEX_GRID"));
    FLEX_GRID->setSourceModel(m_lines);
    FLEX_GRID->setStripes(QColor(), QColor());
    FLEX_GRID->setFixedSize(14895 / 15, 4695 / 15);
    FLEX_GRID->verticalHeader()->setMinimumSectionSize(250 / 15);
    FLEX_GRID->verticalHeader()->setDefaultSectionSize(FLEX_GRID->fontMetrics().height() + 6);
    FLEX_GRID->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FLEX_GRID->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    buildDetailFrame();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(heading);
    layout->addWidget(headerRow);
    layout->addWidget(FLEX_GRID);
    layout->addWidget(frmDATA);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // From the date the user goes on to the lines.
    setTabOrder(dtpTANGGAL, FLEX_GRID);
}

QWidget *formDATA_TRANSAKSIHARIAN::buildHeader()
{
    auto *header = new QWidget(this);
    txtREF = screenparts::textBox(QStringLiteral("txtREF"), 10, header);
    txtREF->setFixedWidth(110);
    dtpTANGGAL = new DateBox(header);
    dtpTANGGAL->setObjectName(QStringLiteral("dtpTANGGAL"));
    dtpTANGGAL->setFixedWidth(100);
    lblTOTAL = valueLabel(header, QStringLiteral("lblTOTAL"), 170);
    lblTOTAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnSAVE = screenparts::button(screenparts::journalButton(), QStringLiteral("btnSAVE"), QStringLiteral("Save"), header);
    btnCANCEL = screenparts::button(screenparts::journalButton(), QStringLiteral("btnCANCEL"), QStringLiteral("Cancel"), header);
    cmdLOAD = screenparts::button(screenparts::journalButton().widened(140), QStringLiteral("cmdLOAD"), QStringLiteral("Load Data Historis"), header);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(screenparts::fieldLabel(QStringLiteral("Referensi"), txtREF, header));
    row->addWidget(txtREF);
    row->addSpacing(12);
    row->addWidget(screenparts::fieldLabel(QStringLiteral("Tanggal"), dtpTANGGAL, header));
    row->addWidget(dtpTANGGAL);
    row->addSpacing(12);
    row->addWidget(btnSAVE);
    row->addWidget(btnCANCEL);
    row->addWidget(cmdLOAD);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Total"), header));
    row->addWidget(lblTOTAL);
    return header;
}

void formDATA_TRANSAKSIHARIAN::buildDetailFrame()
{
    frmDATA = screenparts::groupBox(QStringLiteral("Data Detail"), this);
    frmDATA->setObjectName(QStringLiteral("frmDATA"));
    // Its place stays kept while it is hidden, so the window does not change size.
    QSizePolicy keep = frmDATA->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    frmDATA->setSizePolicy(keep);

    txtACCNO = new AccountBox(AccountBox::Kind::Ledger, frmDATA);
    txtACCNO->setObjectName(QStringLiteral("txtACCNO"));
    txtACCNO->setFixedWidth(110);
    txtACCNO->setToolTip(QStringLiteral("F2: daftar perkiraan"));
    lblACCNO = valueLabel(frmDATA, QStringLiteral("lblACCNO"), 300);
    txtVALUTA = screenparts::textBox(QStringLiteral("txtVALUTA"), 1, frmDATA);
    txtVALUTA->setEnabled(false);
    txtVALUTA->setFixedWidth(30);
    lblVALUTA = valueLabel(frmDATA, QStringLiteral("lblVALUTA"), 200);
    lblRATE = valueLabel(frmDATA, QStringLiteral("lblRATE"), 80);
    lblRATE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtKET = screenparts::textBox(QStringLiteral("txtKET"), 50, frmDATA);
    txtKET->setFixedWidth(420);
    txtDC = screenparts::textBox(QStringLiteral("txtDC"), 1, frmDATA);
    txtDC->setFixedWidth(30);
    tdbTRAVA = new AmountBox(-largestAmount, largestAmount, frmDATA);
    tdbTRAVA->setObjectName(QStringLiteral("tdbTRAVA"));
    tdbTRAVA->setMessageTitle(title);
    tdbTRAVA->setFixedWidth(170);
    cmdOK = new QPushButton(QStringLiteral("Ok"), frmDATA);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setStyleSheet(QStringLiteral("QPushButton { background-color: #2e7d32; color: white; font-weight: bold; }"
                                        "QPushButton:focus { border: 2px solid #0d3310; }"));
    // Enter on the button confirms the line, as the fields before it lead there with Enter.
    cmdOK->setAutoDefault(true);
    cmdOK->setFixedSize(80, 28);
    cmdCANCEL = screenparts::button(screenparts::journalButton(), QStringLiteral("cmdCANCEL"), QStringLiteral("Cancel"), frmDATA);
    // The voucher has a Cancel of its own; this one drops the line being entered.
    cmdCANCEL->setAccessibleName(QStringLiteral("Cancel Detail"));

    auto *grid = new QGridLayout(frmDATA);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Accno No."), txtACCNO, frmDATA), 0, 0);
    grid->addWidget(txtACCNO, 0, 1);
    grid->addWidget(lblACCNO, 0, 2, 1, 3, Qt::AlignLeft);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Valuta"), txtVALUTA, frmDATA), 1, 0);
    grid->addWidget(txtVALUTA, 1, 1, Qt::AlignLeft);
    grid->addWidget(lblVALUTA, 1, 2, 1, 3, Qt::AlignLeft);
    grid->addWidget(lblRATE, 2, 1, Qt::AlignLeft);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Keterangan"), txtKET, frmDATA), 3, 0);
    grid->addWidget(txtKET, 3, 1, 1, 4, Qt::AlignLeft);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("D/C"), txtDC, frmDATA), 4, 0);
    grid->addWidget(txtDC, 4, 1, Qt::AlignLeft);
    grid->addWidget(screenparts::fieldLabel(QStringLiteral("Jumlah"), tdbTRAVA, frmDATA), 4, 2, Qt::AlignRight);
    grid->addWidget(tdbTRAVA, 4, 3, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCANCEL);
    grid->addLayout(buttons, 4, 4, Qt::AlignRight);
    grid->setColumnStretch(4, 1);
}

void formDATA_TRANSAKSIHARIAN::connectFields()
{
    KeyPressFilter::install(txtREF, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(dtpTANGGAL, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txtACCNO, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txtKET, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txtDC, keyDebitCredit);
    KeyPressFilter::install(tdbTRAVA, [](int code) { return keyNextField(code); });
    FieldValidation::attach(txtREF, [this] { return leaveReference(); });
    FieldValidation::attach(dtpTANGGAL, [this] { return leaveDate(); });
    FieldValidation::attach(txtACCNO, [this] { return leaveAccount(); });
    FieldValidation::attach(txtDC, [this] { return leaveDc(); });
    FLEX_GRID->installEventFilter(this);
    txtACCNO->installEventFilter(this);
    txtKET->installEventFilter(this);

    connect(FLEX_GRID, &StripedGrid::rowActivated, this, [this] { trapDbError([this] { editLine(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { trapDbError([this] { confirmLine(); }); });
    for (QWidget *discarding : {cmdCANCEL, btnCANCEL})
        FieldValidation::markDiscarding(discarding);
    connect(cmdCANCEL, &SorvelButton::Click, this, &formDATA_TRANSAKSIHARIAN::leaveFrame);
    connect(btnSAVE, &SorvelButton::Click, this, [this] { trapDbError([this] { saveVoucher(); }); });
    connect(btnCANCEL, &SorvelButton::Click, this, &formDATA_TRANSAKSIHARIAN::cancelVoucher);
    connect(cmdLOAD, &SorvelButton::Click, this, [this] { trapDbError([this] { loadHistory(); }); });
}

bool formDATA_TRANSAKSIHARIAN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtKET && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, txtKET, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == txtACCNO && key == Qt::Key_F2) {
        trapDbError([this] { checkTypedAccount(); });
        return true;
    }
    if (watched != FLEX_GRID)
        return false;
    switch (key) {
    case Qt::Key_Insert:
        insertLine();
        return true;
    case Qt::Key_Delete:
        trapDbError([this] { deleteLine(); });
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// ---- the screen's operations ----

void formDATA_TRANSAKSIHARIAN::CLEAR_TEXT()
{
    txtREF->clear();
    dtpTANGGAL->clearDate();
    m_loadedReference.clear();
    TBLGRID();
}

void formDATA_TRANSAKSIHARIAN::TBLGRID()
{
    m_lines->clear();
    for (int c = 0; c < JournalLinesModel::ColumnCount; ++c)
        FLEX_GRID->setColumnWidth(c, JournalLinesModel::columnWidth(c));
    selectFirstLine();
    // A fresh grid shows its total without decimals ("###,###,###,##0").
    lblTOTAL->setText(QStringLiteral("0"));
}

bool formDATA_TRANSAKSIHARIAN::cekHEADER()
{
    if (txtREF->text().isEmpty()) {
        tell(QStringLiteral("Referensi tidak boleh kosong .....!"));
        txtREF->setFocus();
        return false;
    }
    // A box that holds no real day holds no date.
    if (!dtpTANGGAL->date().isValid()) {
        tell(QStringLiteral("Tanggal tidak boleh kosong .....!"));
        dtpTANGGAL->setFocus();
        return false;
    }
    return true;
}

bool formDATA_TRANSAKSIHARIAN::cekDETAIL()
{
    QWidget *fault = nullptr;
    QString text;
    if (txtACCNO->value().isEmpty()) {
        fault = txtACCNO;
        text = QStringLiteral("No. Account tidak boleh kosong .....!");
    } else if (txtKET->text().isEmpty()) {
        fault = txtKET;
        text = QStringLiteral("Keterangan tidak boleh kosong .....!");
    } else if (txtDC->text().isEmpty()) {
        fault = txtDC;
        text = QStringLiteral("D/C tidak boleh kosong .....!");
    } else if (tdbTRAVA->value() <= MoneyAmount()) {
        fault = tdbTRAVA;
        text = QStringLiteral("Jumlah tidak boleh kosong (nol)/Negatif .....!");
    } else if (m_lineRate.isZero()) {
        // A currency without a rate for the month would give the line a ledger amount of 0.
        fault = txtACCNO;
        text = QStringLiteral("Rate Valuta %1 bulan %2/%3 masih kosong (nol) .....!")
                   .arg(trimBlanks(txtVALUTA->text()))
                   .arg(appState().periodMonth, 2, 10, QLatin1Char('0'))
                   .arg(appState().periodYear);
    }
    if (!fault)
        return true;
    tell(text);
    fault->setFocus();
    return false;
}

void formDATA_TRANSAKSIHARIAN::textOFF(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(txtREF), static_cast<QWidget *>(dtpTANGGAL),
                       static_cast<QWidget *>(btnSAVE), static_cast<QWidget *>(btnCANCEL)})
        w->setEnabled(enabled);
}

void formDATA_TRANSAKSIHARIAN::cekDC()
{
    txtDC->setText(JournalVoucher::proposedDc(txtACCNO->value()));
}

// Keeps the line in HISGT0: a new line gets its row (and so its NOTRX); an edited line
// that has a row gets it rewritten; a line from the ledger table has none to write.
void formDATA_TRANSAKSIHARIAN::SIMPANDATAHIS(JournalLine &line)
{
    JournalWorkTable work(db());
    if (m_mode == Mode::Tambah)
        line.notrx = work.insert(header(), line);
    else if (m_lineNotrx != 0)
        work.update(m_lineNotrx, header(), line);
}

void formDATA_TRANSAKSIHARIAN::saveGRID(const JournalLine &line)
{
    int row = m_currentRow;
    if (m_mode == Mode::Tambah)
        row = m_lines->append(line);
    else
        m_lines->replace(row, line);
    FLEX_GRID->selectRow(row);
    showTotal();
}

// ---- grid keys and the detail frame ----

void formDATA_TRANSAKSIHARIAN::insertLine()
{
    if (!cekHEADER())
        return;
    m_mode = Mode::Tambah;
    frmDATA->show();
    FLEX_GRID->setEnabled(false);
    textOFF(false);
    txtACCNO->setFocus();
}

void formDATA_TRANSAKSIHARIAN::editLine()
{
    const int row = FLEX_GRID->selectedRow();
    if (row < 0 || m_lines->isEmptyRow(row) || trimBlanks(m_lines->voucher().line(row).accno).isEmpty())
        return;
    const JournalLine line = m_lines->voucher().line(row);
    m_mode = Mode::Ubah;
    m_currentRow = row;
    frmDATA->show();
    textOFF(false);
    txtACCNO->setValue(line.accno);
    lblACCNO->setText(readLineAccount(db(), line.accno).desc);
    txtVALUTA->setText(line.vaKode);
    const LineCurrency currency = readLineCurrency(db(), line.vaKode, appState().periodMonth);
    lblVALUTA->setText(currency.name);
    lblRATE->setText(currency.rate.toPlainString());
    // The rate the label shows, also when the line is confirmed without the account box
    // being left (a rate of an earlier line must not stay behind).
    m_lineRate = currency.rate;
    txtDC->setText(line.dc);
    txtKET->setText(withoutTrailingBlanks(line.trdesc));
    // The amount in the line's currency: the ledger amount follows from it and the rate
    // again on confirming, and leaves the total in place of the line's old one.
    tdbTRAVA->setValue(line.trava);
    m_lineNotrx = line.notrx.value_or(0);
    FLEX_GRID->setEnabled(false);
    txtACCNO->setFocus();
}

void formDATA_TRANSAKSIHARIAN::deleteLine()
{
    const int row = FLEX_GRID->selectedRow();
    if (row < 0 || m_lines->isEmptyRow(row))
        return;
    const JournalLine line = m_lines->voucher().line(row);
    const QString account = trimBlanks(line.accno);
    if (account.isEmpty())
        return;
    const QString question = QStringLiteral("Hapus Account '") + account + QStringLiteral("' ?");
    if (ui::msgBox(question, appState().confirmStyle, title) != ui::Answer::Yes)
        return;
    txtDC->setText(line.dc);
    // The work row goes first, so a failure leaves the grid and the work table alike.
    JournalWorkTable(db()).remove(line.notrx.value_or(0));
    m_lines->remove(row);
    FLEX_GRID->selectRow(qMin(row, m_lines->rowCount() - 1));
    showTotal();
}

JournalLine formDATA_TRANSAKSIHARIAN::lineFromFrame() const
{
    JournalLine line;
    line.accno = txtACCNO->value();
    line.dc = txtDC->text();
    line.trdesc = txtKET->text();
    line.trava = tdbTRAVA->value();
    line.rate = m_lineRate;
    const std::optional<MoneyAmount> ledger = JournalVoucher::ledgerAmount(line.trava, line.rate);
    if (!ledger)
        amountrange::boundOverflow();
    line.tramt = *ledger;
    line.vaKode = txtVALUTA->text();
    if (m_mode == Mode::Ubah)
        line.notrx = m_lineNotrx;
    return line;
}

void formDATA_TRANSAKSIHARIAN::confirmLine()
{
    if (!cekDETAIL())
        return;
    JournalLine line = lineFromFrame();
    SIMPANDATAHIS(line);
    saveGRID(line);
    leaveFrame();
}

void formDATA_TRANSAKSIHARIAN::leaveFrame()
{
    FLEX_GRID->setEnabled(true);
    FLEX_GRID->setFocus();
    frmDATA->hide();
    textOFF(true);
    appState().shell->sendLeft();
}

// ---- save, open, load and cancel ----

void formDATA_TRANSAKSIHARIAN::saveVoucher()
{
    if (!cekHEADER())
        return;
    if (!m_lines->voucher().total().isZero())
        tell(QStringLiteral("Belum balance ..."));
    if (ui::msgBox(QStringLiteral("Simpan Data ? "), saveQuestionStyle, title) != ui::Answer::Yes) {
        CLEAR_TEXT();
        txtREF->setFocus();
        return;
    }
    // A save refused for another source or its lines' work rows keeps the lines on the
    // screen, for the user to look at; one refused for the voucher shows it as stored.
    using Result = JournalLedgerTable::SaveResult;
    JournalLedgerTable ledger(db(), appState().ledgerTable);
    const Result result = ledger.save(header(), m_lines->voucher().lines(), voucherAsRead());
    if (result == Result::ChangedMeanwhile || result == Result::DeletedMeanwhile) {
        showStoredVoucher(result);
        return;
    }
    if (result != Result::Saved) {
        tell(result == Result::OtherSource ? otherSourceText : workrows::takenMeanwhileText());
        return;
    }
    CLEAR_TEXT();
    txtREF->setFocus();
}

bool formDATA_TRANSAKSIHARIAN::leaveReference()
{
    const QString reference = txtREF->text();
    if (reference.isEmpty() || (!m_loadedReference.isEmpty() && sameCode(reference, m_loadedReference)))
        return true;
    m_loadedReference.clear();
    // A voucher that could not be opened is not there to be saved over.
    if (trapDbError([this, &reference] { openVoucher(reference); }) && !m_loadedReference.isEmpty())
        return true;
    txtREF->clear();
    return false;
}

void formDATA_TRANSAKSIHARIAN::openVoucher(const QString &reference)
{
    TBLGRID();
    JournalLedgerTable ledger(db(), appState().ledgerTable);
    const JournalLedgerTable::Voucher saved = ledger.voucher(reference);
    if (!saved.lines.isEmpty()) {
        dtpTANGGAL->setDate(saved.date);
        if (ledger.hasOtherSource(reference)) {
            tell(otherSourceText);
            return;
        }
        for (const JournalLine &line : saved.lines)
            m_lines->append(line);
        selectFirstLine();
    }
    showTotal();
    m_loadedReference = reference;
    m_asRead = saved;
}

// The voucher as read when the reference in the box was opened; a reference the screen has
// not opened counts as one it found free.
JournalLedgerTable::Voucher formDATA_TRANSAKSIHARIAN::voucherAsRead() const
{
    return sameCode(txtREF->text(), m_loadedReference) ? m_asRead : JournalLedgerTable::Voucher{};
}

// Another program changed or deleted the voucher since the screen opened it, and the save
// wrote nothing: the user is told, and the voucher is shown as stored now (no lines when
// deleted). The lines typed meanwhile keep their work rows, for "Load Data Historis".
void formDATA_TRANSAKSIHARIAN::showStoredVoucher(JournalLedgerTable::SaveResult result)
{
    const QString reference = txtREF->text();
    const bool deleted = result == JournalLedgerTable::SaveResult::DeletedMeanwhile;
    tell(meanwhileMessage(deleted ? WriteResult::DeletedMeanwhile : WriteResult::ChangedMeanwhile, reference));
    m_loadedReference.clear();
    openVoucher(reference);
    if (m_loadedReference.isEmpty())
        txtREF->clear();
}

bool formDATA_TRANSAKSIHARIAN::leaveDate()
{
    if (!checkVoucherDate(*dtpTANGGAL, [this](const QString &text) { tell(text); }))
        return false;
    // Leaving the date, the user goes on to the lines; going back to the reference (or
    // being sent back there by its check) stays there.
    if (QApplication::focusWidget() != txtREF) {
        FLEX_GRID->setFocus();
        appState().shell->sendLeft();
    }
    return true;
}

void formDATA_TRANSAKSIHARIAN::loadHistory()
{
    const QString reference = txtREF->text();
    JournalWorkTable work(db());
    const QList<JournalLine> rows = work.lines(reference);
    if (rows.isEmpty())
        return;
    if (work.hasOtherSource(reference)) {
        tell(otherSourceText);
        return;
    }
    for (const JournalLine &line : rows) {
        if (!m_lines->voucher().containsNotrx(line.notrx.value_or(0)))
            m_lines->append(line);
    }
    selectFirstLine();
    showTotal();
}

void formDATA_TRANSAKSIHARIAN::cancelVoucher()
{
    CLEAR_TEXT();
    txtREF->setFocus();
}

// ---- detail fields ----

bool formDATA_TRANSAKSIHARIAN::leaveAccount()
{
    if (txtACCNO->value().isEmpty())
        return true;
    bool accepted = false;
    const bool ran = trapDbError([this, &accepted] {
        checkTypedAccount();
        const QString accno = txtACCNO->value();
        const LineAccount account = readLineAccount(db(), accno);
        if (!accno.isEmpty() && !account.posting) {
            tell(QStringLiteral("Error, Non Posting Account .....!"));
            txtACCNO->clear();
            return;
        }
        if (m_mode == Mode::Tambah)
            cekDC();
        accepted = true;
    });
    if (!ran)
        txtACCNO->clear();
    return accepted;
}

// The account check of the box: an exact account stays, anything else is looked up among
// the posting accounts; the box then shows the account's description, currency and rate.
void formDATA_TRANSAKSIHARIAN::checkTypedAccount()
{
    txtACCNO->setValue(checkAccount(txtACCNO->value()));
    const LineAccount account = readLineAccount(db(), txtACCNO->value());
    lblACCNO->setText(account.desc);
    txtVALUTA->setText(account.vaKode);
    const LineCurrency currency = readLineCurrency(db(), account.vaKode, appState().periodMonth);
    lblVALUTA->setText(currency.name);
    lblRATE->setText(currency.rate.toPlainString());
    m_lineRate = currency.rate;
}

bool formDATA_TRANSAKSIHARIAN::leaveDc()
{
    const QString dc = txtDC->text();
    if (dc.isEmpty() || dc == QLatin1String("D") || dc == QLatin1String("C"))
        return true;
    txtDC->clear();
    return false;
}

// ---- small helpers ----

JournalHeader formDATA_TRANSAKSIHARIAN::header() const
{
    return {txtREF->text(), dtpTANGGAL->date(), db().serverDate().date(), appState().userName};
}

// A total beyond the range of an amount is not shown: a message says so, and the lines stay
// in the grid and the work table as they are.
void formDATA_TRANSAKSIHARIAN::showTotal()
{
    lblTOTAL->clear();
    trapDbError([this] { lblTOTAL->setText(m_lines->voucher().total().toGroupedString()); });
}

void formDATA_TRANSAKSIHARIAN::selectFirstLine()
{
    FLEX_GRID->selectRow(0);
}

void formDATA_TRANSAKSIHARIAN::tell(const QString &text)
{
    ui::showMessage(text, ui::Icon::Information, title);
}
