#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "support/sourcetree.h"

// The chart of accounts and cash/bank account screens, the parameter screen and the legacy
// import began plain transactions and wrote the year's balances, X_TAHUN and month tables
// over another program's closing: each writer had to remember to hold the year, and these
// forgot. A write of the year's data takes a YearTransaction, which holds the year as it
// begins; a plain TransactionGuard stays in the files listed here, whose transactions write
// none of that data, and in the database layer below the year.
namespace {

const QStringList plainTransactionFiles{
    "data/databasesetup.cpp",                 // a new database laid out
    "data/datahelpers.cpp",                   // a parameter's row, joining the caller's transaction
    "data/schema.cpp",                        // tables created
    "data/yeartransaction.h",                 // the year's own transaction
    "tables/users.cpp",                       // TBLUSER
    "masterdata/cashbanktypes.cpp",           // JENISKB
    "masterdata/transactiontypes.cpp",        // JENISTR's types; their totals are the posting's
    "posting/cashbank/untypedleglist.cpp",    // tmpERRKB made ready as the posting screen opens
    "posting/checks/unbalancecheck.cpp",      // the unbalance listing
    "posting/gl/glposting.cpp",               // the account check (ERROR); the posting holds the year
    "reports/layouts/layoutlines.cpp",        // the statement layouts
    "reports/layouts/layouttitles.cpp",
    "reports/procedures/reporttables.h",      // the report procedures' work tables
    "reports/statements/statementbuilder.cpp" // the statements' lines
};

// Each plain transaction begun outside the list, as "path:line", and each listed file that
// begins none (an entry left behind once its file holds the year).
QStringList plainTransactions(const QString &srcRoot)
{
    static const QRegularExpression guard(QStringLiteral("\\bTransactionGuard\\b"));
    QStringList found;
    const QMap<QString, QString> files = sourceFiles(srcRoot);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (file.key().startsWith(QLatin1String("platform/")))
            continue;
        const bool listed = plainTransactionFiles.contains(file.key());
        const QStringList lines = file.value().split(QLatin1Char('\n'));
        bool named = false;
        for (int i = 0; i < lines.size(); ++i) {
            if (!guard.match(lines.at(i)).hasMatch())
                continue;
            named = true;
            if (!listed)
                found << QStringLiteral("%1:%2 begins a transaction that does not hold the year").arg(file.key()).arg(i + 1);
        }
        if (listed && !named)
            found << file.key() + QStringLiteral(" is listed but begins no plain transaction");
    }
    return found;
}

} // namespace

class TestYearWrites : public QObject
{
    Q_OBJECT
private slots:
    // The check finds a plain transaction in an unlisted file and a listed file that holds
    // the year, and passes a listed file, the database layer and a name that only begins
    // like the guard's; the program's tree has none.
    void yearWritersHoldTheYear_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("small tree with two")
            << QStringLiteral("tests/program/yearwritesfixture/src")
            << QStringList{"posting/yearend/closingsteps.cpp:5 begins a transaction that does not hold the year",
                           "tables/users.cpp is listed but begins no plain transaction"};
        QTest::newRow("program") << QStringLiteral("src") << QStringList();
    }
    void yearWritersHoldTheYear()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, expected);
        QCOMPARE(plainTransactions(QDir(sourceTree()).filePath(root)), expected);
    }
};

QTEST_GUILESS_MAIN(TestYearWrites)
#include "tst_yearwrites.moc"
