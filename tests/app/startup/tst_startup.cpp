/*
 * Tests the whole start-up run by Main(): the branch screen, the setup screen for a branch without
 * complete settings, the login screen and the period screen, ending in a maximized main window or
 * in none at all. Each test writes a branch list and the branch's settings into an isolated home,
 * then queues dialog handlers on a ScriptedSeam with onDialog, in the order the screens appear.
 * Each handler fills its screen and clicks its button with the mouse, so the field checks run as
 * they would for a user. Afterwards the tests check the recorded messages and dialog titles, the
 * global AppState, and, for the settings files, their permission modes.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/appstate.h"
#include "app/startup/formlogin.h"
#include "app/startup/formmasuk.h"
#include "app/startup/formsetup.h"
#include "app/startup/formtahun.h"
#include "app/shell/mditarvik.h"
#include "app/startup/mdlmain.h"
#include "data/settingsstore.h"
#include "platform/locale/regionalsettings.h"
#include "support/appstatefixture.h"
#include "support/filemode.h"
#include "support/filesizelimit.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// The test branch's key, used both in its branch-list line and as the name of its settings
// section.
const QString branchKey = QStringLiteral("TarvikStartup");

// Creates the list's directory if needed; Truncate drops any content left by an earlier test. The
// QVERIFY here returns from this helper on failure, not from the test.
void writeBranchList(const QByteArray &content)
{
    const QString path = settingsstore::branchListPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The screens as a user goes through them: each handler fills its screen and presses
// its button with the mouse, so the fields' checks run on the way.
int pickBranch(QDialog &d)
{
    // A dynamic_cast to a reference throws std::bad_cast when the dialog is another screen, so
    // handlers queued in the wrong order fail loudly.
    auto &screen = dynamic_cast<formMASUK &>(d);
    if (!showActive(screen))
        return QDialog::Rejected;
    // Focus starts in the branch combo and its current entry is kept; reachesTheMainWindow shows
    // the branch taken is DEMO.
    screen.cboCABANG->setFocus();
    QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
    return screen.result();
}

ScriptedSeam::DialogHandler logIn(const QString &user, const QString &password)
{
    // User and password are captured by value because the handler runs later, after this function
    // has returned.
    return [=](QDialog &d) {
        auto &screen = dynamic_cast<formLOGIN &>(d);
        if (!showActive(screen))
            return int(QDialog::Rejected);
        screen.txtUSERID->setFocus();
        // The user id is typed key by key so the field's key handling runs; the password is simply
        // set.
        QTest::keyClicks(screen.txtUSERID, user);
        screen.txtPASSWORD->setText(password);
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        return screen.result();
    };
}

ScriptedSeam::DialogHandler choosePeriod(const QString &month, const QString &year)
{
    return [=](QDialog &d) {
        auto &screen = dynamic_cast<formTAHUN &>(d);
        if (!showActive(screen))
            return int(QDialog::Rejected);
        screen.txtBULAN->setFocus();
        // Both fields are set directly; focus sits in the month field, so the click on OK makes
        // focus leave it and its check runs.
        screen.txtBULAN->setText(month);
        screen.txtTAHUN->setText(year);
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        return screen.result();
    };
}

// Closing a visible QDialog rejects it, so start-up sees the screen as cancelled.
int closeScreen(QDialog &d)
{
    if (showActive(d))
        d.close();
    return d.result();
}

// Used after a start-up that ended early, to prove that no dialog or main window was left visible.
bool anyWindowVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;
    // QPointer turns null if the window is deleted elsewhere. So the delete in cleanup acts on
    // null when Main returned nothing or the window is already gone.
    QPointer<mdiTARVIK> m_window;

    // The branch list and the branch's settings, pointing at the test database.
    void prepareBranch(const TestDatabase &t, bool complete = true)
    {
        // The DEMO line carries branchKey, which ties the branch to the settings section written
        // next.
        writeBranchList("Pusat;Elsewhere\r\nDEMO;" + branchKey.toUtf8() + ";1\r\n");
        // The section is removed first, so only what writeBranchSettings writes now is present,
        // complete or not.
        settingsstore::removeSection(branchKey);
        writeBranchSettings(branchKey, t.settings(), complete);
    }

    mdiTARVIK *runMain()
    {
        // Main returns the main window, or null when start-up ends early; the result is kept for
        // cleanup to delete.
        m_window = Main();
        return m_window;
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init()
    {
        appState() = AppState();
        // An en_GB user locale lets the regional-settings check pass; endsEarly switches to de_DE
        // to make it fail.
        regional::overrideUserLocale(QLocale(QStringLiteral("en_GB")));
    }
    void cleanup()
    {
        delete m_window;
        appState() = AppState();
        regional::overrideUserLocale(std::nullopt);
    }

    void reachesTheMainWindow_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("ADMIN, March 2017"), [](QTestData &) {});
    }
    void reachesTheMainWindow()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        prepareBranch(t);
        ScriptedSeam seam;
        seam.onDialog(pickBranch);
        seam.onDialog(logIn(QStringLiteral("admin"), QStringLiteral("admin1")));
        seam.onDialog(choosePeriod(QStringLiteral("3"), QStringLiteral("2017")));
        mdiTARVIK *window = runMain();

        QCOMPARE(seam.texts(), QStringList());
        // The branch screen has no title, the login screen's title names the branch DEMO, and the
        // period screen comes third.
        QCOMPARE(seam.dialogTitles, (QStringList{QString(), QStringLiteral("KALMERA VURADOD - DEMO"),
                                                 QStringLiteral("FORM TAHUN GL")}));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isMaximized());
        // The main window opened with the signed-in user and the chosen month.
        QCOMPARE(window->statusText(2), QStringLiteral("ADMIN"));
        // Status part 3 starts with the chosen month "3" shown zero-padded as "03".
        QVERIFY(window->statusText(3).startsWith(QLatin1String("03")));
        const AppState &state = appState();
        QVERIFY(state.shell);
        QCOMPARE(state.settingsApp, branchKey);
        QCOMPARE(state.branchName, QStringLiteral("DEMO"));
        QCOMPARE(state.serverName, t.settings().server);
        QCOMPARE(state.baseDatabase, t.name());
        QCOMPARE(state.loginId, t.settings().login);
        QVERIFY(state.loginOK);
        QCOMPARE(state.userName, QStringLiteral("ADMIN"));
        QCOMPARE(state.confirmStyle, 292);
        QVERIFY(state.periodOK);
        QCOMPARE(state.periodStart, QStringLiteral("01/03/ 2017"));
        QCOMPARE(state.ledgerTable, QStringLiteral("[03GT0]"));
        QCOMPARE(state.companyName, QStringLiteral("PT TARVIK MULTI FINANCE"));
        QCOMPARE(state.userLevel, 0);
        QVERIFY(state.connection && state.connection->isOpen());
        QCOMPARE(state.command->activeConnection(), state.connection.get());
    }

    // The level comes from TBLUSER of the chosen year's database; a user without a row
    // (or a level) there gets the lowest level.
    void levelOfTheChosenYear_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("yearRow");   // "level 2", "no row", "null level"
        QTest::addColumn<int>("level");
        newBackendRows(QStringLiteral("current year: base database"),
                       [](QTestData &row) { row << "2017" << "level 2" << 0; });
        newBackendRows(QStringLiteral("2016 with level 2"), [](QTestData &row) { row << "2016" << "level 2" << 2; });
        // Both a missing row and a NULL level give 4, the lowest level.
        newBackendRows(QStringLiteral("2016 without the user"), [](QTestData &row) { row << "2016" << "no row" << 4; });
        newBackendRows(QStringLiteral("2016 with a null level"), [](QTestData &row) { row << "2016" << "null level" << 4; });
    }
    void levelOfTheChosenYear()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, year);
        QFETCH(QString, yearRow);
        QFETCH(int, level);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        TARVIK_TEST_DATABASE(before, backend, TestDatabase::Content::Schema, t.name() + QStringLiteral("16"), 2016);
        // Only the 2016 schema database is changed; the base database keeps its demo users.
        if (yearRow == QLatin1String("level 2"))
            before.db().execute(QStringLiteral("UPDATE TBLUSER SET [level] = 2"));
        else if (yearRow == QLatin1String("null level"))
            before.db().execute(QStringLiteral("UPDATE TBLUSER SET [level] = NULL"));
        else
            before.db().execute(QStringLiteral("DELETE FROM TBLUSER"));
        prepareBranch(t);
        ScriptedSeam seam;
        seam.onDialog(pickBranch);
        seam.onDialog(logIn(QStringLiteral("ADMIN"), QStringLiteral("admin1")));
        seam.onDialog(choosePeriod(QStringLiteral("12"), year));
        QVERIFY(runMain());
        QCOMPARE(appState().connection->databaseName(), year == QLatin1String("2017") ? t.name() : before.name());
        QCOMPARE(appState().userLevel, level);
    }

    // Each way the start-up ends early: the messages shown, the screens reached, and no
    // window left open.
    void endsEarly_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("screens");
        const QString notSetUp = QStringLiteral("Application is not setup. Cant run.");
        // screens counts the dialogs reached. A failed connection stops after the branch screen,
        // before login. A missing X_TAHUN stops after login, because the period screen throws
        // while being built and never opens. Closing the period screen reaches all three screens.
        const struct { const char *how; QStringList messages; int screens; } cases[] = {
            {"branch screen closed", {}, 1},
            {"setup cancelled", {notSetUp}, 2},
            {"connection fails", {QStringLiteral("Proses Connection SQL Data Base gagal !")}, 1},
            {"login cancelled", {}, 2},
            {"regional settings differ", {regionalSettingsExplanation()}, 2},
            {"period screen closed", {}, 3},
            {"no fiscal-year start", {QStringLiteral("X_TAHUN")}, 2},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.how), [&](QTestData &row) {
                row << QString::fromLatin1(c.how) << c.messages << c.screens;
            });
    }
    void endsEarly()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, how);
        QFETCH(QStringList, messages);
        QFETCH(int, screens);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        // Only "setup cancelled" writes incomplete settings, which brings up the setup screen as
        // the second dialog.
        prepareBranch(t, how != QLatin1String("setup cancelled"));
        ScriptedSeam seam;
        // Handlers are queued for every screen a full run would reach; when a case ends early, the
        // later handlers are never used.
        seam.onDialog(how == QLatin1String("branch screen closed") ? closeScreen : pickBranch);
        if (how == QLatin1String("setup cancelled"))
            seam.onDialog(closeScreen);
        if (how == QLatin1String("connection fails"))
            settingsstore::setValue(branchKey, QStringLiteral("DBGL"), t.name() + QStringLiteral("_missing"));
        if (how == QLatin1String("no fiscal-year start"))
            t.db().execute(QStringLiteral("DELETE FROM TBLPARAMETER WHERE keterangan = ?"), {QStringLiteral("X_TAHUN")});
        if (how == QLatin1String("regional settings differ"))
            regional::overrideUserLocale(QLocale(QStringLiteral("de_DE")));
        seam.onDialog(how == QLatin1String("login cancelled") ? closeScreen
                                                               : logIn(QStringLiteral("ADMIN"), QStringLiteral("admin1")));
        // The last handler closes the period screen, which is how "period screen closed" ends.
        seam.onDialog(closeScreen);

        QVERIFY(!runMain());
        QVERIFY(!anyWindowVisible());
        QCOMPARE(seam.dialogTitles.size(), screens);
        QCOMPARE(seam.messages.size(), messages.size());
        // Messages are matched in order by substring, since some carry further detail after the
        // part checked.
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(seam.messages[i].text.contains(messages[i]), qPrintable(seam.messages[i].text));
        // A wrong setup can only be mended in the branch's settings file: the message names it.
        if (how == QLatin1String("connection fails"))
            QVERIFY2(seam.messages[0].text.endsWith(
                         QStringLiteral("\r\n\r\nThe connection settings of branch DEMO are in %1 (SERVER, DBGL, UID, PWD); "
                                        "correct them there, or delete the file to be asked for them again.")
                             .arg(settingsstore::filePath(branchKey))),
                     qPrintable(seam.messages[0].text));
        if (how == QLatin1String("setup cancelled")) {
            QCOMPARE(seam.messages[0].title, QStringLiteral("APP Error"));
            QCOMPARE(seam.messages[0].icon, ui::Icon::None);
        } else if (how == QLatin1String("regional settings differ")) {
            QCOMPARE(seam.messages[0].title, QStringLiteral("Kalmera"));
            QCOMPARE(seam.messages[0].icon, ui::Icon::Information);
        } else if (how == QLatin1String("no fiscal-year start")) {
            QCOMPARE(seam.messages[0].title, QString());
            QCOMPARE(seam.messages[0].icon, ui::Icon::None);
        }
    }

    // A branch that is not set up gets the setup screen; once it is filled in the
    // start-up goes on with those settings.
    void setupThenOn_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("setup filled in"), [](QTestData &) {});
    }
    void setupThenOn()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        prepareBranch(t, false);
        // Removing the section after prepareBranch leaves the branch with no settings at all, so
        // start-up must show the setup screen.
        settingsstore::removeSection(branchKey);
        ScriptedSeam seam;
        seam.onDialog(pickBranch);
        seam.onDialog([&](QDialog &d) {
            auto &screen = dynamic_cast<formSETUP &>(d);
            screen.txtSERVER->setText(t.settings().server);
            screen.txtDBGL->setText(t.name());
            screen.txtUserId->setText(t.settings().login);
            screen.txtPWD->setText(t.settings().password);
            // Ok is queued before Update is clicked, so the question Update asks is answered Ok;
            // that question is the only message recorded.
            seam.answer(ui::Answer::Ok);
            screen.cmdUpdate->click();
            return screen.result();
        });
        seam.onDialog(logIn(QStringLiteral("ADMIN"), QStringLiteral("admin1")));
        seam.onDialog(choosePeriod(QStringLiteral("1"), QStringLiteral("2017")));
        QVERIFY(runMain());
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("This will update the windows registry.")});
        // Update stored COMPLETE as "1" and the typed database name, and the start-up went on to
        // use them.
        QCOMPARE(settingsstore::value(branchKey, QStringLiteral("COMPLETE")), QStringLiteral("1"));
        QCOMPARE(settingsstore::value(branchKey, QStringLiteral("DBGL")), t.name());
        QCOMPARE(appState().baseDatabase, t.name());
    }

    // The branch list and a branch's settings file (the server login and its password) found
    // readable by others stayed so, while the books beside them were narrowed on open. Both
    // are their owner's from the start-up's first read on, whether the connection then works
    // or not; a mode already the owner's only stays as it is.
    void settingsFilesFoundOpenAreNarrowed_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("narrowed");
        // Any mode with a group or others bit is narrowed to 0600. Modes that are already
        // owner-only, 0600 and 0400, stay as found; 0400 is not widened to writable.
        QTest::newRow("readable by all") << 0644 << 0600;
        QTest::newRow("writable by the group") << 0664 << 0600;
        QTest::newRow("readable by others only") << 0604 << 0600;
        QTest::newRow("the owner's, read and write") << 0600 << 0600;
        QTest::newRow("the owner's, read only") << 0400 << 0400;
    }
    void settingsFilesFoundOpenAreNarrowed()
    {
        QFETCH(int, found);
        QFETCH(int, narrowed);
        writeBranchList("DEMO;" + branchKey.toUtf8() + ";1\r\n");
        settingsstore::removeSection(branchKey);
        // Books that are not there: the start-up reads the settings and ends at the connection.
        writeBranchSettings(branchKey, ConnectionSettings{QStringLiteral("(local)"), QStringLiteral("NO_SUCH_GL"), {}, {}},
                            true);
        const QString list = settingsstore::branchListPath();
        const QString settings = settingsstore::filePath(branchKey);
        setFileMode(list, found);
        setFileMode(settings, found);
        ScriptedSeam seam;
        seam.onDialog(pickBranch);
        QVERIFY(!runMain());
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages[0].text.startsWith(QStringLiteral("Proses Connection SQL Data Base gagal !")),
                 qPrintable(seam.messages[0].text));
        QCOMPARE(octalMode(fileMode(list)), octalMode(narrowed));
        QCOMPARE(octalMode(fileMode(settings)), octalMode(narrowed));
        // Owner write is restored so later tests can rewrite or remove both files, which matters
        // after the 0400 case.
        setFileMode(list, 0600);
        setFileMode(settings, 0600);
    }

    // Books on a full disk were refused as "not a database (disk I/O error)", with the advice to
    // correct or delete the branch's settings file, which are right. The start-up says that the
    // file of the books cannot be written, and where it is, without that advice. The books
    // are a file only on the embedded engine.
    void booksThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("journals");   // the write-ahead log and its index before the start
        QTest::newRow("full disk, closed cleanly") << "none";
        QTest::newRow("full disk, a log left by a program that stopped") << "left";
    }
    void booksThatCannotBeWritten()
    {
        QFETCH(QString, journals);
        const ConnectionSettings books{QStringLiteral("(local)"), QStringLiteral("FULL_DISK_GL"), {}, {}};
        const QString path = Database::embeddedPath(books.database);
        // Any books left by an earlier run are removed, so the file is created fresh below.
        QFile::remove(path);
        {
            Database db;
            // Creating a table makes the file exist with content, so the later failure comes from
            // writing to it, not from a missing file.
            TARVIK_NO_DBERROR(db.open(books, true); db.execute(QStringLiteral("CREATE TABLE T (A INTEGER)")));
        }
        // Both side files are removed; for "left" they are recreated empty, as a program that
        // stopped without closing would leave them.
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(path + suffix);
            if (journals == QLatin1String("left")) {
                QFile journal(path + suffix);
                QVERIFY(journal.open(QIODevice::WriteOnly));
            }
        }
        writeBranchList("DEMO;" + branchKey.toUtf8() + ";1\r\n");
        settingsstore::removeSection(branchKey);
        writeBranchSettings(branchKey, books, true);
        ScriptedSeam seam;
        seam.onDialog(pickBranch);
        {
            // The limit lives only in this scope, so it covers the start-up and is lifted before
            // the checks and any cleanup.
            FileSizeLimit full(0);
            QVERIFY(full.ok());
            QVERIFY(!runMain());
        }
        QCOMPARE(seam.messages.size(), 1);
        const QString text = seam.messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Proses Connection SQL Data Base gagal !\r\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the file %1 cannot be written").arg(path)), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("not a database")), qPrintable(text));
        // The settings file path must not appear, since the settings themselves are right and the
        // advice to fix them would mislead.
        QVERIFY2(!text.contains(settingsstore::filePath(branchKey)), qPrintable(text));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
    }

    void missingBranchListEndsQuietly()
    {
        QFile::remove(settingsstore::branchListPath());
        ScriptedSeam seam;
        // Starting at -1 proves the handler actually ran and read the count, which the check then
        // requires to be 0.
        int entries = -1;
        seam.onDialog([&](QDialog &d) {
            entries = dynamic_cast<formMASUK &>(d).cboCABANG->count();
            return closeScreen(d);
        });
        QVERIFY(!runMain());
        // With no branch list the combo is empty; closing it ends start-up with no message and no
        // further screen.
        QCOMPARE(entries, 0);
        QCOMPARE(seam.dialogTitles.size(), 1);
        QCOMPARE(seam.texts(), QStringList());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
