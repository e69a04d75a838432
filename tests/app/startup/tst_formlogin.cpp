/*
 * Tests the login dialog against each test database backend by typing an id and password and
 * clicking or pressing keys, as a user would. Each test seeds a user with a scrambled,
 * blank-padded password. It then checks four things: the messages recorded by a ScriptedSeam, the
 * shared app state's loginOK flag and userName, the dialog's visibility and result, and which
 * field ends with focus. init and cleanup reset the app state around every test, so a successful
 * login in one row cannot leave loginOK set for the next. The app state is connected to the test
 * database's settings before the screen is built, because the screen's title already uses app
 * state values.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/appstate.h"
#include "app/startup/formlogin.h"
#include "data/passwordscrambler.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// BUDI's password mixes cases and is stored scrambled, with blanks after it as a
// fixed-width column may keep them.
void addBudi(Database &db)
{
    // The two blanks are appended after scrambling, so the stored column holds the scrambled text
    // plus padding. Every row that expects this user to log in relies on that padding not counting
    // against the typed password. Level 3 is stored as given and is not checked by any test here.
    db.execute(QStringLiteral("INSERT INTO TBLUSER (namauser, password, level) VALUES (?, ?, ?)"),
               {QStringLiteral("BUDI"), encryptText(QStringLiteral("MiXed9"), scramblingKey()) + QStringLiteral("  "), 3});
}

// One recorded message box, compared field by field with what the seam captured.
struct Expected
{
    QString text;
    ui::Icon icon;
    QString title;
    ui::Buttons buttons;
};

// Messages are compared in the order they were raised, so two right messages in the wrong order
// fail.
void compareMessages(const ScriptedSeam &seam, const QList<Expected> &expected)
{
    // The count is checked first so a missing message fails before an index runs past the end. A
    // failing QCOMPARE only returns from this helper; the calling test still runs on, but the
    // failure is already recorded.
    QCOMPARE(seam.messages.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(seam.messages[i].text, expected[i].text);
        QCOMPARE(seam.messages[i].icon, expected[i].icon);
        QCOMPARE(seam.messages[i].title, expected[i].title);
        QCOMPARE(seam.messages[i].buttons, expected[i].buttons);
    }
}

} // namespace

// Registering the list type lets QTest::addColumn and QFETCH carry a QList<Expected> through the
// data table.
Q_DECLARE_METATYPE(QList<Expected>)

class TestFormLogin : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    void okButton_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("userTyped");
        QTest::addColumn<QString>("passwordTyped");
        QTest::addColumn<bool>("loginOK");
        QTest::addColumn<QList<Expected>>("messages");
        QTest::addColumn<QString>("focus");
        // The unknown-id message offers only Ok, while the wrong-password message offers Ok and
        // Cancel under another title; rows choose between them by the field that failed.
        const Expected unknown{QStringLiteral("User Id tidak terdaftar "), ui::Icon::Exclamation,
                               QStringLiteral("Informasi"), ui::Buttons::Ok};
        const Expected wrong{QStringLiteral("Password yang Anda masukan salah"), ui::Icon::Exclamation,
                             QStringLiteral("Informsi"), ui::Buttons::OkCancel};
        // Focus is left empty in the rows that succeed, since okButton checks focus only after a
        // failed login. The "first user of a new database" row expects success for a pair this
        // test never inserts. The empty-id row passes the id field, because Return on an empty id
        // moves on, and fails only at "OK".
        const struct { const char *name; const char *user; const char *password; bool ok; QList<Expected> messages; const char *focus; } cases[] = {
            {"exact password", "BUDI", "MiXed9", true, {}, ""},
            {"typed lower-case user id", "budi", "MiXed9", true, {}, ""},
            {"blanks around the typed password", "budi", "  MiXed9 ", true, {}, ""},
            {"same letters in another case", "BUDI", "mixed9", false, {wrong}, "txtPASSWORD"},
            {"empty password", "BUDI", "", false, {wrong}, "txtPASSWORD"},
            {"first user of a new database", "admin", "admin1", true, {}, ""},
            {"empty user id", "", "MiXed9", false, {unknown}, "txtUSERID"},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                // Values must be streamed in the order the columns were added: user, password,
                // result, messages, focus.
                row << QString::fromLatin1(c.user) << QString::fromLatin1(c.password) << c.ok << c.messages
                    << QString::fromLatin1(c.focus);
            });
    }
    void okButton()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, userTyped);
        QFETCH(QString, passwordTyped);
        QFETCH(bool, loginOK);
        QFETCH(QList<Expected>, messages);
        QFETCH(QString, focus);
        TARVIK_TEST_DATABASE(t, backend);
        addBudi(t.db());
        connectAppState(t.settings());
        appState().branchName = QStringLiteral("Cabang Bogor");

        formLOGIN screen;
        // The branch name set just above is part of the title, so this shows the title is built
        // when the screen is constructed.
        QCOMPARE(screen.windowTitle(), QStringLiteral("KALMERA VURADOD - Cabang Bogor"));
        QVERIFY(!(screen.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        screen.txtUSERID->setFocus();
        QTest::keyClicks(screen.txtUSERID, userTyped);
        // The id field upper-cases as it is typed: "budi" reads back as "BUDI".
        QCOMPARE(screen.txtUSERID->text(), userTyped.toUpper());
        QTest::keyClick(screen.txtUSERID, Qt::Key_Return);
        // settle() runs before each focus check so focus changes queued by the Return key have
        // happened.
        settle();
        QVERIFY(screen.txtPASSWORD->hasFocus());
        QTest::keyClicks(screen.txtPASSWORD, passwordTyped);
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        settle();

        compareMessages(seam, messages);
        QCOMPARE(appState().loginOK, loginOK);
        QCOMPARE(screen.isVisible(), !loginOK);
        // On success the stored name is the upper-cased typed id, whatever case was typed; on
        // failure it stays empty.
        QCOMPARE(appState().userName, loginOK ? userTyped.toUpper() : QString());
        // Focus is checked only on failure, where it must land on the field named by the row; a
        // successful login instead closes the dialog as accepted.
        if (!loginOK)
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        else
            QCOMPARE(screen.result(), int(QDialog::Accepted));
    }

    // Leaving the user id checks it: an unknown id is reported, emptied and keeps the
    // focus, also when the click was on "OK" or "CANCEL" (which then do nothing).
    void leavingAnUnknownUserId_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaveBy");
        // The same unknown id is left three ways: Return, a click on "OK" and a click on "CANCEL".
        for (const char *how : {"enter", "ok", "cancel"}) {
            newBackendRows(QStringLiteral("SITI, leaving by %1").arg(QLatin1String(how)),
                           [&](QTestData &row) { row << QStringLiteral("SITI") << QString::fromLatin1(how); });
        }
        // An id with an apostrophe must be reported like any unknown id, with its text shown
        // unchanged in the message.
        newBackendRows(QStringLiteral("an apostrophe is only a character"),
                       [](QTestData &row) { row << QStringLiteral("O'BRIEN") << QStringLiteral("enter"); });
    }
    void leavingAnUnknownUserId()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QString, leaveBy);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formLOGIN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        screen.txtUSERID->setFocus();
        QTest::keyClicks(screen.txtUSERID, typed);
        if (leaveBy == QLatin1String("enter"))
            QTest::keyClick(screen.txtUSERID, Qt::Key_Return);
        else
            QTest::mouseClick(leaveBy == QLatin1String("ok") ? screen.cmdOK : screen.cmdCANCEL, Qt::LeftButton);
        settle();
        // The message embeds the id as typed, between fixed text before and after it.
        compareMessages(seam, {{QStringLiteral("Nama user : ") + typed + QStringLiteral(" tidak terdaftar !!!"),
                                ui::Icon::Information, QStringLiteral("KALMERA"), ui::Buttons::Ok}});
        QVERIFY(screen.txtUSERID->hasFocus());
        QCOMPARE(screen.txtUSERID->text(), QString());
        QVERIFY(screen.isVisible());
        // The emptied field passes: the focus moves on.
        QTest::keyClick(screen.txtUSERID, Qt::Key_Return);
        settle();
        QVERIFY(screen.txtPASSWORD->hasFocus());
        // The count stays at one: leaving the emptied field raised no second message.
        QCOMPARE(seam.messages.size(), 1);
    }

    // The keyboard alone: Enter moves from field to field, Enter on "OK" logs in.
    void keyboardOnly_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("budi"), [](QTestData &) {});
    }
    void keyboardOnly()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addBudi(t.db());
        connectAppState(t.settings());
        formLOGIN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        screen.txtUSERID->setFocus();
        QTest::keyClicks(screen.txtUSERID, QStringLiteral("budi"));
        QTest::keyClick(screen.txtUSERID, Qt::Key_Return);
        settle();
        QTest::keyClicks(screen.txtPASSWORD, QStringLiteral("MiXed9"));
        QTest::keyClick(screen.txtPASSWORD, Qt::Key_Return);
        settle();
        // Return in the password field only moves focus to "OK" and leaves the dialog open; the
        // login happens on the next Return.
        QVERIFY(screen.cmdOK->hasFocus());
        QVERIFY(screen.isVisible());
        // No settle() follows, so the login must complete while this key press is handled.
        QTest::keyClick(screen.cmdOK, Qt::Key_Return);
        QVERIFY(appState().loginOK);
        QCOMPARE(appState().userName, QStringLiteral("BUDI"));
        QVERIFY(seam.messages.isEmpty());
    }

    void cancelAfterFailedTries_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("two wrong passwords"), [](QTestData &) {});
    }
    void cancelAfterFailedTries()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addBudi(t.db());
        connectAppState(t.settings());
        formLOGIN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // setText fills the fields without key events, so no focus-out check on the id runs here.
        screen.txtUSERID->setText(QStringLiteral("BUDI"));
        // The second password has the right letters in upper case and still fails, because the
        // comparison is case-sensitive.
        for (const char *pw : {"x", "MIXED9"}) {
            screen.txtPASSWORD->setText(QString::fromLatin1(pw));
            QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        }
        // Each failed click adds exactly one message, and the dialog stays open after both.
        QCOMPARE(seam.messages.size(), 2);
        QVERIFY(screen.isVisible());
        // "CANCEL" after failures rejects the dialog and leaves loginOK false and the user name
        // empty.
        QTest::mouseClick(screen.cmdCANCEL, Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        QVERIFY(!appState().loginOK);
        QCOMPARE(appState().userName, QString());
    }
};

QTEST_MAIN(TestFormLogin)
#include "tst_formlogin.moc"
