#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/listeditgrid.h"
#include "support/gridtesting.h"
#include "support/widgethelpers.h"
#include "platform/ui/textrowsmodel.h"

// The list-and-edit grid: which row a click or a key asks the screen to copy, and its two
// header sorts.
class TestListEditGrid : public QObject
{
    Q_OBJECT

    TextRowsModel m_rows{{QStringLiteral("KODE"), QStringLiteral("KETERANGAN")}};

    std::unique_ptr<ListEditGrid> makeGrid()
    {
        m_rows.setRows({{"02", "BANK"}, {"10", "kas"}, {"01", "Giro"}, {"03", "DEPOSITO"}});
        auto grid = std::make_unique<ListEditGrid>();
        grid->setSourceModel(&m_rows);
        grid->resize(300, 200);
        return grid;
    }

    static QList<int> copied(const QSignalSpy &spy)
    {
        QList<int> rows;
        for (const QList<QVariant> &args : spy)
            rows << args.at(0).toInt();
        return rows;
    }

private slots:
    // A click copies the clicked row; each scroll key copies the row selected when it goes
    // down, before the selection moves. With WhenRowChanged a key does not copy the row
    // the previous key copied (held at the last row), a click does not count.
    void keysCopyTheRowBeingLeft_data()
    {
        QTest::addColumn<bool>("always");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("always") << true << QList<int>{1, 1, 2, 3, 3, 3, 3};
        QTest::newRow("when the row changed") << false << QList<int>{1, 1, 2, 3, 3};
    }
    void keysCopyTheRowBeingLeft()
    {
        QFETCH(bool, always);
        QFETCH(QList<int>, expected);
        auto grid = makeGrid();
        grid->setKeyCopy(always ? ListEditGrid::KeyCopy::Always : ListEditGrid::KeyCopy::WhenRowChanged);
        QVERIFY(showActive(*grid));
        QSignalSpy spy(grid.get(), &ListEditGrid::copyRow);
        clickGridRow(grid.get(), 1);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid.get(), Qt::Key_Down);
        QCOMPARE(grid->selectedRow(), 3);
        clickGridRow(grid.get(), 3);
        QTest::keyClick(grid.get(), Qt::Key_PageDown);
        QCOMPARE(copied(spy), expected);
    }

    // Enter is the grid's own key: it raises enterPressed and copies nothing.
    void enterIsReported()
    {
        auto grid = makeGrid();
        QVERIFY(showActive(*grid));
        grid->selectRow(2);
        QSignalSpy copies(grid.get(), &ListEditGrid::copyRow);
        QSignalSpy enters(grid.get(), &ListEditGrid::enterPressed);
        QTest::keyClick(grid.get(), Qt::Key_Return);
        QCOMPARE(enters.size(), 1);
        QCOMPARE(copies.size(), 0);
        QCOMPARE(grid->selectedRow(), 2);
    }

    // The three header sorts: none, marked generic (numbers as numbers, text without case),
    // plain text with case and no mark. A header click copies no row.
    void headerSort_data()
    {
        QTest::addColumn<ListEditGrid::Sort>("sort");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("header");
        const QStringList unsorted{"BANK", "kas", "Giro", "DEPOSITO"};
        QTest::newRow("none") << ListEditGrid::Sort::None << 1 << unsorted << unsorted << "KETERANGAN";
        QTest::newRow("marked, text without case") << ListEditGrid::Sort::Marked << 1
                                                   << QStringList{"BANK", "DEPOSITO", "Giro", "kas"}
                                                   << QStringList{"kas", "Giro", "DEPOSITO", "BANK"} << "< KETERANGAN";
        QTest::newRow("plain text with case") << ListEditGrid::Sort::PlainText << 1
                                              << QStringList{"BANK", "DEPOSITO", "Giro", "kas"}
                                              << QStringList{"kas", "Giro", "DEPOSITO", "BANK"} << "KETERANGAN";
        QTest::newRow("marked, codes as numbers") << ListEditGrid::Sort::Marked << 0
                                                  << QStringList{"Giro", "BANK", "DEPOSITO", "kas"}
                                                  << QStringList{"kas", "DEPOSITO", "BANK", "Giro"} << "< KODE";
    }
    void headerSort()
    {
        QFETCH(ListEditGrid::Sort, sort);
        QFETCH(int, column);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, header);
        auto grid = makeGrid();
        grid->setSortStyle(sort);
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(showActive(*grid));
        QSignalSpy spy(grid.get(), &ListEditGrid::copyRow);
        clickGridHeader(grid.get(), column);
        QCOMPARE(gridColumn(grid.get(), 1), first);
        clickGridHeader(grid.get(), column);
        QCOMPARE(gridColumn(grid.get(), 1), second);
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), header);
        QCOMPARE(spy.size(), 0);
    }

    // Plain text orders by character codes: capitals before small letters.
    void plainTextIsCaseSensitive()
    {
        auto grid = makeGrid();
        m_rows.setRows({{"1", "kas"}, {"2", "KAS"}, {"3", "Kas"}, {"4", "BANK"}});
        grid->setSortStyle(ListEditGrid::Sort::PlainText);
        grid->sortProxy()->sortByHeader(1);
        QCOMPARE(gridColumn(grid.get(), 1), (QStringList{"BANK", "KAS", "Kas", "kas"}));
    }

    // A row added after a sort stays at the end until the next sort.
    void rowAddedAfterSortStaysLast()
    {
        auto grid = makeGrid();
        grid->setSortStyle(ListEditGrid::Sort::PlainText);
        grid->sortProxy()->sortByHeader(0);
        m_rows.setRow(m_rows.rowCount(), {"00", "AAA"});
        QCOMPARE(gridColumn(grid.get(), 0), (QStringList{"01", "02", "03", "10", "00"}));
        grid->sortProxy()->sortByHeader(0);
        grid->sortProxy()->sortByHeader(0);
        QCOMPARE(gridColumn(grid.get(), 0).first(), QStringLiteral("00"));
    }
};

QTEST_MAIN(TestListEditGrid)
#include "tst_listeditgrid.moc"
