/*
 * Checks the shared application state: the record returned by appState() starts with null handles,
 * empty texts, cleared flags, zero numbers and null dates. A separately built AppState turns the
 * period text and month into a date and a two-digit month code. The period tests use a local
 * instance, so they never write to the shared one.
 */
#include <QTest>

#include "data/appstate.h"

// The shared state record: one instance, created empty; the period fields as the period
// screen leaves them.
class TestAppState : public QObject
{
    Q_OBJECT
private slots:
    void startsEmpty()
    {
        // startsEmpty is the first slot and periodFields uses its own AppState, so nothing in this
        // binary writes to the shared record before this check.
        const AppState &s = appState();
        QVERIFY(!s.shell && !s.connection && !s.command);
        for (const QString *text : {&s.settingsApp, &s.branchName, &s.serverName, &s.baseDatabase, &s.loginId,
                                    &s.loginPassword, &s.connectionString, &s.reportConnect, &s.userName,
                                    &s.periodStart, &s.ledgerTable, &s.companyName, &s.branchTitle,
                                    &s.branchCode})
            QVERIFY(text->isEmpty());
        QVERIFY(!s.loginOK && !s.periodOK && !s.connectFailed);
        QCOMPARE(s.userLevel, 0);
        QCOMPARE(s.fiscalYear, 0);
        QCOMPARE(s.periodMonth, 0);
        QCOMPARE(s.periodYear, 0);
        QCOMPARE(s.confirmStyle, 0);
        QVERIFY(s.fiscalYearStart.isNull());
        QVERIFY(s.nextPeriodStart.isNull());
    }

    void periodFields_data()
    {
        QTest::addColumn<QString>("periodStart");
        QTest::addColumn<int>("month");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("monthCode");
        QTest::newRow("March 2017, blank before the year") << "01/03/ 2017" << 3 << QDate(2017, 3, 1) << "03";
        QTest::newRow("December") << "01/12/ 2016" << 12 << QDate(2016, 12, 1) << "12";
        QTest::newRow("without the blank") << "01/07/2018" << 7 << QDate(2018, 7, 1) << "07";
        // An empty period text gives a null date, while the month code still comes from
        // periodMonth alone: 1 becomes "01".
        QTest::newRow("not a date") << "" << 1 << QDate() << "01";
    }
    void periodFields()
    {
        QFETCH(QString, periodStart);
        QFETCH(int, month);
        QFETCH(QDate, date);
        QFETCH(QString, monthCode);
        AppState s;
        s.periodStart = periodStart;
        s.periodMonth = month;
        QCOMPARE(s.periodStartDate(), date);
        QCOMPARE(s.monthCode(), monthCode);
    }
};

QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
