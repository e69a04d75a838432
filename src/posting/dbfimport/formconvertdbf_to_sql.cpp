/*
 * Shows the screen that takes over the legacy DBF books into the open database. A click first
 * checks the path and that a group is ticked. convert then reads every file of the ticked groups
 * through DbfImport::checkFiles, asks the user to confirm replacing the listed tables, and runs
 * the GL group and then the KB group. Each of these builds a new DbfImport on the app's connection
 * and the typed path, and showFailure reports what stopped the check or a step.
 */
#include "posting/dbfimport/formconvertdbf_to_sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "app/shell/dberrortrap.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "posting/dbfimport/dbfimport.h"

namespace {

const QString convertTitle = QStringLiteral("Convert");

// The wait cursor while the import runs.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restores the cursor on every way out of convert, returns and exceptions alike.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

formCONVERTDBF_to_SQL::formCONVERTDBF_to_SQL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formCONVERTDBF_to_SQL"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    // The label starts empty; CONVERT_GL and CONVERT_KB fill it while they run.
    lblCONVERT->clear();
    connect(cmdCONVERT, &QPushButton::clicked, this, [this] { trapDbError([this] { convertClicked(); }); });
}

void formCONVERTDBF_to_SQL::buildLayout()
{
    chk[0] = new QCheckBox(QStringLiteral("GL"), this);
    // A doubled ampersand shows one "&"; a single one would mark the next letter as a shortcut.
    chk[1] = new QCheckBox(QStringLiteral("KAS && BANK"), this);
    chk[0]->setObjectName(QStringLiteral("chk0"));
    chk[1]->setObjectName(QStringLiteral("chk1"));
    txtPATH = screenparts::textBox(QStringLiteral("txtPATH"), 50, this);
    // At least 50 average characters of the box's font wide.
    txtPATH->setMinimumWidth(txtPATH->fontMetrics().averageCharWidth() * 50);
    cmdCONVERT = new QPushButton(QStringLiteral("CONVERT"), this);
    cmdCONVERT->setObjectName(QStringLiteral("cmdCONVERT"));
    lblCONVERT = new QLabel(QStringLiteral("Convert Dbf To Sql"), this);
    lblCONVERT->setObjectName(QStringLiteral("lblCONVERT"));
    lblCONVERT->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));

    // Row 0 holds the two tick boxes, row 1 the path with its label, and row 2 the status label
    // with the button in the third column.
    auto *fields = new QGridLayout;
    fields->setContentsMargins(16, 12, 16, 0);
    fields->addWidget(chk[0], 0, 0);
    fields->addWidget(chk[1], 0, 1);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Path"), txtPATH, this), 1, 0);
    fields->addWidget(txtPATH, 1, 1, 1, 2);
    fields->addWidget(lblCONVERT, 2, 0, 1, 2);
    fields->addWidget(cmdCONVERT, 2, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    QLabel *heading = screenparts::greyBand(QStringLiteral("Convert Dbf To Sql"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void formCONVERTDBF_to_SQL::convertClicked()
{
    if (txtPATH->text().isEmpty()) {
        ui::showMessage(QStringLiteral("Path tidak boleh kosong.....!"), ui::Icon::Information, QStringLiteral("Kalmera"));
        txtPATH->setFocus();
        return;
    }
    // With neither box ticked the click does nothing, and no message is shown.
    if (chk[0]->isChecked() || chk[1]->isChecked())
        convert();
}

DbfImport formCONVERTDBF_to_SQL::legacyImport() const
{
    // A new DbfImport on each call, so it uses the path as it stands in the box at that moment.
    return DbfImport(*appState().connection, txtPATH->text());
}

// Every record of every file of the ticked groups is read and converted first, so a missing
// or damaged file, or a value that does not fit its column, stops the import before anything
// is asked or changed; then the groups run, GL first.
void formCONVERTDBF_to_SQL::convert()
{
    BusyCursor busy;
    QList<LegacyGroup> groups;
    if (chk[0]->isChecked())
        groups << LegacyGroup::GL;
    if (chk[1]->isChecked())
        groups << LegacyGroup::KB;
    // A failure of the check is shown with no group, which tells the user nothing was changed.
    try {
        legacyImport().checkFiles(groups);
    } catch (const DbfImportError &e) {
        showFailure(e, QString());
        return;
    }
    if (!replacingConfirmed(groups))
        return;
    // Holds the group being run so a failure message can name it; a DbfImportError during GL keeps
    // KB from running.
    QString group;
    try {
        if (chk[0]->isChecked()) {
            group = QStringLiteral("GL");
            CONVERT_GL();
        }
        if (chk[1]->isChecked()) {
            group = QStringLiteral("KB");
            CONVERT_KB();
        }
    } catch (const DbfImportError &e) {
        showFailure(e, group);
    }
}

// The import empties whole tables of the open database: the user says yes to that first,
// knowing which database and which tables; No is the default and changes nothing.
bool formCONVERTDBF_to_SQL::replacingConfirmed(const QList<LegacyGroup> &groups) const
{
    QString text = QStringLiteral("Isi tabel berikut di database %1 akan dihapus dan diganti dengan data "
                                  "dari file DBF :").arg(appState().connection->databaseName());
    if (groups.contains(LegacyGroup::GL))
        text += QStringLiteral("\n- GL : perkiraan (GM0), susunan laporan (DT0), transaksi GL bulan 01 s/d 12 "
                               "([01GT0] .. [12GT0])");
    if (groups.contains(LegacyGroup::KB))
        text += QStringLiteral("\n- KAS & BANK : account kas/bank (KB), jenis transaksi (JENISTR), jenis kas/bank "
                               "(JENISKB), jurnal kas/bank bulan 01 s/d 12 (JOURNAL01 .. JOURNAL12, "
                               "TRANS01 .. TRANS12)");
    text += QStringLiteral("\nLanjutkan convert ?");
    // The wait cursor is lifted for the question and set again afterwards, leaving one override
    // for BusyCursor to undo.
    QApplication::restoreOverrideCursor();
    const ui::Answer answer = ui::showMessage(text, ui::Icon::Question, convertTitle, ui::Buttons::YesNo, 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer == ui::Answer::Yes;
}

void formCONVERTDBF_to_SQL::CONVERT_GL()
{
    lblCONVERT->setText(QStringLiteral("Convert data Gl"));
    // Repaints at once, because the import that follows keeps the event loop from drawing the new
    // text.
    lblCONVERT->repaint();
    legacyImport().runGroup(LegacyGroup::GL);
    // Shown only when every step of the group succeeded; a failing step throws past it.
    ui::showMessage(QStringLiteral("Convert GL selesai ...."), ui::Icon::Information, convertTitle);
}

void formCONVERTDBF_to_SQL::CONVERT_KB()
{
    lblCONVERT->setText(QStringLiteral("Convert data Kb"));
    lblCONVERT->repaint();
    legacyImport().runGroup(LegacyGroup::KB);
    ui::showMessage(QStringLiteral("Convert KB selesai ...."), ui::Icon::Information, convertTitle);
}

// Names the file and what went wrong, and what the import left as it was.
void formCONVERTDBF_to_SQL::showFailure(const DbfImportError &error, const QString &group)
{
    // An empty group means the check failed, so a missing GT05.DBF reads "Convert dibatalkan"
    // followed by its path and description. With a group, the message names the table that failed.
    QString text = group.isEmpty() ? QStringLiteral("Convert dibatalkan, tidak ada data yang diubah ....")
                                   : QStringLiteral("Convert %1 gagal pada tabel %2 ....").arg(group, error.table);
    text += QStringLiteral("\nFile : ") + error.path + QLatin1Char('\n') + error.description;
    // Earlier tables of that group, and the whole GL group when KB fails, are already replaced.
    if (!group.isEmpty())
        text += QStringLiteral("\nTabel %1 dan tabel sesudahnya tidak diubah.").arg(error.table);
    ui::showMessage(text, ui::Icon::Critical, convertTitle);
}
