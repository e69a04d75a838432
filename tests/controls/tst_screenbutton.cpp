/*
 * Checks the buttons that screenparts makes for each screen family. Each button must carry the
 * object name and caption passed in, a fixed size with equal minimum and maximum, and the family's
 * raised setting. A caption too long for the family's width widens the button to its size hint
 * while the height stays. printButton makes a fixed, named print button with its own font.
 */
#include <QStyle>
#include <QTest>

#include "controls/screenbutton.h"
#include "controls/sorvelbutton.h"

namespace {

// Maps a row's family name to its style; any other name, here "journal 140", gives the journal
// style widened to 140.
screenparts::ButtonStyle styleNamed(const QString &family)
{
    if (family == QLatin1String("cash/bank"))
        return screenparts::cashBankButton();
    if (family == QLatin1String("master"))
        return screenparts::masterButton();
    if (family == QLatin1String("month-end"))
        return screenparts::monthEndButton();
    if (family == QLatin1String("journal"))
        return screenparts::journalButton();
    return screenparts::journalButton().widened(140);
}

} // namespace

// Each screen family keeps its own button size, whichever screen of the family makes it.
class TestScreenButton : public QObject
{
    Q_OBJECT
private slots:
    void familySizes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("raised");
        QTest::newRow("cash/bank") << "cash/bank" << "Tutup" << QSize(90, 30) << true;
        QTest::newRow("master") << "master" << "Tambah" << QSize(84, 30) << true;
        QTest::newRow("month-end") << "month-end" << "Proses" << QSize(90, 30) << false;
        QTest::newRow("journal") << "journal" << "Save" << QSize(80, 28) << true;
        // The widened style keeps the journal height of 28 and takes the new width.
        QTest::newRow("journal, widened") << "journal 140" << "Load Data Historis" << QSize(140, 28) << true;
    }
    void familySizes()
    {
        QFETCH(QString, family);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(bool, raised);
        QWidget screen;
        // The button is a child of screen, which deletes it when the test ends.
        SorvelButton *b = screenparts::button(styleNamed(family), QStringLiteral("cmdX"), caption, &screen);
        QCOMPARE(b->objectName(), QStringLiteral("cmdX"));
        QCOMPARE(b->caption(), caption);
        // Equal minimum and maximum sizes pin the button to the family's size.
        QCOMPARE(b->minimumSize(), size);
        QCOMPARE(b->maximumSize(), size);
        QCOMPARE(b->raised(), raised);
    }

    // A caption longer than the family's width widens the button, the height stays.
    void longCaptionWidens_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("height");
        QTest::newRow("cash/bank") << "cash/bank" << 30;
        QTest::newRow("master") << "master" << 30;
    }
    void longCaptionWidens()
    {
        QFETCH(QString, family);
        QFETCH(int, height);
        QWidget screen;
        SorvelButton *b = screenparts::button(styleNamed(family), QStringLiteral("cmdLOAD"),
                                              QStringLiteral("Load Data Historis dan Bersihkan Layar"), &screen,
                                              QStyle::SP_BrowserReload);
        // The button grows past the family's width and stops exactly at its size hint.
        QVERIFY(b->width() > styleNamed(family).width);
        QCOMPARE(b->width(), b->sizeHint().width());
        QCOMPARE(b->height(), height);
        // The standard icon passed last becomes the button's picture.
        QVERIFY(!b->picture().isNull());
    }

    void printButton()
    {
        QWidget screen;
        SorvelButton *b = screenparts::printButton(&screen);
        QCOMPARE(b->objectName(), QStringLiteral("btnCETAKLAPORAN"));
        QCOMPARE(b->caption(), QStringLiteral("Cetak Laporan"));
        QCOMPARE(b->minimumHeight(), 28);
        // The font is read through the "Font" property, not through QWidget::font.
        const QFont font = b->property("Font").value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(b->raised());
    }
};

QTEST_MAIN(TestScreenButton)
#include "tst_screenbutton.moc"
