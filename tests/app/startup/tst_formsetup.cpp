/*
 * Tests settingsstore's per-branch settings file and the setup dialog that edits the SERVER, DBGL,
 * UID and PWD values in it. init gives appState().settingsApp a new name for every test, so each
 * test reads and writes a file of its own and starts with nothing stored. isSetUp reports true
 * only when COMPLETE holds non-empty text. The dialog's update and clear buttons first ask for
 * confirmation through a ScriptedSeam, whose scripted answer decides whether the file changes. On
 * Ok, update stores the four fields, sets COMPLETE to "1" and copies them into the app state;
 * clear removes every stored value.
 */
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "data/appstate.h"
#include "app/startup/formsetup.h"
#include "data/settingsstore.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/widgethelpers.h"

namespace {

// The key order matches fieldTexts and the typed lists in the data rows, so lists compare index by
// index.
const QStringList setupKeys = {QStringLiteral("SERVER"), QStringLiteral("DBGL"), QStringLiteral("UID"),
                               QStringLiteral("PWD")};

QStringList fieldTexts(const formSETUP &s)
{
    return {s.txtSERVER->text(), s.txtDBGL->text(), s.txtUserId->text(), s.txtPWD->text()};
}

QStringList storedValues()
{
    QStringList values;
    for (const QString &key : setupKeys)
        values << settingsstore::getRParm(key, QStringLiteral("<none>"));
    return values;
}

} // namespace

class TestFormSetup : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;
    // The counter grows with each test, so each settings name is distinct within a run.
    int m_branch = 0;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        appState().shell = std::make_unique<KeySender>();
    }
    // Every test works on a branch of its own.
    void init() { appState().settingsApp = QStringLiteral("TarvikSetup%1").arg(++m_branch); }

    // The values hold separators, quotes, blanks at the ends, a backslash, a tab and leading
    // comment characters, each of which an INI reader could change.
    void storeKeepsValuesAsTyped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "KALMERA_GL";
        QTest::newRow("empty") << "";
        QTest::newRow("separators and quotes") << "p;a,s=s\"w'o#r d";
        QTest::newRow("blanks at the ends") << "  pw  ";
        QTest::newRow("quotes at the ends") << "\"pw\"";
        QTest::newRow("backslash and tab") << "a\\b\tc";
        QTest::newRow("comment characters first") << ";pw#";
    }
    void storeKeepsValuesAsTyped()
    {
        QFETCH(QString, value);
        // The branch is new for this row, so PWD is absent and the default is returned.
        QCOMPARE(settingsstore::getRParm(QStringLiteral("PWD"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        settingsstore::setRParm(QStringLiteral("PWD"), value);
        QCOMPARE(settingsstore::getRParm(QStringLiteral("PWD"), QStringLiteral("dflt")), value);
        // Any group or other permission bit on the settings file fails the comparison; only user
        // or owner read and write may remain.
        const QFile::Permissions perms = QFile::permissions(settingsstore::filePath(appState().settingsApp));
        QCOMPARE(perms & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::Permissions());
    }

    // A settings file edited by hand: Qt's INI reading took "ab,cd" for a list (read as an
    // empty text) and cut "ab;cd" at the ";". Values read back as they stand, and stay so
    // when the program writes the file again.
    void handEditedValuesReadAsTyped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << QByteArray("PWD=ab,cd") << "ab,cd";
        QTest::newRow("semicolon") << QByteArray("PWD=ab;cd") << "ab;cd";
        QTest::newRow("list-like with blanks") << QByteArray("PWD = a, b ,c ") << "a, b ,c";
        QTest::newRow("equals sign and hash") << QByteArray("PWD=x=y#z") << "x=y#z";
        // A value Qt itself quoted and escaped must read back unquoted and unescaped, with its
        // trailing blank kept.
        QTest::newRow("quoted as Qt writes it") << QByteArray("PWD=\"p;a,s \\\"w\\\" \"") << "p;a,s \"w\" ";
        // The bytes are UTF-8, and the value must read back as the same UTF-8 text.
        QTest::newRow("non-ASCII") << QByteArray("PWD=s\xc3\xa9" "cret") << QString::fromUtf8("s\xc3\xa9" "cret");
    }
    void handEditedValuesReadAsTyped()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, value);
        QFile file(settingsstore::filePath(appState().settingsApp));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is written raw, with CRLF line ends, a comment line and a [Setup] section;
        // COMPLETE=1 makes the file count as set up.
        file.write("; written by hand\r\n[Setup]\r\nSERVER=db.cabang.local:5432\r\n" + line + "\r\nCOMPLETE=1\r\n");
        file.close();
        QCOMPARE(settingsstore::getRParm(QStringLiteral("PWD")), value);
        QCOMPARE(settingsstore::getRParm(QStringLiteral("SERVER")), QStringLiteral("db.cabang.local:5432"));
        QVERIFY(settingsstore::isSetUp());
        // Writing another key rewrites the file, and the hand-written PWD must still read back
        // unchanged afterwards.
        settingsstore::setRParm(QStringLiteral("DBGL"), QStringLiteral("CAB_GL"));
        QCOMPARE(settingsstore::getRParm(QStringLiteral("PWD")), value);
        QCOMPARE(settingsstore::getRParm(QStringLiteral("DBGL")), QStringLiteral("CAB_GL"));
    }

    void setUpMeansCompleteHoldsText()
    {
        QVERIFY(!settingsstore::isSetUp());
        // An empty COMPLETE value is stored but still does not count as set up.
        settingsstore::setRParm(QStringLiteral("COMPLETE"), QString());
        QVERIFY(!settingsstore::isSetUp());
        settingsstore::setRParm(QStringLiteral("COMPLETE"), QStringLiteral("x"));
        QVERIFY(settingsstore::isSetUp());
        settingsstore::setRParm(QStringLiteral("SERVER"), QStringLiteral("SRV"));
        // Removing all values also removes COMPLETE, so the file no longer counts as set up.
        settingsstore::removeRAllParm();
        QVERIFY(!settingsstore::isSetUp());
        QCOMPARE(settingsstore::getRParm(QStringLiteral("SERVER")), QString());
        // getNonNull returns the fallback only for a null QVariant; any other value is returned as
        // it is.
        QCOMPARE(settingsstore::getNonNull(QVariant(), 5), QVariant(5));
        QCOMPARE(settingsstore::getNonNull(QStringLiteral("a"), 5), QVariant(QStringLiteral("a")));
    }

    void opensWithStoredValuesOrDefaults_data()
    {
        QTest::addColumn<QStringList>("stored");          // empty: nothing stored
        QTest::addColumn<QString>("defaultPassword");     // program setting, empty: not set
        QTest::addColumn<QStringList>("shown");
        // With nothing stored, the fields show built-in defaults, and the password field shows
        // empty text unless the program settings give a default password.
        QTest::newRow("empty store") << QStringList() << QString()
                                     << QStringList{"(local)", "KALMERA_GL", "sa", ""};
        QTest::newRow("empty store, default password set") << QStringList() << "Dflt123"
                                                           << QStringList{"(local)", "KALMERA_GL", "sa", "Dflt123"};
        // Stored values take precedence over the program's default password.
        QTest::newRow("stored values") << QStringList{"db.local:5432", "CAB_GL", "tarvik", "Secret1"} << "Dflt123"
                                       << QStringList{"db.local:5432", "CAB_GL", "tarvik", "Secret1"};
    }
    void opensWithStoredValuesOrDefaults()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, defaultPassword);
        QFETCH(QStringList, shown);
        {
            // The QSettings object is scoped so its destructor writes the program file before the
            // screen reads it.
            QSettings program(settingsstore::programFilePath(), QSettings::IniFormat);
            if (defaultPassword.isEmpty())
                program.remove(QStringLiteral("Setup/DefaultPassword"));
            else
                program.setValue(QStringLiteral("Setup/DefaultPassword"), defaultPassword);
        }
        // A shorter stored list stores only the first keys; an empty list stores none.
        for (int i = 0; i < stored.size(); ++i)
            settingsstore::setRParm(setupKeys.at(i), stored.at(i));
        formSETUP screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("FORM SETUP GL-KB"));
        QCOMPARE(fieldTexts(screen), shown);
    }

    void updateItems_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("OK stores the fields") << ui::Answer::Ok << QStringList{"SRV01", "CAB_GL", "tarvik", "Pw;1"};
        QTest::newRow("OK stores empty fields") << ui::Answer::Ok << QStringList{"", "", "", ""};
        QTest::newRow("Cancel stores nothing") << ui::Answer::Cancel << QStringList{"SRV01", "CAB_GL", "u", "p"};
    }
    void updateItems()
    {
        QFETCH(ui::Answer, answer);
        QFETCH(QStringList, typed);
        AppState &state = appState();
        // All four app state values start as "before", so a cancelled update can be seen to leave
        // them untouched.
        state.serverName = state.baseDatabase = state.loginId = state.loginPassword = QStringLiteral("before");
        formSETUP screen;
        QVERIFY(showActive(screen));
        screen.txtSERVER->setText(typed.at(0));
        screen.txtDBGL->setText(typed.at(1));
        screen.txtUserId->setText(typed.at(2));
        screen.txtPWD->setText(typed.at(3));
        // The seam is created after the fields are filled; answer() scripts the reply to the
        // confirmation raised by the click below.
        ScriptedSeam seam;
        seam.answer(answer);
        QTest::mouseClick(screen.cmdUpdate, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("This will update the windows registry."));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages[0].title, QStringLiteral("Setup"));
        QCOMPARE(seam.messages[0].buttons, ui::Buttons::OkCancel);
        const bool ok = answer == ui::Answer::Ok;
        // Ok closes the dialog after storing; Cancel keeps it open.
        QCOMPARE(screen.isVisible(), !ok);
        QCOMPARE(settingsstore::isSetUp(), ok);
        if (!ok) {
            // After Cancel not one key is written, and the app state keeps its old values.
            QCOMPARE(storedValues(), QStringList(4, QStringLiteral("<none>")));
            QCOMPARE(state.serverName, QStringLiteral("before"));
            return;
        }
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(storedValues(), typed);
        // The update also writes COMPLETE as "1", which is what makes isSetUp true.
        QCOMPARE(settingsstore::getRParm(QStringLiteral("COMPLETE")), QStringLiteral("1"));
        QCOMPARE((QStringList{state.serverName, state.baseDatabase, state.loginId, state.loginPassword}), typed);
    }

    void clearItems_data()
    {
        QTest::addColumn<ui::Answer>("answer");
        QTest::newRow("OK clears") << ui::Answer::Ok;
        QTest::newRow("Cancel keeps") << ui::Answer::Cancel;
    }
    void clearItems()
    {
        QFETCH(ui::Answer, answer);
        settingsstore::setRParm(QStringLiteral("SERVER"), QStringLiteral("SRV"));
        settingsstore::setRParm(QStringLiteral("COMPLETE"), QStringLiteral("1"));
        formSETUP screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        seam.answer(answer);
        QTest::mouseClick(screen.cmdClear, Qt::LeftButton);
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("This will clear the windows registry."));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
        QCOMPARE(seam.messages[0].title, QStringLiteral("Setup"));
        QCOMPARE(seam.messages[0].buttons, ui::Buttons::OkCancel);
        QCOMPARE(seam.messages[0].defaultButton, 1);
        const bool ok = answer == ui::Answer::Ok;
        // Only an Ok answer clears the file, so the file counts as set up again only after Cancel.
        QCOMPARE(settingsstore::isSetUp(), !ok);
        QCOMPARE(settingsstore::getRParm(QStringLiteral("SERVER")), ok ? QString() : QStringLiteral("SRV"));
        // The dialog stays open after either answer.
        QVERIFY(screen.isVisible());
        // The fields are not reloaded after a clear, so they keep the text they showed.
        QCOMPARE(screen.txtSERVER->text(), QStringLiteral("SRV"));
    }

    // The login was upper-cased too, and PostgreSQL roles are case-sensitive: "postgres"
    // saved as "POSTGRES" could not log in. Server and database stay upper-cased (both are
    // found without regard to case); login and password keep the case as typed.
    void typingUpperCasesServerAndDatabase()
    {
        formSETUP screen;
        QVERIFY(showActive(screen));
        for (QLineEdit *f : {screen.txtSERVER, screen.txtDBGL, screen.txtUserId, screen.txtPWD})
            f->clear();
        screen.txtSERVER->setFocus();
        QTest::keyClicks(screen.txtSERVER, QStringLiteral("srv01"));
        // Return in each field moves focus to the next one, as the focus checks below show.
        QTest::keyClick(screen.txtSERVER, Qt::Key_Return);
        settle();
        QVERIFY(screen.txtDBGL->hasFocus());
        QTest::keyClicks(screen.txtDBGL, QStringLiteral("cab_gl"));
        QTest::keyClick(screen.txtDBGL, Qt::Key_Return);
        settle();
        QTest::keyClicks(screen.txtUserId, QStringLiteral("postgres"));
        QTest::keyClick(screen.txtUserId, Qt::Key_Return);
        settle();
        QVERIFY(screen.txtPWD->hasFocus());
        QTest::keyClicks(screen.txtPWD, QStringLiteral("MixEd1"));
        QTest::keyClick(screen.txtPWD, Qt::Key_Return);
        settle();
        // Server and database read back upper-cased; login and password keep the case they were
        // typed in.
        QCOMPARE(fieldTexts(screen), (QStringList{"SRV01", "CAB_GL", "postgres", "MixEd1"}));
        // Return in the password field moves focus away from it.
        QVERIFY(!screen.txtPWD->hasFocus());
        ScriptedSeam seam;
        seam.answer(ui::Answer::Ok);
        // click() presses the button without mouse events; the scripted Ok answer lets the update
        // store the values.
        screen.cmdUpdate->click();
        QCOMPARE(settingsstore::getRParm(QStringLiteral("UID")), QStringLiteral("postgres"));
    }

    void focusSelectsTheWholeText()
    {
        formSETUP screen;
        QVERIFY(showActive(screen));
        screen.txtSERVER->setFocus();
        // Clicking into a field moves focus there and selects its whole text, here the default
        // database name.
        QTest::mouseClick(screen.txtDBGL, Qt::LeftButton);
        settle();
        QCOMPARE(screen.txtDBGL->selectedText(), QStringLiteral("KALMERA_GL"));
    }

    void helpAndCancel()
    {
        formSETUP screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // Triggering the action shows the help message directly, so no key press is needed.
        screen.kHelp->trigger();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("Display Help Screen."));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Information);
        QCOMPARE(seam.messages[0].title, QString());
        QCOMPARE(screen.kHelp->toolTip(), QStringLiteral("Help"));
        // Cancel rejects the dialog and writes nothing, so not one key is stored afterwards.
        screen.kCancel->trigger();
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        QVERIFY(!settingsstore::isSetUp());
        QCOMPARE(storedValues(), QStringList(4, QStringLiteral("<none>")));
    }
};

QTEST_MAIN(TestFormSetup)
#include "tst_formsetup.moc"
