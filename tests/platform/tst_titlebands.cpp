/*
 * Checks that each kind of title band gives the accessibility layer its title as its Name. The
 * white band is built with its title. The picture band is built around a label that holds its
 * title either from the start or only after the screen is first shown. QTRY_COMPARE runs pending
 * events and retries until the name matches.
 */
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/lookupbanner.h"
#include "platform/ui/whiteband.h"

// The title bands across the top of the screens gave the accessibility layer no text: a
// screen reader passed over the screen's title. Each reads out its title.
class TestTitleBands : public QObject
{
    Q_OBJECT
private slots:
    void readOutTheirTitle_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("titledLater");
        QTest::newRow("white band of the start-up screens") << "white" << "KALMERA VURADOD INDONESIA" << false;
        // The trailing blank must come through in the name as it stands.
        QTest::newRow("picture band titled when made") << "banner" << "Perkiraan " << false;
        QTest::newRow("picture band titled when the screen opens") << "banner" << "Pengeluaran" << true;
    }
    void readOutTheirTitle()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(bool, titledLater);
        QWidget screen;
        auto *layout = new QVBoxLayout(&screen);
        QWidget *band = nullptr;
        if (kind == QLatin1String("white")) {
            band = ui::whiteBand(title, &screen);
        } else {
            auto *label = new QLabel(titledLater ? QString() : title, &screen);
            band = ui::lookupBanner(label, screen.font(), &screen);
            // The label is given its text only after the screen is shown, so the band must follow
            // a later change of the label.
            if (titledLater) {
                screen.show();
                QVERIFY(QTest::qWaitForWindowExposed(&screen));
                label->setText(title);
            }
        }
        layout->addWidget(band);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(band)->text(QAccessible::Name), title);
    }
};

QTEST_MAIN(TestTitleBands)
#include "tst_titlebands.moc"
