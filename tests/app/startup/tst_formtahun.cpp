/*
 * Tests the period screen formTAHUN against each database backend. It checks what the screen shows
 * when it opens, how the month and year fields check and reformat input as focus leaves them, and
 * what confirming a period does to the global AppState and the stored X_BULAN parameter. Each test
 * resets the app state before and after, builds a fresh test database with TARVIK_TEST_DATABASE,
 * connects the app state to it, and then drives the real widgets with simulated keys and clicks. A
 * ScriptedSeam records the message boxes the screen raises, so tests can assert on their text,
 * icon and title. The naming helpers of PeriodChoice and schema are checked on their own, without
 * a database.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/startup/formtahun.h"
#include "app/startup/periodchoice.h"
#include "data/schema.h"
#include "platform/db/dbvalue.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// Reads the X_BULAN parameter as text from the given connection, passing the same "1" that
// saveParameter is given in these tests. confirmsAPeriod relies on it returning an empty string
// for a database where no X_BULAN row was written.
QString xBulan(Database &db)
{
    return dbvalue::toText(getParameter(db, QStringLiteral("X_BULAN"), QStringLiteral("1")));
}

// Types the month and year and presses "OK" with the mouse.
void confirm(formTAHUN &screen, const QString &month, const QString &year)
{
    // Focus goes to the month field first, so that Return there runs the field's leave check
    // before the year is filled. That check pads the month to two digits and moves focus to the
    // year field, as leavingTheMonth shows.
    screen.txtBULAN->setFocus();
    screen.txtBULAN->setText(month);
    QTest::keyClick(screen.txtBULAN, Qt::Key_Return);
    settle();
    screen.txtTAHUN->setText(year);
    // Clicking with the mouse, rather than calling the button's slot, takes focus out of the year
    // field, so the year check runs on the way to OK.
    QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
    settle();
}

// Used for every input error the screen reports. It requires exactly one message, with the given
// text, the information icon and the application's title.
void compareOneMessage(const ScriptedSeam &seam, const QString &text)
{
    QCOMPARE(seam.messages.size(), 1);
    QCOMPARE(seam.messages[0].text, text);
    QCOMPARE(seam.messages[0].icon, ui::Icon::Information);
    QCOMPARE(seam.messages[0].title, QStringLiteral("Kalmera"));
}

} // namespace

class TestFormTahun : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Resetting before and after each test keeps one test's connection and period flags from
    // leaking into the next.
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    void names_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("periodStart");
        QTest::addColumn<QString>("ledgerTable");
        // Month 3 of 2017 gives the period start "01/03/ 2017", with a space before the year, and
        // the ledger table "[03GT0]". The month is zero-padded to two digits in both.
        QTest::newRow("March 2017") << 3 << 2017 << "01/03/ 2017" << "[03GT0]";
        QTest::newRow("December 2016") << 12 << 2016 << "01/12/ 2016" << "[12GT0]";
        // Year 1000 is the lowest year the year field accepts (see leavingTheYear), so the names
        // must hold there as well.
        QTest::newRow("January 1000") << 1 << 1000 << "01/01/ 1000" << "[01GT0]";
    }
    void names()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, periodStart);
        QFETCH(QString, ledgerTable);
        QCOMPARE(PeriodChoice::periodStartText(month, year), periodStart);
        AppState state;
        state.periodStart = periodStart;
        // The period-start text round-trips: periodStartDate parses it back to the first of the
        // month despite the space before the year.
        QCOMPARE(state.periodStartDate(), QDate(year, month, 1));
        // With fiscal year 2017 the current year keeps the base name, and any other year appends
        // its last two digits. So 2016 gives the base name plus "16", and 1000 gives the base name
        // plus "00".
        QCOMPARE(PeriodChoice::yearDatabase(QStringLiteral("KALMERA_GL"), QString::number(year), 2017),
                 year == 2017 ? QStringLiteral("KALMERA_GL") : QStringLiteral("KALMERA_GL") + QString::number(year).right(2));
        // Each key is written with " = " around it and separated by ";", in server, user,
        // password, database order.
        QCOMPARE(PeriodChoice::reportConnectString(QStringLiteral("SRV"), QStringLiteral("sa"), QStringLiteral("pw"),
                                                   QStringLiteral("DB16")),
                 QStringLiteral("DSN = SRV;UID = sa;PWD = pw;DSQ = DB16"));
        QCOMPARE(schema::ledgerTableName(month), ledgerTable);
    }

    void opensOnTheBaseDatabase_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("storedMonth");   // empty: no X_BULAN row
        newBackendRows(QStringLiteral("no X_BULAN"), [](QTestData &row) { row << QString(); });
        newBackendRows(QStringLiteral("X_BULAN 03"), [](QTestData &row) { row << QStringLiteral("03"); });
    }
    void opensOnTheBaseDatabase()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, storedMonth);
        TARVIK_TEST_DATABASE(t, backend);
        // Only a non-empty stored month writes the X_BULAN row, so the "no X_BULAN" row tests a
        // database without one.
        if (!storedMonth.isEmpty())
            saveParameter(t.db(), QStringLiteral("X_BULAN"), storedMonth, MoneyAmount(), QDate(), QStringLiteral("1"));
        connectAppState(t.settings());
        // This is set to true before the screen is built, so the final check proves that
        // constructing formTAHUN clears periodOK.
        appState().periodOK = true;
        formTAHUN screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("FORM TAHUN GL"));
        // The fiscal year is read while the screen is constructed; missingFiscalYearStart shows
        // that construction fails without X_TAHUN. The year field starts at that year.
        QCOMPARE(appState().fiscalYear, 2017);
        QCOMPARE(screen.txtTAHUN->text(), QStringLiteral("2017"));
        // The month field shows the stored value exactly as stored, or stays empty when there is
        // no row.
        QCOMPARE(screen.txtBULAN->text(), storedMonth);
        QVERIFY(!appState().periodOK);
    }

    // The month shown at opening was not selected: its two characters filled the field,
    // so typing "7" was dropped and the month shown opened silently.
    void typingReplacesTheMonthShown_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("month");
        // The shown "06" must be replaced, not appended to: "7" ends as "07" after Return, and
        // "11" stays as typed.
        newBackendRows(QStringLiteral("7 over 06"), [](QTestData &row) { row << "7" << "07"; });
        newBackendRows(QStringLiteral("11 over 06"), [](QTestData &row) { row << "11" << "11"; });
    }
    void typingReplacesTheMonthShown()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QString, month);
        TARVIK_TEST_DATABASE(t, backend);
        saveParameter(t.db(), QStringLiteral("X_BULAN"), QStringLiteral("06"), MoneyAmount(), QDate(), QStringLiteral("1"));
        connectAppState(t.settings());
        ScriptedSeam seam;
        formTAHUN screen;
        QVERIFY(showActive(screen));
        // The month field has focus at opening; the replacement checked below needs its shown text
        // to be selected as well.
        QCOMPARE(QApplication::focusWidget(), screen.txtBULAN);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(screen.txtBULAN->text(), month);
        QCOMPARE(QApplication::focusWidget(), screen.txtTAHUN);
        QVERIFY(seam.messages.isEmpty());
    }

    // Confirming reconnects to the chosen year's database and fills the period.
    void confirmsAPeriod_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("earlierYear");
        QTest::addColumn<QString>("periodStart");
        QTest::addColumn<QDate>("nextPeriodStart");
        QTest::addColumn<QString>("ledgerTable");
        newBackendRows(QStringLiteral("March of the current year"), [](QTestData &row) {
            // March 2017 moves on to 1 April 2017. December 2016 rolls over to 1 January 2017, and
            // its fiscal-year start is 1 January 2016.
            row << "3" << "2017" << false << "01/03/ 2017" << QDate(2017, 4, 1) << "[03GT0]";
        });
        newBackendRows(QStringLiteral("December of the year before"), [](QTestData &row) {
            row << "12" << "2016" << true << "01/12/ 2016" << QDate(2017, 1, 1) << "[12GT0]";
        });
    }
    void confirmsAPeriod()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, earlierYear);
        QFETCH(QString, periodStart);
        QFETCH(QDate, nextPeriodStart);
        QFETCH(QString, ledgerTable);
        TARVIK_TEST_DATABASE(base, backend, TestDatabase::Content::Demo);
        // The second database holds only the schema, with fiscal year 2016. It is named base name
        // plus "16", which is what yearDatabase derives for 2016.
        TARVIK_TEST_DATABASE(before, backend, TestDatabase::Content::Schema, base.name() + QStringLiteral("16"), 2016);
        connectAppState(base.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        confirm(screen, month, year);

        QCOMPARE(seam.texts(), QStringList());
        const AppState &state = appState();
        QVERIFY(state.periodOK);
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        const QString database = earlierYear ? before.name() : base.name();
        // Confirming reconnects to the chosen year's database, and the command object must follow
        // the new connection, not the old one.
        QCOMPARE(state.connection->databaseName(), database);
        QVERIFY(state.command);
        QCOMPARE(state.command->activeConnection(), state.connection.get());
        // The report connect string is rebuilt for the database actually chosen, not for the base
        // database.
        QCOMPARE(state.reportConnect, QStringLiteral("DSN = %1;UID = %2;PWD = %3;DSQ = %4")
                                          .arg(state.serverName, state.loginId, state.loginPassword, database));
        QCOMPARE(state.periodYear, year.toInt());
        QCOMPARE(state.periodMonth, month.toInt());
        QCOMPARE(state.periodStart, periodStart);
        QCOMPARE(state.nextPeriodStart, nextPeriodStart);
        QCOMPARE(state.ledgerTable, ledgerTable);
        QCOMPARE(state.fiscalYearStart, QDate(earlierYear ? 2016 : 2017, 1, 1));
        // The month is saved as X_BULAN, zero-padded, only in the chosen database; the other
        // database still has no X_BULAN row.
        QCOMPARE(xBulan(*state.connection), QStringLiteral("%1").arg(month.toInt(), 2, 10, QLatin1Char('0')));
        QCOMPARE(xBulan(earlierYear ? base.db() : before.db()), QString());
        // The company parameters come from the chosen database (only the demo has them).
        QCOMPARE(state.companyName, earlierYear ? QString() : QStringLiteral("PT TARVIK MULTI FINANCE"));
    }

    // A missing table refuses the month; the next try starts from that try's database.
    void missingTables_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("message");
        newBackendRows(QStringLiteral("ledger table of May"), [](QTestData &row) {
            row << "[05GT0]" << "Error, Table : [05GT0] tidak ada (tidak ketemu) ....!";
        });
        newBackendRows(QStringLiteral("chart of accounts"), [](QTestData &row) {
            row << "GM0" << "Error, Table : GM0 tidak ada (tidak ketemu) ....!";
        });
    }
    void missingTables()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, dropped);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        for (const char *view : {"VIEW_GLALL", "VIEW_GLJOURNAL", "VIEW_LISTUNBAL"})
            t.db().dropViewIfExists(QString::fromLatin1(view));
        t.db().dropTableIfExists(dropped);
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // May is chosen so that the dropped "[05GT0]" is the month's own ledger table.
        confirm(screen, QStringLiteral("5"), QStringLiteral("2017"));
        compareOneMessage(seam, message);
        QVERIFY(!appState().periodOK);
        QVERIFY(screen.isVisible());
        // Even when the month is refused, X_BULAN and the period start are already written. So the
        // table check runs after those writes, and a refused month leaves them changed.
        QCOMPARE(xBulan(*appState().connection), QStringLiteral("05"));
        QCOMPARE(appState().periodStart, QStringLiteral("01/05/ 2017"));
        // Without GM0 no month can succeed, so the retry only runs when the dropped table was one
        // month's ledger table.
        if (dropped == QLatin1String("GM0"))
            return;
        seam.clear();
        // June's ledger table exists, so a second confirm on the same screen succeeds from the
        // connection left by the first try.
        confirm(screen, QStringLiteral("6"), QStringLiteral("2017"));
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(appState().periodOK);
        QCOMPARE(appState().ledgerTable, QStringLiteral("[06GT0]"));
    }

    // An earlier year whose database is missing: the connection message, the screen stays
    // open, and choosing the current year then succeeds.
    void missingYearDatabase_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("2015"), [](QTestData &) {});
    }
    void missingYearDatabase()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // Only the base database exists, so connecting for 2015 fails. The result is a message
        // titled "Error" whose text starts with the connection failure, and connectFailed is set.
        confirm(screen, QStringLiteral("3"), QStringLiteral("2015"));
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY(seam.messages[0].text.startsWith(QStringLiteral("Proses Connection SQL Data Base gagal !\r\n")));
        QCOMPARE(seam.messages[0].title, QStringLiteral("Error"));
        QVERIFY(appState().connectFailed);
        QVERIFY(!appState().periodOK);
        QVERIFY(screen.isVisible());
        seam.clear();
        // Retrying with the current year must clear connectFailed and reconnect to the base
        // database.
        confirm(screen, QStringLiteral("3"), QStringLiteral("2017"));
        QCOMPARE(seam.texts(), QStringList());
        QVERIFY(appState().periodOK);
        QVERIFY(!appState().connectFailed);
        QCOMPARE(appState().connection->databaseName(), t.name());
    }

    void leavingTheMonth_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("accepted");
        const struct { const char *typed; const char *shown; bool accepted; } cases[] = {
            {"3", "03", true}, {"12", "12", true}, {"0", "04", false}, {"13", "04", false}, {"", "04", false}};
        for (const auto &c : cases)
            newBackendRows(QStringLiteral("month \"%1\"").arg(QLatin1String(c.typed)), [&](QTestData &row) {
                row << QString::fromLatin1(c.typed) << QString::fromLatin1(c.shown) << c.accepted;
            });
    }
    void leavingTheMonth()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, accepted);
        TARVIK_TEST_DATABASE(t, backend);
        saveParameter(t.db(), QStringLiteral("X_BULAN"), QStringLiteral("04"), MoneyAmount(), QDate(), QStringLiteral("1"));
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        screen.txtBULAN->setFocus();
        // The field is cleared first, so the typed text replaces the "04" shown instead of
        // extending it.
        screen.txtBULAN->clear();
        QTest::keyClicks(screen.txtBULAN, typed);
        QTest::keyClick(screen.txtBULAN, Qt::Key_Return);
        settle();
        QCOMPARE(screen.txtBULAN->text(), shown);
        QCOMPARE(screen.txtTAHUN->hasFocus(), accepted);
        QCOMPARE(screen.txtBULAN->hasFocus(), !accepted);
        if (accepted)
            QCOMPARE(seam.texts(), QStringList());
        else
            compareOneMessage(seam, QStringLiteral("Error, Penginputan Bulan salah .....!!"));
    }

    void leavingTheYear_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const struct { const char *typed; bool accepted; } cases[] = {
            {"2017", true}, {"2016", true}, {"1000", true}, {"2018", false}, {"999", false}, {"", false}};
        for (const auto &c : cases)
            newBackendRows(QStringLiteral("year \"%1\"").arg(QLatin1String(c.typed)), [&](QTestData &row) {
                row << QString::fromLatin1(c.typed) << c.accepted;
            });
    }
    void leavingTheYear()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        // A valid month is set, so only the year's own check decides the outcome.
        screen.txtBULAN->setText(QStringLiteral("03"));
        screen.txtTAHUN->setFocus();
        screen.txtTAHUN->clear();
        QTest::keyClicks(screen.txtTAHUN, typed);
        // Tab leaves the field, so the year check runs just as it does for Return.
        QTest::keyClick(screen.txtTAHUN, Qt::Key_Tab);
        settle();
        QCOMPARE(screen.txtTAHUN->text(), accepted ? typed : QStringLiteral("2017"));
        QCOMPARE(screen.txtTAHUN->hasFocus(), !accepted);
        QCOMPARE(seam.texts(), QStringList());
    }

    void emptyFieldsOnOk_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        newBackendRows(QStringLiteral("month"), [](QTestData &row) {
            row << "txtBULAN" << "Error, Penginputan Bulan tidak boleh kosong ....!!";
        });
        newBackendRows(QStringLiteral("year"), [](QTestData &row) {
            row << "txtTAHUN" << "Error, Penginputan Tahun tidak boleh kosong ....!!";
        });
    }
    void emptyFieldsOnOk()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        screen.txtBULAN->setText(QStringLiteral("03"));
        // The focus sits in the other field, whose check passes on the way to "OK".
        QLineEdit *empty = emptied == QLatin1String("txtBULAN") ? screen.txtBULAN : screen.txtTAHUN;
        QLineEdit *other = empty == screen.txtBULAN ? screen.txtTAHUN : screen.txtBULAN;
        other->setFocus();
        empty->clear();
        ScriptedSeam seam;
        QTest::mouseClick(screen.cmdOK, Qt::LeftButton);
        settle();
        compareOneMessage(seam, message);
        // The empty field gets focus back, and the period is not confirmed.
        QVERIFY(empty->hasFocus());
        QVERIFY(!appState().periodOK);
        // A refused OK never reconnects: the connection is still the base database.
        QCOMPARE(appState().connection->databaseName(), t.name());
    }

    void typingTakesDigitsOnly_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("1a2"), [](QTestData &) {});
    }
    void typingTakesDigitsOnly()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        connectAppState(t.settings());
        formTAHUN screen;
        QVERIFY(showActive(screen));
        screen.txtBULAN->setFocus();
        screen.txtBULAN->clear();
        // Of "1a-" only "1" is kept, and Backspace removes it. Of " 2." only "2" is kept, so the
        // field holds "2".
        QTest::keyClicks(screen.txtBULAN, QStringLiteral("1a-"));
        QTest::keyClick(screen.txtBULAN, Qt::Key_Backspace);
        QTest::keyClicks(screen.txtBULAN, QStringLiteral(" 2."));
        QCOMPARE(screen.txtBULAN->text(), QStringLiteral("2"));
        // Delete is an editing key: it deletes, and is no refused character.
        QTest::keyClicks(screen.txtBULAN, QStringLiteral("9"));
        // The cursor sits between "2" and "9", so Delete removes the "9".
        screen.txtBULAN->setCursorPosition(1);
        pressDeleteAsX11Does(screen.txtBULAN);
        QCOMPARE(screen.txtBULAN->text(), QStringLiteral("2"));
        QTest::keyClick(screen.txtBULAN, Qt::Key_Return);
        settle();
        // Return pads "2" to "02" and moves focus to the year field.
        QCOMPARE(screen.txtBULAN->text(), QStringLiteral("02"));
        QVERIFY(screen.txtTAHUN->hasFocus());
    }

    // Without a fiscal-year start the screen cannot open: a readable error.
    void missingFiscalYearStart_data()
    {
        addBackendColumn();
        newBackendRows(QStringLiteral("no X_TAHUN"), [](QTestData &) {});
    }
    void missingFiscalYearStart()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // Deleting the X_TAHUN row leaves the database without a fiscal-year start.
        t.db().execute(QStringLiteral("DELETE FROM TBLPARAMETER WHERE keterangan = ?"), {QStringLiteral("X_TAHUN")});
        connectAppState(t.settings());
        // The constructor throws DbError with the parameter's name in its description, so no
        // screen object is ever completed.
        try {
            formTAHUN screen;
            QFAIL("the screen opened without X_TAHUN");
        } catch (const DbError &e) {
            QVERIFY(e.description().contains(QLatin1String("X_TAHUN")));
        }
    }
};

QTEST_MAIN(TestFormTahun)
#include "tst_formtahun.moc"
