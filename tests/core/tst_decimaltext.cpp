/*
 * Checks the decimal-text helpers with QTest's data-driven slots, where each _data slot fills a
 * table and the slot of the same name runs once per row. rounded turns text into text at a scale
 * or gives no value. cents reads text as a signed __int128 count of hundredths, which fromCents
 * writes back with two decimals. isNumber judges the form alone, and wholeDigits counts the digits
 * before the point. Reading hundredths stops at 36 digits, even for well-formed numbers.
 */
#include <QTest>

#include "core/decimaltext.h"

class TestDecimalText : public QObject
{
    Q_OBJECT
private slots:
    void rounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("expected");
        // Text with no more decimals than the scale comes back as given and unpadded, as "12.5"
        // and "42" show; only a text that is rounded comes back with exactly scale decimals.
        QTest::newRow("within the scale stays as it is") << "12.5" << 2 << "12.5";
        QTest::newRow("whole number") << "42" << 2 << "42";
        QTest::newRow("half rounds away from zero") << "2.345" << 2 << "2.35";
        QTest::newRow("negative half rounds away from zero") << "-2.345" << 2 << "-2.35";
        QTest::newRow("below half rounds down") << "2.3449999" << 2 << "2.34";
        // The carry runs through every 9: dropping the 5 of 999.995 adds one cent to 999.99 and
        // gives 1000.00, both decimals kept.
        QTest::newRow("carry into the whole part") << "999.995" << 2 << "1000.00";
        // With no whole digits the carry has to create one, so .995 becomes 1.00.
        QTest::newRow("carry from a fraction alone") << ".995" << 2 << "1.00";
        QTest::newRow("to whole units") << "7.5" << 0 << "8";
        // -0.004 rounds to no cents at all, and the zero is written without its minus.
        QTest::newRow("negative that rounds to zero loses its sign") << "-0.004" << 2 << "0.00";
        QTest::newRow("four decimals") << "1.23456" << 4 << "1.2346";
        // A double cannot hold this value exactly, so .13 must come from rounding the digits as
        // text.
        QTest::newRow("beyond double precision") << "12345678901234567.125" << 2 << "12345678901234567.13";
    }
    void rounded()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(QString, expected);
        QCOMPARE(decimaltext::rounded(text, scale).value_or(QStringLiteral("none")), expected);
    }

    void notNumbers_data()
    {
        QTest::addColumn<QString>("text");
        // Each text names its own row: empty text, a lone sign or point, two points, a decimal
        // comma, an exponent, a leading blank and letters.
        for (const char *t : {"", "-", ".", "1.2.3", "1,5", "1e5", " 1", "abc"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void notNumbers()
    {
        QFETCH(QString, text);
        QVERIFY(!decimaltext::rounded(text, 2).has_value());
    }

    // Hundredths of any width a sum reaches, read from and written as plain decimal text.
    void cents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cents");      // the hundredths' digits, "none" for no number
        QTest::addColumn<QString>("written");    // the hundredths written back
        QTest::newRow("two decimals") << "1234.56" << "123456" << "1234.56";
        QTest::newRow("no decimals") << "42" << "4200" << "42.00";
        QTest::newRow("one decimal") << ".5" << "50" << "0.50";
        QTest::newRow("half rounds away from zero") << "-0.005" << "-1" << "-0.01";
        QTest::newRow("a cent") << "0.01" << "1" << "0.01";
        QTest::newRow("zero below zero") << "-0.00" << "0" << "0.00";
        // These 19 digits of hundredths pass qint64's maximum of 9223372036854775807, so only a
        // 128-bit count holds them.
        QTest::newRow("beyond 64 bits") << "99999999999999999.90" << "9999999999999999990" << "99999999999999999.90";
        QTest::newRow("36 digits") << "-9999999999999999999999999999999999.99" << "-999999999999999999999999999999999999"
                                   << "-9999999999999999999999999999999999.99";
        QTest::newRow("37 digits") << "99999999999999999999999999999999999.99" << "none" << "";
        QTest::newRow("not a number") << "1,5" << "none" << "";
    }

    // A number of more digits than any sum of amounts has (a damaged value, a float of 10^38)
    // is no number of hundredths: without decimals, 35 or 36 whole digits were taken, so a
    // value of 37 or 38 digits of hundredths went on into sums that wrapped round.
    void centsOfWideNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");    // the hundredths written back, "none" for no number
        QTest::newRow("34 whole digits without decimals: 36 digits")
            << "9999999999999999999999999999999999" << "9999999999999999999999999999999999.00";
        QTest::newRow("leading zeros do not count")
            << "0009999999999999999999999999999999999.99" << "9999999999999999999999999999999999.99";
        QTest::newRow("35 whole digits without decimals") << "10000000000000000000000000000000000" << "none";
        QTest::newRow("35 whole digits below zero") << "-10000000000000000000000000000000000" << "none";
        QTest::newRow("36 whole digits without decimals") << "999999999999999999999999999999999999" << "none";
        QTest::newRow("35 whole digits and one decimal") << "10000000000000000000000000000000000.5" << "none";
        // Rounding .995 carries into a 35th whole digit, which makes 37 digits of hundredths.
        QTest::newRow("rounded up into a 37th digit") << "9999999999999999999999999999999999.995" << "none";
        QTest::newRow("the text of a float of 10^38") << "100000000000000000000000000000000000000" << "none";
        QTest::newRow("a cent beyond 128 bits") << "1701411834604692317316873037158841057.28" << "none";
    }
    void centsOfWideNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const std::optional<__int128> read = decimaltext::cents(text);
        QCOMPARE(read ? decimaltext::fromCents(*read) : QStringLiteral("none"), written);
        // Every row, refused ones included, must still pass isNumber: only its width keeps a
        // refused text from being read as hundredths.
        QVERIFY(decimaltext::isNumber(text));
    }
    void cents()
    {
        QFETCH(QString, text);
        QFETCH(QString, cents);
        QFETCH(QString, written);
        const std::optional<__int128> read = decimaltext::cents(text);
        QCOMPARE(read.has_value(), cents != QLatin1String("none"));
        if (!read)
            return;
        __int128 expected = 0;
        // QTest has no 128-bit column, so the expected count arrives as text; its digits after any
        // minus are summed into __int128, and the sign is applied afterwards.
        for (const QChar c : QStringView(cents).mid(cents.startsWith(QLatin1Char('-')) ? 1 : 0))
            expected = expected * 10 + c.digitValue();
        QVERIFY(*read == (cents.startsWith(QLatin1Char('-')) ? -expected : expected));
        QCOMPARE(decimaltext::fromCents(*read), written);
    }

    void wholeDigits()
    {
        // A sign and leading zeros are not counted: -0012345.678 has 5 whole digits, and the lone
        // 0 of 0.5 counts as none.
        QCOMPARE(decimaltext::wholeDigits(QStringLiteral("-0012345.678")), 5);
        QCOMPARE(decimaltext::wholeDigits(QStringLiteral("0.5")), 0);
        QCOMPARE(decimaltext::wholeDigits(QStringLiteral("1234567890123456")), 16);
    }
};

QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"
