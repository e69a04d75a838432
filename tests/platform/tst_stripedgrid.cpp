/*
 * Tests the list grid's sort proxy and striping together. Its generic comparison is checked both
 * ways round. Header clicks are then driven over a small text model: the first click on a column
 * sorts it up and marks its header "> ", and a second click sorts it down with "< ". Stripes
 * follow the shown row, clearing the sort brings back model order, and later model edits reach the
 * view.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPalette>
#include <QTest>

#include "platform/ui/gridsortproxy.h"
#include "platform/ui/stripedgrid.h"
#include "platform/ui/textrowsmodel.h"

// The shared list grid: its generic comparison, header marks and stripes that follow the
// shown order, under the model tester.
class TestStripedGrid : public QObject
{
    Q_OBJECT
private slots:
    void compareGeneric_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("numbers as numbers") << "2" << "10" << -1;
        // Read as numbers, 10 is greater than 9, even though the text "010" would sort before "9".
        QTest::newRow("codes with leading zeros as numbers") << "010" << "9" << 1;
        QTest::newRow("equal numbers written apart") << "1.50" << "1.5" << 0;
        QTest::newRow("negative number") << "-3" << "2" << -1;
        QTest::newRow("a number before a text") << "99" << "A" << -1;
        // Two dots keep these as text: "0002" and "0010" first differ at '0' against '1'.
        QTest::newRow("account numbers as text") << "1101.0002.00" << "1101.0010.00" << -1;
        QTest::newRow("text without case") << "kas" << "KAS" << 0;
        QTest::newRow("text in order") << "BANK" << "kas" << -1;
        QTest::newRow("empty text before a text") << "" << "A" << -1;
    }
    void compareGeneric()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int c = GridSortProxy::compareGeneric(a, b);
        // Only the sign of the result is checked, folded to -1, 0 or 1. The swapped call must give
        // the opposite sign.
        QCOMPARE((c > 0) - (c < 0), sign);
        const int r = GridSortProxy::compareGeneric(b, a);
        QCOMPARE((r > 0) - (r < 0), -sign);
    }

    void headerSortAndStripes()
    {
        TextRowsModel rows({QStringLiteral("KODE"), QStringLiteral("KETERANGAN")});
        rows.setRows({{"02", "BANK"}, {"10", "kas"}, {"01", "Giro"}});
        StripedGrid grid;
        grid.setSourceModel(&rows);
        grid.setHeaderSort(true);
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        GridSortProxy *proxy = grid.sortProxy();
        const auto codes = [&grid] {
            QStringList list;
            for (int r = 0; r < grid.model()->rowCount(); ++r)
                list << grid.text(r, 0);
            return list;
        };
        const auto header = [&grid](int c) { return grid.model()->headerData(c, Qt::Horizontal).toString(); };

        // Sorting descriptions up without case gives BANK, Giro, kas, so the codes come out 02,
        // 01, 10.
        proxy->sortByHeader(1);
        QCOMPARE(codes(), (QStringList{"02", "01", "10"}));
        QCOMPARE(header(1), QStringLiteral("> KETERANGAN"));
        proxy->sortByHeader(0);
        QCOMPARE(codes(), (QStringList{"01", "02", "10"}));
        QCOMPARE(header(0), QStringLiteral("> KODE"));
        QCOMPARE(header(1), QStringLiteral("KETERANGAN"));
        // A second click on the same column sorts it down.
        proxy->sortByHeader(0);
        QCOMPARE(codes(), (QStringList{"10", "02", "01"}));
        QCOMPARE(header(0), QStringLiteral("< KODE"));
        // Shown row 0 ("10") is row 1 of the model.
        QCOMPARE(grid.sourceRow(0), 1);

        // Stripes go by the shown position: white, button face, white.
        const QColor face = QApplication::palette().color(QPalette::Button);
        // Row 0 is white and odd rows take the button face, even though sorting moved the model
        // rows under them.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(grid.model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>(), r % 2 ? face : QColor(Qt::white));

        proxy->clearSort();
        QCOMPARE(codes(), (QStringList{"02", "10", "01"}));
        QCOMPARE(header(0), QStringLiteral("KODE"));
        QCOMPARE(proxy->sortedColumn(), -1);

        // A row set at the model's row count is added at the end. Removing model row 0 ("02") then
        // leaves 10, 01, 11 in model order.
        rows.setRow(3, {"11", "KAS KECIL"});
        rows.removeRowAt(0);
        QCOMPARE(codes(), (QStringList{"10", "01", "11"}));
    }
};

QTEST_MAIN(TestStripedGrid)
#include "tst_stripedgrid.moc"
