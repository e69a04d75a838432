#include <QAbstractItemModelTester>
#include <QTest>

#include "core/moneyamount.h"
#include "platform/ui/valuerowsmodel.h"

namespace {

struct Facility
{
    QString code;
    std::optional<MoneyAmount> amount;
};

using Model = ValueRowsModel<Facility>;

QList<Model::Column> columns()
{
    return {{QStringLiteral("Kode"), [](const Facility &f) { return f.code; }},
            {QStringLiteral("Fasilitas"), [](const Facility &f) { return f.amount ? f.amount->toGroupedString() : QString(); },
             Qt::AlignRight | Qt::AlignVCenter}};
}

QStringList shown(const Model &m)
{
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows << m.data(m.index(r, 0)).toString() + QLatin1Char('|') + m.data(m.index(r, 1)).toString();
    return rows;
}

} // namespace

// The grid model over value rows: the text a column shows of a value, the value read back
// as it was put in, and the blank row that stands for "no rows yet", under the model tester.
class TestValueRowsModel : public QObject
{
    Q_OBJECT
private slots:
    // Each edit in turn, from one blank row: what the grid shows and whether a value stands behind row 0.
    void edits_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("valueAtFirstRow");
        QTest::newRow("the blank row alone") << 0 << QStringList{"|"} << false;
        QTest::newRow("an append takes the blank row's place") << 1 << QStringList{"01|50,000,000.00"} << true;
        QTest::newRow("a second append goes below") << 2 << QStringList{"01|50,000,000.00", "02|"} << true;
        QTest::newRow("a row rewritten in place") << 3 << QStringList{"01|0.01", "02|"} << true;
        QTest::newRow("a row removed") << 4 << QStringList{"02|"} << true;
        QTest::newRow("every row replaced") << 5 << QStringList{"03|1,234.50"} << true;
    }
    void edits()
    {
        QFETCH(int, steps);
        QFETCH(QStringList, expected);
        QFETCH(bool, valueAtFirstRow);
        Model m(columns());
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.showBlankRow();
        const std::function<void()> edit[] = {
            [&] { m.append({"01", MoneyAmount::fromCents(5'000'000'000)}); },
            [&] { m.append({"02", std::nullopt}); },
            [&] { m.setRow(0, {"01", MoneyAmount::fromCents(1)}); },
            [&] { QVERIFY(m.removeRow(0)); },
            [&] { m.setRows({{"03", MoneyAmount::fromCents(123450)}}); },
        };
        for (int i = 0; i < steps; ++i)
            edit[i]();
        QCOMPARE(shown(m), expected);
        QCOMPARE(m.at(0) != nullptr, valueAtFirstRow);
        QCOMPARE(m.blankOnly(), !valueAtFirstRow);
    }

    // A value comes back whole, not through its text: a missing amount stays missing.
    void valuesComeBackWhole()
    {
        Model m(columns());
        m.setRows({{"01", std::nullopt}, {"02", MoneyAmount::fromCents(-999'999'999'999'999)}});
        QVERIFY(!m.at(0)->amount);
        QCOMPARE(m.at(1)->amount->cents(), -999'999'999'999'999);
        QCOMPARE(m.text(1, 1), QStringLiteral("-9,999,999,999,999.99"));
        QVERIFY(!m.at(2));
        QVERIFY(!m.at(-1));
    }

    // Headers and cells share their column's alignment.
    void headersAndAlignment()
    {
        Model m(columns());
        m.setRows({{"01", MoneyAmount()}});
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fasilitas"));
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(m.data(m.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    }
};

QTEST_MAIN(TestValueRowsModel)
#include "tst_valuerowsmodel.moc"
