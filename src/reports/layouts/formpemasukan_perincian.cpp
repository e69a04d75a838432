#include "reports/layouts/formpemasukan_perincian.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <iterator>

#include "app/data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"
#include "reports/layouts/layouttitles.h"

namespace {

enum Column { KODE = 0, NOURUT, KETERANGAN, LEVEL, JUDUL, MULAI, SAMPAI, SIGN };

const QString kTitle = QStringLiteral("Pemasukan Perincian");
const QString kKinds = QStringLiteral("YBDT");

QWidget *banner(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("Pemasukan Perincian "), parent);
    label->setObjectName(QStringLiteral("title"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    font.setItalic(true);
    return ui::lookupBanner(label, font, parent);
}

QComboBox *list(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// The number search box: digits and Backspace; every other key, Enter included, is dropped
// without a sound.
int searchDigits(int code)
{
    return (code >= '0' && code <= '9') || code == 8 ? code : 0;
}

} // namespace

formPEMASUKAN_PERINCIAN::formPEMASUKAN_PERINCIAN(QWidget *parent) : QWidget(parent), m_lines(*appState().connection)
{
    setObjectName(QStringLiteral("formPEMASUKAN_PERINCIAN"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    loadCodes();
    cmbPilihanKode->setCurrentIndex(0);
    SHOWTBLGRID(cmbPilihanKode->currentText());
    CLEAR_TEXT();
}

void formPEMASUKAN_PERINCIAN::buildLayout()
{
    m_rows = new TextRowsModel({QStringLiteral("Kode"), QStringLiteral("No.Urut"), QStringLiteral("Keterangan"),
                                QStringLiteral("Level"), QStringLiteral("Judul"), QStringLiteral("Mulai"),
                                QStringLiteral("Sampai"), QStringLiteral("Sign")},
                               this);
    grdDataGrid = new ListEditGrid(this);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setSourceModel(m_rows);
    grdDataGrid->setSortStyle(ListEditGrid::Sort::None);
    grdDataGrid->setKeyCopy(ListEditGrid::KeyCopy::Always);
    grdDataGrid->setStripes(QColor(210, 220, 255), QColor(165, 184, 255));
    QPalette palette = grdDataGrid->palette();
    palette.setColor(QPalette::Text, Qt::black);
    grdDataGrid->setPalette(palette);
    const int widths[] = {33, 46, 271, 37, 35, 97, 97, 32};
    for (int c = KODE; c <= SIGN; ++c)
        masterform::setColumnWidth(grdDataGrid, c, widths[c], c == MULAI || c == SAMPAI ? QStringLiteral("0000.0000.00") : QString());
    grdDataGrid->verticalHeader()->setDefaultSectionSize(17);
    grdDataGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column in sight, the account bounds and the sign included, beside the scroll bar.
    grdDataGrid->setMinimumWidth(grdDataGrid->horizontalHeader()->length()
                                 + (grdDataGrid->verticalHeader()->isHidden() ? 0 : grdDataGrid->verticalHeader()->sizeHint().width())
                                 + grdDataGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                 + 2 * grdDataGrid->frameWidth());
    auto *gridCaption = new QLabel(QStringLiteral("Data"), this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setStyleSheet(QStringLiteral("background: rgb(165, 184, 255); color: black; border: 1px solid gray;"));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->setSpacing(0);
    body->addWidget(buildSearchRow());
    body->addWidget(gridCaption);
    body->addWidget(grdDataGrid, 1);
    body->addSpacing(6);
    body->addWidget(buildDataFrame());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner(this));
    layout->addLayout(body, 1);
    setFixedSize(qMax(675, sizeHint().width()), 540);
}

// The filter and the two searches, in line with the grid's first three columns.
QWidget *formPEMASUKAN_PERINCIAN::buildSearchRow()
{
    auto *row = new QWidget(this);
    cmbPilihanKode = list(QStringLiteral("cmbPilihanKode"), {}, row);
    txt_SrcUrut = masterform::textBox(QStringLiteral("txt_SrcUrut"), 0, row);
    txt_SrcKeterangan = masterform::textBox(QStringLiteral("txt_SrcKeterangan"), 0, row);
    const int offset = grdDataGrid->verticalHeader()->sizeHint().width() + grdDataGrid->frameWidth();
    cmbPilihanKode->setFixedWidth(qMax(offset + grdDataGrid->columnWidth(KODE), cmbPilihanKode->sizeHint().width()));
    txt_SrcUrut->setFixedWidth(grdDataGrid->columnWidth(NOURUT));
    txt_SrcKeterangan->setFixedWidth(grdDataGrid->columnWidth(KETERANGAN));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cmbPilihanKode);
    layout->addWidget(txt_SrcUrut);
    layout->addWidget(txt_SrcKeterangan);
    layout->addStretch(1);
    return row;
}

QWidget *formPEMASUKAN_PERINCIAN::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data "), this);
    txt_kode = list(QStringLiteral("txt_kode"), {}, frame);
    txt_kode->setEditable(true);
    txt_kode->setInsertPolicy(QComboBox::NoInsert);
    txt_kode->setCompleter(nullptr);
    txt_urut = masterform::textBox(QStringLiteral("txt_urut"), 5, frame);
    txt_ket = masterform::textBox(QStringLiteral("txt_ket"), 30, frame);
    txt_level = masterform::textBox(QStringLiteral("txt_level"), 3, frame);
    for (QLineEdit *box : {txt_urut, txt_level})
        box->setFixedWidth(60);
    cmb_judul = list(QStringLiteral("cmb_judul"),
                     {QStringLiteral("(Y) Ya"), QStringLiteral("(B) Bukan"), QStringLiteral("(D) Detail"), QStringLiteral("(T) Total")},
                     frame);
    cmb_sign = list(QStringLiteral("cmb_sign"), {QStringLiteral("+"), QStringLiteral("-")}, frame);
    txt_mulai = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_mulai->setObjectName(QStringLiteral("txt_mulai"));
    txt_sampai = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_sampai->setObjectName(QStringLiteral("txt_sampai"));

    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);

    auto *fields = new QGridLayout;
    const struct { const char *label; QWidget *field; int row, column; } placed[] = {
        {"Kode Laporan", txt_kode, 0, 0}, {"No. Urut", txt_urut, 1, 0}, {"Keterangan", txt_ket, 2, 0},
        {"Level", txt_level, 3, 0},       {"Judul", cmb_judul, 0, 2},   {"Sign", cmb_sign, 1, 2},
        {"Mulai", txt_mulai, 2, 2},       {"Sampai", txt_sampai, 3, 2},
    };
    for (const auto &p : placed) {
        fields->addWidget(new QLabel(QLatin1String(p.label), frame), p.row, p.column);
        fields->addWidget(p.field, p.row, p.column + 1, p.field == txt_ket ? Qt::Alignment() : Qt::AlignLeft);
    }
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(masterform::buttonRow({btn_tutup, btn_bersih}, {btn_hapus, btn_ubah, btn_tambah}));
    QWidget *order[] = {txt_kode, txt_urut, txt_ket, txt_level, cmb_judul, cmb_sign, txt_mulai, txt_sampai};
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
    return frame;
}

void formPEMASUKAN_PERINCIAN::connectControls()
{
    // An editable list keeps the focus itself and hands typed keys to its text.
    KeyPressFilter::install(txt_kode, [](int code) { return keyUpperOnly(code); });
    for (QLineEdit *box : {txt_urut, txt_level})
        KeyPressFilter::install(box, masterform::digitsOnly);
    KeyPressFilter::install(txt_ket, [](int code) { return keyUpper(code); });
    for (QLineEdit *box : {static_cast<QLineEdit *>(txt_mulai), static_cast<QLineEdit *>(txt_sampai)})
        KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txt_SrcUrut, searchDigits);
    KeyPressFilter::install(txt_SrcKeterangan, [](int code) { return keyUpperOnly(code); });
    connect(cmbPilihanKode, &QComboBox::textActivated, this,
            [this](const QString &code) { trapDbError([&] { SHOWTBLGRID(code); }); });
    connect(txt_SrcUrut, &QLineEdit::textChanged, this, [this](const QString &text) { SEARCHGRID(text, NOURUT); });
    connect(txt_SrcKeterangan, &QLineEdit::textChanged, this,
            [this](const QString &text) { SEARCHGRID(text, KETERANGAN); });
    connect(grdDataGrid, &ListEditGrid::copyRow, this, &formPEMASUKAN_PERINCIAN::DISPLAY_DATA);
    connect(btn_tambah, &SorvelButton::Click, this, &formPEMASUKAN_PERINCIAN::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formPEMASUKAN_PERINCIAN::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formPEMASUKAN_PERINCIAN::hapus);
    connect(btn_bersih, &SorvelButton::Click, this, &formPEMASUKAN_PERINCIAN::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

void formPEMASUKAN_PERINCIAN::loadCodes()
{
    const QStringList codes = LayoutTitles(*appState().connection).codes();
    cmbPilihanKode->clear();
    txt_kode->clear();
    cmbPilihanKode->addItem(LayoutLines::allCodes());
    cmbPilihanKode->addItems(codes);
    txt_kode->addItems(codes);
}

void formPEMASUKAN_PERINCIAN::SHOWTBLGRID(const QString &code)
{
    m_rows->setRows(m_lines.gridRows(code));
    if (m_rows->rowCount() > 0)
        grdDataGrid->selectRow(0);
}

void formPEMASUKAN_PERINCIAN::DISPLAY_DATA(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const auto cell = [this, row](int column) { return grdDataGrid->text(row, column); };
    m_edited = LayoutLines::Key{cell(KODE), cell(NOURUT)};
    txt_kode->setEditText(cell(KODE));
    txt_urut->setText(cell(NOURUT));
    txt_ket->setText(cell(KETERANGAN));
    txt_level->setText(cell(LEVEL));
    txt_mulai->setValue(cell(MULAI));
    txt_sampai->setValue(cell(SAMPAI));
    const qsizetype kind = cell(JUDUL).size() == 1 ? kKinds.indexOf(cell(JUDUL)) : -1;
    if (kind >= 0)
        cmb_judul->setCurrentIndex(int(kind));
    cmb_sign->setCurrentIndex(cell(SIGN) == QLatin1String("+") ? 0 : 1);
}

// The first row whose cell begins with the text (without regard to case) becomes the
// current row; an empty text finds the first row. The fields are not touched.
void formPEMASUKAN_PERINCIAN::SEARCHGRID(const QString &text, int column)
{
    grdDataGrid->searchTyped(column, text, false);
}

void formPEMASUKAN_PERINCIAN::refuse(const QString &text, QWidget *focus)
{
    masterform::warn(text, kTitle);
    focus->setFocus();
}

bool formPEMASUKAN_PERINCIAN::cekDATA(const QString &mode)
{
    const QString code = txt_kode->currentText();
    const QString number = txt_urut->text();
    if (code.isEmpty()) {
        refuse(QStringLiteral("Kode masih kosong"), txt_urut);
        return false;
    }
    if (number.isEmpty()) {
        refuse(QStringLiteral("No.Urut masih kosong"), txt_urut);
        return false;
    }
    const std::optional<FoundCode> found = m_lines.find({code, number});
    const bool itself = mode == QLatin1String("ubah") && m_edited && sameCode(m_edited->rpcode, code)
                        && sameCode(m_edited->rpno, number);
    if (found && !itself) {
        refuse(QStringLiteral("No.Kode= '") + code + QStringLiteral("' dan No.Urut '") + number + QStringLiteral("' = ")
                   + found->description + QStringLiteral("\r\nGunakan nomor lain"),
               txt_urut);
        return false;
    }
    if (txt_ket->text().isEmpty()) {
        refuse(QStringLiteral("Keterangan masih kosong"), txt_urut);
        return false;
    }
    if (txt_level->text().isEmpty()) {
        refuse(QStringLiteral("Level masih kosong"), txt_urut);
        return false;
    }
    return true;
}

LayoutLines::Line formPEMASUKAN_PERINCIAN::typedLine() const
{
    return {.rpcode = txt_kode->currentText(),
            .rpno = txt_urut->text(),
            .desc = txt_ket->text(),
            .level = txt_level->text().toInt(),
            .judul = kKinds.mid(qMax(0, cmb_judul->currentIndex()), 1),
            .startacc = txt_mulai->value(),
            .endacc = txt_sampai->value(),
            .sign = cmb_sign->currentText() == QLatin1String("+") ? QStringLiteral("+") : QStringLiteral("-")};
}

void formPEMASUKAN_PERINCIAN::tambah()
{
    trapDbErrorAsWarning([this] {
        if (!cekDATA(QStringLiteral("tambah")))
            return;
        if (m_lines.add(typedLine()) == WriteResult::CodeTaken) {
            cekDATA(QStringLiteral("tambah"));
            return;
        }
        CLEAR_TEXT();
        SHOWTBLGRID(cmbPilihanKode->currentText());
    });
}

void formPEMASUKAN_PERINCIAN::ubah()
{
    if (!m_edited) {
        masterform::warn(QStringLiteral("Belum ada data yang dipilih untuk diubah"), kTitle);
        return;
    }
    trapDbErrorAsWarning([this] {
        if (!cekDATA(QStringLiteral("ubah")))
            return;
        const LayoutLines::Line line = typedLine();
        if (m_lines.change(*m_edited, line) == WriteResult::CodeTaken) {
            cekDATA(QStringLiteral("ubah"));
            return;
        }
        m_edited = LayoutLines::Key{line.rpcode, line.rpno};
        CLEAR_TEXT();
        SHOWTBLGRID(cmbPilihanKode->currentText());
    });
}

void formPEMASUKAN_PERINCIAN::hapus()
{
    const QString code = txt_kode->currentText();
    const QString number = txt_urut->text();
    if (code.isEmpty()) {
        refuse(QStringLiteral("Kode Laporan masih kosong"), txt_kode);
        return;
    }
    if (number.isEmpty()) {
        refuse(QStringLiteral("No.Urut masih kosong"), txt_urut);
        return;
    }
    const QString pair = QStringLiteral("Kode Laporan '") + code + QStringLiteral("' and No.Urut '") + number;
    if (ui::msgBox(QStringLiteral("Hapus ") + pair + QStringLiteral("' ?"), appState().confirmStyle, kTitle) != ui::Answer::Yes)
        return;
    trapDbErrorAsWarning([&] {
        if (m_lines.remove({code, number}) == WriteResult::NotFound) {
            refuse(QStringLiteral("Tidak ditemukan ") + pair + QStringLiteral("' yang dapat dihapus"), txt_kode);
            return;
        }
        SHOWTBLGRID(cmbPilihanKode->currentText());
        CLEAR_TEXT();
    });
}

// Empties the fields and the searches; the kind and sign go back to their first entries.
void formPEMASUKAN_PERINCIAN::CLEAR_TEXT()
{
    txt_SrcUrut->clear();
    txt_SrcKeterangan->clear();
    txt_kode->setEditText(QString());
    for (QLineEdit *box : {txt_urut, txt_ket, txt_level})
        box->clear();
    txt_mulai->setValue(QString());
    txt_sampai->setValue(QString());
    cmb_judul->setCurrentIndex(0);
    cmb_sign->setCurrentIndex(0);
}
