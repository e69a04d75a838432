#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "support/sourcetree.h"

// Every read of rows goes through the database layer's reader (QueryRows), which stops with
// the engine's error when a step fails: a query stepped anywhere else ends as if its rows
// had ended when the engine fails part-way. So no file under src/ outside platform/db names
// the engine's query classes: QSqlQuery, nor the models that step one themselves.
namespace {

// Where a file names one of the query classes, as "path:line names Class".
QStringList rawQueries(const QString &srcRoot)
{
    static const QRegularExpression queryClass(
        QStringLiteral("\\bQSql(Query|QueryModel|TableModel|RelationalTableModel)\\b"));
    QStringList found;
    const QMap<QString, QString> files = sourceFiles(srcRoot);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (file.key().startsWith(QLatin1String("platform/db/")))
            continue;
        const QStringList lines = file.value().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const auto match = queryClass.match(lines.at(i));
            if (match.hasMatch())
                found << QStringLiteral("%1:%2 names %3").arg(file.key()).arg(i + 1).arg(match.captured(0));
        }
    }
    return found;
}

} // namespace

class TestRowReading : public QObject
{
    Q_OBJECT
private slots:
    // The check finds each query class named outside the layer in a small tree, and passes
    // the layer's own use and a name that only begins like one; the program's tree has none.
    void queriesStayInTheLayer_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("small tree with two")
            << QStringLiteral("tests/program/rowreadingfixture/src")
            << QStringList{"reports/listings/accountlist.h:3 names QSqlQueryModel",
                           "reports/listings/accountlist.h:5 names QSqlQueryModel",
                           "tables/accounts.cpp:1 names QSqlQuery", "tables/accounts.cpp:5 names QSqlQuery"};
        QTest::newRow("program") << QStringLiteral("src") << QStringList();
    }
    void queriesStayInTheLayer()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, expected);
        QCOMPARE(rawQueries(QDir(sourceTree()).filePath(root)), expected);
    }
};

QTEST_GUILESS_MAIN(TestRowReading)
#include "tst_rowreading.moc"
