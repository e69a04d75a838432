/*
 * Tests the backup screen, formBACKUPDATA, on each backend by driving it as a user would: clicks,
 * typed names and a scripted seam that answers the folder dialog and records every message shown.
 * Each test connects the app state to a test database before it builds the screen, then checks the
 * messages, the backup button's caption and the files left in a fresh temporary folder.
 * CaptionSeam adds the button's caption at the moment of each message, so a test can see what the
 * button read while the backup ran. chooseFolder queues the dialog answer before it clicks the
 * browse button, because the seam answers the dialog that the click opens.
 */
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "platform/db/databasebackup.h"
#include "platform/db/writeturn.h"
#include "app/shell/screenregistry.h"
#include "posting/backup/backupdata.h"
#include "posting/backup/formbackupdata.h"
#include "support/appstatefixture.h"
#include "support/folderfiles.h"
#include "support/isolatedhome.h"
#include "support/otherprogram.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// Also notes the backup button's caption at the moment each message shows.
class CaptionSeam : public ScriptedSeam
{
public:
    // Set by each test once the screen exists; while it is null, each message records an empty
    // caption.
    QPushButton *button = nullptr;
    QStringList captions;

    // Takes the caption before passing the message on, so it holds what the button read while the
    // message was up. In backupIsMade that is "Sedang proses backup .....", which shows the done
    // message appears before the caption is put back.
    ui::Answer showMessage(const ui::Message &message, QWidget *parent) override
    {
        captions << (button ? button->text() : QString());
        return ScriptedSeam::showMessage(message, parent);
    }
};

// A failed QCOMPARE here returns only from this helper. The test is already marked failed, but the
// caller's remaining lines still run.
void compareMessage(const ui::Message &message, const QString &text, ui::Icon icon, const QString &title)
{
    QCOMPARE(message.text, text);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.title, title);
}

} // namespace

class TestFormBackupData : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;
    // Made anew in init, so each test starts with an empty folder; noFolderChosen relies on that
    // when it checks the folder is still empty.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Chooses the folder through the folder browser, as the user does.
    void chooseFolder(formBACKUPDATA &screen, ScriptedSeam &seam, const QString &folder)
    {
        // The folder is captured by value because the handler runs later, during the browse click.
        // An empty folder stands for the user cancelling; otherwise the dialog is accepted with
        // that directory set.
        seam.onDialog([folder](QDialog &d) {
            if (folder.isEmpty())
                return int(QDialog::Rejected);
            static_cast<QFileDialog &>(d).setDirectory(folder);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(screen.cmdBrowse, Qt::LeftButton);
        // Lets queued events run, so the location box has been filled before the caller checks it.
        settle();
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init()
    {
        resetAppState();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { resetAppState(); }

    void opensWithTheProposedName_data() { addBackendRows(QStringLiteral("base database")); }
    void opensWithTheProposedName()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        QVERIFY(programScreens().contains(QStringLiteral("formBACKUPDATA")));
        // The server date is read before and after the screen is built, so a test run across
        // midnight passes. For example, before on 31 Dec 2026 and after on 1 Jan 2027 gives two
        // names, and either one is accepted.
        const QDate before = appState().connection->serverDate().date();
        formBACKUPDATA screen;
        const QDate after = appState().connection->serverDate().date();
        QCOMPARE(screen.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(screen.findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("BACKUPAN"));
        // The location box is disabled and empty at first: only the browser fills it.
        QVERIFY(!screen.txtFILELOCATION->isEnabled());
        QCOMPARE(screen.txtFILELOCATION->text(), QString());
        QCOMPARE(screen.cmdBACKUP->text(), QStringLiteral("&Backup"));
        const QString name = screen.txtNMBACKUP->text();
        QVERIFY2(name == backupdata::proposedName(t.name(), before) || name == backupdata::proposedName(t.name(), after),
                 qPrintable(name));
        // Whatever the date, the proposed name begins with the database name and a dash.
        QVERIFY(name.startsWith(t.name() + QLatin1Char('-')));
    }

    // Typing in the name box gives capitals; Enter moves on.
    void nameIsTypedInCapitals_data() { addBackendRows(QStringLiteral("base database")); }
    void nameIsTypedInCapitals()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formBACKUPDATA screen;
        QVERIFY(showActive(screen));
        screen.txtNMBACKUP->setFocus();
        // The proposed name is cleared first so that only the typed text is compared.
        screen.txtNMBACKUP->clear();
        QTest::keyClicks(screen.txtNMBACKUP, QStringLiteral("akhir tahun.bak"));
        QCOMPARE(screen.txtNMBACKUP->text(), QStringLiteral("AKHIR TAHUN.BAK"));
        // Return must move focus off the name box; the check after settle only asks that focus be
        // elsewhere, not where it went.
        QTest::keyClick(screen.txtNMBACKUP, Qt::Key_Return);
        settle();
        QVERIFY(QApplication::focusWidget() != screen.txtNMBACKUP);
    }

    // Before a folder is chosen (or after the browser was cancelled) nothing runs.
    void noFolderChosen_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("browseCancelled");
        newBackendRows(QStringLiteral("browser not used"), [](QTestData &r) { r << false; });
        newBackendRows(QStringLiteral("browser cancelled"), [](QTestData &r) { r << true; });
    }
    void noFolderChosen()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, browseCancelled);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        ScriptedSeam seam;
        formBACKUPDATA screen;
        QVERIFY(showActive(screen));
        // A cancelled browse must leave the location empty, just as if the browser had never been
        // used.
        if (browseCancelled)
            chooseFolder(screen, seam, QString());
        QCOMPARE(screen.txtFILELOCATION->text(), QString());
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        // Exactly one message, an exclamation with no title, and nothing written to the folder.
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Lokasi Penyimpanan Data belum di pilih !"), ui::Icon::Exclamation,
                       QString());
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    // The backup runs with "Sedang proses backup ....." on its button, says it is done and
    // leaves the file in the chosen folder.
    void backupIsMade_data() { addBackendRows(QStringLiteral("base database")); }
    void backupIsMade()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        connectAppState(t.settings());
        CaptionSeam seam;
        formBACKUPDATA screen;
        // The button can only be handed to the seam once the screen exists; messages before this
        // line would record an empty caption.
        seam.button = screen.cmdBACKUP;
        QVERIFY(showActive(screen));
        chooseFolder(screen, seam, m_dir->path());
        QCOMPARE(screen.txtFILELOCATION->text(), m_dir->path());
        screen.txtNMBACKUP->setText(QStringLiteral("CABANG.BAK"));
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Backup Data %1 telah selesai").arg(t.name()),
                       ui::Icon::Information, QStringLiteral("Kalmera"));
        // One caption for the one message: the done message is shown while the button still reads
        // the busy text.
        QCOMPARE(seam.captions, QStringList{QStringLiteral("Sedang proses backup .....")});
        // After the message is closed, the caption is back to "&Backup".
        QCOMPARE(screen.cmdBACKUP->text(), QStringLiteral("&Backup"));
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("CABANG.BAK"))).size() > 0);
    }

    // A file of that name is left alone: the screen says so and makes no backup.
    void existingFileIsRefused_data() { addBackendRows(QStringLiteral("file in the way")); }
    void existingFileIsRefused()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        const QString path = m_dir->filePath(QStringLiteral("LAMA.BAK"));
        QFile old(path);
        // An existing file with known bytes; the check at the end proves the screen neither
        // overwrote it nor added to it.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier backup");
        old.close();
        ScriptedSeam seam;
        formBACKUPDATA screen;
        QVERIFY(showActive(screen));
        chooseFolder(screen, seam, m_dir->path());
        screen.txtNMBACKUP->setText(QStringLiteral("LAMA.BAK"));
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("File %1 sudah ada, backup tidak dijalankan !").arg(path),
                       ui::Icon::Exclamation, QString());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier backup"));
    }

    // A name such as "../escape.BAK" wrote the backup outside the chosen folder and "   " made
    // a file of blanks: the name went into the path as typed. Only a plain file name is taken.
    void nameMustBeAPlainFileName_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("name");
        newBackendRows(QStringLiteral("one folder up"), [](QTestData &r) { r << QStringLiteral("../escape.BAK"); });
        newBackendRows(QStringLiteral("into a sub-folder"), [](QTestData &r) { r << QStringLiteral("SUB/X.BAK"); });
        newBackendRows(QStringLiteral("backslash"), [](QTestData &r) { r << QStringLiteral("..\\X.BAK"); });
        newBackendRows(QStringLiteral("three blanks"), [](QTestData &r) { r << QStringLiteral("   "); });
        newBackendRows(QStringLiteral("empty"), [](QTestData &r) { r << QString(); });
        newBackendRows(QStringLiteral("dot"), [](QTestData &r) { r << QStringLiteral("."); });
        newBackendRows(QStringLiteral("two dots"), [](QTestData &r) { r << QStringLiteral(".."); });
    }
    void nameMustBeAPlainFileName()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, name);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        // A chosen folder with an existing SUB folder inside it, so "SUB/X.BAK" would succeed if
        // the name were taken as typed. The checks at the end show that nothing was written in
        // m_dir, the chosen folder or SUB.
        const QString folder = m_dir->filePath(QStringLiteral("pilihan"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/SUB")));
        CaptionSeam seam;
        formBACKUPDATA screen;
        seam.button = screen.cmdBACKUP;
        QVERIFY(showActive(screen));
        chooseFolder(screen, seam, folder);
        screen.txtNMBACKUP->setText(name);
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0],
                       QStringLiteral("Nama File Backupan harus nama file saja: tidak kosong, tanpa / atau \\, "
                                      "bukan . atau .. !"),
                       ui::Icon::Exclamation, QString());
        // The caption was still "&Backup" when the message showed: the name is refused before the
        // backup starts.
        QCOMPARE(seam.captions, QStringList{QStringLiteral("&Backup")});
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pilihan"});
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"SUB"});
        QVERIFY(QDir(folder + QStringLiteral("/SUB")).isEmpty());
    }

    // The backup froze the window while another program held a table exclusively (pg_dump
    // waited for it without a limit). Past the write turn's limit the screen now says that
    // another program uses the data and no backup was made, and is ready for another try; a
    // program that only writes holds up no backup.
    void heldTableEndsTheBackupWithAMessage_data()
    {
        addBackendRows(QStringLiteral("another program writing, GM0 held exclusively where tables lock"));
    }
    void heldTableEndsTheBackupWithAMessage()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        connectAppState(t.settings());
        // A one-second limit keeps the test short. The scope guard puts the default back even when
        // a check returns early.
        writeturn::setLimitSeconds(1);
        const auto defaultLimit = qScopeGuard([] { writeturn::setLimitSeconds(writeturn::defaultLimitSeconds); });
        QSemaphore holding, release;
        // Runs in another program. It changes GM0 and, on PostgreSQL, also locks the table
        // exclusively, then signals that it holds it. It keeps its transaction open until release
        // or 60 seconds, and returns without committing.
        OtherProgram other(t.settings(), [&](Database &db) {
            TransactionGuard write(db);
            db.execute(QStringLiteral("UPDATE GM0 SET [DESC] = 'SEDANG DIUBAH'"));
            if (db.backend() == Backend::Postgres)
                db.execute(QStringLiteral("LOCK TABLE GM0 IN ACCESS EXCLUSIVE MODE"));
            holding.release();
            // A backup that waits without a limit gets the table after a minute, and the test ends.
            release.tryAcquire(1, 60000);
        });
        other.start();
        // Waits until the other program holds the table; on failure, its error explains why.
        QVERIFY2(holding.tryAcquire(1, 60000), qPrintable(other.error));
        CaptionSeam seam;
        formBACKUPDATA screen;
        seam.button = screen.cmdBACKUP;
        QVERIFY(showActive(screen));
        chooseFolder(screen, seam, m_dir->path());
        screen.txtNMBACKUP->setText(QStringLiteral("HELD.BAK"));
        // The click returns only once the backup has ended, because the message is checked right
        // after. The other program is released only after that, so on PostgreSQL the backup must
        // have given up on its own within the limit, or waited the full minute.
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        release.release();
        QVERIFY(other.wait(QDeadlineTimer(60000)));
        QCOMPARE(seam.messages.size(), 1);
        // The embedded copy only reads, so a writer holding the write turn does not hold it up and
        // the file is made.
        if (backend == Backend::Sqlite) {
            compareMessage(seam.messages[0], QStringLiteral("Backup Data %1 telah selesai").arg(t.name()),
                           ui::Icon::Information, QStringLiteral("Kalmera"));
            QCOMPARE(folderFiles(m_dir->path()), QStringList{QStringLiteral("HELD.BAK")});
        } else {
            // On PostgreSQL the busy message is shown as critical and no file, part file or
            // otherwise, is left in the folder.
            compareMessage(seam.messages[0], backupBusyText(), ui::Icon::Critical, QString());
            QCOMPARE(folderFiles(m_dir->path()), QStringList());
        }
        // Whatever the outcome, the button and cursor are back as before, ready for another try.
        QCOMPARE(screen.cmdBACKUP->text(), QStringLiteral("&Backup"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A backup that fails shows why; the button reads "&Backup" again for another try.
    void failedBackupIsShown_data() { addBackendRows(QStringLiteral("folder gone")); }
    void failedBackupIsShown()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        // The folder is created and chosen, then removed before the click, so the backup cannot
        // create its file.
        const QString folder = m_dir->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(folder));
        CaptionSeam seam;
        formBACKUPDATA screen;
        seam.button = screen.cmdBACKUP;
        QVERIFY(showActive(screen));
        chooseFolder(screen, seam, folder);
        QVERIFY(QDir(folder).removeRecursively());
        screen.txtNMBACKUP->setText(QStringLiteral("X.BAK"));
        QTest::mouseClick(screen.cmdBACKUP, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        // The end of the message is the system's text for a missing folder.
        compareMessage(seam.messages[0],
                       QStringLiteral("File %1/X.BAK tidak dapat dibuat: No such file or directory").arg(folder),
                       ui::Icon::Critical, QString());
        QCOMPARE(screen.cmdBACKUP->text(), QStringLiteral("&Backup"));
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestFormBackupData)
#include "tst_formbackupdata.moc"
