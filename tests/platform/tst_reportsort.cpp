#include <QTest>
#include <algorithm>

#include "core/moneyamount.h"
#include "platform/report/reportdata.h"
#include "platform/report/reporttable.h"
#include "support/testdatabase.h"

namespace {

// Grouped by day (newest first), then by code, then by amount (largest first).
const char *kSortedLayout = R"(TARVIK-REPORT 1
table 0 | SORTED
group | GROUP1;{SORTED.DAY};ANYCHANGE;D
sort | +{SORTED.CODE}
sort | -{SORTED.AMT}
column width=20 | Id | {SORTED.ID}
column width=20 | Code | {SORTED.CODE}
column width=30 right format=###,##0.00 | Amount | {SORTED.AMT}
column width=30 format=dd/MM/yyyy-HH:mm | When | {SORTED.DAY}
groupheader | Day {SORTED.DAY}
groupfooter | ({count})
grouptotal | {SORTED.AMT}
reportfooter | All ({count})
reporttotal | {SORTED.AMT}
)";

// Rows whose keys tie, differ only in case or trailing blanks, are missing, or sort
// beyond ASCII.
void fillSorted(Database &db, int rows)
{
    db.execute(QStringLiteral("CREATE TABLE SORTED (ID INTEGER, CODE VARCHAR(12), DAY TIMESTAMP, AMT NUMERIC(15,2))"));
    const QStringList codes = {QStringLiteral("ab"),  QStringLiteral("AB"),  QStringLiteral("ab  "),
                               QStringLiteral("Ab"),  QStringLiteral("b"),   QString(),
                               QStringLiteral("a b"), QStringLiteral("zz"),  QStringLiteral("ZZ "),
                               QStringLiteral("ab\t"), QStringLiteral("straße"), QStringLiteral("STRASSE"),
                               QStringLiteral("éa"),  QStringLiteral("Éa")};
    PreparedStatement insert = db.prepareInsertRow(QStringLiteral("SORTED"));
    for (int i = 0; i < rows; ++i) {
        const int c = i * 3 % int(codes.size());
        const QVariant code = c == 5 ? QVariant() : QVariant(codes.at(c));
        const int d = i * 5 % 6;
        const QVariant day = d == 0 ? QVariant()
                                    : QVariant(QDateTime(QDate(2017, 3, 1 + d % 3), QTime(d == 4 ? 9 : 0, 0)));
        const QVariant amount = i % 11 == 0 ? QVariant() : MoneyAmount::fromCents((i * 37 % 9 - 4) * 125).toVariant();
        insert.run({i, code, day, amount});
    }
}

// Every line of the report as text ("D id|code|amount", headers and footers).
QStringList describe(const QList<ReportLine> &lines)
{
    QStringList out;
    for (const ReportLine &l : lines)
        out << QStringLiteral("%1 %2 %3|%4").arg(int(l.kind)).arg(l.level).arg(l.text, l.cells.join(QLatin1Char('|')));
    return out;
}

QStringList detailIds(const QList<ReportLine> &lines)
{
    QStringList out;
    for (const ReportLine &l : lines)
        if (l.kind == ReportLine::Kind::Detail)
            out << l.cells.first();
    return out;
}

} // namespace

class TestReportSort : public QObject
{
    Q_OBJECT
private slots:
    // However many records are sorted in memory at once, the report's records come out in
    // the order of a plain stable sort by the formulas' own comparison: case and trailing
    // blanks do not count, missing values first, equal keys in the order they were read.
    void sortsAsTheFormulasCompare_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("run");
        for (int run : {1, 3, 7, 1000000})
            newBackendRows(QStringLiteral("%1 record(s) a run").arg(run), [run](QTestData &row) { row << run; });
    }

    void sortsAsTheFormulasCompare()
    {
        QFETCH(Backend, backend);
        QFETCH(int, run);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Empty);
        constexpr int rows = 120;
        TARVIK_NO_DBERROR(fillSorted(t.db(), rows));
        const ReportLayout layout = ReportLayout::parse(QString::fromUtf8(kSortedLayout), QStringLiteral("sorted"));
        const ReportDataBuilder builder(layout, run);
        const QStringList fields = builder.fieldsRead(0);

        ReportTable table;
        TARVIK_NO_DBERROR(table = readReportTable(t.db(), QStringLiteral("SORTED"), fields));
        QCOMPARE(table.rows.size(), rows);
        const int id = table.columnIndex(QStringLiteral("ID"));
        const int code = table.columnIndex(QStringLiteral("CODE"));
        const int day = table.columnIndex(QStringLiteral("DAY"));
        const int amt = table.columnIndex(QStringLiteral("AMT"));
        QList<QVector<FormulaValue>> sorted = table.rows;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto &a, const auto &b) {
            if (const int c = FormulaValue::sortCompare(a.at(day), b.at(day)))
                return c > 0;
            if (const int c = FormulaValue::sortCompare(a.at(code), b.at(code)))
                return c < 0;
            return FormulaValue::sortCompare(a.at(amt), b.at(amt)) > 0;
        });
        QStringList expected;
        QHash<QString, QString> when;   // by ID
        const ValueFormat format = ValueFormat::parse(QStringLiteral("dd/MM/yyyy-HH:mm"));
        for (const auto &r : std::as_const(sorted)) {
            expected << r.at(id).displayText();
            when.insert(r.at(id).displayText(), format.apply(r.at(day)));
        }

        QList<ReportLine> lines;
        TARVIK_NO_DBERROR({
            ReportTableReader reader(t.db(), QStringLiteral("SORTED"), fields);
            builder.build(reader.columns(), [&reader](QVector<FormulaValue> &row) { return reader.next(row); }, {},
                          [&lines](ReportLine &&line) { lines << std::move(line); });
        });
        QCOMPARE(detailIds(lines), expected);
        // Each line prints its own day and time, however many lines before it printed the same.
        for (const ReportLine &l : std::as_const(lines))
            if (l.kind == ReportLine::Kind::Detail)
                QCOMPARE(l.cells.at(3), when.value(l.cells.first()));
        // The same lines, headers and totals as when all is sorted in memory at once.
        QCOMPARE(describe(lines), describe(ReportDataBuilder(layout, 1000000).build({table}).lines));
    }
};

QTEST_MAIN(TestReportSort)
#include "tst_reportsort.moc"
