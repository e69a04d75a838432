#include <QSemaphore>
#include <QTest>

#include "platform/db/database.h"
#include "platform/db/writeturn.h"
#include "support/otherprogram.h"
#include "support/testdatabase.h"

// Several programs write one book. On PostgreSQL a write read what it decided on before it
// had the right to write: a balance checked, then the row deleted with another program's new
// balance; two postings holding rows for each other until the server killed one. Every
// transaction now takes the book's write turn as it begins, on both engines.
namespace {

void makeCounter(Database &db)
{
    db.execute(QStringLiteral("CREATE TABLE counter (N INT, COPIED INT)"));
    db.execute(QStringLiteral("INSERT INTO counter (N, COPIED) VALUES (1, 0)"));
}

int counter(Database &db, const char *column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM counter").arg(QLatin1String(column))).toInt();
}

// Another program's write that decides from what it reads: it copies N.
void copyCounter(Database &db)
{
    TransactionGuard write(db);
    const int n = counter(db, "N");
    db.execute(QStringLiteral("UPDATE counter SET COPIED = ?"), {n});
    write.commit();
}

// Sets the wait limit for one test and puts the default back after it.
struct WaitLimit
{
    explicit WaitLimit(int seconds) { writeturn::setLimitSeconds(seconds); }
    ~WaitLimit() { writeturn::setLimitSeconds(writeturn::defaultLimitSeconds); }
};

} // namespace

class TestWriteTurn : public QObject
{
    Q_OBJECT
private slots:
    // A write begun while another holds the turn waits for it, and then reads what the
    // other committed: the copy is the number as changed, never the number before.
    void aWriteReadsWhatTheLastWriterCommitted_data() { addBackendRows(QStringLiteral("copy after a change")); }
    void aWriteReadsWhatTheLastWriterCommitted()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(makeCounter(t.db()));
        std::unique_ptr<Database> monitor = t.openAnother();
        OtherProgram other(t.settings(), copyCounter);
        TARVIK_NO_DBERROR({
            TransactionGuard mine(t.db());
            t.db().execute(QStringLiteral("UPDATE counter SET N = 2"));
            other.start();
            other.connected.acquire();
            awaitBlocked(other, *monitor);
            QVERIFY(other.waitingForTurn());
            mine.commit();
        });
        QVERIFY(other.wait(QDeadlineTimer(120000)));
        QCOMPARE(other.error, QString());
        QCOMPARE(counter(*monitor, "COPIED"), 2);
    }

    // A write that waits past the limit gives up with the message, writes nothing, and the
    // connection writes again once the turn is free.
    void aWaitPastTheLimitWritesNothing_data() { addBackendRows(QStringLiteral("one second")); }
    void aWaitPastTheLimitWritesNothing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(makeCounter(t.db()));
        const WaitLimit limit(1);
        std::unique_ptr<Database> other = t.openAnother();
        TARVIK_NO_DBERROR({
            TransactionGuard mine(t.db());
            t.db().execute(QStringLiteral("UPDATE counter SET N = 2"));
            try {
                copyCounter(*other);
                QFAIL("the write went on while another held the turn");
            } catch (const DbError &e) {
                QCOMPARE(e.description(), writeturn::busyText());
            }
            QVERIFY(!other->inTransaction());
            QVERIFY(!other->waitingForTurn());
            mine.commit();
        });
        QCOMPARE(counter(*other, "COPIED"), 0);
        TARVIK_NO_DBERROR(copyCounter(*other));
        QCOMPARE(counter(*other, "COPIED"), 2);
    }

    // The window is told as a write of its thread begins to wait, again while it waits, and
    // when the turn is taken; a write that finds the turn free tells nothing.
    void theWindowIsToldWhileAWriteWaits_data() { addBackendRows(QStringLiteral("held by another program")); }
    void theWindowIsToldWhileAWriteWaits()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(makeCounter(t.db()));
        QSemaphore holding, release;
        OtherProgram holder(t.settings(), [&](Database &db) {
            TransactionGuard theirs(db);
            db.execute(QStringLiteral("UPDATE counter SET N = 3"));
            holding.release();
            release.acquire();
            theirs.commit();
        });
        QList<writeturn::Waiting> told;
        writeturn::setObserver([&](writeturn::Waiting w) {
            told << w;
            if (w == writeturn::Waiting::Still && release.available() == 0)
                release.release();
        });
        holder.start();
        holding.acquire();
        TARVIK_NO_DBERROR(copyCounter(t.db()));
        writeturn::setObserver({});
        QVERIFY(holder.wait(QDeadlineTimer(120000)));
        QCOMPARE(holder.error, QString());
        QCOMPARE(counter(t.db(), "COPIED"), 3);
        QVERIFY(told.size() >= 3);
        QCOMPARE(told.first(), writeturn::Waiting::Began);
        QCOMPARE(told.at(1), writeturn::Waiting::Still);
        QCOMPARE(told.last(), writeturn::Waiting::Ended);
        QCOMPARE(told.count(writeturn::Waiting::Began), 1);
        QCOMPARE(told.count(writeturn::Waiting::Ended), 1);

        told.clear();
        writeturn::setObserver([&](writeturn::Waiting w) { told << w; });
        TARVIK_NO_DBERROR(copyCounter(t.db()));
        writeturn::setObserver({});
        QCOMPARE(told, QList<writeturn::Waiting>());
    }
};

QTEST_GUILESS_MAIN(TestWriteTurn)
#include "tst_writeturn.moc"
