/*
 * Checks ExactDecimal, a number taken only from plain decimal text and kept as that text, and its
 * QVariant. The variant carries ExactDecimal's own meta type, converts to the kept text and
 * converts back to an equal value. MoneyAmount::fromVariant reads such a variant, or a bound
 * MoneyAmount, as cents.
 */
#include <QTest>

#include "core/exactdecimal.h"
#include "core/moneyamount.h"

// Exact decimals of any scale: made only from plain decimal text, and read back as that text
// wherever their bound QVariant is asked for text, as amounts are.
class TestExactDecimal : public QObject
{
    Q_OBJECT
private slots:
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("four decimals") << "-999999999999999.9999" << "-999999999999999.9999";
        QTest::newRow("beyond a double") << "12345678901234567.125" << "12345678901234567.125";
        QTest::newRow("whole number") << "42" << "42";
        // A leading plus is accepted and dropped, while ".25" keeps its bare point, so text()
        // otherwise returns the digits as given.
        QTest::newRow("plus sign dropped") << "+1.5" << "1.5";
        QTest::newRow("fraction alone") << ".25" << ".25";
        // Each refused text is quoted into its row's name, so empty and blank texts still give
        // distinct names.
        for (const char *t : {"", "-", ".", "1.2.3", "1,5", "1e5", " 1", "abc", "12345 KAS"})
            QTest::newRow(qPrintable(QStringLiteral("not a number: '%1'").arg(QLatin1String(t)))) << t << "none";
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const std::optional<ExactDecimal> number = ExactDecimal::fromText(text);
        QCOMPARE(number ? number->text() : QStringLiteral("none"), kept);
        if (!number)
            return;
        const QVariant bound = number->toVariant();
        QCOMPARE(bound.metaType(), QMetaType::fromType<ExactDecimal>());
        QCOMPARE(bound.toString(), kept);
        QCOMPARE(bound.value<ExactDecimal>(), *number);
    }

    // A bound amount or decimal read back through MoneyAmount::fromVariant keeps its cents.
    void readAsAmounts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("amount") << MoneyAmount::fromCents(-999'999'999'999'999'999LL).toVariant()
                                << qint64(-999'999'999'999'999'999LL);
        // 2.6750 is 267.5 cents, and the half rounds away from zero to 268.
        QTest::newRow("decimal of four places") << ExactDecimal::fromText(QStringLiteral("2.6750"))->toVariant()
                                                << qint64(268);
        // These 18 significant digits exceed what a double holds exactly, and the cents must still
        // match to the last digit.
        QTest::newRow("long decimal") << ExactDecimal::fromText(QStringLiteral("1234567890123456.78"))->toVariant()
                                      << qint64(123'456'789'012'345'678LL);
    }
    void readAsAmounts()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, cents);
        QCOMPARE(MoneyAmount::fromVariant(value).cents(), cents);
    }
};

QTEST_GUILESS_MAIN(TestExactDecimal)
#include "tst_exactdecimal.moc"
