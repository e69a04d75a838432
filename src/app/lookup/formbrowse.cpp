/*
 * A modal dialog that lists the KODE and KETERANGAN columns of a lookup query and returns the code
 * picked. The caller sets kategori, sql and sqlValues, then calls openLookup, which clears the
 * search boxes and fills the grid. Typing in a box searches its column; activating a row or
 * pressing OK sets nilai. Any other close makes done set nilai to "cancel", so the caller can tell
 * a pick from a dismissal.
 */
#include "app/lookup/formbrowse.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/keyfilters.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/lookupbanner.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/stripedgrid.h"
#include "platform/ui/textrowsmodel.h"

namespace {

enum Column { KODE = 0, KETERANGAN = 1 };

} // namespace

formBROWSE &formBROWSE::instance()
{
    // Created on first use and kept for the run; nothing owns it but this pointer.
    static QPointer<formBROWSE> dialog;
    // The QPointer becomes null if the dialog is destroyed, and the next call then creates a new
    // one.
    if (!dialog)
        dialog = new formBROWSE;
    return *dialog;
}

formBROWSE::formBROWSE()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("formBROWSE"));
    setWindowTitle(QStringLiteral("::. appl KALMERA VURADOD"));
    setModal(true);
    buildLayout();
    // TBLGRID sets the grid's blank row and column sizes before the first lookup fills it.
    TBLGRID();
    for (QLineEdit *box : {txt_TARGET1, txt_TARGET2})
        KeyPressFilter::install(box, [](int code) { return keyUpperOnly(code); });
    // Each box searches its own column on every change of its text.
    connect(txt_TARGET1, &QLineEdit::textChanged, this, [this] { searchGrid(KODE); });
    connect(txt_TARGET2, &QLineEdit::textChanged, this, [this] { searchGrid(KETERANGAN); });
    // Activating a row and pressing OK both end in pickRow.
    connect(FLEXI, &StripedGrid::rowActivated, this, &formBROWSE::pickRow);
    connect(cmdOK, &QPushButton::clicked, this, &formBROWSE::pickRow);
}

void formBROWSE::buildLayout()
{
    TITLE = new QLabel(this);
    TITLE->setObjectName(QStringLiteral("TITLE"));
    txt_TARGET1 = screenparts::textBox(QStringLiteral("txt_TARGET1"), 0, this);
    txt_TARGET2 = screenparts::textBox(QStringLiteral("txt_TARGET2"), 0, this);
    m_rows = new TextRowsModel({QStringLiteral("KODE"), QStringLiteral("KETERANGAN")}, this);
    m_rows->setColumnAlignment(KODE, Qt::AlignCenter);
    FLEXI = new StripedGrid(this);
    FLEXI->setObjectName(QStringLiteral("FLEXI"));
    FLEXI->setSourceModel(m_rows);
    // Header sorting is on; openLookup clears any sort left from the previous lookup.
    FLEXI->setHeaderSort(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    // Each search box stands over the column it searches, and is read by that column's name.
    txt_TARGET1->setAccessibleName(QStringLiteral("Cari KODE"));
    txt_TARGET2->setAccessibleName(QStringLiteral("Cari KETERANGAN"));
    // The code box is as wide as the code column, so each box stands over its column.
    txt_TARGET1->setFixedWidth(codeColumnWidth());
    auto *search = new QHBoxLayout;
    search->setSpacing(0);
    search->addWidget(txt_TARGET1);
    search->addWidget(txt_TARGET2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(ui::lookupBanner(TITLE, QFont(QStringLiteral("Cambria"), 12, QFont::Bold, true), this));
    layout->addLayout(search);
    layout->addWidget(FLEXI, 1);
    layout->addWidget(cmdOK);
    setFixedSize(401, 379);
}

// Wide enough for a whole account number in the font shown.
int formBROWSE::codeColumnWidth() const
{
    // Example: a sample 70 pixels wide gives 70 + 16 = 86, while a sample narrower than 64 pixels
    // keeps the minimum of 80.
    return qMax(80, fontMetrics().horizontalAdvance(QStringLiteral("0000.0000.00")) + 16);
}

void formBROWSE::openLookup()
{
    // Reset so that a pick from the previous opening does not count for this one.
    m_picked = false;
    TITLE->setText(kategori);
    // Each lookup starts with empty search boxes: an old search the grid no longer follows
    // would only mislead.
    for (QLineEdit *box : {txt_TARGET1, txt_TARGET2}) {
        // Signals are blocked while clearing, so searchGrid does not run against the old rows.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    SHOWTBLGRID();
    FLEXI->sortProxy()->clearSort();
    FLEXI->setFocus();
}

void formBROWSE::TBLGRID()
{
    // One blank row is kept when the query returns nothing, so the grid is never empty; picking
    // that row returns an empty code.
    m_rows->setRows({QStringList{QString(), QString()}});
    FLEXI->horizontalHeader()->resizeSection(KODE, codeColumnWidth());
    FLEXI->horizontalHeader()->setStretchLastSection(true);
    FLEXI->verticalHeader()->setMinimumSectionSize(17);
}

void formBROWSE::SHOWTBLGRID()
{
    TBLGRID();
    QList<QStringList> rows;
    // The query is the caller's sql with its sqlValues bound; columns 0 and 1 are read by
    // position.
    QueryRows q = appState().connection->exec(sql, sqlValues);
    while (q.next())
        rows << QStringList{q.value(KODE).toString(), q.value(KETERANGAN).toString()};
    if (!rows.isEmpty())
        m_rows->setRows(rows);
    // Row 0 is selected, whether it is the first code or the blank row.
    FLEXI->selectRow(0);
}

void formBROWSE::searchGrid(int column)
{
    QLineEdit *box = column == KODE ? txt_TARGET1 : txt_TARGET2;
    FLEXI->searchTyped(column, box->text(), true);
}

void formBROWSE::pickRow()
{
    // m_picked is set before accept, because accept goes through done, which would otherwise mark
    // the close as "cancel".
    m_picked = true;
    const int row = FLEXI->selectedRow();
    // No selected row gives the empty code.
    nilai = row < 0 ? QString() : FLEXI->text(row, KODE);
    accept();
}

void formBROWSE::done(int result)
{
    // Escape, the close button and reject all arrive here without a pick.
    if (!m_picked)
        nilai = QStringLiteral("cancel");
    QDialog::done(result);
}
