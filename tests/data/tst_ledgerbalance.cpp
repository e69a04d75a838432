/*
 * Inserts 25,000 four-line vouchers into the March ledger table inside one transaction, using a
 * prepared insert. It then reads every line back and sums debits and credits as MoneyAmount. Each
 * voucher has two debits a and b and two credits c and a + b - c, all odd cent amounts, so every
 * line read back shows whether a cent was lost. The running total of a + b gives the exact sum
 * expected on both sides. The random source has a fixed seed, so every run inserts the same
 * amounts; the write and read times are only logged.
 */
#include <QElapsedTimer>
#include <QTest>
#include <random>

#include "core/moneyamount.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

// Money is exact: 100,000 journal lines of odd cents go into a month ledger and come back
// through the layer with debits equal to credits to the cent.
class TestLedgerBalance : public QObject
{
    Q_OBJECT
private slots:
    void debitsEqualCreditsOverManyLines_data()
    {
        addBackendRows(QStringLiteral("100,000 lines"));
    }
    void debitsEqualCreditsOverManyLines()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        constexpr int vouchers = 25000; // four lines each
        std::mt19937_64 random(20170301);
        // Odd cents from 0.01 up to about ten billion.
        const auto oddCents = [&] { return qint64(random() % 500000000000LL) * 2 + 1; };

        QElapsedTimer clock;
        clock.start();
        qint64 expected = 0;
        {
            // One transaction holds all 100,000 inserts, and commit is reached only after the
            // loop.
            TransactionGuard guard(db);
            PreparedStatement insert = db.prepareInsertRow(QStringLiteral("[03GT0]"));
            // One row is reused for every line; only the reference, side and amounts change.
            // Positions 5, 6 and 7 are DC, TRAMT and TRAVA in the ledger tables' column order.
            QVariantList line = sample::ledgerLine(QString(), QString(), QString(), QDate(2017, 3, 15));
            for (int v = 0; v < vouchers; ++v) {
                const qint64 a = oddCents(), b = oddCents();
                // a + b is even, so (a + b) / 2 is a whole number of at least 1, and c is odd and
                // at most a + b - 1. The fourth amount a + b - c is then odd and positive. For
                // example, with a = 3 and b = 5, c is 1, 3, 5 or 7, and c = 5 leaves 3.
                const qint64 c = 1 + 2 * qint64(random() % quint64((a + b) / 2)); // odd, below a + b
                // The side letter is kept as a number beside its amount and turned back into a
                // one-character string below.
                const qint64 sides[4][2] = {{a, 'D'}, {b, 'D'}, {c, 'C'}, {a + b - c, 'C'}};
                line[0] = QStringLiteral("JV%1").arg(v);
                for (const auto &side : sides) {
                    // Written as text from whole cents, so no binary fraction enters on the way
                    // in.
                    const QString amount = MoneyAmount::fromCents(side[0]).toPlainString();
                    line[5] = QString(QChar(char16_t(side[1])));
                    line[6] = amount;
                    line[7] = amount;
                    insert.run(line);
                }
                expected += a + b;
            }
            guard.commit();
        }
        // restart returns the write time and starts timing the read.
        const qint64 writeMs = clock.restart();

        MoneyAmount debit, credit;
        int lines = 0;
        QueryRows q = db.exec(QStringLiteral("SELECT DC, TRAMT FROM [03GT0]"));
        while (q.next()) {
            const MoneyAmount amount = MoneyAmount::fromVariant(q.value(1));
            // An even amount would mean a cent was lost or gained on the way through the engine.
            QVERIFY(amount.cents() % 2 != 0);
            (q.value(0).toString() == QLatin1String("D") ? debit : credit) += amount;
            ++lines;
        }
        qInfo("%s: wrote %d lines in %lld ms, summed them in %lld ms", qPrintable(backendName(backend)), lines, writeMs,
              clock.elapsed());
        // Four lines per voucher, and both sides must reach the generated total exactly.
        QCOMPARE(lines, 4 * vouchers);
        QCOMPARE(debit.cents(), expected);
        QCOMPARE(credit.cents(), expected);
        QCOMPARE(debit, credit);
    }
};

QTEST_GUILESS_MAIN(TestLedgerBalance)
#include "tst_ledgerbalance.moc"
