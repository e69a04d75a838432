#include <QTest>

#include "platform/report/reportcontrol.h"
#include "platform/report/reportdocument.h"
#include "program/demomonth.h"
#include "reports/procedures/reportprocedures.h"
#include "reports/reporttesting.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"

// The monthly ledger of the demo month as its screen prints it, over account ranges that
// put the page breaks in different places.
class TestLedgerPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerReportProcedures(); }

    void accountHeaderKeepsItsFirstLine_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("pages");   // at least
        for (const auto &[first, pages] : {std::pair{"", 5}, {"1111", 4}, {"1201", 3}})
            newBackendRows(*first ? QStringLiteral("from %1").arg(QLatin1String(first)) : QStringLiteral("every account"),
                           [&](QTestData &r) { r << QString::fromLatin1(first) << pages; });
    }

    // BUKU BESAR (Bulanan) of the demo ended a page on "5103.0001.00 BIAYA LISTRIK &
    // TELEPON" and its SALDO AWAL line, its first movement on the next page: the opening
    // line was not kept with the account's header.
    void accountHeaderKeepsItsFirstLine()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, first);
        QFETCH(int, pages);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        TARVIK_NO_DBERROR({
            DemoMonth(db, 2017, 1).run();
            reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), 1, first.isEmpty() ? 0 : 1,
                                              first, QStringLiteral("9999"));
        });
        ReportControl control([&db] { return &db; });
        control.setDataFile(0, QStringLiteral("tmpBUKUBESAR_BLN"));
        control.setReportFileName(sourceTree() + QStringLiteral("/ReportGL/BUKUBESARBLN.RPT"));
        const std::shared_ptr<const ReportDocument> document = control.buildDocument();
        QVERIFY(document->pageCount() >= pages);
        for (int p = 0; p + 1 < document->pageCount(); ++p) {
            const QList<ReportLine> lines = document->pageLines(p);
            const ReportLine &last = lines.last();
            const QString where = QStringLiteral("page %1 ends on %2").arg(p + 1).arg(last.text + last.cells.join(' '));
            QVERIFY2(last.kind != ReportLine::Kind::GroupHeader, qPrintable(where));
            QVERIFY2(last.kind != ReportLine::Kind::Detail || last.cells.at(2) != QStringLiteral("SALDO AWAL"),
                     qPrintable(where));
        }
    }
};

QTEST_MAIN(TestLedgerPages)
#include "tst_ledgerpages.moc"
