#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

#include "core/moneyamount.h"
#include "platform/db/database.h"
#include "posting/cashbankfixture.h"
#include "posting/cashbankposting.h"
#include "posting/glposting.h"
#include "posting/untypedleglist.h"
#include "support/isolatedhome.h"
#include "support/testdatabase.h"

// Two clerks of one branch save vouchers into the same month at the same time, each from a
// program of their own on their own connection, while the month is posted again and again.

namespace {

constexpr int kMonth = 3;
constexpr int kVouchers = 40;   // per clerk, every other one a journal voucher

const QString kas = QStringLiteral("1101.0001.");
const QString bunga = QStringLiteral("4101.0001.00");
const QString gaji = QStringLiteral("5101.0001.00");
const QString piutang = QStringLiteral("1201.0001.00");

QDate day(int i)
{
    return QDate(2017, kMonth, 1 + i % 28);
}

// The amount of a clerk's voucher: whole Rupiah, so the types' whole-number totals are exact.
QString voucherAmount(int clerk, int i)
{
    return QString::number(1000 * (clerk + 1) + i) + QStringLiteral(".00");
}

QString reference(int clerk, int i)
{
    return QStringLiteral("%1%2%3")
        .arg(i % 2 ? QStringLiteral("KM") : QStringLiteral("JV"), QChar(u'A' + clerk))
        .arg(i, 3, 10, QLatin1Char('0'));
}

// One voucher saved as the voucher screens save it: the number looked up and the rows
// written in one transaction.
void saveVoucher(Database &db, int clerk, int i)
{
    const QString refno = reference(clerk, i);
    const QString amount = voucherAmount(clerk, i);
    TransactionGuard guard(db);
    const bool journal = i % 2 == 0;
    const QString table = journal ? QStringLiteral("[03GT0]") : QStringLiteral("TRANS03");
    const QString column = journal ? QStringLiteral("REFNO") : QStringLiteral("BT_NO");
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {refno}).toInt() > 0)
        throw DbError(QStringLiteral("voucher %1 is there already").arg(refno));
    if (journal) {
        cashbank::ledgerLine(db, kMonth, refno, day(i), gaji, QStringLiteral("D"), amount);
        cashbank::ledgerLine(db, kMonth, refno, day(i), piutang, QStringLiteral("C"), amount);
    } else {
        cashbank::item(db, kMonth, refno, day(i), QStringLiteral("D"), kas, bunga, amount, QStringLiteral("BUNGA"),
                       QStringLiteral("01"));
    }
    guard.commit();
}

// A clerk's program: "--clerk N server database login password"; exit code 0 when every
// voucher was saved, else the error on stderr.
int runClerk(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7)
        return 2;
    // The test's databases, under the home folder the test gave it.
    QStandardPaths::setTestModeEnabled(true);
    try {
        Database db;
        db.open({args.at(3), args.at(4), args.at(5), args.at(6)});
        for (int i = 0; i < kVouchers; ++i)
            saveVoucher(db, args.at(2).toInt(), i);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}

MoneyAmount sumOf(Database &db, const QString &sql)
{
    MoneyAmount total;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        total += MoneyAmount::fromVariant(q.value(0));
    return total;
}

MoneyAmount posted(Database &db, const QString &table, const QString &column, const QString &accno)
{
    return MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ACCNO = ?").arg(column, table), {accno}));
}

// Rows of the table whose NOTRX another row holds too.
int sharedNumbers(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT NOTRX FROM %1 GROUP BY NOTRX HAVING COUNT(*) > 1) x")
                         .arg(table)).toInt();
}

} // namespace

// The two clerks' programs; a test that stops early ends them.
struct Clerks
{
    QProcess p[2];
    QProcess &operator[](int i) { return p[i]; }
    QProcess *begin() { return p; }
    QProcess *end() { return p + 2; }
    ~Clerks()
    {
        for (QProcess &c : p)
            if (c.state() != QProcess::NotRunning) {
                c.kill();
                c.waitForFinished();
            }
    }
};

class TestTwoClerks : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // One posting run as the month-end screens make it: cash/bank first, then the GL check
    // and posting. Each sees a month of whole vouchers: every leg has its type, the cash
    // account's cash/bank movement is its receipts' type total, and the posted movements
    // cancel out with the cash account against its counter account. Once nobody saves any
    // more, the two runs see the same month and agree on the cash account.
    void postAndCompare(Database &db, bool wholeMonth = false)
    {
        CashBankPosting cashBank(db, kMonth, QStringLiteral("01"));
        QVERIFY(cashBank.run());
        const MoneyAmount kbMovement = posted(db, QStringLiteral("KB"), QStringLiteral("S_03"), kas);
        const MoneyAmount typeTotal = MoneyAmount::fromVariant(
            db.scalar(QStringLiteral("SELECT S_03 FROM JENISTR WHERE JENISTR = '11001'")));
        QCOMPARE(typeTotal.toPlainString(), kbMovement.toPlainString());

        GlPosting gl(db, kMonth);
        const GlAccountCheck check = gl.checkIntoErrorTable();
        QVERIFY(!check.foundErrors());
        gl.post(check);
        QCOMPARE(sumOf(db, QStringLiteral("SELECT CY03 FROM GM0")).toPlainString(), QStringLiteral("0.00"));
        const MoneyAmount cash = posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), kas);
        QCOMPARE(cash.toPlainString(), (-posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), bunga)).toPlainString());
        if (wholeMonth)
            QCOMPARE(cash.toPlainString(), kbMovement.toPlainString());
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void savingAtOnce_data() { addBackendRows(QStringLiteral("two clerks, forty vouchers each")); }
    void savingAtOnce()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR(cashbank::fill(db));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM [03GT0]")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM JOURNAL03")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM TRANS03")));
        TARVIK_NO_DBERROR(UntypedLegList(db).prepare());

        Clerks clerks;
        for (int c = 0; c < 2; ++c) {
            const ConnectionSettings &s = t.settings();
            clerks[c].start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--clerk"), QString::number(c), s.server, s.database, s.login, s.password});
        }
        for (QProcess &p : clerks)
            QVERIFY(p.waitForStarted());
        // The month is posted over and over while the clerks save.
        int runs = 0;
        while (clerks[0].state() != QProcess::NotRunning || clerks[1].state() != QProcess::NotRunning) {
            TARVIK_NO_DBERROR(postAndCompare(db));
            if (QTest::currentTestFailed())
                return;
            ++runs;
            QTest::qWait(5);
        }
        for (QProcess &p : clerks) {
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        }
        QVERIFY(runs > 0);

        // Every line landed once, under a number of its own.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0]")).toInt(), 2 * kVouchers);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TRANS03")).toInt(), kVouchers);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JOURNAL03")).toInt(), 2 * kVouchers);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT REFNO) FROM JOURNAL03")).toInt(), kVouchers);
        for (const char *table : {"[03GT0]", "JOURNAL03"})
            QCOMPARE(sharedNumbers(db, QString::fromLatin1(table)), 0);
        TARVIK_NO_DBERROR(postAndCompare(db, true));
        MoneyAmount expected;
        for (int c = 0; c < 2; ++c)
            for (int i = 1; i < kVouchers; i += 2)
                expected += *MoneyAmount::parse(voucherAmount(c, i));
        QCOMPARE(posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), kas).toPlainString(), expected.toPlainString());
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--clerk") == 0)
        return runClerk(argc, argv);
    QCoreApplication app(argc, argv);
    TestTwoClerks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twoclerks.moc"
