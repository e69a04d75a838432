/*
 * Checks MoneyAmount, an amount held as a qint64 count of cents, so it runs from
 * -92233720368547758.08 to 92233720368547758.07. Text enters through parse, which takes grouping
 * commas, surrounding blanks, signs and exponents and gives no value on failure. Database values
 * enter through fromVariant, as nulls, integers, floats, text, byte arrays or bound amounts. Both
 * round half away from zero to the cent. Amounts leave as plain or comma-grouped text, or as a
 * QVariant that reads back as plain text. Sums, differences, negation and fromVariant throw
 * AmountOverflow past the range, and fromVariant throws it, with other words, for text that is no
 * number.
 */
#include <QTest>

#include "core/amountoverflow.h"
#include "core/moneyamount.h"

// Exact amounts: parsing, rounding half away from zero (negatives included), database
// values of either engine, and the two text forms.
class TestMoneyAmount : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole number") << "12" << true << qint64(1200);
        QTest::newRow("two decimals") << "1234.56" << true << qint64(123456);
        QTest::newRow("one decimal") << "0.5" << true << qint64(50);
        QTest::newRow("grouping commas") << "1,234,567.89" << true << qint64(123456789);
        QTest::newRow("blanks around") << "  7.10 " << true << qint64(710);
        QTest::newRow("leading point") << ".07" << true << qint64(7);
        QTest::newRow("trailing point") << "3." << true << qint64(300);
        QTest::newRow("plus sign") << "+2.50" << true << qint64(250);
        QTest::newRow("negative") << "-1234.50" << true << qint64(-123450);
        // 1234.565 is 123456.5 cents, so the half goes up to 123457; a 4 in that place leaves
        // 123456.
        QTest::newRow("third decimal 5 rounds up") << "1234.565" << true << qint64(123457);
        QTest::newRow("third decimal 4 rounds down") << "1234.564" << true << qint64(123456);
        QTest::newRow("negative half rounds away from zero") << "-1234.565" << true << qint64(-123457);
        // Under half a cent, a negative rounds to 0 rather than -1; exactly half, as the next row
        // shows, goes to -1.
        QTest::newRow("negative below half") << "-0.0049" << true << qint64(0);
        QTest::newRow("negative exactly half a cent") << "-0.005" << true << qint64(-1);
        QTest::newRow("many decimals") << "0.0049999999" << true << qint64(0);
        QTest::newRow("numeric text of the server") << "1234.5600" << true << qint64(123456);
        // 1.5e2 is 150, so 15000 cents; 125e-3 is 0.125, which is 12.5 cents, and the half rounds
        // up to 13.
        QTest::newRow("exponent from a float column") << "1.5e2" << true << qint64(15000);
        QTest::newRow("negative exponent") << "125e-3" << true << qint64(13);
        // 999999999999999999 cents fits under qint64's maximum of 9223372036854775807.
        QTest::newRow("large amount") << "9999999999999999.99" << true << qint64(999999999999999999LL);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("bare exponent") << "1e" << false << qint64(0);
        // Twenty whole digits make 9999999999999999999900 cents, beyond qint64, so parse returns
        // no value.
        QTest::newRow("beyond the cents range") << "99999999999999999999" << false << qint64(0);
        // 1e400 is past even a double's range.
        QTest::newRow("huge exponent") << "1e400" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, cents);
        const std::optional<MoneyAmount> amount = MoneyAmount::parse(text);
        QCOMPARE(amount.has_value(), valid);
        if (valid)
            QCOMPARE(amount->cents(), cents);
    }

    void rounded_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<int>("scale");
        QTest::addColumn<qint64>("expected");
        // A scale counts the decimals kept: at 0, 123456 cents (1234.56) becomes 1235.00, held as
        // 123500 cents.
        QTest::newRow("1234.56 to whole") << qint64(123456) << 0 << qint64(123500);
        QTest::newRow("1234.49 to whole") << qint64(123449) << 0 << qint64(123400);
        QTest::newRow("1234.50 to whole") << qint64(123450) << 0 << qint64(123500);
        QTest::newRow("-1234.50 to whole") << qint64(-123450) << 0 << qint64(-123500);
        QTest::newRow("-1234.49 to whole") << qint64(-123449) << 0 << qint64(-123400);
        // At scale 1 the 5 cents of 0.05 are half a tenth, rounding away from zero to 0.10, or to
        // -0.10 below zero.
        QTest::newRow("0.05 to one decimal") << qint64(5) << 1 << qint64(10);
        QTest::newRow("-0.05 to one decimal") << qint64(-5) << 1 << qint64(-10);
        QTest::newRow("0.04 to one decimal") << qint64(4) << 1 << qint64(0);
        QTest::newRow("two decimals unchanged") << qint64(-123457) << 2 << qint64(-123457);
    }
    void rounded()
    {
        QFETCH(qint64, cents);
        QFETCH(int, scale);
        QFETCH(qint64, expected);
        QCOMPARE(MoneyAmount::fromCents(cents).rounded(scale).cents(), expected);
    }

    void fromVariant_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("null") << QVariant() << qint64(0);
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<double>()) << qint64(0);
        // Integers are whole units: 100 becomes 10000 cents and -7 becomes -700.
        QTest::newRow("integer") << QVariant(100) << qint64(10000);
        QTest::newRow("long long") << QVariant(qint64(-7)) << qint64(-700);
        // A double is read as the short decimal it prints as. The binary values of 1.005, 0.285
        // and 2.675 lie just below those halves, yet they round up to 101, 29 and 268.
        QTest::newRow("double 0.29") << QVariant(0.29) << qint64(29);
        QTest::newRow("double 1234.56") << QVariant(1234.56) << qint64(123456);
        QTest::newRow("double -1234.56") << QVariant(-1234.56) << qint64(-123456);
        QTest::newRow("double 1.005 rounds up as its decimal") << QVariant(1.005) << qint64(101);
        QTest::newRow("double 0.285") << QVariant(0.285) << qint64(29);
        QTest::newRow("double -0.285") << QVariant(-0.285) << qint64(-29);
        QTest::newRow("double 2.675") << QVariant(2.675) << qint64(268);
        QTest::newRow("double 1.2344") << QVariant(1.2344) << qint64(123);
        QTest::newRow("float 0.5") << QVariant(0.5f) << qint64(50);
        QTest::newRow("double of ten digits") << QVariant(12345678901.23) << qint64(1234567890123LL);
        QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5600")) << qint64(123456);
        // A server's numeric text with 20 decimals still reads as 30 cents.
        QTest::newRow("numeric text of a sum") << QVariant(QStringLiteral("0.30000000000000000000")) << qint64(30);
        // Rounded from its digits, this value goes away from zero to -101 cents.
        QTest::newRow("numeric text of more decimals than 100 bits hold")
            << QVariant(QStringLiteral("-1.0050000000000000000000000000000000001")) << qint64(-101);
        QTest::newRow("negative text") << QVariant(QStringLiteral("-0.01")) << qint64(-1);
        QTest::newRow("a MoneyAmount") << QVariant::fromValue(MoneyAmount::fromCents(-5)) << qint64(-5);
    }
    void fromVariant()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, cents);
        QCOMPARE(MoneyAmount::fromVariant(value).cents(), cents);
    }

    // A database value beyond the range of an amount (a damaged file's, a foreign database's
    // wider column, a float of 10^38) was read as 0.00, or wrapped round when whole: it stops
    // with the overflow message, whichever form the engine hands it out in.
    void fromVariantBeyondAnAmountStops_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("read");   // the amount read, or the message it stops with
        // The overflow message is compared word for word with what fromVariant throws.
        const QString overflow = QStringLiteral("Arithmetic overflow error converting expression to data type numeric.");
        // A QByteArray variant stands for the embedded engine's exact text, as the row that uses
        // it names.
        const auto bytes = [](const char *text) { return QVariant(QByteArray(text)); };
        // qint64's maximum, 9223372036854775807 cents, is the largest amount; one cent more
        // overflows as text in either sign.
        QTest::newRow("the largest amount as text") << QVariant(QStringLiteral("92233720368547758.07")) << "92233720368547758.07";
        QTest::newRow("a cent beyond, as text") << QVariant(QStringLiteral("92233720368547758.08")) << overflow;
        QTest::newRow("a cent beyond below zero, as text") << QVariant(QStringLiteral("-92233720368547758.08")) << overflow;
        QTest::newRow("a text of 37 digits") << QVariant(QStringLiteral("10000000000000000000000000000000000.00")) << overflow;
        // 1e17 is 10^19 cents, past qint64's maximum of about 9.22 × 10^18, so an exponent is held
        // to the same range.
        QTest::newRow("an exponent beyond, as text") << QVariant(QStringLiteral("1e17")) << overflow;
        QTest::newRow("the embedded engine's exact text") << bytes("100000000000000000000.00") << overflow;
        QTest::newRow("a float of 10^17") << QVariant(1e17) << overflow;
        QTest::newRow("a float of -10^38") << QVariant(-1e38) << overflow;
        // Infinity and NaN as floats, and NaN or -nan as text, stop with the overflow message,
        // while Infinity as text is called no amount further down.
        QTest::newRow("an infinite float") << QVariant(std::numeric_limits<double>::infinity()) << overflow;
        QTest::newRow("a float that is no number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << overflow;
        QTest::newRow("a NUMERIC's NaN, as text") << QVariant(QStringLiteral("NaN")) << overflow;
        QTest::newRow("a NUMERIC's -NaN, as text") << QVariant(QStringLiteral("-nan")) << overflow;
        // Integers are whole units, so 92233720368547758 is 9223372036854775800 cents and fits,
        // while 10^18 is 10^20 cents and does not.
        QTest::newRow("the largest whole amount as an integer") << QVariant(qint64(92'233'720'368'547'758LL)) << "92233720368547758.00";
        QTest::newRow("an integer beyond") << QVariant(qint64(1'000'000'000'000'000'000LL)) << overflow;
        // Times 100 this is -9223372036854775900, below qint64's minimum of -9223372036854775808.
        QTest::newRow("an integer beyond below zero") << QVariant(qint64(-92'233'720'368'547'759LL)) << overflow;
        // The unsigned maximum is past the range even before it is scaled to cents.
        QTest::newRow("an unsigned integer beyond") << QVariant(std::numeric_limits<quint64>::max()) << overflow;
    }
    void fromVariantBeyondAnAmountStops()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, read);
        // Either the amount's text or the thrown message lands in actual, so one comparison covers
        // both outcomes.
        QString actual;
        try {
            actual = MoneyAmount::fromVariant(value).toPlainString();
        } catch (const AmountOverflow &e) {
            actual = e.message();
        }
        QCOMPARE(actual, read);
    }

    // A stored text that is no number ("12abc", a NUMERIC's Infinity as PostgreSQL hands it
    // out) was read as 0.00, so a posting or a report went on as if the amount were nothing:
    // it stops with words that quote the value and say it is no amount. NULL is still 0.
    void fromVariantOfNoNumberStops_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("read");   // the amount read, or the message it stops with
        // The expected words are built the way the thrown message reads, with the stored value
        // quoted inside.
        const auto notAnAmount = [](const char *value) {
            return QStringLiteral("Nilai \"%1\" bukan jumlah uang.").arg(QLatin1String(value));
        };
        QTest::newRow("letters after digits") << QVariant(QStringLiteral("12abc")) << notAnAmount("12abc");
        QTest::newRow("a NUMERIC's Infinity") << QVariant(QStringLiteral("Infinity")) << notAnAmount("Infinity");
        QTest::newRow("a NUMERIC's -Infinity") << QVariant(QStringLiteral("-Infinity")) << notAnAmount("-Infinity");
        QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << notAnAmount("inf");
        // An empty text is no amount and throws, whereas a null QString variant two rows down
        // reads as 0.00.
        QTest::newRow("an empty text") << QVariant(QStringLiteral("")) << notAnAmount("");
        QTest::newRow("the embedded engine's blob of letters") << QVariant(QByteArray("12abc")) << notAnAmount("12abc");
        // In this row the quoted value is cut after 40 characters and ends with three dots.
        QTest::newRow("a long text, shortened")
            << QVariant(QStringLiteral("this is a note a foreign tool wrote into the amount column"))
            << notAnAmount("this is a note a foreign tool wrote into...");
        QTest::newRow("NULL reads as 0") << QVariant(QMetaType(QMetaType::QString)) << "0.00";
        // Blanks around a number are trimmed before reading, so this text is 12.50.
        QTest::newRow("a number with blanks around it") << QVariant(QStringLiteral(" 12.50 ")) << "12.50";
    }
    void fromVariantOfNoNumberStops()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, read);
        QString actual;
        try {
            actual = MoneyAmount::fromVariant(value).toPlainString();
        } catch (const AmountOverflow &e) {
            actual = e.message();
        }
        QCOMPARE(actual, read);
    }

    void fromScaled_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("scale");
        QTest::addColumn<qint64>("cents");
        // units are counted at the given scale. At scale 1, 125 is 12.5, which is 1250 cents. At
        // scale 4, 12345 is 1.2345 and rounds to 123 cents, while 12350 is 123.5 cents and rounds
        // away from zero to 124, or to -124 below zero.
        QTest::newRow("whole units") << qint64(12) << 0 << qint64(1200);
        QTest::newRow("tenths") << qint64(125) << 1 << qint64(1250);
        QTest::newRow("cents") << qint64(125) << 2 << qint64(125);
        QTest::newRow("money of four decimals") << qint64(12345) << 4 << qint64(123);
        QTest::newRow("four decimals half") << qint64(12350) << 4 << qint64(124);
        QTest::newRow("negative four decimals half") << qint64(-12350) << 4 << qint64(-124);
    }
    void fromScaled()
    {
        QFETCH(qint64, units);
        QFETCH(int, scale);
        QFETCH(qint64, cents);
        QCOMPARE(MoneyAmount::fromScaled(units, scale).cents(), cents);
    }

    void timesRate_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("product");
        // The product is rounded half away from zero to the cent: 0.01 × 2.50 is 0.025, giving
        // 0.03, and 0.01 × 2.49 is 0.0249, giving 0.02.
        QTest::newRow("rate 1 keeps the amount") << "1234.56" << "1.00" << "1234.56";
        QTest::newRow("rate 2.5") << "100.00" << "2.50" << "250.00";
        QTest::newRow("half a cent rounds up") << "0.01" << "2.50" << "0.03";
        QTest::newRow("just under half a cent rounds down") << "0.01" << "2.49" << "0.02";
        QTest::newRow("negative half rounds away from zero") << "-0.01" << "2.50" << "-0.03";
        QTest::newRow("rate 0 gives 0") << "500.00" << "0.00" << "0.00";
        // In cents, 9999999999999 × 1500000 is about 1.5 × 10^19, past qint64, before it is scaled
        // back to 149999999999985000 cents.
        QTest::newRow("large amount at a large rate, past 64 bits in between")
            << "99999999999.99" << "15000.00" << "1499999999999850.00";
    }
    void timesRate()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, product);
        const std::optional<MoneyAmount> result = MoneyAmount::parse(amount)->timesRate(*MoneyAmount::parse(rate));
        QVERIFY(result);
        QCOMPARE(result->toPlainString(), product);
    }
    void timesRateOutOfRange()
    {
        // timesRate reports a product past the range with an empty optional instead of throwing:
        // half the maximum times 3.00 is past it, and times 1.00 is itself.
        const MoneyAmount huge = MoneyAmount::fromCents(std::numeric_limits<qint64>::max() / 2);
        QVERIFY(!huge.timesRate(MoneyAmount::fromCents(300)));
        QVERIFY(huge.timesRate(MoneyAmount::fromCents(100)));
    }

    void text_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("zero") << qint64(0) << "0.00" << "0.00";
        QTest::newRow("one cent") << qint64(1) << "0.01" << "0.01";
        QTest::newRow("minus one cent") << qint64(-1) << "-0.01" << "-0.01";
        QTest::newRow("hundreds") << qint64(99999) << "999.99" << "999.99";
        // Grouping puts a comma every three whole digits counted from the point, and none at three
        // digits or fewer.
        QTest::newRow("thousands") << qint64(123456) << "1234.56" << "1,234.56";
        QTest::newRow("negative millions") << qint64(-123456789) << "-1234567.89" << "-1,234,567.89";
        // qint64's limits set the widest texts, 17 whole digits and two decimals.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92233720368547758.07"
                                 << "92,233,720,368,547,758.07";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-92233720368547758.08"
                                  << "-92,233,720,368,547,758.08";
    }
    void text()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, plain);
        QFETCH(QString, grouped);
        const MoneyAmount amount = MoneyAmount::fromCents(cents);
        QCOMPARE(amount.toPlainString(), plain);
        QCOMPARE(amount.toGroupedString(), grouped);
        // A QVariant of an amount converts to the plain text, without grouping.
        QCOMPARE(amount.toVariant().toString(), plain);
        if (cents != std::numeric_limits<qint64>::min())
            QCOMPARE(MoneyAmount::parse(grouped)->cents(), cents);
    }

    // Ten amounts of 0.10 sum to exactly 1.00, and 0.10 + 0.20 equals 0.30, which binary floating
    // point does not give.
    void arithmeticIsExact()
    {
        MoneyAmount sum;
        for (int i = 0; i < 10; ++i)
            sum += *MoneyAmount::parse(QStringLiteral("0.10"));
        QCOMPARE(sum, *MoneyAmount::parse(QStringLiteral("1.00")));
        QCOMPARE(*MoneyAmount::parse(QStringLiteral("0.10")) + *MoneyAmount::parse(QStringLiteral("0.20")),
                 *MoneyAmount::parse(QStringLiteral("0.30")));
        QCOMPARE((sum - MoneyAmount::fromCents(150)).cents(), qint64(-50));
        QCOMPARE((-sum).cents(), qint64(-100));
        QVERIFY(MoneyAmount().isZero());
        QVERIFY(MoneyAmount::fromCents(-1) < MoneyAmount());
    }

    // Sums and differences wrapped round past the range of an amount (undefined behaviour):
    // a total of ten lines of 9,999,999,999,999,999.99 came out as -84,467,440,737,095,516.26.
    void sumsAndDifferencesNeverWrap_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<char>("op");   // '+' or '-'
        QTest::addColumn<qint64>("b");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<bool>("overflows");
        // Each row is tried with the binary operator and again with the compound assignment,
        // expecting either the result or AmountOverflow.
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("largest plus one cent") << max << '+' << qint64(1) << qint64(0) << true;
        QTest::newRow("smallest minus one cent") << min << '-' << qint64(1) << qint64(0) << true;
        QTest::newRow("smallest plus minus one cent") << min << '+' << qint64(-1) << qint64(0) << true;
        QTest::newRow("largest minus minus one cent") << max << '-' << qint64(-1) << qint64(0) << true;
        QTest::newRow("largest plus largest") << max << '+' << max << qint64(0) << true;
        QTest::newRow("smallest minus largest") << min << '-' << max << qint64(0) << true;
        // The minimum's negative has no qint64, so 0 minus the minimum overflows, while max plus
        // min is exactly -1 because min is one below -max.
        QTest::newRow("zero minus smallest") << qint64(0) << '-' << min << qint64(0) << true;
        QTest::newRow("up to the largest exactly") << max - 1 << '+' << qint64(1) << max << false;
        QTest::newRow("down to the smallest exactly") << min + 1 << '-' << qint64(1) << min << false;
        QTest::newRow("largest plus smallest") << max << '+' << min << qint64(-1) << false;
        QTest::newRow("smallest minus smallest") << min << '-' << min << qint64(0) << false;
        QTest::newRow("largest minus largest") << max << '-' << max << qint64(0) << false;
        QTest::newRow("back into range from the largest") << max << '-' << max / 2 << max - max / 2 << false;
        // Nine times 999999999999999999 is 8999999999999999991 cents, under qint64's maximum; a
        // tenth line makes 9999999999999999990, which is past it.
        QTest::newRow("nine lines of the largest column amount and one more")
            << 9 * 999'999'999'999'999'999LL << '+' << 999'999'999'999'999'999LL << qint64(0) << true;
        QTest::newRow("nine lines of the largest column amount, shown beyond the column")
            << 8 * 999'999'999'999'999'999LL << '+' << 999'999'999'999'999'999LL << 9 * 999'999'999'999'999'999LL
            << false;
    }
    void sumsAndDifferencesNeverWrap()
    {
        QFETCH(qint64, a);
        QFETCH(char, op);
        QFETCH(qint64, b);
        QFETCH(qint64, result);
        QFETCH(bool, overflows);
        const MoneyAmount x = MoneyAmount::fromCents(a);
        const MoneyAmount y = MoneyAmount::fromCents(b);
        // running starts as a copy of x, so after a compound assignment throws it can be checked
        // against x.
        MoneyAmount running = x;
        try {
            const MoneyAmount plain = op == '+' ? x + y : x - y;
            // When a row expected overflow, QVERIFY2 prints the amount that came back instead.
            QVERIFY2(!overflows, qPrintable(plain.toPlainString()));
            QCOMPARE(plain.cents(), result);
        } catch (const AmountOverflow &e) {
            QVERIFY(overflows);
            QCOMPARE(e.message(), QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
        }
        try {
            // The ternary only picks which compound assignment runs; its value is unused.
            op == '+' ? running += y : running -= y;
            QVERIFY(!overflows);
            QCOMPARE(running.cents(), result);
        } catch (const AmountOverflow &) {
            QVERIFY(overflows);
            QCOMPARE(running, x);   // a running total that would overflow keeps its value
        }
    }

    // The negative of the smallest amount has no amount to be.
    void negationNeverWraps_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("zero") << qint64(0) << false;
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << false;
        QTest::newRow("one cent above the smallest") << std::numeric_limits<qint64>::min() + 1 << false;
        // The minimum's negative would be 9223372036854775808 cents, one past the maximum, so it
        // throws; one cent above the minimum negates without overflow.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << true;
    }
    void negationNeverWraps()
    {
        QFETCH(qint64, cents);
        QFETCH(bool, overflows);
        try {
            const MoneyAmount negative = -MoneyAmount::fromCents(cents);
            QVERIFY(!overflows);
            QCOMPARE(negative.cents(), -cents);
        } catch (const AmountOverflow &) {
            QVERIFY(overflows);
        }
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestMoneyAmount)
#include "tst_moneyamount.moc"
