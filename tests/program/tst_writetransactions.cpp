#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "support/sourcetree.h"

// The chart of accounts and cash/bank account screens, the parameter screen and the legacy
// import began plain transactions and wrote the year's balances, X_TAHUN and month tables
// over another program's closing: each writer had to remember to hold the year, and these
// forgot. Every write of the program runs in a WriteTransaction, which takes the write turn
// and holds the year as it begins (and the functions that write the year's data take one, so
// the compiler sees to them). A plain TransactionGuard stays in the database layer below the
// year and in the WriteTransaction itself.
namespace {

const QString writeTransactionHeader = QStringLiteral("data/writetransaction.h");

// Each plain transaction begun outside the database layer, as "path:line".
QStringList plainTransactions(const QString &srcRoot)
{
    static const QRegularExpression guard(QStringLiteral("\\bTransactionGuard\\b"));
    QStringList found;
    const QMap<QString, QString> files = sourceFiles(srcRoot);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (file.key().startsWith(QLatin1String("platform/")) || file.key() == writeTransactionHeader)
            continue;
        const QStringList lines = file.value().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (guard.match(lines.at(i)).hasMatch())
                found << QStringLiteral("%1:%2 begins a transaction that is not a WriteTransaction").arg(file.key()).arg(i + 1);
    }
    return found;
}

} // namespace

class TestWriteTransactions : public QObject
{
    Q_OBJECT
private slots:
    // The check finds a plain transaction outside the database layer, and passes the layer,
    // the WriteTransaction, a WriteTransaction and a name that only begins like the guard's;
    // the program's tree has none.
    void writersUseWriteTransactions_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("small tree with two")
            << QStringLiteral("tests/program/writetransactionsfixture/src")
            << QStringList{"posting/gl/glposting.cpp:3 begins a transaction that is not a WriteTransaction",
                           "posting/yearend/closingsteps.cpp:5 begins a transaction that is not a WriteTransaction"};
        QTest::newRow("program") << QStringLiteral("src") << QStringList();
    }
    void writersUseWriteTransactions()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, expected);
        QCOMPARE(plainTransactions(QDir(sourceTree()).filePath(root)), expected);
    }
};

QTEST_GUILESS_MAIN(TestWriteTransactions)
#include "tst_writetransactions.moc"
