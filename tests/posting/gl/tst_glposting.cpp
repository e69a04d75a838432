/*
 * Tests GlPosting directly against a schema-only test database on each backend. It covers how the
 * month's movements are summed per account from the gt and journal tables, how offending lines are
 * found and written to ERROR, and how the view is defined. It also checks that nothing changes
 * when the progress callback throws, and that another connection's change to GM0 waits for the
 * posting to finish. The progress callback doubles as a hook: tests throw DbError, or start
 * another program, at the values 5, 90, 95 and 100, which the data rows name as stages of the run.
 * errorRows, Gm0Writes and seedCleanMonth give the tests an ERROR table as comparable text, a
 * record of which GM0 rows were rewritten, and a month with nothing to complain about.
 */
#include <QTest>
#include <optional>

#include "platform/db/dbvalue.h"
#include "posting/gl/glposting.h"
#include "support/otherprogram.h"
#include "support/testdatabase.h"
#include "posting/postingfixture.h"

using namespace postingfixture;

namespace {

const QString bank = QStringLiteral("1102.0001.");
const QString hutang = QStringLiteral("2101.0001.00");
const QString undecided = QStringLiteral("5101.0001.00");

// One ERROR row as text, for comparing whole rows.
QStringList errorRows(const Database &db)
{
    // Each row becomes its columns joined with '|'. A NULL accno is written "NULL" and the amount
    // is written as a plain decimal, so the stale row, which sets only refno, accno and Kode,
    // reads OLD||0000||0.00||1.
    QStringList rows;
    QueryRows q = db.exec(QStringLiteral("SELECT refno, trdate, accno, dc, tramt, trdesc, Kode FROM ERROR"));
    while (q.next())
        rows << QStringList{dbvalue::toText(q.value(0)), dbvalue::toDate(q.value(1)).toString(Qt::ISODate),
                            q.value(2).isNull() ? QStringLiteral("NULL") : q.value(2).toString(),
                            dbvalue::toText(q.value(3)), MoneyAmount::fromVariant(q.value(4)).toPlainString(),
                            dbvalue::toText(q.value(5)), dbvalue::toText(q.value(6))}
                    .join(QLatin1Char('|'));
    // Sorting makes the comparison independent of the order in which the engine returns the rows.
    rows.sort();
    return rows;
}

// The accounts whose GM0 row was written since the last call: on PostgreSQL by the
// transaction id of each row version, on the embedded engine through a trigger.
class Gm0Writes
{
public:
    // Build this only after the postings whose writes should not count. On PostgreSQL it snapshots
    // each account's row version; elsewhere it creates a temp log table and a trigger that records
    // the ACCNO of every UPDATE on main.GM0. Inserts and deletes are not recorded.
    explicit Gm0Writes(Database &db) : m_db(db)
    {
        if (m_db.dialect().isPostgres()) {
            m_versions = versions();
            return;
        }
        m_db.execute(QStringLiteral("CREATE TEMP TABLE gm0_writes (ACCNO TEXT)"));
        m_db.execute(QStringLiteral("CREATE TEMP TRIGGER gm0_written AFTER UPDATE ON main.GM0 "
                                    "BEGIN INSERT INTO gm0_writes VALUES (NEW.ACCNO); END"));
    }
    // On PostgreSQL an account is listed when its xmin differs from the snapshot. Any UPDATE
    // writes a new row version, so a row that was rewritten with the same values is listed too,
    // and so is an account missing from the snapshot; the snapshot is then replaced. On the other
    // engine the log is read in ACCNO order and emptied. Both paths return the accounts sorted,
    // which QMap's key order ensures for the first.
    QStringList take()
    {
        QStringList written;
        if (m_db.dialect().isPostgres()) {
            const QMap<QString, QString> now = versions();
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (m_versions.value(it.key()) != it.value())
                    written << it.key();
            m_versions = now;
        } else {
            QueryRows q = m_db.exec(QStringLiteral("SELECT ACCNO FROM gm0_writes ORDER BY ACCNO"));
            while (q.next())
                written << q.value(0).toString();
            m_db.execute(QStringLiteral("DELETE FROM gm0_writes"));
        }
        return written;
    }

private:
    // xmin is PostgreSQL's per-row-version transaction id, read as text. If an ACCNO appears
    // twice, the row read last wins.
    QMap<QString, QString> versions() const
    {
        QMap<QString, QString> v;
        QueryRows q = m_db.exec(QStringLiteral("SELECT ACCNO, xmin::text FROM GM0"));
        while (q.next())
            v.insert(q.value(0).toString(), q.value(1).toString());
        return v;
    }
    // Held by reference, so the Database must outlive this object.
    Database &m_db;
    QMap<QString, QString> m_versions;
};

void addStaleError(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO ERROR (refno, accno, Kode) VALUES ('OLD', '0000', '1')"));
}

// A month without offending lines: posting accounts with lines in either table, one
// without lines, a non-posting account and one whose POSTING is neither 0 nor 1. Every
// CY column starts at 7.77.
void seedCleanMonth(Database &db)
{
    // kas, bank, modal and hutang post (1), aktiva is a heading (0), and undecided has a NULL
    // POSTING flag; all start at 7.77.
    addAccount(db, kas, QStringLiteral("KAS BESAR"), 1, QStringLiteral("7.77"));
    addAccount(db, bank, QStringLiteral("BANK BCA"), 1, QStringLiteral("7.77"));
    addAccount(db, modal, QStringLiteral("MODAL DISETOR"), 1, QStringLiteral("7.77"));
    addAccount(db, hutang, QStringLiteral("HUTANG USAHA"), 1, QStringLiteral("7.77"));
    addAccount(db, aktiva, QStringLiteral("AKTIVA"), 0, QStringLiteral("7.77"));
    addAccount(db, undecided, QStringLiteral("BIAYA GAJI"), QVariant(), QStringLiteral("7.77"));
    // kas in March: 1000.01 - 0.10 + 0.20 - 300.00 = 700.11. The JV2 line marked X is neither a
    // debit nor a credit and adds nothing. JV3 on undecided is not posted, and undecided's figure
    // becomes 0.00.
    addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("1000.01"));
    addLine(db, gt, QStringLiteral("JV1"), modal, QStringLiteral("C"), QStringLiteral("1000.01"));
    addLine(db, gt, QStringLiteral("JV2"), kas, QStringLiteral("C"), QStringLiteral("0.10"));
    addLine(db, gt, QStringLiteral("JV2"), kas, QStringLiteral("X"), QStringLiteral("5.00"));
    addLine(db, gt, QStringLiteral("JV3"), undecided, QStringLiteral("D"), QStringLiteral("3.00"));
    addLine(db, journal, QStringLiteral("CR1"), kas, QStringLiteral("D"), QStringLiteral("0.20"));
    addLine(db, journal, QStringLiteral("CD1"), kas, QStringLiteral("C"), QStringLiteral("300.00"));
    // The bank account typed with a blank after it, as a code it is the same account.
    addLine(db, journal, QStringLiteral("CD1"), bank + QLatin1Char(' '), QStringLiteral("d"), QStringLiteral("299.90"));
    // These lines sit in April's and February's tables, so they must not reach CY03.
    addLine(db, QStringLiteral("[04GT0]"), QStringLiteral("JV9"), kas, QStringLiteral("D"), QStringLiteral("55.55"),
            QDate(2017, 4, 3));
    addLine(db, QStringLiteral("JOURNAL02"), QStringLiteral("CR9"), kas, QStringLiteral("D"), QStringLiteral("66.66"),
            QDate(2017, 2, 3));
}

} // namespace

class TestGlPosting : public QObject
{
    Q_OBJECT
private slots:
    // Every posting account's CY of the month holds its debits minus credits over both
    // tables; every other account holds 0; other months stay; posting again changes nothing.
    void postsMovements_data() { addBackendRows(QStringLiteral("clean March")); }
    void postsMovements()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        seedCleanMonth(db);
        addStaleError(db);

        // bank gets 299.90 from its single lower-case d line; hutang has no lines, and aktiva and
        // undecided do not post, so all three become 0.00.
        const struct { QString accno; const char *cy03; } expected[] = {
            {kas, "700.11"}, {bank, "299.90"}, {modal, "-1000.01"}, {hutang, "0.00"}, {aktiva, "0.00"},
            {undecided, "0.00"}};
        // The second run over the same data must give the same figures and an empty ERROR again.
        // The view counts 8: five gt lines (JV1×2, JV2×2, JV3) and three journal lines (CR1,
        // CD1×2).
        for (int run = 1; run <= 2; ++run) {
            QList<int> progress;
            GlPosting posting(db, 3, [&](int p) { progress << p; });
            GlAccountCheck check;
            TARVIK_NO_DBERROR(check = posting.run());
            QVERIFY(!check.foundErrors());
            QCOMPARE(check.checkedLines(), qint64(0));
            QCOMPARE(rowCount(db, QStringLiteral("ERROR")), 0);
            QCOMPARE(progress.last(), 100);
            QVERIFY(std::is_sorted(progress.begin(), progress.end()));
            for (const auto &e : expected) {
                QCOMPARE(amountOf(db, e.accno, QStringLiteral("CY03")), QLatin1String(e.cy03));
                for (const char *other : {"CY02", "CY04", "PY12"})
                    QCOMPARE(amountOf(db, e.accno, QLatin1String(other)), QStringLiteral("7.77"));
            }
        }
        // The view now shows March's eight lines.
        QCOMPARE(rowCount(db, QStringLiteral("VIEW_GLJOURNAL")), 8);
    }

    // Posting a month again writes only the accounts whose figure changed: none when nothing
    // did, the one account of a mended line otherwise.
    void postingAgainWritesOnlyChangedAccounts_data() { addBackendRows(QStringLiteral("clean March")); }
    void postingAgainWritesOnlyChangedAccounts()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        seedCleanMonth(db);
        // The result of each run is not used; only the GM0 writes are.
        const auto post = [&db] {
            GlPosting(db, 3, {}).run();
        };
        std::optional<Gm0Writes> writes;
        QStringList written;
        // The first post settles every figure. The recorder starts after it, so the second,
        // identical post should rewrite no row.
        TARVIK_NO_DBERROR(post(); writes.emplace(db); post(); written = writes->take());
        QCOMPARE(written, QStringList());
        // Raising CD1's credit on kas from 300.00 to 300.50 moves kas from 700.11 to 699.61. Only
        // kas's row should be rewritten; bank, on the same reference, keeps 299.90.
        TARVIK_NO_DBERROR(
            db.execute(QStringLiteral("UPDATE JOURNAL03 SET TRAMT = 300.50 WHERE REFNO = 'CD1' AND DC = 'C'"));
            post(); written = writes->take());
        QCOMPARE(written, QStringList{kas});
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), QStringLiteral("699.61"));
        QCOMPARE(amountOf(db, bank, QStringLiteral("CY03")), QStringLiteral("299.90"));
    }

    // Lines on accounts missing from GM0 (code 1) and on non-posting accounts (code 2), in
    // both tables, become ERROR rows with the counts; the check screen's list names the same
    // lines in the view's order and leaves ERROR alone.
    void findsOffendingLines_data() { addBackendRows(QStringLiteral("both kinds in both tables")); }
    void findsOffendingLines()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QString missing = QStringLiteral("9999.9999.99");
        // The code holds a quote, a semicolon and a comment marker, and it must reach ERROR
        // exactly as written.
        const QString awkward = QStringLiteral("O'BR;--X");
        addAccount(db, kas, QStringLiteral("KAS BESAR"), 1, QStringLiteral("7.77"));
        addAccount(db, aktiva, QStringLiteral("AKTIVA"), 0, QStringLiteral("7.77"));
        addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("10.00"));
        addLine(db, gt, QStringLiteral("JV1"), missing, QStringLiteral("C"), QStringLiteral("10.00"));
        addLine(db, journal, QStringLiteral("CR1"), aktiva, QStringLiteral("D"), QStringLiteral("5.00"));
        addLine(db, journal, QStringLiteral("CR1"), awkward, QStringLiteral("C"), QStringLiteral("5.00"));
        addLine(db, gt, QStringLiteral("JV2"), aktiva, QStringLiteral("D"), QStringLiteral("7.50"));
        addLine(db, journal, QStringLiteral("CR2"), QVariant(), QStringLiteral("C"), QStringLiteral("7.50"));
        addStaleError(db);

        GlPosting posting(db, 3);
        QList<OffendingLine> lines;
        // Five lines offend: JV1 on a missing account, JV2 and CR1 on the heading, CR1 on the
        // unknown awkward code, and CR2 with a NULL account. The list comes in the view's order,
        // gt lines before journal lines, and ERROR still holds only the stale row.
        TARVIK_NO_DBERROR(lines = posting.offendingLines());
        QStringList listed;
        for (const OffendingLine &l : lines)
            listed << l.refno.toString() + QLatin1Char(' ') + (l.accno.isNull() ? QStringLiteral("NULL") : l.accno.toString());
        QCOMPARE(listed, (QStringList{"JV1 " + missing, "JV2 " + aktiva, "CR1 " + aktiva, "CR1 " + awkward,
                                      QStringLiteral("CR2 NULL")}));
        QCOMPARE(errorRows(db), QStringList{QStringLiteral("OLD||0000||0.00||1")});

        GlAccountCheck check;
        // Counts: 3 missing (JV1, CR1 awkward, CR2 NULL) and 2 non-posting, 5 checked. ERROR is
        // replaced: the stale row goes and each offending line is written with its date, the
        // account's name or a fixed placeholder for an unknown account, and code 1 or 2. kas keeps
        // 7.77, since a check alone posts nothing.
        TARVIK_NO_DBERROR(check = posting.checkIntoErrorTable());
        QVERIFY(check.foundErrors());
        QCOMPARE(check.missingLines(), qint64(3));
        QCOMPARE(check.nonPostingLines(), qint64(2));
        QCOMPARE(check.checkedLines(), qint64(5));
        QCOMPARE(check.countsMessage(), QStringLiteral("Jumlah Transaksi : \r"
                                                       "Dengan kode perkiraan salah --> 3\r"
                                                       "Non Posting                 --> 2\r"
                                                       "Yang diperiksa              --> 5"));
        QCOMPARE(errorRows(db), (QStringList{
                                    "CR1|2017-03-15|" + aktiva + "|D|5.00|AKTIVA|2",
                                    "CR1|2017-03-15|" + awkward + "|C|5.00|?????|1",
                                    QStringLiteral("CR2|2017-03-15|NULL|C|7.50|?????|1"),
                                    "JV1|2017-03-15|" + missing + "|C|10.00|?????|1",
                                    "JV2|2017-03-15|" + aktiva + "|D|7.50|AKTIVA|2",
                                }));
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY03")), QStringLiteral("7.77"));
    }

    // GM0 declares no key: of an account number with a posting row first and a non-posting
    // row after it, the lines are checked (counted) but listed nowhere and do not stop the
    // posting, which moves the posting row only.
    void duplicateChartRows_data() { addBackendRows(QStringLiteral("posting row first")); }
    void duplicateChartRows()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // The same ACCNO twice: first a posting row with the default start figure, then a
        // non-posting row starting at 1.00.
        addAccount(db, kas, QStringLiteral("KAS BESAR"), 1);
        addAccount(db, kas, QStringLiteral("KAS LAMA"), 0, QStringLiteral("1.00"));
        addLine(db, gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("12.34"));

        GlPosting posting(db, 3);
        GlAccountCheck check;
        TARVIK_NO_DBERROR(check = posting.run());
        QVERIFY(!check.foundErrors());
        QCOMPARE(check.checkedLines(), qint64(1));
        QCOMPARE(rowCount(db, QStringLiteral("ERROR")), 0);
        // The single line lands on the posting row only, and the non-posting row is reset from
        // 1.00 to 0, like any other non-posting account.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE POSTING = 1 AND CY03 = 12.34")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE POSTING = 0 AND CY03 = 0")).toInt(), 1);
    }

    // Counts are written "###,##0".
    void countsAreGrouped_data() { addBackendRows(QStringLiteral("1,234 lines")); }
    void countsAreGrouped()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addAccount(db, aktiva, QStringLiteral("AKTIVA"), 0);
        {
            TransactionGuard guard(db);
            PreparedStatement lines = db.prepareInsertRow(gt);
            PreparedStatement legs = db.prepareInsertRow(journal);
            for (int i = 0; i < 1234; ++i) {
                // Odd i goes to gt as a ledger line and even i to journal as a leg. The third
                // column is then overwritten with an account that is not in GM0, giving 617 + 617
                // = 1,234 missing lines.
                QVariantList line = i % 2 ? sample::ledgerLine(QStringLiteral("JV%1").arg(i), QStringLiteral("D"), QStringLiteral("1.00"))
                                          : sample::journalLeg(QStringLiteral("CR%1").arg(i), QStringLiteral("D"), QStringLiteral("1.00"));
                line[2] = QStringLiteral("8888.0000.00");
                (i % 2 ? lines : legs).run(line);
            }
            // One credit on the heading aktiva adds the single non-posting line, for 1,235
            // checked.
            addLine(db, gt, QStringLiteral("JVX"), aktiva, QStringLiteral("C"), QStringLiteral("1.00"));
            // Everything is committed before the check runs.
            guard.commit();
        }
        GlAccountCheck check;
        TARVIK_NO_DBERROR(check = GlPosting(db, 3).checkIntoErrorTable());
        QCOMPARE(check.countsMessage(), QStringLiteral("Jumlah Transaksi : \r"
                                                       "Dengan kode perkiraan salah --> 1,234\r"
                                                       "Non Posting                 --> 1\r"
                                                       "Yang diperiksa              --> 1,235"));
        QCOMPARE(rowCount(db, QStringLiteral("ERROR")), 1235);
    }

    // A check that fails never leaves an emptied ERROR that looks clean, nor a half-written
    // one: ERROR and the view stay as they were.
    void failedCheckChangesNothing_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("failAt");
        newBackendRows(QStringLiteral("failure after ERROR was refilled"), [](QTestData &row) { row << 90; });
        newBackendRows(QStringLiteral("failure after the view was redefined"), [](QTestData &row) { row << 5; });
        newBackendRows(QStringLiteral("GM0 missing"), [](QTestData &row) { row << -1; });
    }
    void failedCheckChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(int, failAt);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        addLine(db, gt, QStringLiteral("JV1"), QStringLiteral("8888.0000.00"), QStringLiteral("D"), QStringLiteral("1.00"));
        addStaleError(db);
        // A failAt of -1 matches no progress value, so in this case the check fails because GM0 is
        // missing, not because the callback throws.
        if (failAt < 0)
            db.execute(QStringLiteral("DROP TABLE GM0"));
        GlPosting posting(db, 3, [&](int p) {
            if (p == failAt)
                throw DbError(QStringLiteral("injected failure"));
        });
        QVERIFY_THROWS_EXCEPTION(DbError, posting.checkIntoErrorTable());
        // The stale row still stands, so ERROR neither reads clean nor half-filled. The view,
        // which a completed check would define over March's one line, still shows none.
        QCOMPARE(errorRows(db), QStringList{QStringLiteral("OLD||0000||0.00||1")});
        QCOMPARE(rowCount(db, QStringLiteral("VIEW_GLJOURNAL")), 0);
    }

    // A posting that fails part-way leaves every CY column and ERROR as they were.
    void failedPostingChangesNothing_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("failAt");
        newBackendRows(QStringLiteral("after the movements were staged"), [](QTestData &row) { row << 95; });
        newBackendRows(QStringLiteral("after the movements were written"), [](QTestData &row) { row << 100; });
    }
    void failedPostingChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(int, failAt);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        seedCleanMonth(db);
        addStaleError(db);
        GlPosting posting(db, 3, [&](int p) {
            if (p == failAt)
                throw DbError(QStringLiteral("injected failure"));
        });
        // Even a throw at 100 leaves every figure at 7.77 and ERROR untouched, so the run's writes
        // are still undone when progress 100 is reported.
        QVERIFY_THROWS_EXCEPTION(DbError, posting.run());
        for (const QString &accno : {kas, bank, modal, hutang, aktiva, undecided})
            QCOMPARE(amountOf(db, accno, QStringLiteral("CY03")), QStringLiteral("7.77"));
        QCOMPARE(errorRows(db), QStringList{QStringLiteral("OLD||0000||0.00||1")});
    }

    // Fault: an account another clerk deleted, or made a heading, between the check and the
    // posting lost its movement without a word ("Posting Selesai", the month's lines no
    // longer adding up in the chart). The check and the posting are one write now: the other
    // clerk's change, made once the check has read the chart, waits until the posting has
    // written every movement, and lands after it.
    void accountChangedDuringThePosting_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("otherClerk");
        newBackendRows(QStringLiteral("account deleted"), [](QTestData &row) {
            row << QStringLiteral("DELETE FROM GM0 WHERE ACCNO = '%1'").arg(bank);
        });
        newBackendRows(QStringLiteral("account made a heading"), [](QTestData &row) {
            row << QStringLiteral("UPDATE GM0 SET POSTING = 0 WHERE ACCNO = '%1'").arg(bank);
        });
    }
    void accountChangedDuringThePosting()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, otherClerk);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        seedCleanMonth(db);
        std::unique_ptr<Database> monitor = t.openAnother();
        // The other program runs the clerk's statement in its own transaction, on its own
        // connection.
        OtherProgram other(t.settings(), [&](Database &theirs) {
            TransactionGuard write(theirs);
            theirs.execute(otherClerk);
            write.commit();
        });
        // At 90, once the check has read the chart, the other program is started. The test waits
        // for it to connect and then, through the monitor connection, for its write to be blocked
        // before letting the posting go on.
        GlPosting posting(db, 3, [&](int p) {
            if (p != 90)
                return;
            other.start();
            other.connected.acquire();
            awaitBlocked(other, *monitor);
        });
        GlAccountCheck check;
        TARVIK_NO_DBERROR(check = posting.run());
        QVERIFY(!check.foundErrors());
        // The other write must finish within two minutes and without error once the posting is
        // done.
        QVERIFY(other.wait(QDeadlineTimer(120000)));
        QCOMPARE(other.error, QString());
        const struct { QString accno; const char *cy03; } expected[] = {
            {kas, "700.11"}, {modal, "-1000.01"}, {hutang, "0.00"}, {aktiva, "0.00"}, {undecided, "0.00"}};
        for (const auto &e : expected)
            QCOMPARE(amountOf(db, e.accno, QStringLiteral("CY03")), QLatin1String(e.cy03));
        // A bank account made a heading still holds the 299.90 posted before the change landed,
        // and a deleted one is gone entirely.
        if (otherClerk.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(amountOf(db, bank, QStringLiteral("CY03")), QStringLiteral("299.90"));
        else
            QCOMPARE(rowCount(db, QStringLiteral("GM0 WHERE ACCNO = '") + bank + QLatin1Char('\'')), 0);
    }
};

// GUI-less main: this test uses no widgets.
QTEST_GUILESS_MAIN(TestGlPosting)
#include "tst_glposting.moc"
