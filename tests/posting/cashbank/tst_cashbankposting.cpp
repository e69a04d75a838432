#include <QMap>
#include <QSqlQuery>
#include <QTest>

#include "core/texthelpers.h"
#include "platform/db/dbvalue.h"
#include "posting/cashbank/acckbmap.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/cashbank/untypedleglist.h"
#include "posting/cashbankfixture.h"
#include "support/testdatabase.h"

using namespace cashbank;

namespace {

QMap<QString, QString> kbMovements(Database &db, int month = kMonth)
{
    QMap<QString, QString> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ACCNO, S_%1 FROM KB").arg(month, 2, 10, QLatin1Char('0')));
    while (q.next())
        out.insert(q.value(0).toString(), MoneyAmount::fromVariant(q.value(1)).toPlainString());
    return out;
}

// "REFNO ACCNO DC AMOUNT TK -> TYPE" for every row of a month table, in entry order.
QStringList typedRows(Database &db, const QString &table)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT REFNO, ACCNO, DC, TRAMT, TK, JENISTR FROM %1 ORDER BY NOTRX").arg(table));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 -> %6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        MoneyAmount::fromVariant(q.value(3)).toPlainString(), dbvalue::toText(q.value(4)),
                        dbvalue::toText(q.value(5)));
    return out;
}

QStringList accKbRows(Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DC, ACCNO, [DESC], JENISTR FROM ACCKB ORDER BY DC, ACCNO, JENISTR"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString());
    return out;
}

// A type's totals as stored: "S=.. B=.. H02=.. HB15=..", days with zero left out.
QMap<QString, QString> storedTotals(Database &db)
{
    QMap<QString, QString> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM JENISTR"));
    while (q.next()) {
        const auto number = [&q](const QString &column) {
            const QVariant v = q.value(column.toLower()).isValid() ? q.value(column.toLower()) : q.value(column);
            return v.isNull() ? QStringLiteral("null") : QString::number(MoneyAmount::fromVariant(v).cents() / 100);
        };
        QStringList parts{QStringLiteral("S=") + number(QStringLiteral("S_03")),
                          QStringLiteral("B=") + number(QStringLiteral("B_03"))};
        for (const QString &prefix : {QStringLiteral("H_"), QStringLiteral("HB_")})
            for (int day = 1; day <= 31; ++day) {
                const QString column = prefix + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
                const QString value = number(column);
                if (value != QLatin1String("0"))
                    parts << QString(column).remove(QLatin1Char('_')) + QLatin1Char('=') + value;
            }
        out.insert(q.value(0).toString(), parts.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList untypedRows(Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT REFNO, ACCNO, TRDATE, DC, TRAMT, TRDESC FROM tmpERRKB ORDER BY REFNO"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 [%6]")
                   .arg(q.value(0).toString(), q.value(1).toString(),
                        dbvalue::toDate(q.value(2)).toString(Qt::ISODate), q.value(3).toString(),
                        MoneyAmount::fromVariant(q.value(4)).toPlainString(), q.value(5).toString());
    return out;
}

// The tables a posting writes.
const QStringList kPostedTables{"KB", "JOURNAL03", "[03GT0]", "JENISTR", "ACCKB", "tmpERRKB"};

// Something that changes whenever a row of the posted tables is written: on PostgreSQL the
// transaction id of every row version, on the embedded engine a count kept by triggers.
void watchWrites(Database &db)
{
    if (db.dialect().isPostgres())
        return;
    db.execute("CREATE TEMP TABLE row_writes (N INTEGER)");
    db.execute("INSERT INTO row_writes VALUES (0)");
    for (const QString &table : kPostedTables)
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("CREATE TEMP TRIGGER \"w_%1_%2\" AFTER %2 ON main.%3 "
                                      "BEGIN UPDATE row_writes SET N = N + 1; END")
                           .arg(db.dialect().catalogName(table), QLatin1String(event), db.dialect().quoteName(table)));
}

QStringList writeMarks(Database &db)
{
    if (!db.dialect().isPostgres())
        return {db.scalar("SELECT N FROM row_writes").toString()};
    QStringList marks;
    for (const QString &table : kPostedTables) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT xmin::text FROM %1").arg(table));
        QStringList versions;
        while (q.next())
            versions << q.value(0).toString();
        versions.sort();
        marks << table + QLatin1Char(':') + versions.join(QLatin1Char(','));
    }
    return marks;
}

bool post(Database &db, const QString &branchCode, int *untyped = nullptr)
{
    UntypedLegList(db).prepare();
    CashBankPosting posting(db, kMonth, branchCode);
    const bool done = posting.run();
    if (untyped)
        *untyped = posting.untypedLegs();
    return done;
}

} // namespace

class TestCashBankPosting : public QObject
{
    Q_OBJECT
private slots:
    void postsEveryKindOfVoucher_data() { addBackendRows(QStringLiteral("one month at a branch")); }
    void postsEveryKindOfVoucher();
    void headOfficeJoinsOnlyTheInterOfficeAccount_data() { addBackendRows(QStringLiteral("branch code KP")); }
    void headOfficeJoinsOnlyTheInterOfficeAccount();
    void untypedLegStopsBeforeTheTotals_data() { addBackendRows(QStringLiteral("unmapped counter account")); }
    void untypedLegStopsBeforeTheTotals();
    void monthWithoutLegsPostsZeros_data() { addBackendRows(QStringLiteral("empty month")); }
    void monthWithoutLegsPostsZeros();
    void secondRunChangesNothing_data() { addBackendRows(QStringLiteral("run twice")); }
    void secondRunChangesNothing();
    void secondRunWritesNothing_data() { addBackendRows(QStringLiteral("run twice")); }
    void secondRunWritesNothing();
    void failedRunLeavesEverythingAsItWas_data() { addBackendRows(QStringLiteral("voucher items missing")); }
    void failedRunLeavesEverythingAsItWas();
    void rangeStart_data();
    void rangeStart();
    void wholeHalfEven_data();
    void wholeHalfEven();
};

void TestCashBankPosting::postsEveryKindOfVoucher()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01", &untyped)));
    QCOMPARE(untyped, 0);

    // Cash: debits 100.50 + 101.50 + 100.49 + 300 + 2.50 + 3.50, credits 50 + 2.50 + 1,000,000.
    // Bank: debit 1,000,000 (the transfer), credits 2,500,000 + 750 + 10. No legs: 0.
    const QMap<QString, QString> kb{{"1101.0001.", "-999444.01"}, {"1102.0001.", "-1500760.00"},
                                    {"1103.0001.", "0.00"}};
    QCOMPARE(kbMovements(db), kb);
    QCOMPARE(kbMovements(db, 4).value("1101.0001."), QStringLiteral("99.00"));

    const QStringList legs{
        "KM001 1101.0001. D 100.50 1 -> ", "KM001 4101.0001.00 C 100.50 2 -> 11001",
        "KM002 1101.0001. D 101.50 1 -> ", "KM002 4102.0001.00 C 101.50 2 -> 11002",
        "KM002 1101.0001. D 100.49 1 -> ", "KM002 4102.0001.00 C 100.49 2 -> 11002",
        "KM003 1101.0001. D 300.00 1 -> ", "KM003 4800.0002.01 C 300.00 2 -> 21002",
        "KM003 1101.0001. C 50.00 1 -> ", "KM003 4800.0002.01 D 50.00 2 -> 21002",
        "KM004 1101.0001. D 2.50 1 -> ", "KM004 4101.0001.00 C 2.50 2 -> 11001",
        "KM004 1101.0001. D 3.50 1 -> ", "KM004 4101.0001.00 C 3.50 2 -> 11001",
        "KK002 1101.0001. C 2.50 1 -> ", "KK002 4101.0001.00 D 2.50 2 -> 11001",
        "BK001 1102.0001. C 2500000.00 1 -> ", "BK001 5101.0001.00 D 2500000.00 2 -> 21001",
        "BK002 1102.0001. C 750.00 1 -> ", "BK002 5102.0001.00 D 750.00 2 -> 21009",
        "BK003 1102.0001. C 10.00 1 -> ", "BK003 5103.0001.00 D 10.00 2 -> 21007",
        "KK001 1101.0001. C 1000000.00 1 -> 12001", "KK001 1102.0001. D 1000000.00 2 -> 22101"};
    QCOMPARE(typedRows(db, "JOURNAL03"), legs);
    QCOMPARE(typedRows(db, "JOURNAL04"), QStringList({"KM001 1101.0001. D 1.00 1 -> ", "KM001 4101.0001.00 C 1.00 2 -> "}));

    const QStringList lines{"JV001 4800.0002.01 D 5000.00 2 -> 21002", "JV001 1201.0001.00 C 5000.00 2 -> 11004",
                            "JV002 0710.0001.00 D 700.00 2 -> 21003", "JV002 5101.0001.00 C 700.00 2 -> 21001",
                            "JV003 5101.0001.00 D 10.00  -> ", "JV003 1201.0001.00 C 10.00  -> "};
    QCOMPARE(typedRows(db, "[03GT0]"), lines);

    const QStringList acckb{"C 0710.0001.00 R/K CABANG A 21003", "C 4800.0002.01 R/K PUSAT 21002",
                            "C 5101.0001.00 BIAYA GAJI 21001", "C 5102.0001.00 BIAYA SEWA 21009",
                            "C 5103.0001.00 BIAYA LISTRIK 21007", "C 5103.0001.00 BIAYA LISTRIK 21008",
                            "D 1201.0001.00 PIUTANG 11004", "D 4100.0000.00 PENDAPATAN 11001",
                            "D 4101.0001.00 PENDAPATAN BUNGA 11001", "D 4102.0001.00 PENDAPATAN ADM N 11002",
                            "D 4800.0002.01 R/K PUSAT 11003"};
    QCOMPARE(accKbRows(db), acckb);

    // Whole numbers, half to even: 100.50 -> 100, 101.50 -> 102, 100.49 -> 100, 2.50 -> 2,
    // 3.50 -> 4, the refund -2.50 -> -2. In-coming types count credits, out-going ones debits.
    const QMap<QString, QString> totals{
        {"11001", "S=104 B=0 H02=100 H05=4"},
        {"11002", "S=202 B=0 H02=202"},
        {"11003", "S=0 B=0"},
        {"11004", "S=0 B=5000 HB10=5000"},
        {"12001", "S=1000000 B=0 H20=1000000"},
        {"21001", "S=0 B=2499300 HB11=-700 HB15=2500000"},
        {"21002", "S=-250 B=5000 H08=-250 HB10=5000"},
        {"21003", "S=0 B=700 HB11=700"},
        {"21007", "S=0 B=10 HB17=10"},
        {"21008", "S=0 B=0"},
        {"21009", "S=0 B=750 HB16=750"},
        {"22101", "S=1000000 B=0 H20=1000000"}};
    QCOMPARE(storedTotals(db), totals);
    QCOMPARE(untypedRows(db), QStringList());
}

void TestCashBankPosting::headOfficeJoinsOnlyTheInterOfficeAccount()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "kp ")));

    const QStringList lines{"JV001 4800.0002.01 D 5000.00 2 -> 21002", "JV001 1201.0001.00 C 5000.00 2 -> 11004",
                            "JV002 0710.0001.00 D 700.00  -> ", "JV002 5101.0001.00 C 700.00  -> ",
                            "JV003 5101.0001.00 D 10.00  -> ", "JV003 1201.0001.00 C 10.00  -> "};
    QCOMPARE(typedRows(db, "[03GT0]"), lines);
    const QMap<QString, QString> totals = storedTotals(db);
    QCOMPARE(totals.value("21001"), QStringLiteral("S=0 B=2500000 HB15=2500000"));
    QCOMPARE(totals.value("21003"), QStringLiteral("S=0 B=0"));

    // A mark is never taken back: at a branch JV002 joins, and stays joined at the head office.
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "KP")));
    QCOMPARE(typedRows(db, "[03GT0]").at(2), QStringLiteral("JV002 0710.0001.00 D 700.00 2 -> 21003"));
}

void TestCashBankPosting::untypedLegStopsBeforeTheTotals()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db); addUnmappedLeg(db); db.execute("UPDATE JENISTR SET S_03 = 777, H_02 = 7"));
    const QMap<QString, QString> totalsBefore = storedTotals(db);

    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(!post(db, "01", &untyped)));
    QCOMPARE(untyped, 1);
    const QStringList listed{"KM005 9999.0001.00 2017-03-25 C 123.45 [LAIN LAIN]"};
    QCOMPARE(untypedRows(db), listed);
    QCOMPARE(storedTotals(db), totalsBefore);
    // What the run wrote before it stopped stays: movements, types, the map.
    QCOMPARE(kbMovements(db).value("1101.0001."), QStringLiteral("-999320.56"));
    QVERIFY(typedRows(db, "JOURNAL03").contains("KM005 9999.0001.00 C 123.45 2 -> "));
    QVERIFY(typedRows(db, "JOURNAL03").contains("KK001 1102.0001. D 1000000.00 2 -> 22101"));
    QCOMPARE(accKbRows(db).size(), 11);

    // Run again in the same window: the list shows the current errors once.
    TARVIK_NO_DBERROR(QVERIFY(!CashBankPosting(db, kMonth, "01").run()));
    QCOMPARE(untypedRows(db), listed);

    // Once the account is mapped the month posts.
    TARVIK_NO_DBERROR(accKb(db, "D", "9999.0001.00", "LAIN-LAIN", "11002"));
    TARVIK_NO_DBERROR(QVERIFY(CashBankPosting(db, kMonth, "01").run()));
    QCOMPARE(untypedRows(db), QStringList());
    QCOMPARE(storedTotals(db).value("11002"), QStringLiteral("S=325 B=0 H02=202 H25=123"));
}

void TestCashBankPosting::monthWithoutLegsPostsZeros()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db); guard.commit());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    for (const QString &movement : kbMovements(db))
        QCOMPARE(movement, QStringLiteral("0.00"));
    const QMap<QString, QString> totals = storedTotals(db);
    QCOMPARE(totals.size(), 12);
    for (const QString &t : totals)
        QCOMPARE(t, QStringLiteral("S=0 B=0"));
}

void TestCashBankPosting::secondRunChangesNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    const auto snapshot = [&db] {
        return QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                           typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|'),
                           storedTotals(db).values().join('|')};
    };
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    const QStringList first = snapshot();
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QCOMPARE(snapshot(), first);
}

// A run over a month posted already finds every figure in place and writes no row.
void TestCashBankPosting::secondRunWritesNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QStringList before;
    TARVIK_NO_DBERROR(watchWrites(db); before = writeMarks(db));
    TARVIK_NO_DBERROR(QVERIFY(CashBankPosting(db, kMonth, "01").run()));
    QStringList after;
    TARVIK_NO_DBERROR(after = writeMarks(db));
    QCOMPARE(after, before);
}

void TestCashBankPosting::failedRunLeavesEverythingAsItWas()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db); UntypedLegList(db).prepare());
    // The run reads the voucher items after it has written the movements, the marks and the map.
    TARVIK_NO_DBERROR(db.execute("DROP TABLE TRANS03"));
    const QStringList before = QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                                           typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|')};
    bool failed = false;
    try {
        CashBankPosting(db, kMonth, "01").run();
    } catch (const DbError &) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE((QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                          typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|')}),
             before);
    QVERIFY(accKbRows(db).contains("D 1102.0001. BANK BCA 12001"));
}

void TestCashBankPosting::rangeStart_data()
{
    QTest::addColumn<QString>("dariacc");
    QTest::addColumn<QString>("start");
    QTest::newRow("four characters") << "4100" << "4100";
    QTest::newRow("four and a dot") << "4100." << "4100";
    QTest::newRow("second part blank") << "4100.    .00" << "4100";
    QTest::newRow("whole account") << "4100.0100.00" << "4100.0100";
    QTest::newRow("nine characters") << "4800.0002" << "4800.0002";
    QTest::newRow("empty") << "" << "";
}

void TestCashBankPosting::rangeStart()
{
    QFETCH(QString, dariacc);
    QFETCH(QString, start);
    QCOMPARE(AccKbMap::rangeStart(dariacc), start);
}

void TestCashBankPosting::wholeHalfEven_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("half down to even") << "2.50" << qint64(2);
    QTest::newRow("half up to even") << "3.50" << qint64(4);
    QTest::newRow("negative half to even") << "-2.50" << qint64(-2);
    QTest::newRow("negative half away to even") << "-3.50" << qint64(-4);
    QTest::newRow("100.50") << "100.50" << qint64(100);
    QTest::newRow("101.50") << "101.50" << qint64(102);
    QTest::newRow("below half") << "100.49" << qint64(100);
    QTest::newRow("above half") << "-0.51" << qint64(-1);
    QTest::newRow("beyond 32 bits") << "9999999999999.50" << qint64(10000000000000);
}

void TestCashBankPosting::wholeHalfEven()
{
    QFETCH(QString, amount);
    QFETCH(qint64, whole);
    QCOMPARE(MoneyAmount::parse(amount)->wholeHalfEven(), whole);
}

QTEST_MAIN(TestCashBankPosting)
#include "tst_cashbankposting.moc"
