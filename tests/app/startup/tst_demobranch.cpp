/*
 * Runs scripts/demo-branch as a child process in a temporary home, then drives the start-up
 * dialogs to the main window against what the script made. initTestCase points HOME at the
 * temporary folder, clears the XDG variables and turns off QStandardPaths test mode, so the script
 * and this process resolve the same real paths. Qt Test runs the slots in declaration order, so
 * createsTheDemoBranchOnce runs first and leaves the branch list, settings and database that
 * startsOnTheDemoBranch then uses. cleanupTestCase resets the shared application state and
 * restores HOME.
 */
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "data/appstate.h"
#include "app/startup/formlogin.h"
#include "app/startup/formmasuk.h"
#include "app/startup/formtahun.h"
#include "app/shell/mditarvik.h"
#include "app/startup/mdlmain.h"
#include "data/settingsstore.h"
#include "platform/locale/regionalsettings.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

// What `scripts/run` does on a fresh machine: scripts/demo-branch creates the demo
// branch with the built tarvik-initdb, and the start-up then goes through branch, login
// and period to the main window. Runs in a home folder of its own, with the program's
// real file locations below it (no test mode), on the embedded database the script makes.
class TestDemoBranch : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;

    // Builds the child's environment from the system one, with HOME redirected and the XDG folders
    // removed. It merges stdout and stderr so output holds both, passes the build folder as the
    // script's only argument, and waits at most two minutes.
    QProcess::ExitStatus runScript(QString *output, int *exitCode)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/scripts/demo-branch"),
                     {qEnvironmentVariable("TARVIK_BUILD_DIR")});
        script.waitForFinished(120000);
        *output = QString::fromUtf8(script.readAll());
        *exitCode = script.exitCode();
        return script.exitStatus();
    }

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase skips every test of the class.
        if (qEnvironmentVariableIsEmpty("TARVIK_SOURCE_DIR") || qEnvironmentVariableIsEmpty("TARVIK_BUILD_DIR"))
            QSKIP("run through ctest, which names the source and build folders");
        // HOME is saved so cleanupTestCase can put it back, which it does only when it had a
        // value.
        m_previousHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        // With test mode on, the standard locations would move to test folders the script never
        // writes to.
        QStandardPaths::setTestModeEnabled(false);
        // Fixing the locale keeps the dialogs' regional formats independent of the machine running
        // the test.
        regional::overrideUserLocale(QLocale(QStringLiteral("en_GB")));
    }
    void cleanupTestCase()
    {
        // Resetting appState leaves nothing of the login behind in this process.
        appState() = AppState();
        if (!m_previousHome.isEmpty())
            qputenv("HOME", m_previousHome);
    }

    void createsTheDemoBranchOnce()
    {
        QString output;
        int exitCode = -1;
        QCOMPARE(runScript(&output, &exitCode), QProcess::NormalExit);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("Log in as ADMIN with the password admin1.")), qPrintable(output));
        // With XDG_CONFIG_HOME removed, the configuration folder is .config under the temporary
        // home.
        QCOMPARE(settingsstore::branchListPath(), m_home.path() + QStringLiteral("/.config/Tarvik/CABANG.TXT"));
        QFile list(settingsstore::branchListPath());
        QVERIFY(list.open(QIODevice::ReadOnly));
        // The one line names the DEMO branch, its settings name TarvikDemo and the default mark 1.
        QCOMPARE(list.readAll(), QByteArray("DEMO;TarvikDemo;1\r\n"));
        const QString app = QStringLiteral("TarvikDemo");
        QCOMPARE(settingsstore::value(app, QStringLiteral("SERVER")), QStringLiteral("(local)"));
        QCOMPARE(settingsstore::value(app, QStringLiteral("DBGL")), QStringLiteral("DEMO_GL"));
        QCOMPARE(settingsstore::value(app, QStringLiteral("COMPLETE")), QStringLiteral("1"));

        // A second run leaves the existing branch list alone.
        QCOMPARE(runScript(&output, &exitCode), QProcess::NormalExit);
        QCOMPARE(exitCode, 0);
        // The file is still open from the first read, so seek(0) rereads whatever the second run
        // left.
        list.seek(0);
        QCOMPARE(list.readAll(), QByteArray("DEMO;TarvikDemo;1\r\n"));
    }

    void startsOnTheDemoBranch()
    {
        // The handlers answer the dialogs in turn: branch, then login, then period. Each returns
        // the dialog's result, so the start-up sees the outcome of the clicks.
        ScriptedSeam seam;
        seam.onDialog([](QDialog &d) {
            auto &screen = dynamic_cast<formMASUK &>(d);
            showActive(screen);
            // The branch list marks DEMO as the default, so pressing OK without choosing takes it.
            screen.cboCABANG->setFocus();
            QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
            return screen.result();
        });
        seam.onDialog([](QDialog &d) {
            auto &screen = dynamic_cast<formLOGIN &>(d);
            showActive(screen);
            screen.txtUSERID->setFocus();
            QTest::keyClicks(screen.txtUSERID, QStringLiteral("admin"));
            QTest::keyClick(screen.txtUSERID, Qt::Key_Return);
            // settle lets the Return key move focus before the password is typed; the user is
            // typed lower case but expected upper case in appState.
            settle();
            QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("admin1"));
            QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
            return screen.result();
        });
        seam.onDialog([](QDialog &d) {
            auto &screen = dynamic_cast<formTAHUN &>(d);
            showActive(screen);
            screen.txtBULAN->setFocus();
            // Month 1 of the fiscal year, which the periodStart check then expects as the first of
            // January.
            QTest::keyClicks(screen.txtBULAN, QStringLiteral("1"));
            QTest::keyClick(screen.txtBULAN, Qt::Key_Return);
            settle();
            QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
            return screen.result();
        });
        // Main runs the whole start-up; the QPointer becomes null once the window is deleted.
        QPointer<mdiTARVIK> window = Main();
        // An empty list shows that no message box appeared anywhere during the start-up.
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(appState().branchName, QStringLiteral("DEMO"));
        QCOMPARE(appState().userName, QStringLiteral("ADMIN"));
        // The year the demo database was made in (the clock may have passed New Year since).
        QCOMPARE(appState().periodStart, QStringLiteral("01/01/ %1").arg(appState().fiscalYearStart.year()));
        QCOMPARE(appState().fiscalYearStart.dayOfYear(), 1);
        QCOMPARE(appState().connection->databaseName(), QStringLiteral("DEMO_GL"));
        window->close();
        // Running the pending deferred deletions shows that closing the window deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }
};

QTEST_MAIN(TestDemoBranch)
#include "tst_demobranch.moc"
