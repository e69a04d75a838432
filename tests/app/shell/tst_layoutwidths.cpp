/*
 * Checks that the number columns of report layouts are wide enough for the widest value their
 * field's type can hold. widestValue turns a column type into that value, printed with two
 * decimals. checkNumberColumns compares it with each number column's width, asking a callback for
 * the type of the field the column shows. The last test walks every layout shipped under ReportGL
 * and takes the types from the schema and from the work tables the program makes at run time.
 */
#include <QDirIterator>
#include <QTest>

#include "data/schema.h"
#include "platform/report/layoutcheck.h"
#include "platform/report/reporterror.h"
#include "reports/procedures/reporttables.h"
#include "support/sourcetree.h"

namespace {

// The work tables the statements and the report procedures make at run time.
QList<schema::Table> runtimeTables()
{
    // The two statement work tables share one shape: a level and four columns of the amount type.
    const QString amount = QStringLiteral("NUMERIC(18,2)");
    QList<schema::Table> tables = {reporttables::trialBalance(), reporttables::monthLedger(), reporttables::yearLedger()};
    for (const char *name : {"TEMP_NERACA", "TEMP_RUGILABA"})
        tables << schema::Table{QString::fromLatin1(name), {{"LEVEL", "TINYINT"}, {"JUMLAH1", amount}, {"JUMLAH2", amount},
                                                            {"JUMLAH3", amount}, {"MUTASI", amount}}};
    return tables;
}

// The type of a field as the schema or the program's work tables declare it; empty when
// neither knows it.
QString schemaType(const FieldName &field)
{
    // Column names match case-insensitively, and a column the table lacks gives an empty type.
    const auto typeIn = [&field](const schema::Table &t) {
        for (const schema::Column &c : t.columns)
            if (c.name.compare(field.field, Qt::CaseInsensitive) == 0)
                return c.type;
        return QString();
    };
    // The schema is asked first. A work table is consulted only when the schema gives no type, and
    // the first work table with a matching name settles it, even with an empty answer.
    if (const QString type = typeIn(schema::table(field.table)); !type.isEmpty())
        return type;
    for (const schema::Table &t : runtimeTables())
        if (t.name.compare(field.table, Qt::CaseInsensitive) == 0)
            return typeIn(t);
    return QString();
}

ReportLayout layoutWithAmountColumn(int widthMm)
{
    // The first column is a right-aligned grouped amount of the given width, bound to ERROR.tramt.
    // The second, 20 mm wide, shows a date. "TEST.RPT" is the name each warning starts with.
    return ReportLayout::parse(QStringLiteral("TARVIK-REPORT 1\ntable 0 | ERROR\n"
                                              "column width=%1 right format=###,###,###,##0.00 | Jumlah | {ERROR.tramt}\n"
                                              "column width=20 | Tanggal | {ERROR.trdate}\n")
                                   .arg(widthMm),
                               QStringLiteral("TEST.RPT"));
}

} // namespace

class TestLayoutWidths : public QObject
{
    Q_OBJECT
private slots:
    void widestValueOfAType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("widest");   // in "###,###,###,##0.00"; empty: none
        // The integer digits are precision minus scale, and the value is printed with two
        // decimals, so NUMERIC(18,2) gives 16 nines. DECIMAL(10,4) gives -999,999.9999, which
        // rounds to -1,000,000.00. Types with more digits than an amount, no fixed width or no
        // number give no value.
        QTest::newRow("amount") << "NUMERIC(18,2)" << "-9,999,999,999,999,999.99";
        QTest::newRow("whole amount") << "numeric(16, 0)" << "-9,999,999,999,999,999.00";
        QTest::newRow("wider than an amount") << "NUMERIC(18,0)" << QString();
        QTest::newRow("rate of four decimals") << "DECIMAL(10,4)" << "-1,000,000.00";
        QTest::newRow("money") << "MONEY" << "-922,337,203,685,477.58";
        QTest::newRow("small money") << "SMALLMONEY" << "-214,748.36";
        QTest::newRow("int") << "INT" << "-2,147,483,648.00";
        QTest::newRow("smallint") << "SMALLINT" << "-32,768.00";
        QTest::newRow("bit") << "BIT" << "1.00";
        QTest::newRow("bigint is wider than an amount") << "BIGINT" << QString();
        QTest::newRow("float has no fixed width") << "FLOAT" << QString();
        QTest::newRow("text") << "VARCHAR(12)" << QString();
        QTest::newRow("date") << "DATETIME" << QString();
    }
    void widestValueOfAType()
    {
        QFETCH(QString, type);
        QFETCH(QString, widest);
        const auto value = widestValue(type);
        QCOMPARE(value.has_value(), !widest.isEmpty());
        if (value)
            QCOMPARE(value->toGroupedString(), widest);
    }

    // An amount column of 32 mm printed 1,000,000,000,000.00 as "1,000,000,000,0…".
    void narrowNumberColumnWarns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("warns");
        QTest::newRow("32 mm for NUMERIC(18,2)") << 32 << "NUMERIC(18,2)" << true;
        QTest::newRow("45 mm for NUMERIC(18,2)") << 45 << "NUMERIC(18,2)" << false;
        QTest::newRow("20 mm for SMALLINT") << 20 << "SMALLINT" << false;
        QTest::newRow("10 mm for SMALLINT") << 10 << "SMALLINT" << true;
        QTest::newRow("unknown field") << 10 << "" << false;
    }
    void narrowNumberColumnWarns()
    {
        QFETCH(int, width);
        QFETCH(QString, type);
        QFETCH(bool, warns);
        // Only tramt gets the row's type. Every other field reads as DATETIME, which is not a
        // number, so the amount column alone decides whether a warning comes.
        const QStringList warnings = checkNumberColumns(layoutWithAmountColumn(width), [&](const FieldName &f) {
            return f.field == QLatin1String("tramt") ? type : QStringLiteral("DATETIME");
        });
        QCOMPARE(warnings.size(), warns ? 1 : 0);
        if (warns)
            QVERIFY2(warnings.first().startsWith(QStringLiteral("TEST.RPT: the column Jumlah (%1 mm) cannot hold ").arg(width)),
                     qPrintable(warnings.first()));
    }

    // Every layout shipped under ReportGL, found by walking the folder so that a new one is
    // checked too, holds the widest value of every number column's field.
    void shippedLayoutsHoldTheirWidestValues()
    {
        const QString folder = sourceTree() + QStringLiteral("/ReportGL/");
        QStringList warnings;
        int layouts = 0;
        for (QDirIterator it(folder, {QStringLiteral("*.RPT"), QStringLiteral("*.rpt")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            // The name given to warnings is the path below ReportGL, because folder ends with the
            // separator.
            const ReportLayout layout = ReportLayout::load(path, path.mid(folder.size()));
            warnings << checkNumberColumns(layout, schemaType);
            ++layouts;
        }
        // At least five layouts must be found, so a wrong folder cannot pass by checking nothing.
        QVERIFY(layouts >= 5);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

// QTEST_MAIN supplies main(), and the moc include serves the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestLayoutWidths)
#include "tst_layoutwidths.moc"
