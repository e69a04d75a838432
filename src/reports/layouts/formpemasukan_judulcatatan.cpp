#include "reports/layouts/formpemasukan_judulcatatan.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "app/data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/likepattern.h"
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { KODE = 0, KETERANGAN, NL, CATATAN1, CATATAN2, CATATAN3 };

const QString kTitle = QStringLiteral("Pemasukan Judul & Catatan");

void warn(const QString &text)
{
    masterform::warn(text, kTitle);
}

QWidget *banner(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("Pemasukan Judul  &  Catatan"), parent);
    label->setObjectName(QStringLiteral("title"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return ui::lookupBanner(label, QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold, true), parent);
}

} // namespace

formPEMASUKAN_JUDULCATATAN::formPEMASUKAN_JUDULCATATAN(QWidget *parent)
    : QWidget(parent), m_titles(*appState().connection)
{
    setObjectName(QStringLiteral("formPEMASUKAN_JUDULCATATAN"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formPEMASUKAN_JUDULCATATAN::buildLayout()
{
    txt_SrcKode = masterform::textBox(QStringLiteral("txt_SrcKode"), 0, this);
    txt_SrcKeterangan = masterform::textBox(QStringLiteral("txt_SrcKeterangan"), 0, this);
    m_rows = new TextRowsModel({QStringLiteral("KODE"), QStringLiteral("KETERANGAN"), QStringLiteral("N/L"),
                                QStringLiteral("CATATAN 1"), QStringLiteral("CATATAN 2"), QStringLiteral("CATATAN 3")},
                               this);
    FLEXI = new ListEditGrid(this);
    FLEXI->setObjectName(QStringLiteral("FLEXI"));
    FLEXI->setSourceModel(m_rows);
    FLEXI->setSortStyle(ListEditGrid::Sort::PlainText);
    FLEXI->setKeyCopy(ListEditGrid::KeyCopy::Always);
    TBLGRID();

    auto *search = new QHBoxLayout;
    search->setSpacing(0);
    search->addWidget(txt_SrcKode);
    search->addWidget(txt_SrcKeterangan);
    search->addStretch(1);
    txt_SrcKode->setFixedWidth(FLEXI->columnWidth(KODE));
    txt_SrcKeterangan->setFixedWidth(FLEXI->columnWidth(KETERANGAN));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addLayout(search);
    body->addWidget(FLEXI, 1);
    body->addWidget(buildDataFrame());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner(this));
    layout->addLayout(body, 1);
    setFixedSize(qMax(600, sizeHint().width()), 520);
}

QWidget *formPEMASUKAN_JUDULCATATAN::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data Laporan/Departement "), this);
    txt_kode = masterform::textBox(QStringLiteral("txt_kode"), 2, frame);
    txt_kode->setFixedWidth(40);
    txt_judul = masterform::textBox(QStringLiteral("txt_judul"), 30, frame);
    cmb_perkiraan = new QComboBox(frame);
    cmb_perkiraan->setObjectName(QStringLiteral("cmb_perkiraan"));
    cmb_perkiraan->addItems({QStringLiteral("(N)  Neraca"), QStringLiteral("(L)  Laba - Rugi")});
    txt_cat1 = masterform::textBox(QStringLiteral("txt_cat1"), 50, frame);
    txt_cat2 = masterform::textBox(QStringLiteral("txt_cat2"), 50, frame);
    txt_cat3 = masterform::textBox(QStringLiteral("txt_cat3"), 50, frame);

    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Kode "), frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("Judul "), frame), 1, 0);
    fields->addWidget(txt_judul, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Perkiraan"), frame), 2, 0);
    fields->addWidget(cmb_perkiraan, 2, 1, Qt::AlignLeft);
    QLineEdit *const notes[] = {txt_cat1, txt_cat2, txt_cat3};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(QStringLiteral("Catatan %1").arg(i + 1), frame), i, 2);
        fields->addWidget(notes[i], i, 3);
    }
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 3);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(masterform::buttonRow({btn_tutup, btn_bersih}, {btn_hapus, btn_ubah, btn_tambah}));
    setTabOrder(txt_kode, txt_judul);
    setTabOrder(txt_judul, cmb_perkiraan);
    setTabOrder(cmb_perkiraan, txt_cat1);
    setTabOrder(txt_cat1, txt_cat2);
    setTabOrder(txt_cat2, txt_cat3);
    return frame;
}

void formPEMASUKAN_JUDULCATATAN::connectControls()
{
    for (QLineEdit *box : {txt_kode, txt_judul, txt_cat1, txt_cat2, txt_cat3})
        KeyPressFilter::install(box, [](int code) { return keyUpper(code); });
    connect(txt_SrcKode, &QLineEdit::textChanged, this, [this](const QString &text) { findInGrid(KODE, text); });
    connect(txt_SrcKeterangan, &QLineEdit::textChanged, this,
            [this](const QString &text) { findInGrid(KETERANGAN, text); });
    connect(FLEXI, &ListEditGrid::copyRow, this, &formPEMASUKAN_JUDULCATATAN::DISPLAY_DATA);
    connect(FLEXI, &ListEditGrid::enterPressed, this, &formPEMASUKAN_JUDULCATATAN::gridEnter);
    connect(btn_tambah, &SorvelButton::Click, this, &formPEMASUKAN_JUDULCATATAN::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formPEMASUKAN_JUDULCATATAN::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formPEMASUKAN_JUDULCATATAN::hapus);
    connect(btn_bersih, &SorvelButton::Click, this, &formPEMASUKAN_JUDULCATATAN::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

// An empty grid: one blank row under the headers.
void formPEMASUKAN_JUDULCATATAN::TBLGRID()
{
    m_rows->setRows({QStringList(6)});
    const int widths[] = {60, 267, 33, 200, 200, 200};
    for (int c = KODE; c <= CATATAN3; ++c)
        masterform::setColumnWidth(FLEXI, c, widths[c]);
    FLEXI->verticalHeader()->setMinimumSectionSize(17);
    FLEXI->verticalHeader()->setDefaultSectionSize(17);
    FLEXI->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void formPEMASUKAN_JUDULCATATAN::SHOWTBLGRID()
{
    TBLGRID();
    FLEXI->sortProxy()->clearSort();
    const QList<QStringList> rows = m_titles.gridRows();
    if (!rows.isEmpty())
        m_rows->setRows(rows);
    FLEXI->selectRow(0);
}

void formPEMASUKAN_JUDULCATATAN::CLEAR_TEXT()
{
    for (QLineEdit *box : {txt_kode, txt_judul, txt_cat1, txt_cat2, txt_cat3})
        box->clear();
    cmb_perkiraan->setCurrentIndex(0);
}

void formPEMASUKAN_JUDULCATATAN::DISPLAY_DATA(int row)
{
    if (FLEXI->text(row, KODE).isEmpty()) {
        CLEAR_TEXT();
        return;
    }
    txt_kode->setText(FLEXI->text(row, KODE));
    txt_judul->setText(FLEXI->text(row, KETERANGAN));
    cmb_perkiraan->setCurrentIndex(FLEXI->text(row, NL) == QLatin1String("N") ? 0 : 1);
    txt_cat1->setText(FLEXI->text(row, CATATAN1));
    txt_cat2->setText(FLEXI->text(row, CATATAN2));
    txt_cat3->setText(FLEXI->text(row, CATATAN3));
}

void formPEMASUKAN_JUDULCATATAN::gridEnter()
{
    const int row = FLEXI->selectedRow();
    if (row < 0 || trimBlanks(FLEXI->text(row, KODE)).isEmpty())
        return;
    DISPLAY_DATA(row);
    txt_kode->setFocus();
}

int formPEMASUKAN_JUDULCATATAN::SEARCHGRID() const
{
    const QString code = trimBlanks(txt_kode->text());
    if (code.isEmpty())
        return -1;
    for (int row = 0; row < FLEXI->model()->rowCount(); ++row)
        if (sameCode(trimBlanks(FLEXI->text(row, KODE)), code))
            return row;
    return -1;
}

// The search boxes: the first row whose cell, in capitals, begins with the text as typed
// (a Like pattern, so a lower-case letter finds nothing); no match leaves the grid as it is.
void formPEMASUKAN_JUDULCATATAN::findInGrid(int column, const QString &text)
{
    const int row = FLEXI->findRow(column, LikePattern(text + QLatin1Char('*')));
    if (row >= 0)
        FLEXI->selectRow(row, true);
}

bool formPEMASUKAN_JUDULCATATAN::cekKODE(const QString &mode)
{
    if (txt_kode->text().isEmpty()) {
        warn(QStringLiteral("Kode masih kosong"));
        txt_kode->setFocus();
        return false;
    }
    const std::optional<FoundCode> found = m_titles.find(txt_kode->text());
    if (!found)
        return true;
    const int selected = FLEXI->selectedRow();
    const QString selectedCode = selected < 0 ? QString() : FLEXI->text(selected, KODE);
    if (mode == QLatin1String("tambah") || !sameCode(selectedCode, found->code)) {
        warnCodeTaken(found->description);
        return false;
    }
    return true;
}

void formPEMASUKAN_JUDULCATATAN::warnCodeTaken(const QString &title)
{
    warn(QStringLiteral("Kode '") + txt_kode->text() + QStringLiteral("' = ") + title + QStringLiteral("\r\nGunakan kode lain"));
    txt_kode->setFocus();
}

LayoutTitles::Title formPEMASUKAN_JUDULCATATAN::typedTitle() const
{
    return {txt_kode->text(), txt_judul->text(), txt_cat1->text(), txt_cat2->text(), txt_cat3->text(),
            cmb_perkiraan->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("L")};
}

void formPEMASUKAN_JUDULCATATAN::tambah()
{
    trapDbErrorAsWarning([this] {
        if (!cekKODE(QStringLiteral("tambah")))
            return;
        const LayoutTitles::Title title = typedTitle();
        if (m_titles.add(title) == WriteResult::CodeTaken) {
            const std::optional<FoundCode> found = m_titles.find(trimBlanks(title.rpcode));
            warnCodeTaken(found ? found->description : QString());
            return;
        }
        const bool onlyBlankRow = m_rows->rowCount() == 1 && m_rows->text(0, KODE).isEmpty();
        m_rows->setRow(onlyBlankRow ? 0 : m_rows->rowCount(), LayoutTitles::gridRow(title));
        CLEAR_TEXT();
    });
}

void formPEMASUKAN_JUDULCATATAN::ubah()
{
    trapDbErrorAsWarning([this] {
        if (!cekKODE(QStringLiteral("ubah")))
            return;
        const LayoutTitles::Title title = typedTitle();
        if (m_titles.change(title) == WriteResult::NotFound) {
            warn(QStringLiteral("Tidak ditemukan Kode '") + title.rpcode + QStringLiteral("' yang dapat diubah"));
            txt_kode->setFocus();
            return;
        }
        const int row = SEARCHGRID();
        if (row >= 0) {
            QStringList texts = LayoutTitles::gridRow(title);
            texts[KODE] = FLEXI->text(row, KODE);
            m_rows->setRow(FLEXI->sourceRow(row), texts);
            FLEXI->selectRow(row);
            FLEXI->setFocus();
        }
        CLEAR_TEXT();
    });
}

void formPEMASUKAN_JUDULCATATAN::hapus()
{
    const QString code = txt_kode->text();
    if (code.isEmpty()) {
        warn(QStringLiteral("Kode masih kosong"));
        txt_kode->setFocus();
        return;
    }
    if (ui::msgBox(QStringLiteral("Hapus Kode ini ? ") + code, 36, QStringLiteral("Hapus")) != ui::Answer::Yes)
        return;
    trapDbErrorAsWarning([this, &code] {
        m_titles.remove(code);
        if (m_titles.isEmpty()) {
            SHOWTBLGRID();
            CLEAR_TEXT();
            return;
        }
        removeGridRow();
        CLEAR_TEXT();
    });
}

// Takes the deleted code's row out of the grid; the row that takes its place is selected.
void formPEMASUKAN_JUDULCATATAN::removeGridRow()
{
    const int row = SEARCHGRID();
    if (row < 0)
        return;
    m_rows->removeRowAt(FLEXI->sourceRow(row));
    FLEXI->selectRow(qMin(row, FLEXI->model()->rowCount() - 1));
}
