#include <QAbstractItemModelTester>
#include <QTest>

#include "transactions/cashbank/kbitemsmodel.h"
#include "transactions/kbvouchertesting.h"

using namespace kbtest;

class TestKbVoucherItems : public QObject
{
    Q_OBJECT

private slots:
    // The running total follows adds, edits and deletes: debits plus, credits minus, any
    // other side nowhere; the value shown is the total without its sign.
    void totalRules_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("shown");
        // Steps: "+D 100" adds, "=1 C 100" changes item 1, "-2" deletes item 2.
        QTest::newRow("D 100 and C 30") << QStringList{"+D 100", "+C 30"} << qint64(7000) << "70.00";
        QTest::newRow("deleting the C item") << QStringList{"+D 100", "+C 30", "-2"} << qint64(10000) << "100.00";
        QTest::newRow("deleting the D item") << QStringList{"+D 100", "+C 30", "-1"} << qint64(-3000) << "30.00";
        QTest::newRow("edit D 100 to C 100") << QStringList{"+D 100", "=1 C 100"} << qint64(-10000) << "100.00";
        QTest::newRow("edit D 100 to D 150") << QStringList{"+D 100", "=1 D 150"} << qint64(15000) << "150.00";
        QTest::newRow("D 100 and C 100 cancel out") << QStringList{"+D 100", "+C 100"} << qint64(0) << "0.00";
        // As the month's checks count it: a side that is neither D nor C counts nowhere.
        QTest::newRow("an item on neither side counts nowhere") << QStringList{"+D 100", "+X 30"} << qint64(10000) << "100.00";
        QTest::newRow("only an item on neither side") << QStringList{"+x 30"} << qint64(0) << "0.00";
        QTest::newRow("odd cents stay exact")
            << QStringList{"+D 0.10", "+D 0.20", "+C 0.30", "+D 999999999999.99"} << qint64(99999999999999) << "999,999,999,999.99";
    }
    void totalRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(qint64, total);
        QFETCH(QString, shown);
        KbVoucherItems items;
        for (const QString &step : steps) {
            const QStringList parts = step.mid(1).split(QLatin1Char(' '));
            if (step.startsWith(QLatin1Char('+'))) {
                items.append(item("1111.0101.", "4101.0001.00", qPrintable(parts.at(0)), qPrintable(parts.at(1)), "X"));
            } else if (step.startsWith(QLatin1Char('='))) {
                items.change(parts.at(0).toInt() - 1,
                             item("1111.0101.", "4101.0001.00", qPrintable(parts.at(1)), qPrintable(parts.at(2)), "X"));
            } else {
                items.removeAt(parts.at(0).toInt() - 1);
            }
        }
        QCOMPARE(items.total().cents(), total);
        QCOMPARE(items.shownValue(), shown);
    }

    // "No" is the count plus one when an item is added, never renumbered: deleting the
    // second of three leaves "1" and "3", and the next item is "3" again.
    void numbering()
    {
        KbVoucherItems items;
        for (int i = 0; i < 3; ++i)
            items.append(item("1111.0101.", "4101.0001.00", "D", "1", "X"), 10 + i);
        items.removeAt(1);
        items.append(item("1111.0101.", "4101.0001.00", "D", "1", "X"));
        QStringList numbers;
        for (const KbVoucherItem &i : items.items())
            numbers << i.no;
        QCOMPARE(numbers, (QStringList{"1", "3", "3"}));
        QVERIFY(items.hasNotrx(12));
        QVERIFY(!items.hasNotrx(11));
        QVERIFY(!items.hasNotrx(0));
    }

    // The list's twelve columns: amounts in the voucher format, dates as dd/MM/yyyy, an item
    // without a work row shows no NO.TRX; the model keeps Qt's model rules through changes.
    // The Rate column showed "0,00" where every other amount shows "0.00": the rate was kept
    // as the line dialog's text, written in another locale's form.
    void modelColumns()
    {
        KbItemsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.append(item("1102.0001.", "4101.0001.00", "D", "1234567.5", "BUNGA", "GR-9", QDate(2017, 3, 1),
                          QDate(2017, 4, 30)),
                     42);
        model.append(item("1111.0101.", "5101.0001.00", "C", "0.05", "GAJI"));
        QStringList headers, first, second;
        for (int c = 0; c < model.columnCount(); ++c) {
            headers << model.headerData(c, Qt::Horizontal).toString();
            first << model.index(0, c).data().toString();
            second << model.index(1, c).data().toString();
        }
        QCOMPARE(headers, (QStringList{"No", "Kas/Bank", "Lawan", "Jenis TR", "DC", "Penjelasan Transaksi", "Nilai",
                                       "No. Giro/Cek", "Rate Bunga", "Periode Awal", "Periode Akhir", "NO.TRX"}));
        QCOMPARE(first, (QStringList{"1", "1102.0001.", "4101.0001.00", "", "D", "BUNGA", "1,234,567.50", "GR-9",
                                     "0.00", "01/03/2017", "30/04/2017", "42"}));
        QCOMPARE(second, (QStringList{"2", "1111.0101.", "5101.0001.00", "", "C", "GAJI", "0.05", "", "0.00", "", "", ""}));
        model.change(1, item("1111.0101.", "5101.0001.00", "D", "7", "GAJI"));
        model.setNotrx(1, 43);
        QCOMPARE(model.index(1, KbItemsModel::NoTrx).data().toString(), QStringLiteral("43"));
        model.remove(0);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.items().total().cents(), qint64(700));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // Amounts show as plain numbers while they are typed.
    void numberTexts_data()
    {
        QTest::addColumn<qint64>("amountCents");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << qint64(250000) << "2500";
        QTest::newRow("a tenth") << qint64(250050) << "2500.5";
        QTest::newRow("cents") << qint64(5) << "0.05";
        QTest::newRow("zero") << qint64(0) << "0";
    }
    void numberTexts()
    {
        QFETCH(qint64, amountCents);
        QFETCH(QString, plain);
        QCOMPARE(plainNumberText(MoneyAmount::fromCents(amountCents)), plain);
    }
};

QTEST_MAIN(TestKbVoucherItems)
#include "tst_kbvoucheritems.moc"
