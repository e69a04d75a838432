#include "masterdata/formjeniskb.h"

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
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { Kode = 0, Keterangan, Giro, Rate, Periode };

const QString kTitle = QStringLiteral("Table Jenis Kas/Bank");
const QString kTambah = QStringLiteral("tambah");
const QString kUbah = QStringLiteral("ubah");

void warn(const QString &text)
{
    masterform::warn(text, kTitle);
}

} // namespace

formJENISKB::formJENISKB(QWidget *parent) : QWidget(parent), m_types(*appState().connection)
{
    setObjectName(QStringLiteral("formJENISKB"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formJENISKB::buildLayout()
{
    m_rows = new TextRowsModel({QStringLiteral("Kode"), QStringLiteral("Keterangan"), QStringLiteral("Giro"),
                                QStringLiteral("Rate"), QStringLiteral("Periode")},
                               this);
    flexi = new ListEditGrid(this);
    flexi->setObjectName(QStringLiteral("flexi"));
    flexi->setSourceModel(m_rows);
    flexi->setSortStyle(ListEditGrid::Sort::Marked);
    flexi->setKeyCopy(ListEditGrid::KeyCopy::WhenRowChanged);
    flexi->verticalHeader()->setDefaultSectionSize(17);
    masterform::setColumnWidth(flexi, Keterangan, 300);
    for (int c : {Kode, Giro, Rate, Periode})
        masterform::setColumnWidth(flexi, c, 60);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(flexi, 1);
    body->addWidget(buildDataFrame());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(masterform::banner(QStringLiteral("Jenis Kas/Bank "), this));
    layout->addLayout(body, 1);
    masterform::fixSize(this, 600, 500);
}

QWidget *formJENISKB::flagFrame(const QString &title, const QString &name, FlagPair &pair)
{
    auto *frame = new QGroupBox(title, this);
    pair.ya = new QRadioButton(QStringLiteral("Ya"), frame);
    pair.ya->setObjectName(QStringLiteral("opt%1_ya").arg(name));
    pair.tidak = new QRadioButton(QStringLiteral("Tidak"), frame);
    pair.tidak->setObjectName(QStringLiteral("opt%1_tidak").arg(name));
    pair.group = new QButtonGroup(frame);
    pair.group->addButton(pair.ya);
    pair.group->addButton(pair.tidak);
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(pair.ya);
    layout->addWidget(pair.tidak);
    return frame;
}

QWidget *formJENISKB::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data"), this);
    txt_kode = masterform::textBox(QStringLiteral("txt_kode"), 2, frame);
    txt_kode->setFixedWidth(40);
    txt_ket = masterform::textBox(QStringLiteral("txt_ket"), 30, frame);
    auto *flags = new QHBoxLayout;
    flags->addWidget(flagFrame(QStringLiteral(" Giro "), QStringLiteral("G"), m_giro));
    flags->addWidget(flagFrame(QStringLiteral(" Rate "), QStringLiteral("R"), m_rate));
    flags->addWidget(flagFrame(QStringLiteral(" Periode "), QStringLiteral("P"), m_periode));
    optG_ya = m_giro.ya;
    optG_tidak = m_giro.tidak;
    optR_ya = m_rate.ya;
    optR_tidak = m_rate.tidak;
    optP_ya = m_periode.ya;
    optP_tidak = m_periode.tidak;

    btn_cetak = masterform::button(QStringLiteral("btn_cetak"), QStringLiteral("Cetak"), QStyle::SP_FileIcon, frame);
    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Kode"), frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Keterangan"), frame), 1, 0);
    fields->addWidget(txt_ket, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(flags);
    layout->addLayout(masterform::buttonRow({btn_cetak, btn_tutup, btn_bersih}, {btn_hapus, btn_ubah, btn_tambah}));
    return frame;
}

void formJENISKB::connectControls()
{
    for (QLineEdit *box : {txt_kode, txt_ket})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    connect(flexi, &ListEditGrid::copyRow, this, &formJENISKB::copyRow);
    connect(btn_tambah, &SorvelButton::Click, this, &formJENISKB::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formJENISKB::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formJENISKB::hapus);
    connect(btn_cetak, &SorvelButton::Click, this, &formJENISKB::cetak);
    connect(btn_bersih, &SorvelButton::Click, this, &formJENISKB::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

void formJENISKB::SHOWTBLGRID()
{
    m_rows->setRows(m_types.gridRows());
    flexi->sortProxy()->clearSort();
    flexi->selectRow(0);
}

void formJENISKB::CLEAR_TEXT()
{
    txt_kode->clear();
    txt_ket->clear();
    for (const FlagPair *pair : {&m_giro, &m_rate, &m_periode})
        pair->tidak->setChecked(true);
    m_loaded.clear();
}

void formJENISKB::copyRow(int row)
{
    txt_kode->setText(flexi->text(row, Kode));
    txt_ket->setText(flexi->text(row, Keterangan));
    const struct { const FlagPair *pair; int column; } flags[] = {{&m_giro, Giro}, {&m_rate, Rate}, {&m_periode, Periode}};
    for (const auto &f : flags)
        (flexi->text(row, f.column) == QLatin1String("Y") ? f.pair->ya : f.pair->tidak)->setChecked(true);
    m_loaded = txt_kode->text();
}

bool formJENISKB::CEK_DATA(const QString &mode)
{
    const QString code = txt_kode->text();
    if (code.isEmpty()) {
        warn(QStringLiteral("Kode masih kosong"));
        txt_kode->setFocus();
        return false;
    }
    const std::optional<FoundCode> found = m_types.find(code);
    if (found && (mode == kTambah || !sameCode(found->code, m_loaded))) {
        warn(QStringLiteral("Kode ") + code + QStringLiteral(" = ") + found->description
             + QStringLiteral("\r\nGunakan kode lain"));
        return false;
    }
    if (txt_ket->text().isEmpty()) {
        warn(QStringLiteral("Keterangan masih kosong"));
        txt_ket->setFocus();
        return false;
    }
    const struct { const FlagPair *pair; const char *message; } flags[] = {
        {&m_giro, "Giro belum di pilih"}, {&m_rate, "Rate belum di pilih"}, {&m_periode, "Periode belum di pilih"}};
    for (const auto &f : flags) {
        if (!f.pair->group->checkedButton()) {
            warn(QLatin1String(f.message));
            return false;
        }
    }
    return true;
}

CashBankTypes::Type formJENISKB::typedType() const
{
    return {txt_kode->text(), txt_ket->text(), masterform::flag(optG_ya->isChecked()),
            masterform::flag(optR_ya->isChecked()), masterform::flag(optP_ya->isChecked())};
}

void formJENISKB::tambah()
{
    masterform::checkedWrite([this] { return CEK_DATA(kTambah); }, [this] { return m_types.add(typedType()); },
                             [this](WriteResult) { CEK_DATA(kTambah); }, [this] { reload(); });
}

void formJENISKB::ubah()
{
    masterform::checkedWrite([this] { return masterform::isLoaded(m_loaded, kTitle) && CEK_DATA(kUbah); },
                             [this] { return m_types.change(typedType()); },
                             [this](WriteResult) {
                                 warn(QStringLiteral("Tidak ditemukan Kode = '") + txt_kode->text()
                                      + QStringLiteral("' yang dapat diubah"));
                             },
                             [this] { reload(); });
}

void formJENISKB::hapus()
{
    AppState &state = appState();
    state.confirmStyle = 292;
    const QString code = txt_kode->text();
    if (code.isEmpty()) {
        warn(QStringLiteral("Kode masih kosong"));
        txt_kode->setFocus();
        return;
    }
    const auto ask = [&] {
        return ui::msgBox(QStringLiteral("Hapus kode '") + code + QStringLiteral("' ?"), state.confirmStyle, kTitle)
               == ui::Answer::Yes;
    };
    masterform::checkedWrite(ask, [this, &code] { return m_types.remove(code); },
                             [&code](WriteResult) {
                                 warn(QStringLiteral("Tidak ditemukan Kode = '") + code
                                      + QStringLiteral("' yang dapat dihapus"));
                             },
                             [this, &code] {
                                 reload();
                                 warn(QStringLiteral("Kode = '") + code + QStringLiteral("' telah dihapus"));
                             });
}

void formJENISKB::reload()
{
    SHOWTBLGRID();
    CLEAR_TEXT();
}

void formJENISKB::cetak()
{
    masterform::printList(QStringLiteral("KB/TBL_JENISKB.RPT"), QStringLiteral("JenisKb"),
                          QStringLiteral("Tabel Jenis Kas/Bank"));
}
