/*
 * A fixed-size screen that backs up the base database into a new file: the user picks a folder
 * through the browse button, edits the proposed file name and presses Backup. The name is proposed
 * once, at construction, from the base database's name and the server date, and that name is kept
 * in m_database for the closing message. Both buttons run their handlers inside trapDbError.
 * backup() checks the folder, the name and that no file stands at the path, then runBackup() shows
 * progress on the button while the backup runs and restores its caption on success and on failure.
 */
#include "posting/backup/formbackupdata.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/dberrortrap.h"
#include "app/shell/keyfilters.h"
#include "platform/ui/clsdlg.h"
#include "platform/ui/keypressfilter.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "posting/backup/backupdata.h"

namespace {

// Kept so runBackup can put the button's caption back after its progress text.
const QString backupCaption = QStringLiteral("&Backup");

} // namespace

formBACKUPDATA::formBACKUPDATA(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("formBACKUPDATA"));
    setWindowTitle(screenparts::caption());
    buildLayout();
    // Read before the name is proposed; the success message names the database from it too.
    m_database = appState().baseDatabase;
    txtNMBACKUP->setText(backupdata::proposedName(m_database, getServerDate().date()));
    // Each key typed into the name passes through keyUpper before it reaches the box.
    KeyPressFilter::install(txtNMBACKUP, [](int code) { return keyUpper(code); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { trapDbError([this] { browse(); }); });
    connect(cmdBACKUP, &QPushButton::clicked, this, [this] { trapDbError([this] { backup(); }); });
}

void formBACKUPDATA::buildLayout()
{
    txtFILELOCATION = new QLineEdit(this);
    txtFILELOCATION->setObjectName(QStringLiteral("txtFILELOCATION"));
    // Disabled, so the location comes only from browse().
    txtFILELOCATION->setEnabled(false);
    // Wide enough for about 45 average characters.
    txtFILELOCATION->setMinimumWidth(txtFILELOCATION->fontMetrics().averageCharWidth() * 45);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setAccessibleName(QStringLiteral("Pilih Lokasi"));
    // The width of four dots plus 16 pixels of margin.
    cmdBrowse->setFixedWidth(cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // Length 0: no typing limit on the file name.
    txtNMBACKUP = screenparts::textBox(QStringLiteral("txtNMBACKUP"), 0, this);
    cmdBACKUP = new QPushButton(backupCaption, this);
    cmdBACKUP->setObjectName(QStringLiteral("cmdBACKUP"));

    auto *fields = new QGridLayout;
    fields->setContentsMargins(16, 12, 16, 0);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Lokasi Penyimpan Data"), txtFILELOCATION, this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1);
    fields->addWidget(txtFILELOCATION, 0, 2);
    fields->addWidget(cmdBrowse, 0, 3);
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Nama File Backupan"), txtNMBACKUP, this), 1, 0);
    fields->addWidget(new QLabel(QStringLiteral(":"), this), 1, 1);
    // The name box spans the location box's column and the browse button's.
    fields->addWidget(txtNMBACKUP, 1, 2, 1, 2);
    fields->addWidget(cmdBACKUP, 2, 0, 1, 4);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(screenparts::greyBand(QStringLiteral("BACKUPAN"), this));
    layout->addLayout(fields);
    // SetFixedSize holds the window at the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void formBACKUPDATA::browse()
{
    // Whatever Folder returns replaces the location; an empty text is later refused by backup().
    txtFILELOCATION->setText(clsDlg().Folder(this));
}

void formBACKUPDATA::backup()
{
    // Without a folder nothing runs and no path is built.
    if (txtFILELOCATION->text().isEmpty()) {
        ui::showMessage(QStringLiteral("Lokasi Penyimpanan Data belum di pilih !"), ui::Icon::Exclamation);
        return;
    }
    if (!backupdata::isPlainFileName(txtNMBACKUP->text())) {
        ui::showMessage(QStringLiteral("Nama File Backupan harus nama file saja: tidak kosong, tanpa / atau \\, "
                                       "bukan . atau .. !"),
                        ui::Icon::Exclamation);
        // Focus goes back to the name so the user can correct it.
        txtNMBACKUP->setFocus();
        return;
    }
    const QString path = backupdata::backupPath(txtFILELOCATION->text(), txtNMBACKUP->text());
    // A backup never overwrites a file, nor adds to one.
    if (QFileInfo(path).isFile()) {
        ui::showMessage(QStringLiteral("File ") + path + QStringLiteral(" sudah ada, backup tidak dijalankan !"),
                        ui::Icon::Exclamation);
        return;
    }
    runBackup(path);
}

void formBACKUPDATA::runBackup(const QString &path)
{
    cmdBACKUP->setText(QStringLiteral("Sedang proses backup ....."));
    // repaint() draws the progress caption at once, before the backup blocks the event loop.
    cmdBACKUP->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending paint events run but user input does not, so the busy screen shows without taking
    // clicks.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        backupdata::backupBaseDatabase(appState(), path);
    } catch (const DbError &e) {
        // The cursor and caption are restored before the error message, so the message appears
        // with the normal cursor.
        QApplication::restoreOverrideCursor();
        cmdBACKUP->setText(backupCaption);
        ui::showMessage(e.description(), ui::Icon::Critical);
        return;
    }
    QApplication::restoreOverrideCursor();
    ui::showMessage(QStringLiteral("Backup Data ") + m_database + QStringLiteral(" telah selesai"),
                    ui::Icon::Information, QStringLiteral("Kalmera"));
    cmdBACKUP->setText(backupCaption);
}
