#include "masterdata/formgl_perkiraan.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/data/appstate.h"
#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "controls/sorvelbutton.h"
#include "core/texthelpers.h"
#include "app/maintenance/masterform.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/listeditgrid.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { KODE = 0, KETERANGAN, SRC, LEVEL, POSTING };

const QString kTitle = QStringLiteral("Data Perkiraan");
const QString kTambah = QStringLiteral("tambah");
const QString kUbah = QStringLiteral("ubah");

// The opening balance box's range: -999,999,999,999 to 999,999,999,999.
const MoneyAmount kOpeningLimit = MoneyAmount::fromCents(99'999'999'999'900);

void warn(const QString &text)
{
    masterform::warn(text, kTitle);
}

} // namespace

formGL_PERKIRAAN::formGL_PERKIRAAN(QWidget *parent)
    : QWidget(parent), m_accounts(*appState().connection)
{
    setObjectName(QStringLiteral("formGL_PERKIRAAN"));
    setWindowTitle(masterform::caption());
    buildLayout();
    connectControls();
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formGL_PERKIRAAN::buildLayout()
{
    txt_SrcKode = masterform::textBox(QStringLiteral("txt_SrcKode"), 0, this);
    txt_SrcKeterangan = masterform::textBox(QStringLiteral("txt_SrcKeterangan"), 0, this);
    m_rows = new TextRowsModel({QStringLiteral("KODE"), QStringLiteral("KETERANGAN"), QStringLiteral("SRC"),
                                QStringLiteral("LEVEL"), QStringLiteral("POSTING")},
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
    layout->addWidget(masterform::banner(QStringLiteral("Perkiraan "), this));
    layout->addLayout(body, 1);
    masterform::fixSize(this, 620, 560);
}

QWidget *formGL_PERKIRAAN::buildDataFrame()
{
    auto *frame = new QGroupBox(QStringLiteral(" Data "), this);
    txt_kode = new AccountBox(AccountBox::Kind::Ledger, frame);
    txt_kode->setObjectName(QStringLiteral("txt_kode"));
    txt_curr = masterform::textBox(QStringLiteral("txt_curr"), 1, frame);
    txt_curr->setFixedWidth(30);
    lbl_curr = new QLabel(frame);
    lbl_curr->setObjectName(QStringLiteral("lbl_curr"));
    txt_keterangan = masterform::textBox(QStringLiteral("txt_keterangan"), 25, frame);
    txt_level = masterform::textBox(QStringLiteral("txt_level"), 1, frame);
    txt_level->setFixedWidth(30);
    auto *postingFrame = new QGroupBox(QStringLiteral(" Posting "), frame);
    opt_y = new QRadioButton(QStringLiteral("Yes"), postingFrame);
    opt_y->setObjectName(QStringLiteral("opt_y"));
    opt_n = new QRadioButton(QStringLiteral("No"), postingFrame);
    opt_n->setObjectName(QStringLiteral("opt_n"));
    m_posting = new QButtonGroup(this);
    m_posting->addButton(opt_y);
    m_posting->addButton(opt_n);
    auto *options = new QHBoxLayout(postingFrame);
    options->addWidget(opt_y);
    options->addWidget(opt_n);
    tdbSAWAL = new AmountBox(-kOpeningLimit, kOpeningLimit, frame);
    tdbSAWAL->setObjectName(QStringLiteral("tdbSAWAL"));
    tdbSAWAL->setMessageTitle(kTitle);

    btn_tutup = masterform::button(QStringLiteral("btn_tutup"), QStringLiteral("Tutup"), QStyle::SP_DialogCloseButton, frame);
    btn_bersih = masterform::button(QStringLiteral("btn_bersih"), QStringLiteral("Bersihkan Layar"), QStyle::SP_DialogResetButton, frame);
    btn_hapus = masterform::button(QStringLiteral("btn_hapus"), QStringLiteral("Hapus"), QStyle::SP_TrashIcon, frame);
    btn_ubah = masterform::button(QStringLiteral("btn_ubah"), QStringLiteral("Ubah"), QStyle::SP_FileDialogContentsView, frame);
    btn_tambah = masterform::button(QStringLiteral("btn_tambah"), QStringLiteral("Tambah"), QStyle::SP_FileDialogNewFolder, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Kode Perkiraan"), frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Currency"), frame), 0, 2);
    auto *currency = new QHBoxLayout;
    currency->addWidget(txt_curr);
    currency->addWidget(lbl_curr, 1);
    fields->addLayout(currency, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Keterangan"), frame), 1, 0);
    fields->addWidget(txt_keterangan, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Level"), frame), 2, 0);
    fields->addWidget(txt_level, 2, 1, Qt::AlignLeft);
    fields->addWidget(postingFrame, 2, 2, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Saldo Awal"), frame), 3, 0);
    fields->addWidget(tdbSAWAL, 3, 1);
    fields->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(masterform::buttonRow({btn_tutup, btn_bersih}, {btn_hapus, btn_ubah, btn_tambah}));
    setTabOrder(txt_kode, txt_curr);
    setTabOrder(txt_curr, txt_keterangan);
    setTabOrder(txt_keterangan, txt_level);
    setTabOrder(txt_level, opt_y);
    setTabOrder(opt_y, tdbSAWAL);
    return frame;
}

void formGL_PERKIRAAN::connectControls()
{
    for (QLineEdit *box : {txt_SrcKode, txt_SrcKeterangan})
        KeyPressFilter::install(box, [](int code) { return keyUpperOnly(code); });
    KeyPressFilter::install(txt_kode, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txt_keterangan, [](int code) { return keyUpper(code); });
    for (QLineEdit *box : {txt_curr, txt_level})
        KeyPressFilter::install(box, masterform::digitsOnly);
    connect(txt_SrcKode, &QLineEdit::textChanged, this, [this](const QString &text) { FIND_TEXT(KODE, text); });
    connect(txt_SrcKeterangan, &QLineEdit::textChanged, this,
            [this](const QString &text) { FIND_TEXT(KETERANGAN, text); });
    connect(FLEXI, &ListEditGrid::copyRow, this, [this](int row) { trapDbError([&] { DISPLAY_DATA(row); }); });
    connect(FLEXI, &ListEditGrid::enterPressed, this, [this] { trapDbError([this] { gridEnter(); }); });
    txt_curr->installEventFilter(this);
    FieldValidation::attach(txt_curr, [this] { return leaveCurrency(); });
    connect(opt_y, &QRadioButton::clicked, this, &formGL_PERKIRAAN::postingChosen);
    connect(opt_n, &QRadioButton::clicked, this, &formGL_PERKIRAAN::postingChosen);
    connect(btn_tambah, &SorvelButton::Click, this, &formGL_PERKIRAAN::tambah);
    connect(btn_ubah, &SorvelButton::Click, this, &formGL_PERKIRAAN::ubah);
    connect(btn_hapus, &SorvelButton::Click, this, &formGL_PERKIRAAN::hapus);
    connect(btn_bersih, &SorvelButton::Click, this, &formGL_PERKIRAAN::CLEAR_TEXT);
    connect(btn_tutup, &SorvelButton::Click, this, [this] { (parentWidget() ? parentWidget() : this)->close(); });
}

bool formGL_PERKIRAAN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_curr && event->type() == QEvent::MouseButtonDblClick) {
        trapDbError([this] { txt_curr->setText(checkCurrency(txt_curr->text())); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void formGL_PERKIRAAN::TBLGRID()
{
    m_rows->setRows({QStringList{QString(), QString(), QString(), QString(), QString()}});
    const int widths[] = {87, 300, 47, 60, 73};
    for (int c = KODE; c <= POSTING; ++c)
        masterform::setColumnWidth(FLEXI, c, widths[c], c == KODE ? QStringLiteral("0000.0000.00") : QString());
    FLEXI->verticalHeader()->setMinimumSectionSize(17);
    FLEXI->verticalHeader()->setDefaultSectionSize(17);
    FLEXI->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void formGL_PERKIRAAN::SHOWTBLGRID()
{
    TBLGRID();
    FLEXI->sortProxy()->clearSort();
    const QList<QStringList> rows = m_accounts.gridRows();
    if (!rows.isEmpty())
        m_rows->setRows(rows);
    FLEXI->selectRow(0);
}

void formGL_PERKIRAAN::CLEAR_TEXT()
{
    txt_kode->setValue(QString());
    txt_keterangan->clear();
    txt_curr->clear();
    lbl_curr->clear();
    txt_level->clear();
    masterform::chooseNone(m_posting);
    tdbSAWAL->setValue(MoneyAmount());
    tdbSAWAL->setEnabled(false);
    m_loaded.clear();
}

void formGL_PERKIRAAN::DISPLAY_DATA(int row)
{
    const QString code = FLEXI->text(row, KODE);
    if (code.isEmpty()) {
        CLEAR_TEXT();
        return;
    }
    txt_kode->setValue(code);
    txt_keterangan->setText(FLEXI->text(row, KETERANGAN));
    txt_curr->setText(FLEXI->text(row, SRC));
    lbl_curr->setText(m_accounts.currencyName(txt_curr->text()));
    txt_level->setText(FLEXI->text(row, LEVEL));
    (FLEXI->text(row, POSTING) != QLatin1String("False") ? opt_y : opt_n)->setChecked(true);
    postingChosen();
    tdbSAWAL->setValue(openingEditable() ? m_accounts.openingBalance(code) : MoneyAmount());
    m_loaded = code;
}

int formGL_PERKIRAAN::SEARCHGRID() const
{
    const QString code = trimBlanks(txt_kode->value());
    if (code.isEmpty())
        return -1;
    for (int row = 0; row < FLEXI->model()->rowCount(); ++row)
        if (sameCode(trimBlanks(FLEXI->text(row, KODE)), code))
            return row;
    return -1;
}

void formGL_PERKIRAAN::FIND_TEXT(int column, const QString &text)
{
    FLEXI->searchTyped(column, text, true);
}

void formGL_PERKIRAAN::gridEnter()
{
    const int row = FLEXI->selectedRow();
    if (row < 0 || trimBlanks(FLEXI->text(row, KODE)).isEmpty())
        return;
    DISPLAY_DATA(row);
    txt_kode->setFocus();
}

void formGL_PERKIRAAN::postingChosen()
{
    tdbSAWAL->setEnabled(openingEditable());
}

bool formGL_PERKIRAAN::openingEditable() const
{
    return opt_y->isChecked() && appState().periodMonth == 1;
}

bool formGL_PERKIRAAN::leaveCurrency()
{
    trapDbError([this] {
        txt_curr->setText(checkCurrency(txt_curr->text()));
        if (!txt_curr->text().isEmpty())
            lbl_curr->setText(m_accounts.currencyName(txt_curr->text()));
    });
    return true;
}

bool formGL_PERKIRAAN::CEK_DATA(const QString &mode)
{
    const QString code = txt_kode->value();
    if (code.isEmpty()) {
        warn(QStringLiteral("Kode masih kosong"));
        txt_kode->setFocus();
        return false;
    }
    const std::optional<FoundCode> found = m_accounts.find(code);
    if (found && (mode == kTambah || !sameCode(found->code, m_loaded))) {
        warn(QStringLiteral("Kode Perkiraan '") + code + QStringLiteral("' = ") + found->description
             + QStringLiteral("\r\nGunakan kode lain"));
        txt_keterangan->setFocus();
        return false;
    }
    if (!masterform::allFilled({{txt_curr, "Currency masih kosong"},
                                 {txt_keterangan, "Keterangan masih kosong"},
                                 {txt_level, "Level masih kosong"}}, kTitle))
        return false;
    if (!opt_y->isChecked() && !opt_n->isChecked()) {
        warn(QStringLiteral("Posting belum di pilih"));
        return false;
    }
    return true;
}

ChartOfAccounts::Account formGL_PERKIRAAN::typedAccount() const
{
    return {txt_kode->value(), trimBlanks(txt_keterangan->text()), txt_level->text().toInt(), txt_curr->text(),
            !opt_n->isChecked()};
}

std::optional<MoneyAmount> formGL_PERKIRAAN::typedOpening() const
{
    if (!openingEditable())
        return std::nullopt;
    return tdbSAWAL->value();
}

void formGL_PERKIRAAN::tambah()
{
    const bool onlyBlankRow = m_rows->rowCount() == 1 && m_rows->text(0, KODE).isEmpty();
    masterform::checkedWrite([this] { return CEK_DATA(kTambah); },
                             [this] { return m_accounts.add(typedAccount(), typedOpening()); },
                             [this](WriteResult) { CEK_DATA(kTambah); },
                             [this, onlyBlankRow] {
                                 m_rows->setRow(onlyBlankRow ? 0 : m_rows->rowCount(),
                                                ChartOfAccounts::gridRow(typedAccount()));
                                 CLEAR_TEXT();
                             });
}

void formGL_PERKIRAAN::ubah()
{
    masterform::checkedWrite([this] { return masterform::isLoaded(m_loaded, kTitle) && CEK_DATA(kUbah); },
                             [this] { return m_accounts.change(typedAccount(), typedOpening()); },
                             [this](WriteResult) {
                                 warn(QStringLiteral("Tidak ditemukan Kode Perkiraan = '") + txt_kode->value()
                                      + QStringLiteral("' yang dapat diubah"));
                             },
                             [this] { rewriteGridRow(); });
}

void formGL_PERKIRAAN::hapus()
{
    const QString code = txt_kode->value();
    if (code.isEmpty()) {
        warn(QStringLiteral("Kode Perkiraan masih kosong"));
        txt_kode->setFocus();
        return;
    }
    const auto ask = [&code] {
        return ui::msgBox(QStringLiteral("Hapus Kode Perkiraan ini ? ") + code, 36, QStringLiteral("Hapus"))
               == ui::Answer::Yes;
    };
    masterform::checkedWrite(ask, [this, &code] { return m_accounts.remove(code); },
                             [&code](WriteResult) {
                                 warn(QStringLiteral("Kode Perkiraan '") + code
                                      + QStringLiteral("' masih mempunyai saldo\r\nKode Perkiraan tidak dapat dihapus"));
                             },
                             [this] { removeGridRow(); });
}

// Shows the changed account in its row, selected, and gives the grid the focus.
void formGL_PERKIRAAN::rewriteGridRow()
{
    const int row = SEARCHGRID();
    if (row >= 0) {
        QStringList texts = ChartOfAccounts::gridRow(typedAccount());
        texts[KODE] = FLEXI->text(row, KODE);
        m_rows->setRow(FLEXI->sourceRow(row), texts);
        FLEXI->selectRow(row);
        FLEXI->setFocus();
    }
    CLEAR_TEXT();
}

// Takes the deleted account's row out of the grid and keeps a row selected; a chart left
// empty shows its one blank row.
void formGL_PERKIRAAN::removeGridRow()
{
    if (m_accounts.isEmpty()) {
        SHOWTBLGRID();
    } else if (const int row = SEARCHGRID(); row >= 0) {
        m_rows->removeRowAt(FLEXI->sourceRow(row));
        FLEXI->selectRow(qMin(row, FLEXI->model()->rowCount() - 1));
    }
    CLEAR_TEXT();
}
