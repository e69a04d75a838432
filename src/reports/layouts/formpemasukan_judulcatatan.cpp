/*
 * A maintenance screen for report titles. A grid lists every title, with search boxes for code and
 * description above it. A form below holds the code, the title, a Neraca/Laba-Rugi choice and
 * three notes, with the action buttons. Picking a row runs DISPLAY_DATA, which reads that title
 * afresh from m_titles into the form and keeps it in m_read. Change and delete pass m_read on with
 * the typed values. Add, change and delete run through the base class with three lambdas: the
 * write itself, what to show when it fails, and how to update the grid and clear the form when it
 * succeeds.
 */
#include "reports/layouts/formpemasukan_judulcatatan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "core/texthelpers.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/screenparts.h"

namespace {

// The indices follow the order of gridColumns; KODE and KETERANGAN are the columns the search
// boxes look in.
enum Column { KODE = 0, KETERANGAN, NL, CATATAN1, CATATAN2, CATATAN3 };

using Title = LayoutTitles::Title;

const QString kTitle = QStringLiteral("Pemasukan Judul & Catatan");

// The order of these columns has to match the Column enum above.
QList<ValueRowsModel<Title>::Column> gridColumns()
{
    return {{QStringLiteral("KODE"), [](const Title &t) { return t.rpcode; }},
            {QStringLiteral("KETERANGAN"), [](const Title &t) { return t.title; }},
            {QStringLiteral("N/L"), [](const Title &t) { return t.dkode; }},
            {QStringLiteral("CATATAN 1"), [](const Title &t) { return t.tnote1; }},
            {QStringLiteral("CATATAN 2"), [](const Title &t) { return t.tnote2; }},
            {QStringLiteral("CATATAN 3"), [](const Title &t) { return t.tnote3; }}};
}

} // namespace

// The store is built on the shared connection, which is dereferenced here, so a connection must
// exist before the screen is built.
formPEMASUKAN_JUDULCATATAN::formPEMASUKAN_JUDULCATATAN(QWidget *parent)
    : MaintenanceScreen(QStringLiteral("formPEMASUKAN_JUDULCATATAN"), kTitle, parent), m_titles(*appState().connection)
{
    buildLayout();
    connectControls();
    declareChecks();
    // The form is cleared before the grid is filled, so no title is read at the start.
    CLEAR_TEXT();
    SHOWTBLGRID();
}

void formPEMASUKAN_JUDULCATATAN::buildLayout()
{
    txt_SrcKode = screenparts::textBox(QStringLiteral("txt_SrcKode"), 0, this);
    txt_SrcKeterangan = screenparts::textBox(QStringLiteral("txt_SrcKeterangan"), 0, this);
    m_rows = new ValueRowsModel<Title>(gridColumns(), this);
    FLEXI = makeGrid(QStringLiteral("FLEXI"), m_rows, ListEditGrid::Sort::PlainText, ListEditGrid::KeyCopy::Always);
    // The blank row and the column widths are set as soon as the model exists, before any rows are
    // loaded.
    TBLGRID();

    QHBoxLayout *search = searchRow({{txt_SrcKode, KODE}, {txt_SrcKeterangan, KETERANGAN}},
                                    [this](int column, const QString &text) { findInGrid(column, text); });

    layOut(screenparts::banner(QStringLiteral("Pemasukan Judul  &  Catatan"), 18, this), search, buildDataFrame());
    // At least 600 wide, as wide as the layout needs beyond that, and 520 high.
    setFixedSize(qMax(600, sizeHint().width()), 520);
}

QWidget *formPEMASUKAN_JUDULCATATAN::buildDataFrame()
{
    auto *frame = screenparts::groupBox(QStringLiteral(" Data Laporan/Departement "), this);
    txt_kode = screenparts::textBox(QStringLiteral("txt_kode"), 2, frame);
    txt_kode->setFixedWidth(40);
    txt_judul = screenparts::textBox(QStringLiteral("txt_judul"), 30, frame);
    cmb_perkiraan = new QComboBox(frame);
    cmb_perkiraan->setObjectName(QStringLiteral("cmb_perkiraan"));
    // Index 0 stands for "N" and index 1 for "L"; DISPLAY_DATA and typedTitle keep to this
    // mapping.
    cmb_perkiraan->addItems({QStringLiteral("(N)  Neraca"), QStringLiteral("(L)  Laba - Rugi")});
    txt_cat1 = screenparts::textBox(QStringLiteral("txt_cat1"), 50, frame);
    txt_cat2 = screenparts::textBox(QStringLiteral("txt_cat2"), 50, frame);
    txt_cat3 = screenparts::textBox(QStringLiteral("txt_cat3"), 50, frame);
    QHBoxLayout *buttons = buttonRow({Action::Tutup, Action::Bersih}, {Action::Hapus, Action::Ubah, Action::Tambah}, frame);

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Kode "), txt_kode, frame), 0, 0);
    fields->addWidget(txt_kode, 0, 1, Qt::AlignLeft);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Judul "), txt_judul, frame), 1, 0);
    fields->addWidget(txt_judul, 1, 1);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Perkiraan"), cmb_perkiraan, frame), 2, 0);
    fields->addWidget(cmb_perkiraan, 2, 1, Qt::AlignLeft);
    QLineEdit *const notes[] = {txt_cat1, txt_cat2, txt_cat3};
    for (int i = 0; i < 3; ++i) {
        // The three notes sit in columns 2 and 3, one beside each of Kode, Judul and Perkiraan.
        fields->addWidget(screenparts::fieldLabel(QStringLiteral("Catatan %1").arg(i + 1), notes[i], frame), i, 2);
        fields->addWidget(notes[i], i, 3);
    }
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 3);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(fields);
    layout->addLayout(buttons);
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
    // Gives the base class a way to get the code of any shown row.
    setRowCode([this](int row) { return rowCode(row); });
    copyOnEnter(txt_kode);
}

// A change may keep the code of the row selected in the grid.
void formPEMASUKAN_JUDULCATATAN::declareChecks()
{
    Checks checks;
    checks.keys = {filled(txt_kode, QStringLiteral("Kode masih kosong"))};
    checks.find = [this] { return m_titles.find(txt_kode->text()); };
    // A found code counts as loaded when it matches the code of the selected grid row.
    checks.isLoaded = [this](const FoundCode &found) { return sameCode(rowCode(FLEXI->selectedRow()), found.code); };
    checks.taken = [this](const FoundCode &found) { return takenText(found.description); };
    checks.takenFocus = txt_kode;
    // With no title read, the read code is empty.
    checks.readCode = [this] { return m_read ? m_read->rpcode : QString(); };
    setChecks(std::move(checks));
}

QString formPEMASUKAN_JUDULCATATAN::rowCode(int row) const
{
    // A negative row gives no title; the shown row is mapped through the sort to the model row,
    // and a row with no title yields an empty code.
    const Title *title = row < 0 ? nullptr : m_rows->at(FLEXI->sourceRow(row));
    return title ? title->rpcode : QString();
}

// An empty grid: one blank row under the headers.
void formPEMASUKAN_JUDULCATATAN::TBLGRID()
{
    m_rows->showBlankRow();
    setColumns({{60}, {267}, {33}, {200}, {200}, {200}});
    setRowHeight(true, true);
}

void formPEMASUKAN_JUDULCATATAN::SHOWTBLGRID()
{
    TBLGRID();
    // The sort is cleared so the rows appear in the order gridRows returns them.
    FLEXI->sortProxy()->clearSort();
    const QList<Title> rows = m_titles.gridRows();
    // With no titles, the blank row set by TBLGRID stays.
    if (!rows.isEmpty())
        m_rows->setRows(rows);
    FLEXI->selectRow(0);
}

void formPEMASUKAN_JUDULCATATAN::CLEAR_TEXT()
{
    for (QLineEdit *box : {txt_kode, txt_judul, txt_cat1, txt_cat2, txt_cat3})
        box->clear();
    // Back to "(N)  Neraca", the first choice.
    cmb_perkiraan->setCurrentIndex(0);
    // Dropping m_read means a change or delete after a clear has no read title to pass on.
    m_read.reset();
}

void formPEMASUKAN_JUDULCATATAN::DISPLAY_DATA(int row)
{
    // The title is read again by the code in the shown row; if that gives nothing, the form is
    // left as it is.
    const std::optional<Title> read =
        readShownRow(*m_rows, row, [this](const Title &shown) { return m_titles.title(shown.rpcode); });
    if (!read)
        return;
    const Title &title = *read;
    txt_kode->setText(title.rpcode);
    txt_judul->setText(title.title);
    // Any dkode other than "N" shows as Laba - Rugi.
    cmb_perkiraan->setCurrentIndex(title.dkode == QLatin1String("N") ? 0 : 1);
    txt_cat1->setText(title.tnote1);
    txt_cat2->setText(title.tnote2);
    txt_cat3->setText(title.tnote3);
    m_read = read;
}

int formPEMASUKAN_JUDULCATATAN::SEARCHGRID() const
{
    // The shown row whose code matches the typed code.
    return shownRowOf(txt_kode->text());
}

// The search boxes: the first row whose cell, in capitals, begins with the text as typed
// (a Like pattern, so a lower-case letter finds nothing); no match leaves the grid as it is.
void formPEMASUKAN_JUDULCATATAN::findInGrid(int column, const QString &text)
{
    findTyped(column, text, true, true);
}

QString formPEMASUKAN_JUDULCATATAN::takenText(const QString &title) const
{
    // An example of the message: Kode 'AB' = <title>, and on the next line Gunakan kode lain.
    return QStringLiteral("Kode '") + txt_kode->text() + QStringLiteral("' = ") + title
           + QStringLiteral("\r\nGunakan kode lain");
}

void formPEMASUKAN_JUDULCATATAN::warnCodeTaken(const QString &title)
{
    warn(takenText(title));
    txt_kode->setFocus();
}

LayoutTitles::Title formPEMASUKAN_JUDULCATATAN::typedTitle() const
{
    // The fields follow Title's own order: code, title, the three notes, then the N/L letter from
    // the combo.
    return {txt_kode->text(), txt_judul->text(), txt_cat1->text(), txt_cat2->text(), txt_cat3->text(),
            cmb_perkiraan->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("L")};
}

void formPEMASUKAN_JUDULCATATAN::tambah()
{
    writeTyped(Mode::Add, [this](WriteTransaction &) { return m_titles.add(typedTitle()); },
               [this](WriteResult) {
                   // On failure, the typed code is looked up with blanks trimmed, to name the
                   // title that holds it; if none is found the message shows an empty title.
                   const std::optional<FoundCode> found = m_titles.find(trimBlanks(txt_kode->text()));
                   warnCodeTaken(found ? found->description : QString());
               },
               [this] {
                   // The typed title is appended to the grid without another read of the table.
                   m_rows->append(typedTitle());
                   CLEAR_TEXT();
               });
}

// A change shows the title in its row (the code as listed), selected, and gives the grid the
// focus.
void formPEMASUKAN_JUDULCATATAN::ubah()
{
    writeTyped(Mode::Change, [this](WriteTransaction &) { return m_titles.change(typedTitle(), m_read); },
               [this](WriteResult) {
                   warn(QStringLiteral("Tidak ditemukan Kode '") + txt_kode->text()
                        + QStringLiteral("' yang dapat diubah"));
                   txt_kode->setFocus();
               },
               [this] {
                   rewriteShownRow(txt_kode->text(), [this](int sourceRow) {
                       Title title = typedTitle();
                       // The row keeps the code as the grid lists it, not the text typed in the
                       // box.
                       title.rpcode = m_rows->at(sourceRow)->rpcode;
                       m_rows->setRow(sourceRow, title);
                   });
                   CLEAR_TEXT();
               });
}

// A delete takes the code's row out of the grid (the row that takes its place is selected);
// a table left empty shows its one blank row.
void formPEMASUKAN_JUDULCATATAN::hapus()
{
    const QString code = txt_kode->text();
    removeTyped({filled(txt_kode, QStringLiteral("Kode masih kosong"))}, QStringLiteral("Hapus Kode ini ? ") + code,
                36, QStringLiteral("Hapus"),
                [this, code](WriteTransaction &) { return m_titles.remove(code, m_read); },
                [](WriteResult) {},
                [this, code] {
                    // Once the last title is gone, the grid is rebuilt so that it shows its blank
                    // row; otherwise only the code's row is removed.
                    if (m_titles.isEmpty())
                        SHOWTBLGRID();
                    else
                        removeShownRow(code);
                    CLEAR_TEXT();
                });
}
