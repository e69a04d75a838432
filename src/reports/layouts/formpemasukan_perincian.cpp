/*
 * Runs the layout-line maintenance screen. The constructor builds the filter and search row, the
 * grid and the field frame, wires key filters and signals, and hands the base its checks through
 * setChecks; reads and writes go to LayoutLines. Picking a code in the filter reloads the grid
 * through SHOWTBLGRID. DISPLAY_DATA reads the clicked line as stored into the fields and keeps it
 * in m_read, which change and delete pass to LayoutLines. After each write, the last callback
 * clears the fields and reloads the grid under the filter still chosen.
 */
#include "reports/layouts/formpemasukan_perincian.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <iterator>

#include "data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "core/texthelpers.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textboxvalidator.h"
#include "reports/layouts/layouttitles.h"

namespace {

// Model column indexes in the order gridColumns lists them; they size the search boxes and tell
// SEARCHGRID which column to search.
enum Column { KODE = 0, NOURUT, KETERANGAN, LEVEL, JUDUL, MULAI, SAMPAI, SIGN };

using Line = LayoutLines::Line;

const QString kTitle = QStringLiteral("Pemasukan Perincian");
// One letter per entry of cmb_judul, in the same order: entry 2, "(D) Detail", maps to
// kKinds.mid(2, 1) = "D". DISPLAY_DATA and typedLine convert through this string.
const QString kKinds = QStringLiteral("YBDT");

QList<ValueRowsModel<Line>::Column> gridColumns()
{
    return {{QStringLiteral("Kode"), [](const Line &l) { return l.rpcode; }},
            {QStringLiteral("No.Urut"), [](const Line &l) { return l.rpno; }},
            {QStringLiteral("Keterangan"), [](const Line &l) { return l.desc; }},
            {QStringLiteral("Level"), [](const Line &l) { return l.level ? QString::number(*l.level) : QString(); }},
            {QStringLiteral("Judul"), [](const Line &l) { return l.judul; }},
            {QStringLiteral("Mulai"), [](const Line &l) { return l.startacc; }},
            {QStringLiteral("Sampai"), [](const Line &l) { return l.endacc; }},
            {QStringLiteral("Sign"), [](const Line &l) { return l.sign; }}};
}

QComboBox *list(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// How a line is named to the user, and the code by which the screen finds its grid row.
QString lineName(const Line &line)
{
    // For example, code A1 and number 10 give "A1/10". setRowCode and checks.readCode both build
    // their text this way, so the read line and its grid row yield the same text.
    return line.rpcode + QLatin1Char('/') + line.rpno;
}

// The number search box: digits and Backspace; every other key, Enter included, is dropped
// without a sound.
int searchDigits(int code)
{
    // 8 is the Backspace code. Returning 0 tells the filter to refuse the key.
    return (code >= '0' && code <= '9') || code == 8 ? code : 0;
}

} // namespace

formPEMASUKAN_PERINCIAN::formPEMASUKAN_PERINCIAN(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formPEMASUKAN_PERINCIAN"), kTitle, parent), m_lines(*appState().connection)
{
    // The grid must exist before buildLayout reaches buildSearchRow, which reads its column
    // widths.
    buildLayout();
    connectControls();
    declareChecks();
    loadCodes();
    // Index 0 is allCodes(), which loadCodes puts first, so the screen opens showing every line.
    cmbPilihanKode->setCurrentIndex(0);
    SHOWTBLGRID(cmbPilihanKode->currentText());
    CLEAR_TEXT();
}

void formPEMASUKAN_PERINCIAN::buildLayout()
{
    m_rows = new ValueRowsModel<Line>(gridColumns(), this);
    grdDataGrid = makeGrid(QStringLiteral("grdDataGrid"), m_rows, ListEditGrid::Sort::None, ListEditGrid::KeyCopy::Always);
    grdDataGrid->setStripes(QColor(210, 220, 255), QColor(165, 184, 255));
    QPalette palette = grdDataGrid->palette();
    palette.setColor(QPalette::Text, Qt::black);
    grdDataGrid->setPalette(palette);
    // One entry per Column, in order; only the Mulai and Sampai entries carry a second, format
    // text.
    setColumns({{33}, {46}, {271}, {37}, {35}, {97, "0000.0000.00"}, {97, "0000.0000.00"}, {32}});
    setRowHeight(true, false);
    // Every column in sight, the account bounds and the sign included, beside the scroll bar.
    grdDataGrid->setMinimumWidth(grdDataGrid->horizontalHeader()->length()
                                 + (grdDataGrid->verticalHeader()->isHidden() ? 0 : grdDataGrid->verticalHeader()->sizeHint().width())
                                 + grdDataGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                 + 2 * grdDataGrid->frameWidth());
    auto *gridCaption = new QLabel(QStringLiteral("Data"), this);
    gridCaption->setAlignment(Qt::AlignCenter);
    gridCaption->setStyleSheet(QStringLiteral("background: rgb(165, 184, 255); color: black; border: 1px solid gray;"));

    auto *body = new QVBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildSearchRow());
    body->addWidget(gridCaption);
    body->addWidget(grdDataGrid, 1);
    body->addSpacing(6);
    body->addWidget(buildDataFrame());
    layOutBody(screenparts::banner(QStringLiteral("Pemasukan Perincian "), 20.25, this), body);
    // The width is at least 675 and grows to fit the grid's minimum width set above; the height is
    // fixed at 540.
    setFixedSize(qMax(675, sizeHint().width()), 540);
}

// The filter and the two searches, in line with the grid's first three columns.
QWidget *formPEMASUKAN_PERINCIAN::buildSearchRow()
{
    auto *row = new QWidget(this);
    cmbPilihanKode = list(QStringLiteral("cmbPilihanKode"), {}, row);
    txt_SrcUrut = screenparts::textBox(QStringLiteral("txt_SrcUrut"), 0, row);
    txt_SrcKeterangan = screenparts::textBox(QStringLiteral("txt_SrcKeterangan"), 0, row);
    // The filter list spans the row header and frame as well as the Kode column. qMax keeps it
    // from shrinking below what its text needs.
    const int offset = grdDataGrid->verticalHeader()->sizeHint().width() + grdDataGrid->frameWidth();
    cmbPilihanKode->setFixedWidth(qMax(offset + grdDataGrid->columnWidth(KODE), cmbPilihanKode->sizeHint().width()));
    txt_SrcUrut->setFixedWidth(grdDataGrid->columnWidth(NOURUT));
    txt_SrcKeterangan->setFixedWidth(grdDataGrid->columnWidth(KETERANGAN));
    nameSearchBox(cmbPilihanKode, KODE);
    nameSearchBox(txt_SrcUrut, NOURUT);
    nameSearchBox(txt_SrcKeterangan, KETERANGAN);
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
    auto *frame = screenparts::groupBox(QStringLiteral(" Data "), this);
    txt_kode = list(QStringLiteral("txt_kode"), {}, frame);
    txt_kode->setEditable(true);
    // Typed codes are not added to the list, and with no completer a typed code is not filled out
    // from the list.
    txt_kode->setInsertPolicy(QComboBox::NoInsert);
    txt_kode->setCompleter(nullptr);
    TextBoxValidator::install(txt_kode->lineEdit(), 0);
    txt_urut = screenparts::textBox(QStringLiteral("txt_urut"), 5, frame);
    txt_ket = screenparts::textBox(QStringLiteral("txt_ket"), 30, frame);
    txt_level = screenparts::textBox(QStringLiteral("txt_level"), 3, frame);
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

    QHBoxLayout *buttons = buttonRow({Action::Tutup, Action::Bersih}, {Action::Hapus, Action::Ubah, Action::Tambah}, frame);

    auto *fields = new QGridLayout;
    const struct { const char *label; QWidget *field; int row, column; } placed[] = {
        {"Kode Laporan", txt_kode, 0, 0}, {"No. Urut", txt_urut, 1, 0}, {"Keterangan", txt_ket, 2, 0},
        {"Level", txt_level, 3, 0},       {"Judul", cmb_judul, 0, 2},   {"Sign", cmb_sign, 1, 2},
        {"Mulai", txt_mulai, 2, 2},       {"Sampai", txt_sampai, 3, 2},
    };
    // Each label goes in the column given and its field in the next one. Only the description box
    // is left unaligned so it fills its cell; the others keep their own width on the left.
    for (const auto &p : placed) {
        fields->addWidget(screenparts::fieldLabel(QLatin1String(p.label), p.field, frame), p.row, p.column);
        fields->addWidget(p.field, p.row, p.column + 1, p.field == txt_ket ? Qt::Alignment() : Qt::AlignLeft);
    }
    // The spare width goes to the left field column, the one holding the description.
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    QWidget *order[] = {txt_kode, txt_urut, txt_ket, txt_level, cmb_judul, cmb_sign, txt_mulai, txt_sampai};
    // Chains each field to the next: kode → urut → … → sampai.
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
    return frame;
}

void formPEMASUKAN_PERINCIAN::connectControls()
{
    // An editable list keeps the focus itself and hands typed keys to its text.
    KeyPressFilter::install(txt_kode, [](int code) { return keyUpperOnly(code); });
    for (QLineEdit *box : {txt_urut, txt_level})
        KeyPressFilter::install(box, keyDigitsOnly);
    KeyPressFilter::install(txt_ket, [](int code) { return keyUpper(code); });
    // The account boxes are taken as QLineEdit for the filter's sake.
    for (QLineEdit *box : {static_cast<QLineEdit *>(txt_mulai), static_cast<QLineEdit *>(txt_sampai)})
        KeyPressFilter::install(box, [](int code) { return keyNextField(code); });
    KeyPressFilter::install(txt_SrcUrut, searchDigits, KeyPressFilter::Refusal::Silent);
    KeyPressFilter::install(txt_SrcKeterangan, [](int code) { return keyUpperOnly(code); });
    connect(cmbPilihanKode, &QComboBox::textActivated, this,
            [this](const QString &code) { trapDbError([&] { SHOWTBLGRID(code); }); });
    // Each keystroke searches again, so the current row follows the text as it is typed.
    connect(txt_SrcUrut, &QLineEdit::textChanged, this, [this](const QString &text) { SEARCHGRID(text, NOURUT); });
    connect(txt_SrcKeterangan, &QLineEdit::textChanged, this,
            [this](const QString &text) { SEARCHGRID(text, KETERANGAN); });
    setRowCode([this](int row) {
        // The shown row is mapped to the model row first, so the code is right even when the view
        // order differs; a row with no line gives empty text.
        const Line *line = m_rows->at(grdDataGrid->sourceRow(row));
        return line ? lineName(*line) : QString();
    });
}

// Every message of the checks gives the number box the focus. A change may keep the code and
// number of the line last copied into the fields.
void formPEMASUKAN_PERINCIAN::declareChecks()
{
    Checks checks;
    // The code is read from the editable list's text, so a code not in the list still counts as
    // filled.
    checks.keys = {filled([this] { return txt_kode->currentText(); }, QStringLiteral("Kode masih kosong"), txt_urut),
                   filled(txt_urut, QStringLiteral("No.Urut masih kosong"))};
    checks.find = [this] { return m_lines.find({txt_kode->currentText(), txt_urut->text()}); };
    checks.isLoaded = [this](const FoundCode &) {
        // Compares with sameKey, so "a1" or "A1 " still names the edited line A1. A change that
        // keeps its key is then not reported as taken.
        return m_read && LayoutLines::sameKey(m_read->key(), {txt_kode->currentText(), txt_urut->text()});
    };
    checks.taken = [this](const FoundCode &found) {
        return QStringLiteral("No.Kode= '") + txt_kode->currentText() + QStringLiteral("' dan No.Urut '")
               + txt_urut->text() + QStringLiteral("' = ") + found.description + QStringLiteral("\r\nGunakan nomor lain");
    };
    checks.takenFocus = txt_urut;
    checks.fields = {filled(txt_ket, QStringLiteral("Keterangan masih kosong"), txt_urut),
                     filled(txt_level, QStringLiteral("Level masih kosong"), txt_urut)};
    checks.rowCopied = [this] { return m_read.has_value(); };
    checks.readCode = [this] { return m_read ? lineName(*m_read) : QString(); };
    setChecks(std::move(checks));
}

void formPEMASUKAN_PERINCIAN::loadCodes()
{
    // Codes come from table TL0 through a separate LayoutTitles on the same connection.
    const QStringList codes = LayoutTitles(*appState().connection).codes();
    // Both lists are cleared first, so a second call does not duplicate the entries.
    cmbPilihanKode->clear();
    txt_kode->clear();
    cmbPilihanKode->addItem(LayoutLines::allCodes());
    cmbPilihanKode->addItems(codes);
    // The field list gets only real codes, without allCodes().
    txt_kode->addItems(codes);
}

void formPEMASUKAN_PERINCIAN::SHOWTBLGRID(const QString &code)
{
    // Replaces every row with the lines of the filter; passing allCodes() reads all codes.
    m_rows->setRows(m_lines.gridRows(code));
    if (m_rows->rowCount() > 0)
        grdDataGrid->selectRow(0);
}

void formPEMASUKAN_PERINCIAN::DISPLAY_DATA(int row)
{
    // Reads the line again by the key of the shown row, so the fields show it as stored now, not
    // as the grid last loaded it.
    const std::optional<Line> read =
        readShownRow(*m_rows, row, [this](const Line &shown) { return m_lines.line(shown.key()); });
    if (!read)
        return;
    const Line &line = *read;
    m_read = read;
    txt_kode->setEditText(line.rpcode);
    txt_urut->setText(line.rpno);
    txt_ket->setText(line.desc);
    txt_level->setText(line.level ? QString::number(*line.level) : QString());
    txt_mulai->setValue(line.startacc);
    txt_sampai->setValue(line.endacc);
    // Only a single letter found in kKinds picks a kind: "T" gives index 3. An empty value or any
    // other text leaves the list where it was.
    const qsizetype kind = line.judul.size() == 1 ? kKinds.indexOf(line.judul) : -1;
    if (kind >= 0)
        cmb_judul->setCurrentIndex(int(kind));
    // Any sign but "+", empty included, shows as "-".
    cmb_sign->setCurrentIndex(line.sign == QLatin1String("+") ? 0 : 1);
}

// The first row whose cell begins with the text (without regard to case) becomes the
// current row; an empty text finds the first row. The fields are not touched.
void formPEMASUKAN_PERINCIAN::SEARCHGRID(const QString &text, int column)
{
    findTyped(column, text, false, false);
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
    // After a refused add, the second callback runs the add checks again for the result. The last
    // callback clears the fields and reloads the grid.
    writeTyped(Mode::Add, [this](WriteTransaction &) { return m_lines.add(typedLine()); }, [this](WriteResult) { CEK_DATA(Mode::Add); },
               [this] {
                   CLEAR_TEXT();
                   SHOWTBLGRID(cmbPilihanKode->currentText());
               });
}

// The line written becomes the edited line, held as written.
void formPEMASUKAN_PERINCIAN::ubah()
{
    // Rewrites the edited line held in m_read, so it must hold one when this runs.
    writeTyped(Mode::Change, [this](WriteTransaction &) { return m_lines.change(*m_read, typedLine()); },
               [this](WriteResult) { CEK_DATA(Mode::Change); },
               [this] {
                   // Taken before CLEAR_TEXT, because typedLine reads the fields that CLEAR_TEXT
                   // empties.
                   m_read = typedLine();
                   CLEAR_TEXT();
                   SHOWTBLGRID(cmbPilihanKode->currentText());
               });
}

void formPEMASUKAN_PERINCIAN::hapus()
{
    // The code and number are copied now, so every later callback works on the pair shown in the
    // question, even if the fields change meanwhile.
    const QString code = txt_kode->currentText();
    const QString number = txt_urut->text();
    const QString pair = QStringLiteral("Kode Laporan '") + code + QStringLiteral("' and No.Urut '") + number;
    // Unlike the declared checks, an empty code here puts the focus in the code box.
    removeTyped({filled([code] { return code; }, QStringLiteral("Kode Laporan masih kosong"), txt_kode),
                 filled([number] { return number; }, QStringLiteral("No.Urut masih kosong"), txt_urut)},
                QStringLiteral("Hapus ") + pair + QStringLiteral("' ?"), appState().confirmStyle, kTitle,
                [this, code, number](WriteTransaction &) { return m_lines.remove({code, number}, m_read); },
                [this, pair](WriteResult) {
                    warn(QStringLiteral("Tidak ditemukan ") + pair + QStringLiteral("' yang dapat dihapus"));
                    txt_kode->setFocus();
                },
                [this, code, number] {
                    // m_read is dropped only when it named the deleted pair; a delete of another
                    // line keeps the edited line.
                    if (m_read && LayoutLines::sameKey(m_read->key(), {code, number}))
                        m_read.reset();
                    SHOWTBLGRID(cmbPilihanKode->currentText());
                    CLEAR_TEXT();
                });
}

void formPEMASUKAN_PERINCIAN::CLEAR_TEXT()
{
    // Clearing a search box that held text fires textChanged and so searches with empty text,
    // which makes the first row current.
    txt_SrcUrut->clear();
    txt_SrcKeterangan->clear();
    // m_read is kept, so a later change still rewrites the edited line.
    txt_kode->setEditText(QString());
    for (QLineEdit *box : {txt_urut, txt_ket, txt_level})
        box->clear();
    txt_mulai->setValue(QString());
    txt_sampai->setValue(QString());
    cmb_judul->setCurrentIndex(0);
    cmb_sign->setCurrentIndex(0);
}
