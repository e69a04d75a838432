#include "masterdata/formmasteraccount.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/data/appstate.h"
#include "app/data/datahelpers.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { NoAccount = 0, Keterangan, Jenis, Fasilitas, TglTutup };

const QString kTitle = QStringLiteral("Master Account Kas/Bank");
const QString kTambah = QStringLiteral("tambah");
const QString kUbah = QStringLiteral("ubah");
const QString kDiubah = QStringLiteral("diubah");

// The amount boxes' range: -900,000,000,000 to 900,000,000,000.
const MoneyAmount kAmountLimit = MoneyAmount::fromCents(90'000'000'000'000);

void warn(const QString &text)
{
    masterform::warn(text, kTitle);
}

QLineEdit *figureBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #d8f5d0; color: black; }"));
    return box;
}

} // namespace

formMASTERACCOUNT::formMASTERACCOUNT(QWidget *parent) : QWidget(parent), m_accounts(*appState().connection)
{
    setObjectName(QStringLiteral("formMASTERACCOUNT"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    CLEAR_TEXT();
    SHOWTBLGRID();
    txt_close->setDate(getServerDate().date());
}

void formMASTERACCOUNT::buildLayout()
{
    m_rows = new TextRowsModel({QStringLiteral("No.Account"), QStringLiteral("Keterangan"), QStringLiteral("KB"),
                                QStringLiteral("Fasilitas"), QStringLiteral("Tgl. Tutup")},
                               this);
    m_rows->setColumnAlignment(Fasilitas, Qt::AlignRight | Qt::AlignVCenter);
    flexi = new ListEditGrid(this);
    flexi->setObjectName(QStringLiteral("flexi"));
    flexi->setSourceModel(m_rows);
    flexi->setSortStyle(ListEditGrid::Sort::None);
    flexi->setKeyCopy(ListEditGrid::KeyCopy::WhenRowChanged);
    flexi->verticalHeader()->setDefaultSectionSize(17);
    const int widths[] = {93, 253, 47, 100, 80};
    const char *samples[] = {"0000.0000.", "", "", "900,000,000,000.00", "00/00/0000"};
    for (int c = NoAccount; c <= TglTutup; ++c)
        masterform::setColumnWidth(flexi, c, widths[c], QLatin1String(samples[c]));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(flexi, 1);
    body->addWidget(buildDataFrame());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(masterform::banner(QStringLiteral("Master Account Kas/Bank "), this));
    layout->addLayout(body, 1);
    masterform::fixSize(this, 640, 560);
}

QWidget *formMASTERACCOUNT::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data"), this);
    auto *columns = new QHBoxLayout;
    columns->addLayout(buildFields(frame), 3);
    columns->addSpacing(12);
    columns->addLayout(buildBalances(frame), 2);
    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(columns);
    layout->addLayout(masterform::buttonRow({btn_tutup, btn_bersih}, {btn_hapus, btn_ubah, btn_tambah}));
    return frame;
}

QLayout *formMASTERACCOUNT::buildFields(QWidget *frame)
{
    txt_kode = new AccountBox(AccountBox::Kind::CashBank, frame);
    txt_kode->setObjectName(QStringLiteral("txt_kode"));
    txt_ket = masterform::textBox(QStringLiteral("txt_ket"), 30, frame);
    txt_jenis = masterform::textBox(QStringLiteral("txt_jenis"), 2, frame);
    txt_jenis->setFixedWidth(36);
    lbl_jenis = new QLabel(frame);
    lbl_jenis->setObjectName(QStringLiteral("lbl_jenis"));
    lbl_jenis->setStyleSheet(QStringLiteral("color: #000080;"));
    txt_fasilitas = new AmountBox(-kAmountLimit, kAmountLimit, frame);
    txt_fasilitas->setObjectName(QStringLiteral("txt_fasilitas"));
    txt_fasilitas->setMessageTitle(kTitle);
    txt_close = new QDateEdit(frame);
    txt_close->setObjectName(QStringLiteral("txt_close"));
    txt_close->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txt_close->setCalendarPopup(true);
    Chk_Aktif = new QCheckBox(QStringLiteral("Aktifkan"), frame);
    Chk_Aktif->setObjectName(QStringLiteral("Chk_Aktif"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nomor Account"), frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, 1, 2, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Keterangan"), frame), 1, 0);
    fields->addWidget(txt_ket, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Jenis Kas/Bank"), frame), 2, 0);
    auto *type = new QHBoxLayout;
    type->addWidget(txt_jenis);
    type->addWidget(lbl_jenis, 1);
    fields->addLayout(type, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Fasilitas"), frame), 3, 0);
    fields->addWidget(txt_fasilitas, 3, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Tgl Tutup"), frame), 4, 0);
    auto *closing = new QHBoxLayout;
    closing->addWidget(txt_close);
    closing->addWidget(Chk_Aktif, 1);
    fields->addLayout(closing, 4, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    return fields;
}

QLayout *formMASTERACCOUNT::buildBalances(QWidget *frame)
{
    txt_nTawal = new AmountBox(-kAmountLimit, kAmountLimit, frame);
    txt_nTawal->setObjectName(QStringLiteral("txt_nTawal"));
    txt_nTawal->setMessageTitle(kTitle);
    txt_nBawal = figureBox(QStringLiteral("txt_nBawal"), frame);
    txt_nSaldo = figureBox(QStringLiteral("txt_nSaldo"), frame);
    txt_nAkhir = figureBox(QStringLiteral("txt_nAkhir"), frame);
    btn_cetak = masterform::button(QStringLiteral("btn_cetak"), QStringLiteral("Cetak"), QStyle::SP_FileIcon, frame);
    auto *figures = new QGridLayout;
    const struct { const char *label; QLineEdit *box; } rows[] = {
        {"Saldo Awal Tahun", txt_nTawal}, {"Saldo Awal Bulan", txt_nBawal},
        {"Mutasi Bulanan", txt_nSaldo}, {"Saldo Akhir Bulan", txt_nAkhir}};
    for (int r = 0; r < 4; ++r) {
        figures->addWidget(new QLabel(QLatin1String(rows[r].label), frame), r, 0);
        figures->addWidget(rows[r].box, r, 1);
    }
    figures->addWidget(btn_cetak, 4, 1, Qt::AlignRight);
    return figures;
}

void formMASTERACCOUNT::connectControls()
{
    for (QWidget *box : std::initializer_list<QWidget *>{txt_kode, txt_ket})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txt_jenis, [this](int code) { return typeKey(code); });
    KeyPressFilter::install(txt_fasilitas, [](int code) { return keyUnsignedAmount(code); });
    txt_jenis->installEventFilter(this);
    connect(flexi, &ListEditGrid::copyRow, this, [this](int row) { trapDbError([&] { copyRow(row); }); });
    connect(Chk_Aktif, &QCheckBox::clicked, this, [this] { txt_close->setEnabled(Chk_Aktif->isChecked()); });
    connect(btn_tambah, &SorvelButton::Click, this, &formMASTERACCOUNT::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formMASTERACCOUNT::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formMASTERACCOUNT::hapus);
    connect(btn_cetak, &SorvelButton::Click, this, &formMASTERACCOUNT::cetak);
    connect(btn_bersih, &SorvelButton::Click, this, &formMASTERACCOUNT::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

bool formMASTERACCOUNT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_jenis && event->type() == QEvent::MouseButtonDblClick) {
        typeLookup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The type field: upper case; Enter on an empty field looks the type up first, then moves on.
int formMASTERACCOUNT::typeKey(int code)
{
    if (code == 13 && txt_jenis->text().isEmpty())
        typeLookup();
    return keyUpper(code);
}

void formMASTERACCOUNT::typeLookup()
{
    trapDbError([this] {
        const QString code = checkCashBankType(txt_jenis->text());
        if (!code.isEmpty())
            txt_jenis->setText(code);
        showTypeName();
    });
}

void formMASTERACCOUNT::showTypeName()
{
    lbl_jenis->setText(m_accounts.typeName(txt_jenis->text()));
}

void formMASTERACCOUNT::SHOWTBLGRID()
{
    m_rows->setRows(m_accounts.gridRows());
    flexi->selectRow(0);
}

void formMASTERACCOUNT::CLEAR_TEXT()
{
    txt_kode->setValue(QString());
    for (QLineEdit *box : {txt_ket, txt_jenis, txt_nBawal, txt_nSaldo, txt_nAkhir})
        box->clear();
    lbl_jenis->clear();
    txt_nTawal->clearValue();
    txt_fasilitas->setValue(MoneyAmount());
    Chk_Aktif->setChecked(false);
    txt_close->setEnabled(false);
    txt_nTawal->setEnabled(openingEditable());
    m_loaded.clear();
}

bool formMASTERACCOUNT::openingEditable() const
{
    return appState().periodMonth == 1;
}

void formMASTERACCOUNT::copyRow(int row)
{
    txt_kode->setValue(flexi->text(row, NoAccount));
    txt_ket->setText(trimBlanks(flexi->text(row, Keterangan)));
    txt_jenis->setText(flexi->text(row, Jenis));
    showTypeName();
    txt_fasilitas->setValue(MoneyAmount::parse(flexi->text(row, Fasilitas)).value_or(MoneyAmount()));
    const QString closing = flexi->text(row, TglTutup);
    if (!closing.isEmpty())
        txt_close->setDate(QDate::fromString(closing, QStringLiteral("dd/MM/yyyy")));
    Chk_Aktif->setChecked(!closing.isEmpty());
    txt_close->setEnabled(Chk_Aktif->isChecked());
    m_loaded = flexi->text(row, NoAccount);
    showBalances();
}

// The year's opening balance and the working month's figures of the account in the fields;
// empty boxes when the account has gone from the table.
void formMASTERACCOUNT::showBalances()
{
    const std::optional<QList<MoneyAmount>> stored = m_accounts.balances(txt_kode->value());
    if (!stored) {
        txt_nTawal->clearValue();
        for (QLineEdit *box : {txt_nBawal, txt_nSaldo, txt_nAkhir})
            box->clear();
        return;
    }
    const CashBankAccounts::MonthBalances b = CashBankAccounts::monthBalances(*stored, appState().periodMonth);
    txt_nTawal->setValue(b.yearOpening);
    txt_nBawal->setText(b.monthOpening.toGroupedString());
    txt_nSaldo->setText(b.movement.toGroupedString());
    txt_nAkhir->setText(b.closing.toGroupedString());
}

bool formMASTERACCOUNT::CEK_DATA(const QString &mode)
{
    const QString number = txt_kode->value();
    if (number.isEmpty()) {
        warn(QStringLiteral("Nomor Account masih kosong"));
        txt_kode->setFocus();
        return false;
    }
    const std::optional<FoundCode> found = m_accounts.find(number);
    if (found && (mode == kTambah || !sameCode(found->code, m_loaded))) {
        warn(QStringLiteral("No. Account ") + number + QStringLiteral(" = ") + found->description
             + QStringLiteral("\r\nGunakan No. Account lain"));
        return false;
    }
    if (!masterform::allFilled({{txt_ket, "Keterangan masih kosong"}, {txt_jenis, "Jenis Kas/Bank masih kosong"}}, kTitle))
        return false;
    return true;
}

CashBankAccounts::Account formMASTERACCOUNT::typedAccount() const
{
    return {txt_kode->value(), txt_ket->text(), txt_jenis->text(), txt_fasilitas->value(),
            Chk_Aktif->isChecked() ? txt_close->date() : QDate()};
}

void formMASTERACCOUNT::tambah()
{
    const auto write = [this] {
        return m_accounts.add(typedAccount(), openingEditable() ? txt_nTawal->value() : MoneyAmount());
    };
    masterform::checkedWrite([this] { return CEK_DATA(kTambah); }, write,
                             [this](WriteResult r) { refuse(r, m_loaded, kDiubah); }, [this] { reload(); });
}

void formMASTERACCOUNT::ubah()
{
    const auto write = [this] {
        const std::optional<MoneyAmount> opening = openingEditable() ? std::optional(txt_nTawal->value()) : std::nullopt;
        return m_accounts.change(m_loaded, typedAccount(), opening);
    };
    masterform::checkedWrite([this] { return masterform::isLoaded(m_loaded, kTitle) && CEK_DATA(kUbah); }, write,
                             [this](WriteResult r) { refuse(r, m_loaded, kDiubah); }, [this] { reload(); });
}

void formMASTERACCOUNT::hapus()
{
    const QString number = txt_kode->value();
    if (number.isEmpty()) {
        warn(QStringLiteral("No.Account masih kosong"));
        txt_kode->setFocus();
        return;
    }
    const auto ask = [&number] {
        return ui::msgBox(QStringLiteral("Hapus No.Account '") + number + QStringLiteral("' ?"), appState().confirmStyle,
                          kTitle)
               == ui::Answer::Yes;
    };
    masterform::checkedWrite(ask, [this, &number] { return m_accounts.remove(number); },
                             [this, &number](WriteResult r) { refuse(r, number, QStringLiteral("dihapus")); },
                             [this, &number] {
                                 reload();
                                 warn(QStringLiteral("No.Account = '") + number + QStringLiteral("' telah dihapus"));
                             });
}

// Why a write did not happen; `what` is "diubah" or "dihapus".
void formMASTERACCOUNT::refuse(WriteResult result, const QString &number, const QString &what)
{
    if (result == WriteResult::CodeTaken) {
        CEK_DATA(kTambah);
    } else if (result == WriteResult::NotFound) {
        warn(QStringLiteral("Tidak ditemukan No.Account = '") + number + QStringLiteral("' yang dapat ") + what);
        txt_kode->setFocus();
    } else {
        warn(QStringLiteral("No.Account '") + number + QStringLiteral("' masih mempunyai saldo\r\nNo.Account tidak dapat ")
             + what);
    }
}

void formMASTERACCOUNT::reload()
{
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formMASTERACCOUNT::cetak()
{
    masterform::printList(QStringLiteral("KB/TBL_MASTERACC.RPT"), QStringLiteral("kb"),
                          QStringLiteral("Tabel Master Account Kas/Bank"));
}
