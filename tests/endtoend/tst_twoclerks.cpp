#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

#include "core/moneyamount.h"
#include "platform/db/database.h"
#include "posting/cashbankfixture.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalline.h"
#include "transactions/journal/journalworktable.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/cashbank/kbworktable.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/gl/glposting.h"
#include "posting/cashbank/untypedleglist.h"
#include "support/isolatedhome.h"
#include "support/sampledata.h"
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

// How the clerks number their vouchers: "own" numbers each ("JVA000", "KMB001"), the
// "same" numbers both ("JV000"), or their own numbers for the same unsaved lines and items
// ("shared"), which both loaded from the work tables before either saved.
QString reference(int clerk, int i, const QString &numbers)
{
    return QStringLiteral("%1%2%3")
        .arg(i % 2 ? QStringLiteral("KM") : QStringLiteral("JV"),
             numbers == QLatin1String("same") ? QString() : QString(QChar(u'A' + clerk)))
        .arg(i, 3, 10, QLatin1Char('0'));
}

// The reference the unsaved lines or items of voucher i stand under in the work tables.
QString workReference(int i)
{
    return QStringLiteral("WR%1").arg(i, 3, 10, QLatin1Char('0'));
}

// What a clerk's screen holds of one voucher: every other one a journal voucher (salaries
// against receivables), the others a cash receipt of interest; with their work rows when
// they were loaded from the work tables.
struct ScreenVoucher
{
    QList<JournalLine> lines;
    QList<DetailFields> items;
    QList<qint64> workRows;
};

ScreenVoucher typedVoucher(int clerk, int i)
{
    const MoneyAmount amount = *MoneyAmount::parse(voucherAmount(clerk, i));
    if (i % 2 == 0)
        return {{JournalLine::inRupiah(gaji, QStringLiteral("D"), amount, QStringLiteral("GAJI")),
                 JournalLine::inRupiah(piutang, QStringLiteral("C"), amount, QStringLiteral("GAJI"))}, {}, {}};
    DetailFields item;
    item.kb = kas;
    item.lawan = bunga;
    item.dc = QStringLiteral("D");
    item.keterangan = QStringLiteral("BUNGA");
    item.nilai = amount;
    return {{}, {item}, {}};
}

ScreenVoucher loadedVoucher(Database &db, int i)
{
    if (i % 2 == 0)
        return {JournalWorkTable(db).lines(workReference(i)), {}, {}};
    ScreenVoucher v;
    for (const KbWorkRow &row : KbWorkTable(db).rows(workReference(i))) {
        v.items << row.fields;
        v.workRows << row.notrx;
    }
    return v;
}

// Voucher i saved by the voucher screens' own save under the clerk's number, as a new
// voucher (the screen found the number free). False when the number belongs to a voucher
// saved already or the other clerk saved its unsaved lines or items first; a screen that
// loaded none (the other clerk saved them before) saves nothing.
bool saveVoucher(Database &db, int clerk, int i, const QString &numbers, const ScreenVoucher &v)
{
    if (v.lines.isEmpty() && v.items.isEmpty())
        return false;
    const QString refno = reference(clerk, i, numbers);
    if (i % 2 == 0) {
        const JournalHeader header{refno, day(i), QDate::currentDate(), QStringLiteral("CLERK")};
        return JournalLedgerTable(db, QStringLiteral("[03GT0]")).save(header, v.lines, JournalLedgerTable::Voucher{})
               == JournalLedgerTable::SaveResult::Saved;
    }
    return KbVoucherTables(db, kMonth).add({refno, day(i), QStringLiteral("REC")}, v.items, v.workRows) == KbWrite::Done;
}

// A clerk's program: "--clerk N server database login password own|same|shared"; prints
// how many vouchers it saved and exits with 0, or prints the error and exits with 1.
int runClerk(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 8)
        return 2;
    // The test's databases, under the home folder the test gave it.
    QStandardPaths::setTestModeEnabled(true);
    const int clerk = args.at(2).toInt();
    const QString numbers = args.at(7);
    int saved = 0;
    try {
        Database db;
        db.open({args.at(3), args.at(4), args.at(5), args.at(6)});
        QList<ScreenVoucher> screens;
        for (int i = 0; i < kVouchers; ++i)
            screens << (numbers == QLatin1String("shared") ? loadedVoucher(db, i) : typedVoucher(clerk, i));
        for (int i = 0; i < kVouchers; ++i)
            saved += saveVoucher(db, clerk, i, numbers, screens.at(i)) ? 1 : 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    std::printf("%d\n", saved);
    return 0;
}

MoneyAmount sumOf(Database &db, const QString &sql)
{
    MoneyAmount total;
    QueryRows q = db.exec(sql);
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

// The unsaved lines and items of every voucher in the work tables, as the first clerk's
// typing left them, under the voucher's work reference.
void addWorkRows(Database &db)
{
    for (int i = 0; i < kVouchers; ++i) {
        const ScreenVoucher v = typedVoucher(0, i);
        for (const JournalLine &line : v.lines)
            JournalWorkTable(db).insert({workReference(i), day(i), QDate::currentDate(), QStringLiteral("CLERK")}, line);
        for (const DetailFields &item : v.items)
            KbWorkTable(db).insert({workReference(i), day(i), QStringLiteral("REC")}, item);
    }
}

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
        QVERIFY(!gl.run().foundErrors());
        QCOMPARE(sumOf(db, QStringLiteral("SELECT CY03 FROM GM0")).toPlainString(), QStringLiteral("0.00"));
        const MoneyAmount cash = posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), kas);
        QCOMPARE(cash.toPlainString(), (-posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), bunga)).toPlainString());
        if (wholeMonth)
            QCOMPARE(cash.toPlainString(), kbMovement.toPlainString());
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Each clerk their own numbers, or both the same numbers: then every number, journal or
    // cash/bank, was saved by one clerk, the other told it is taken. Both holding the same
    // unsaved lines and items (loaded before either saved), each voucher's were booked by
    // both clerks under their own numbers: they land once, the later save writes nothing.
    void savingAtOnce_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("saves");
        newBackendRows(QStringLiteral("forty vouchers each, numbers of their own"), [](QTestData &r) { r << "own" << 2 * kVouchers; });
        newBackendRows(QStringLiteral("forty vouchers each, the same numbers"),
                       [](QTestData &r) { r << "same" << kVouchers; });
        newBackendRows(QStringLiteral("forty vouchers each, numbers of their own, the same unsaved lines"),
                       [](QTestData &r) { r << "shared" << kVouchers; });
    }
    void savingAtOnce()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, numbers);
        QFETCH(int, saves);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        TARVIK_NO_DBERROR(cashbank::fill(db));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM [03GT0]")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM JOURNAL03")));
        TARVIK_NO_DBERROR(db.execute(QStringLiteral("DELETE FROM TRANS03")));
        TARVIK_NO_DBERROR(UntypedLegList(db).prepare());
        if (numbers == "shared")
            TARVIK_NO_DBERROR(addWorkRows(db));

        Clerks clerks;
        for (int c = 0; c < 2; ++c) {
            const ConnectionSettings &s = t.settings();
            const QStringList args{QStringLiteral("--clerk"), QString::number(c), s.server, s.database, s.login, s.password, numbers};
            clerks[c].start(QCoreApplication::applicationFilePath(), args);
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
        int saved = 0;
        for (QProcess &p : clerks) {
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
            saved += p.readAllStandardOutput().trimmed().toInt();
        }
        QVERIFY(runs > 0);

        // Every line landed once, under a number of its own; no journal voucher holds lines
        // of both clerks' saves (their amounts differ).
        const int vouchers = numbers == "own" ? 2 * kVouchers : kVouchers;
        QCOMPARE(saved, saves);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0]")).toInt(), vouchers);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT REFNO) FROM [03GT0]")).toInt(), vouchers / 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TRANS03")).toInt(), vouchers / 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM JOURNAL03")).toInt(), vouchers);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT REFNO) FROM JOURNAL03")).toInt(), vouchers / 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT REFNO FROM [03GT0] GROUP BY REFNO "
                                          "HAVING MIN(TRAMT) <> MAX(TRAMT)) x")).toInt(),
                 0);
        for (const char *table : {"[03GT0]", "JOURNAL03"})
            QCOMPARE(sharedNumbers(db, QString::fromLatin1(table)), 0);
        TARVIK_NO_DBERROR(postAndCompare(db, true));
        const MoneyAmount receipts = sumOf(db, QStringLiteral("SELECT TRAMT FROM TRANS03"));
        QCOMPARE(posted(db, QStringLiteral("GM0"), QStringLiteral("CY03"), kas).toPlainString(), receipts.toPlainString());
        if (numbers != "same") {
            MoneyAmount expected;
            for (int c = 0; c < (numbers == "own" ? 2 : 1); ++c)
                for (int i = 1; i < kVouchers; i += 2)
                    expected += *MoneyAmount::parse(voucherAmount(c, i));
            QCOMPARE(receipts.toPlainString(), expected.toPlainString());
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM HISGT0")).toInt()
                     + db.scalar(QStringLiteral("SELECT COUNT(*) FROM HISTRANS")).toInt(),
                 0);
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
