#include "masterdata/formjenistransaksi.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/ledgerside.h"
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { JnsTrx = 0, Keterangan, Judul, Level, InOut, DariAcc, SdAcc };

const QString kTitle = QStringLiteral("Jenis Transaksi Kas/Bank");
const QString kTambah = QStringLiteral("tambah");
const QString kUbah = QStringLiteral("ubah");
const QString kDiubah = QStringLiteral("diubah");

void warn(const QString &text)
{
    masterform::warn(text, kTitle);
}

QRadioButton *option(const QString &name, const QString &caption)
{
    auto *button = new QRadioButton(caption);
    button->setObjectName(name);
    return button;
}

} // namespace

formJENISTRANSAKSI::formJENISTRANSAKSI(QWidget *parent) : QWidget(parent), m_types(*appState().connection)
{
    setObjectName(QStringLiteral("formJENISTRANSAKSI"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formJENISTRANSAKSI::buildLayout()
{
    m_rows = new TextRowsModel({QStringLiteral("Jns. Trx."), QStringLiteral("Keterangan"), QStringLiteral("Judul"),
                                QStringLiteral("Level"), QStringLiteral("In/Out"), QStringLiteral("Dari Account G/L"),
                                QStringLiteral("S/D Account G/L")},
                               this);
    flexi = new ListEditGrid(this);
    flexi->setObjectName(QStringLiteral("flexi"));
    flexi->setSourceModel(m_rows);
    flexi->setSortStyle(ListEditGrid::Sort::Marked);
    flexi->setKeyCopy(ListEditGrid::KeyCopy::WhenRowChanged);
    flexi->verticalHeader()->setDefaultSectionSize(17);
    const int widths[] = {47, 250, 37, 37, 40, 93, 93};
    const char *samples[] = {"00000", "", "", "", "", "0000.0000.00", "0000.0000.00"};
    for (int c = JnsTrx; c <= SdAcc; ++c)
        masterform::setColumnWidth(flexi, c, widths[c], QLatin1String(samples[c]));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(flexi, 1);
    body->addWidget(buildDataFrame());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(masterform::banner(QStringLiteral("Jenis Transaksi Kas/Bank "), this));
    layout->addLayout(body, 1);
    masterform::fixSize(this, 720, 560);
}

QWidget *formJENISTRANSAKSI::optionFrame(const QString &title, QButtonGroup *&group, QRadioButton *first,
                                         QRadioButton *second)
{
    auto *frame = new QGroupBox(title, this);
    group = new QButtonGroup(frame);
    auto *layout = new QHBoxLayout(frame);
    for (QRadioButton *button : {first, second}) {
        button->setParent(frame);
        group->addButton(button);
        layout->addWidget(button);
    }
    return frame;
}

QWidget *formJENISTRANSAKSI::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data"), this);
    txt_kode = masterform::textBox(QStringLiteral("txt_kode"), 5, frame);
    txt_kode->setFixedWidth(60);
    txt_ket = masterform::textBox(QStringLiteral("txt_ket"), 40, frame);
    txt_level = masterform::textBox(QStringLiteral("txt_level"), 0, frame);
    txt_level->setFixedWidth(60);
    txt_dari = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_dari->setObjectName(QStringLiteral("txt_dari"));
    txt_sd = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_sd->setObjectName(QStringLiteral("txt_sd"));
    optR_D = option(QStringLiteral("optR_D"), QStringLiteral("D : In Flow"));
    optR_C = option(QStringLiteral("optR_C"), QStringLiteral("C : Out Flow"));
    optJ_ya = option(QStringLiteral("optJ_ya"), QStringLiteral("Ya"));
    optJ_tidak = option(QStringLiteral("optJ_tidak"), QStringLiteral("Tidak"));

    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_cetak = masterform::button(QStringLiteral("btn_cetak"), QStringLiteral("Cetak"), QStyle::SP_FileIcon, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);

    auto *fields = new QGridLayout;
    const struct { const char *label; QWidget *field; } rows[] = {
        {"Nomor Urut", txt_kode}, {"Keterangan", txt_ket}, {"Level", txt_level},
        {"Dari Account G/L", txt_dari}, {"S/D Account G/L", txt_sd}};
    for (int r = 0; r < 5; ++r) {
        fields->addWidget(new QLabel(QLatin1String(rows[r].label), frame), r, 0);
        fields->addWidget(rows[r].field, r, 1, 1, r == 1 ? 2 : 1, Qt::AlignLeft);
    }
    txt_ket->setMinimumWidth(320);
    fields->addWidget(optionFrame(QStringLiteral(" In/Out Flow "), m_flow, optR_D, optR_C), 2, 2, 2, 1);
    fields->addWidget(optionFrame(QStringLiteral(" Judul "), m_judul, optJ_ya, optJ_tidak), 4, 2, 2, 1);
    fields->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(masterform::buttonRow({btn_tutup, btn_bersih, btn_cetak}, {btn_hapus, btn_ubah, btn_tambah}));
    // Enter moves through the fields and the options before it reaches a button.
    const QList<QWidget *> order{txt_kode, txt_ket, txt_level, txt_dari, txt_sd, optR_D, optR_C, optJ_ya, optJ_tidak,
                                 btn_tambah};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    return frame;
}

void formJENISTRANSAKSI::connectControls()
{
    KeyPressFilter::install(txt_kode, [](int code) { return keyNumeric(code); });
    for (QWidget *box : std::initializer_list<QWidget *>{txt_ket, txt_dari, txt_sd})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    KeyPressFilter::install(txt_level, masterform::digitsOnly);
    connect(flexi, &ListEditGrid::copyRow, this, &formJENISTRANSAKSI::copyRow);
    connect(btn_tambah, &SorvelButton::Click, this, &formJENISTRANSAKSI::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formJENISTRANSAKSI::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formJENISTRANSAKSI::hapus);
    connect(btn_cetak, &SorvelButton::Click, this, &formJENISTRANSAKSI::cetak);
    connect(btn_bersih, &SorvelButton::Click, this, &formJENISTRANSAKSI::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

void formJENISTRANSAKSI::SHOWTBLGRID()
{
    m_rows->setRows(m_types.gridRows());
    flexi->sortProxy()->clearSort();
    flexi->selectRow(0);
}

void formJENISTRANSAKSI::CLEAR_TEXT()
{
    for (QLineEdit *box : {txt_kode, txt_ket, txt_level})
        box->clear();
    txt_dari->setValue(QString());
    txt_sd->setValue(QString());
    masterform::chooseNone(m_flow);
    masterform::chooseNone(m_judul);
    m_loaded.clear();
}

void formJENISTRANSAKSI::copyRow(int row)
{
    txt_kode->setText(flexi->text(row, JnsTrx));
    txt_ket->setText(trimBlanks(flexi->text(row, Keterangan)));
    txt_level->setText(flexi->text(row, Level));
    txt_dari->setValue(flexi->text(row, DariAcc));
    txt_sd->setValue(flexi->text(row, SdAcc));
    (flexi->text(row, Judul) == QLatin1String("Y") ? optJ_ya : optJ_tidak)->setChecked(true);
    (isDebit(flexi->text(row, InOut)) ? optR_D : optR_C)->setChecked(true);
    m_loaded = txt_kode->text();
}

bool formJENISTRANSAKSI::CEK_DATA(const QString &mode)
{
    const QString number = txt_kode->text();
    if (number.isEmpty()) {
        warn(QStringLiteral("Nomor Urut masih kosong"));
        txt_kode->setFocus();
        return false;
    }
    const std::optional<FoundCode> found = m_types.find(number);
    if (found && (mode == kTambah || !sameCode(found->code, m_loaded))) {
        warn(QStringLiteral("Nomor Urut ") + number + QStringLiteral(" = ") + found->description
             + QStringLiteral("\r\nGunakan Nomor Urut lain"));
        return false;
    }
    if (!masterform::allFilled({{txt_ket, "Keterangan masih kosong"}, {txt_level, "Level masih kosong"}}, kTitle))
        return false;
    bool levelFits = false;
    txt_level->text().toInt(&levelFits);
    if (!levelFits) {
        warn(QStringLiteral("Level ") + txt_level->text() + QStringLiteral(" terlalu besar"));
        txt_level->setFocus();
        return false;
    }
    if (!m_judul->checkedButton()) {
        warn(QStringLiteral("Judul belum di pilih"));
        return false;
    }
    if (!m_flow->checkedButton()) {
        warn(QStringLiteral("Cash In/Out Flow belum di pilih"));
        return false;
    }
    return true;
}

TransactionTypes::Type formJENISTRANSAKSI::typedType() const
{
    return {txt_kode->text(), txt_ket->text(), masterform::flag(optJ_ya->isChecked()), txt_level->text().toInt(),
            optR_D->isChecked() ? QStringLiteral("D") : QStringLiteral("C"), txt_dari->value(), txt_sd->value()};
}

void formJENISTRANSAKSI::tambah()
{
    masterform::checkedWrite([this] { return CEK_DATA(kTambah); }, [this] { return m_types.add(typedType()); },
                             [this](WriteResult r) { refuse(r, m_loaded, kDiubah); }, [this] { reload(); });
}

void formJENISTRANSAKSI::ubah()
{
    masterform::checkedWrite([this] { return masterform::isLoaded(m_loaded, kTitle) && CEK_DATA(kUbah); },
                             [this] { return m_types.change(m_loaded, typedType()); },
                             [this](WriteResult r) { refuse(r, m_loaded, kDiubah); }, [this] { reload(); });
}

void formJENISTRANSAKSI::hapus()
{
    AppState &state = appState();
    state.confirmStyle = 292;
    const QString number = txt_kode->text();
    if (number.isEmpty()) {
        warn(QStringLiteral("Nomor Urut masih kosong"));
        txt_kode->setFocus();
        return;
    }
    const auto ask = [&] {
        return ui::msgBox(QStringLiteral("Hapus Nomor Urut '") + number + QStringLiteral("' ?"), state.confirmStyle,
                          kTitle)
               == ui::Answer::Yes;
    };
    masterform::checkedWrite(ask, [this, &number] { return m_types.remove(number); },
                             [this, &number](WriteResult r) { refuse(r, number, QStringLiteral("dihapus")); },
                             [this, &number] {
                                 reload();
                                 warn(QStringLiteral("Nomor Urut = '") + number + QStringLiteral("' telah dihapus"));
                             });
}

// Why a write did not happen; `what` is "diubah" or "dihapus". A type keeps its number while
// ACCKB maps accounts to it or it carries posted totals.
void formJENISTRANSAKSI::refuse(WriteResult result, const QString &number, const QString &what)
{
    QString why;
    switch (result) {
    case WriteResult::CodeTaken:
        CEK_DATA(kTambah);
        return;
    case WriteResult::NotFound:
        warn(QStringLiteral("Tidak ditemukan Nomor Urut = '") + number + QStringLiteral("' yang dapat ") + what);
        return;
    case WriteResult::MappedByAcckb:
        why = QStringLiteral("' masih dipakai di ACCKB");
        break;
    default:
        why = QStringLiteral("' masih mempunyai jumlah transaksi");
        break;
    }
    warn(QStringLiteral("Nomor Urut '") + number + why + QStringLiteral("\r\nNomor Urut tidak dapat ") + what);
}

void formJENISTRANSAKSI::reload()
{
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formJENISTRANSAKSI::cetak()
{
    masterform::printList(QStringLiteral("KB/TBL_JENISTRANSAKSI.RPT"), QStringLiteral("JENISTR"),
                          QStringLiteral("Tabel Jenis Transaksi Kas/Bank"));
}
