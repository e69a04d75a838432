#include <QTest>

#include "core/moneyamount.h"
#include "posting/gl/accountscratch.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// A value read back as text that reads the same on both engines: NULL, amounts as plain
// decimals, the rest as it reads.
QString readBack(const QVariant &stored, const QString &type)
{
    if (stored.isNull())
        return QStringLiteral("NULL");
    if (type.startsWith(QLatin1String("NUMERIC")))
        return MoneyAmount::fromVariant(stored).toPlainString();
    return stored.toString();
}

QVariant amount(const char *text)
{
    return MoneyAmount::parse(QLatin1String(text))->toVariant();
}

} // namespace

class TestAccountScratch : public QObject
{
    Q_OBJECT
private slots:
    // The scratch table of a posting is filled on the engine's bulk path: every row given
    // arrives, in full batches and a part one, each value as data (text that would be a marker
    // of PostgreSQL's COPY, NULL apart from the empty text, every digit an amount column takes).
    void holdsTheRowsGiven_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("rows");
        struct Case
        {
            const char *name;
            const char *type;
            QVariant value;
            QString stored;
            int rows;
        };
        const QList<Case> cases = {
            {"movements of a chart of 20,000 accounts", "NUMERIC(18,2)", amount("-1234.05"), QStringLiteral("-1234.05"),
             20000},
            {"largest amount of the column", "NUMERIC(18,2)", amount("9999999999999999.99"),
             QStringLiteral("9999999999999999.99"), 3},
            {"NULL amount", "NUMERIC(18,2)", QVariant(), QStringLiteral("NULL"), 3},
            {"text with COPY's markers", "TEXT", QStringLiteral("a\tb\\N\\.\r\n") + sample::awkwardText(),
             QStringLiteral("a\tb\\N\\.\r\n") + sample::awkwardText(), 3},
            {"null QString writes the empty text", "TEXT", QString(), QString(), 3},
            {"flag", "SMALLINT", 1, QStringLiteral("1"), 3},
        };
        for (const Case &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.type) << c.value << c.stored << c.rows;
            });
    }
    void holdsTheRowsGiven()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QFETCH(int, rows);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        QList<QVariantList> given;
        for (int i = 0; i < rows; ++i)
            given << QVariantList{QStringLiteral("%1\t%2").arg(i, 5, 10, QLatin1Char('0')).arg(sample::awkwardText()), value};
        TARVIK_NO_DBERROR({
            TransactionGuard guard(db);
            AccountScratch scratch(db, QStringLiteral("test_scratch"), {QStringLiteral("VALUE ") + type}, given);
            QueryRows q = db.exec(QStringLiteral("SELECT ACCNO, VALUE FROM test_scratch ORDER BY ACCNO"));
            int i = 0;
            for (; q.next(); ++i) {
                QCOMPARE(q.value(0).toString(), given.at(qMin(i, rows - 1)).at(0).toString());
                QCOMPARE(readBack(q.value(1), type), stored);
            }
            QCOMPARE(i, rows);
        });
    }
};

QTEST_GUILESS_MAIN(TestAccountScratch)
#include "tst_accountscratch.moc"
