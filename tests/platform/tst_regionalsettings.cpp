/*
 * Checks how locales are judged for reports: for each locale it compares the number text of 1234,
 * the short date format and whether the settings are accepted. A separate test checks that
 * overrideUserLocale replaces the locale userLocale() returns, and that passing std::nullopt falls
 * back to the system locale.
 */
#include <QTest>

#include "platform/locale/regionalsettings.h"

class TestRegionalSettings : public QObject
{
    Q_OBJECT
private slots:
    void check_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<bool>("accepted");
        // en_GB is the only row expected to be accepted; every other row differs from it in the
        // number text, the date format or both.
        QTest::newRow("en_GB: 1,234.00 and dd/MM/yyyy") << "en_GB" << "1,234.00" << "dd/MM/yyyy" << true;
        QTest::newRow("de_DE: grouping . and decimal ,") << "de_DE" << "1.234,00" << "dd.MM.yy" << false;
        QTest::newRow("id_ID: 1.234,00 fails on numbers alone") << "id_ID" << "1.234,00" << "dd/MM/yy" << false;
        // The escape is used because the French grouping separator here is a narrow no-break
        // space, not a plain space, and the comparison is exact.
        QTest::newRow("fr_FR: dd/MM/yyyy but blank grouping") << "fr_FR" << QStringLiteral("1\u202f234,00") << "dd/MM/yyyy" << false;
        QTest::newRow("en_US: M/d/yy") << "en_US" << "1,234.00" << "M/d/yy" << false;
        QTest::newRow("en_AU: d/M/yy") << "en_AU" << "1,234.00" << "d/M/yy" << false;
        QTest::newRow("nl_NL: dd-MM-yyyy") << "nl_NL" << "1.234,00" << "dd-MM-yyyy" << false;
        QTest::newRow("C: grouping still shown, d MMM yyyy") << "C" << "1,234.00" << "d MMM yyyy" << false;
    }
    void check()
    {
        QFETCH(QString, locale);
        QFETCH(QString, number);
        QFETCH(QString, shortDate);
        QFETCH(bool, accepted);
        const QLocale l(locale);
        QCOMPARE(regional::standardNumberText(l, 1234), number);
        QCOMPARE(regional::shortDateFormat(l), shortDate);
        // Acceptance is checked after the two texts, so a failing row first shows which of number
        // or date differs from what the row assumes.
        QCOMPARE(regional::settingsAccepted(l), accepted);
    }

    void overriddenLocaleStandsForTheUsers()
    {
        regional::overrideUserLocale(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(regional::userLocale().name(), QStringLiteral("de_DE"));
        // std::nullopt clears the override; the user locale is then expected to equal
        // QLocale::system() again.
        regional::overrideUserLocale(std::nullopt);
        QCOMPARE(regional::userLocale(), QLocale::system());
    }
};

QTEST_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
