/*
 * Drives the posting screen as a user would, in a child window of an MDI area, against a seeded
 * test database on each backend. It then checks the messages the ScriptedSeam captured, the state
 * the screen is left in and the month's figures in the chart. seed and openBooks set up two
 * posting accounts and one heading, one line in each journal table and a stale ERROR row, and
 * point the app state at ADMIN and month 3. Each test sets up the database and app state first,
 * then creates the seam, then the Screen, and then types. init and cleanup reset the app state, so
 * no test sees another's user, connection or period.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "data/passwordscrambler.h"
#include "data/appstate.h"
#include "controls/sorvelbutton.h"
#include "posting/gl/formposting.h"
#include "program/program.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "tables/users.h"
#include "posting/postingfixture.h"

using namespace postingfixture;

namespace {

// A posting screen in a child window, as the main window shows it.
struct Screen
{
    // The area owns the child window that addSubWindow creates, and that child takes over the
    // form, so destroying the Screen tears down all three.
    QMdiArea area;
    // The form is created without a parent when the member is initialised, and is only placed
    // under a parent by addSubWindow in the constructor.
    formPOSTING *form = new formPOSTING;
    QMdiSubWindow *child = nullptr;

    Screen()
    {
        area.resize(800, 600);
        child = area.addSubWindow(form);
        // The area is shown and made active before the child is shown, and focus is put on the
        // password field last; refusesOtherPassword later compares the application's focus widget
        // against that field.
        showActive(area);
        child->show();
        form->txt_password->setFocus();
    }
    // Types the password and then starts the run in one of the two ways the screen offers: Return
    // in the field, or a left click on btn_proses. settle() runs before control returns, so the
    // caller's checks come after it.
    void type(const QString &password, bool enter)
    {
        QTest::keyClicks(form->txt_password, password);
        if (enter)
            QTest::keyClick(form->txt_password, Qt::Key_Return);
        else
            QTest::mouseClick(form->btn_proses, Qt::LeftButton);
        settle();
    }
    // The screen counts as waiting for a password when the field is visible and the progress bar
    // is not.
    bool inPasswordEntry() const { return form->txt_password->isVisible() && !form->PrB_proses->isVisible(); }
};

void seed(Database &db)
{
    addAccount(db, kas, QStringLiteral("KAS BESAR"), 1, QStringLiteral("7.77"));
    addAccount(db, modal, QStringLiteral("MODAL DISETOR"), 1, QStringLiteral("7.77"));
    addAccount(db, aktiva, QStringLiteral("AKTIVA"), 0, QStringLiteral("7.77"));
    addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("1500.25"));
    addLine(db, journal, QStringLiteral("CR1"), modal, QStringLiteral("C"), QStringLiteral("1500.25"));
    db.execute(QStringLiteral("INSERT INTO ERROR (refno, accno, Kode) VALUES ('OLD', '0000', '1')"));
}

// Checks text, icon and title, and that OK was the only button offered.
void compareMessage(const ui::Message &m, const QString &text, ui::Icon icon, const QString &title)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.title, title);
    QCOMPARE(m.buttons, ui::Buttons::Ok);
}

} // namespace

class TestFormPosting : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

    void openBooks(TestDatabase &t)
    {
        seed(t.db());
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = 3;
    }

private slots:
    // The IsolatedHome is created once for the whole test case and lives as long as the test
    // object.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // A password that is not exactly the stored one is refused: nothing is checked or posted,
    // ERROR keeps its rows, the typed text stays and keeps the focus.
    void refusesOtherPassword_data()
    {
        // The cases are compared with the password postsAndCloses types for ADMIN, admin1. They
        // differ from it only in letter case, by a trailing blank, or by being empty, and they
        // cover both ways of starting.
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        const struct { const char *name; const char *typed; bool enter; } cases[] = {
            {"other letter case, by the button", "ADMIN1", false},
            {"a blank after it, by Enter", "admin1 ", true},
            {"nothing typed", "", false},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name),
                           [&](QTestData &row) { row << QString::fromLatin1(c.typed) << c.enter; });
    }
    void refusesOtherPassword()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        ScriptedSeam seam;
        Screen s;
        s.type(typed, enter);

        // Exactly one message, the refusal. ERROR still holds only the stale row from seed, which
        // shows the check never ran, and kas's March figure is still the seeded 7.77.
        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Password tidak terdaftar, Hubungi Administrator"),
                       ui::Icon::Exclamation, QStringLiteral("Posting"));
        QVERIFY(s.inPasswordEntry());
        QCOMPARE(s.form->txt_password->text(), typed);
        QCOMPARE(QApplication::focusWidget(), s.form->txt_password);
        QCOMPARE(rowCount(t.db(), QStringLiteral("ERROR")), 1);
        QCOMPARE(amountOf(t.db(), kas, QStringLiteral("CY03")), QStringLiteral("7.77"));
    }

    // The right password posts the month, says so and closes the screen; the progress bar
    // shows the run going on. Blanks around the stored (scrambled) password do not matter.
    void postsAndCloses_data()
    {
        // Two rows: the button with a plain stored password, and Enter with a padded one.
        addBackendColumn();
        QTest::addColumn<bool>("storedWithBlanks");
        QTest::addColumn<bool>("enter");
        newBackendRows(QStringLiteral("by the button"), [](QTestData &row) { row << false << false; });
        newBackendRows(QStringLiteral("by Enter, stored with blanks"), [](QTestData &row) { row << true << true; });
    }
    void postsAndCloses()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, storedWithBlanks);
        QFETCH(bool, enter);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        // The stored value gets two leading blanks and one trailing blank around the scrambled
        // text, yet typing admin1 must still post.
        if (storedWithBlanks)
            t.db().execute(QStringLiteral("UPDATE TBLUSER SET password = ? WHERE namauser = 'ADMIN'"),
                           {QStringLiteral("  ") + encryptText(QStringLiteral("admin1"), scramblingKey()) + QStringLiteral(" ")});
        ScriptedSeam seam;
        Screen s;
        // The spy is attached before typing so that it records every value the bar takes during
        // the run.
        QSignalSpy progress(s.form->PrB_proses, &QProgressBar::valueChanged);
        s.type(QStringLiteral("admin1"), enter);

        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0], QStringLiteral("Posting Selesai"), ui::Icon::Exclamation, QStringLiteral("Posting"));
        QVERIFY(!s.child->isVisible());
        // The month's figure replaces the seeded 7.77 rather than adding to it: kas becomes
        // 1500.25 from its debit and modal -1500.25 from its credit. The heading aktiva is set to
        // 0.00, April stays at 7.77, and ERROR is emptied, stale row included.
        QCOMPARE(amountOf(t.db(), kas, QStringLiteral("CY03")), QStringLiteral("1500.25"));
        QCOMPARE(amountOf(t.db(), modal, QStringLiteral("CY03")), QStringLiteral("-1500.25"));
        QCOMPARE(amountOf(t.db(), aktiva, QStringLiteral("CY03")), QStringLiteral("0.00"));
        QCOMPARE(amountOf(t.db(), kas, QStringLiteral("CY04")), QStringLiteral("7.77"));
        QCOMPARE(rowCount(t.db(), QStringLiteral("ERROR")), 0);
        // The bar moved on through the run, up to its end.
        QList<int> values;
        for (const QList<QVariant> &change : progress)
            values << change.at(0).toInt();
        // At least three changes, never going down, ending at 100.
        QVERIFY(values.size() >= 3);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QCOMPARE(values.last(), 100);
    }

    // A user known to the base database only, working on an earlier year's database, had
    // their own password refused and got in on an empty one: the year's TBLUSER was asked,
    // and a user without a row there read as one with the empty password. The posting asks
    // for the password the login checked, the one the base database keeps.
    void asksTheSignedInUsersOwnPassword_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("earlierYear");
        QTest::addColumn<bool>("yearKnowsUser");   // the year's TBLUSER has the user, password "Lama22"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("posts");
        // Only STF1's password in the base database, Staf01, posts. Lama22 from the year's
        // TBLUSER, ADMIN's admin1 and the empty text are all refused, and TAMU exists in neither
        // database.
        const struct { const char *name, *user; bool earlierYear, yearKnowsUser; const char *typed; bool posts; } cases[] = {
            {"earlier year unaware of the user, own password", "STF1", true, false, "Staf01", true},
            {"earlier year unaware of the user, nothing typed", "STF1", true, false, "", false},
            {"earlier year with another password for the user, own password", "STF1", true, true, "Staf01", true},
            {"earlier year with another password for the user, that password", "STF1", true, true, "Lama22", false},
            {"earlier year, the year's first user's password", "STF1", true, false, "admin1", false},
            {"base year, own password", "STF1", false, false, "Staf01", true},
            {"base year, nothing typed", "STF1", false, false, "", false},
            {"a user no database knows, nothing typed", "TAMU", true, false, "", false},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.user) << c.earlierYear << c.yearKnowsUser << QString::fromLatin1(c.typed)
                    << c.posts;
            });
    }
    void asksTheSignedInUsersOwnPassword()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(bool, earlierYear);
        QFETCH(bool, yearKnowsUser);
        QFETCH(QString, typed);
        QFETCH(bool, posts);
        TARVIK_TEST_DATABASE(base, backend);
        // A second, schema-only database for 2023, named after the base one, stands for the
        // earlier year.
        TARVIK_TEST_DATABASE(year, backend, TestDatabase::Content::Schema, base.name() + QStringLiteral("23"), 2023);
        // STF1 exists in the base database with Staf01; the year's database gets its own STF1 row
        // only when yearKnowsUser is set.
        TARVIK_NO_DBERROR(Users(base.db()).add(QStringLiteral("STF1"), QStringLiteral("Staf01"), 3));
        if (yearKnowsUser)
            TARVIK_NO_DBERROR(Users(year.db()).add(QStringLiteral("STF1"), QStringLiteral("Lama22"), 3));
        // The lines and the seeded figures go into whichever database the screen's connection will
        // be using.
        Database &books = earlierYear ? year.db() : base.db();
        TARVIK_NO_DBERROR(seed(books));
        // The app state connects to the base database first; for an earlier year the same
        // connection is then reopened on the year's settings, so the user's base-database password
        // is the only one that should count.
        connectAppState(base.settings());
        if (earlierYear) {
            // As the period choice does for March 2023: the connection moves to that year.
            appState().connection->close();
            TARVIK_NO_DBERROR(appState().connection->open(year.settings()));
        }
        appState().userName = user;
        appState().periodMonth = 3;
        ScriptedSeam seam;
        Screen s;
        s.type(typed, true);

        QCOMPARE(seam.texts(), QStringList(posts ? QStringLiteral("Posting Selesai")
                                                 : QStringLiteral("Password tidak terdaftar, Hubungi Administrator")));
        QCOMPARE(amountOf(books, kas, QStringLiteral("CY03")), posts ? QStringLiteral("1500.25") : QStringLiteral("7.77"));
        // The child window closes only when the month was posted.
        QCOMPARE(s.child->isVisible(), !posts);
    }

    // Offending lines: the counts message (no icon, the program's title), ERROR holds them,
    // nothing is posted and the screen waits in password entry for another try.
    void stopsOnOffendingLines_data() { addBackendRows(QStringLiteral("one missing, one non-posting")); }
    // JV2 is on an account not in GM0 and CR2 is on the heading aktiva, which gives one missing
    // line, one non-posting line and two checked. The counts message has no icon and an empty
    // title, ERROR holds exactly those two rows with the stale one gone, and the child stays open.
    void stopsOnOffendingLines()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        addLine(t.db(), gt, QStringLiteral("JV2"), QStringLiteral("9999.9999.99"), QStringLiteral("D"), QStringLiteral("1.00"));
        addLine(t.db(), journal, QStringLiteral("CR2"), aktiva, QStringLiteral("C"), QStringLiteral("1.00"));
        ScriptedSeam seam;
        Screen s;
        s.type(QStringLiteral("admin1"), false);

        QCOMPARE(seam.messages.size(), 1);
        compareMessage(seam.messages[0],
                       QStringLiteral("Jumlah Transaksi : \r"
                                      "Dengan kode perkiraan salah --> 1\r"
                                      "Non Posting                 --> 1\r"
                                      "Yang diperiksa              --> 2"),
                       ui::Icon::None, QString());
        QVERIFY(s.child->isVisible());
        QVERIFY(s.inPasswordEntry());
        QCOMPARE(rowCount(t.db(), QStringLiteral("ERROR")), 2);
        QCOMPARE(amountOf(t.db(), kas, QStringLiteral("CY03")), QStringLiteral("7.77"));
    }

    // A database failure ends the action with the error's description; nothing changed and
    // the screen is back in password entry.
    void failureLeavesPasswordEntry_data() { addBackendRows(QStringLiteral("ERROR missing")); }
    void failureLeavesPasswordEntry()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        // With ERROR dropped the run fails in the database. The test expects a single Critical
        // message whose text mentions an error, a return to password entry and an unchanged kas.
        t.db().execute(QStringLiteral("DROP TABLE ERROR"));
        ScriptedSeam seam;
        Screen s;
        s.type(QStringLiteral("admin1"), false);

        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
        QVERIFY(seam.messages[0].text.contains(QLatin1String("error"), Qt::CaseInsensitive));
        QVERIFY(s.inPasswordEntry());
        QCOMPARE(amountOf(t.db(), kas, QStringLiteral("CY03")), QStringLiteral("7.77"));
    }

    // The four screens are registered under their form names, with their captions.
    void registered_data() { addBackendRows(QStringLiteral("all four")); }
    void registered()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openBooks(t);
        // These captions are compared as they stand; only the closing screen's caption differs
        // from the other three.
        const struct { const char *form; const char *caption; } screens[] = {
            {"formPOSTING", "::: Kalmera Vuradod"},
            {"formCHECKDATATRX", "::: Kalmera Vuradod"},
            {"formCHECKUNBALANCE2", "::: Kalmera Vuradod"},
            {"formTUTUPTAHUN", "FORM CLOSING"},
        };
        for (const auto &s : screens) {
            // create returns a new widget for each form name, and the unique_ptr deletes it at the
            // end of each iteration.
            std::unique_ptr<QWidget> screen(programScreens().create(QLatin1String(s.form)));
            QVERIFY(screen);
            QCOMPARE(screen->objectName(), QLatin1String(s.form));
            QCOMPARE(screen->windowTitle(), QLatin1String(s.caption));
        }
    }
};

// QTEST_MAIN rather than the GUI-less form, because the screen, the MDI area and focus need a
// QApplication.
QTEST_MAIN(TestFormPosting)
#include "tst_formposting.moc"
