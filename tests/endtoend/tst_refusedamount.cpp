#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "data/appstate.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formmasteraccount.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/formdetailtransaksi.h"
#include "transactions/journal/formdata_transaksiharian.h"

// An amount over its box's limit on every screen that has an amount box: the buttons that
// throw away what was typed (close, cancel, clear the screen) and Escape always work, the
// buttons that write wait for a right amount.

namespace {

// The working month January 2017 of the demo books, signed in as ADMIN: the opening
// balances may be typed.
void openJanuary(const TestDatabase &t)
{
    resetAppState();
    connectAppState(t.settings());
    AppState &s = appState();
    s.periodMonth = 1;
    s.periodYear = 2017;
    s.periodStart = QStringLiteral("01/01/ 2017");
    s.nextPeriodStart = QDate(2017, 2, 1);
    s.ledgerTable = QStringLiteral("[01GT0]");
    s.userName = QStringLiteral("ADMIN");
    s.confirmStyle = 292;
}

// A screen shown and active, the focus in its amount box, which is empty.
struct OpenScreen
{
    std::unique_ptr<QWidget> screen;
    AmountBox *box = nullptr;
};

OpenScreen openScreen(const QString &name)
{
    OpenScreen o;
    if (name == QLatin1String("chart of accounts")) {
        auto f = std::make_unique<formGL_PERKIRAAN>();
        f->opt_y->click();   // a posting account takes an opening balance in January
        o.box = f->tdbSAWAL;
        o.screen = std::move(f);
    } else if (name == QLatin1String("cash/bank accounts")) {
        auto f = std::make_unique<formMASTERACCOUNT>();
        o.box = f->txt_fasilitas;
        o.screen = std::move(f);
    } else if (name == QLatin1String("cash/bank voucher line")) {
        auto d = std::make_unique<formDETAILTRANSAKSI>();
        d->openDetail();
        o.box = d->txt_nilai;
        o.screen = std::move(d);
    } else {
        auto f = std::make_unique<formDATA_TRANSAKSIHARIAN>();
        f->txtREF->setText(QStringLiteral("JV-9"));
        f->dtpTANGGAL->setDate(QDate(2017, 1, 5));
        o.box = f->tdbTRAVA;
        o.screen = std::move(f);
    }
    // The focus starts in the amount box (on the journal voucher in its grid, whose Insert
    // shows the line), so no account box is left on the way.
    auto *journal = dynamic_cast<formDATA_TRANSAKSIHARIAN *>(o.screen.get());
    (journal ? static_cast<QWidget *>(journal->FLEX_GRID) : o.box)->setFocus();
    if (!showActive(*o.screen))
        qWarning("screen not active");
    if (journal) {
        QTest::keyClick(journal->FLEX_GRID, Qt::Key_Insert);
        settle();
        o.box->setFocus();
    }
    o.box->clearValue();
    settle();
    return o;
}

} // namespace

class TestRefusedAmount : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void cleanup() { resetAppState(); }

    // With an amount over its box's limit typed, Close, Cancel and "Bersihkan Layar" each
    // said "Nilai terlalu besar !" again and did nothing (the click that took the focus from
    // the box was held back like any other), so only Escape left the screen. A click on a
    // button that discards now goes through without a word and the refused amount is gone;
    // the buttons that write still say it and keep the focus in the box.
    void discardingButtonsAlwaysWork_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("button");   // its object name, or "Escape"
        QTest::addColumn<QString>("after");    // "gone": the box is no longer shown; "cleared"; "held"
        const QString opening = QStringLiteral("-999,999,999,999.00 s/d 999,999,999,999.00");
        const QString kb = QStringLiteral("-900,000,000,000.00 s/d 900,000,000,000.00");
        const QString journal = QStringLiteral("-999,999,999,999,999.99 s/d 999,999,999,999,999.99");
        const struct { const char *screen, *typed; QString range; const char *button, *after; } cases[] = {
            {"chart of accounts", "9999999999999", opening, "btn_tutup", "gone"},
            {"chart of accounts", "9999999999999", opening, "btn_bersih", "cleared"},
            {"chart of accounts", "9999999999999", opening, "btn_tambah", "held"},
            {"chart of accounts", "9999999999999", opening, "btn_ubah", "held"},
            {"chart of accounts", "9999999999999", opening, "Escape", "cleared"},
            {"cash/bank accounts", "9999999999999", kb, "btn_tutup", "gone"},
            {"cash/bank accounts", "9999999999999", kb, "btn_bersih", "cleared"},
            {"cash/bank accounts", "9999999999999", kb, "btn_tambah", "held"},
            {"cash/bank accounts", "9999999999999", kb, "btn_ubah", "held"},
            {"cash/bank accounts", "9999999999999", kb, "Escape", "cleared"},
            {"cash/bank voucher line", "9999999999999", kb, "cmdTUTUP", "gone"},
            {"cash/bank voucher line", "9999999999999", kb, "Escape", "gone"},
            {"cash/bank voucher line", "9999999999999", kb, "btn_tambah", "held"},
            {"journal voucher line", "9999999999999999", journal, "cmdCANCEL", "gone"},
            {"journal voucher line", "9999999999999999", journal, "cmdOK", "held"},
            {"journal voucher line", "9999999999999999", journal, "Escape", "cleared"},
        };
        for (const auto &c : cases)
            newBackendRows(QStringLiteral("%1, %2").arg(QLatin1String(c.screen), QLatin1String(c.button)),
                           [&c](QTestData &row) {
                               row << QString::fromLatin1(c.screen) << QString::fromLatin1(c.typed) << c.range
                                   << QString::fromLatin1(c.button) << QString::fromLatin1(c.after);
                           });
    }
    void discardingButtonsAlwaysWork()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, screen);
        QFETCH(QString, typed);
        QFETCH(QString, range);
        QFETCH(QString, button);
        QFETCH(QString, after);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        openJanuary(t);
        ScriptedSeam seam;
        OpenScreen o;
        TARVIK_NO_DBERROR(o = openScreen(screen));
        QCOMPARE(QApplication::focusWidget(), o.box);
        QTest::keyClicks(o.box, typed);
        QVERIFY(o.box->holdsRefusedAmount());
        QVERIFY(seam.messages.isEmpty());

        if (button == QLatin1String("Escape")) {
            QTest::keyClick(o.box, Qt::Key_Escape);
            settle();
            // The refusal is over: the box is left without a word.
            if (o.box->isVisible())
                QTest::keyClick(o.box, Qt::Key_Tab);
        } else {
            auto *clicked = o.screen->findChild<QWidget *>(button);
            QVERIFY(clicked);
            QTest::mouseClick(clicked, Qt::LeftButton);
        }
        settle();

        if (after == QLatin1String("held")) {
            QCOMPARE(seam.texts(), QStringList{QStringLiteral("Nilai terlalu besar !\r\nNilai harus diantara : ") + range});
            QCOMPARE(seam.messages.at(0).icon, ui::Icon::Exclamation);
            QVERIFY(o.box->isVisible());
            QCOMPARE(QApplication::focusWidget(), o.box);
            QCOMPARE(o.box->text(), typed);
            return;
        }
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join(QLatin1Char('|'))));
        QCOMPARE(o.box->isVisible(), after == QLatin1String("cleared"));
        // Mended: Escape did nothing on the chart of accounts, the cash/bank accounts and the
        // journal voucher, and left the refused amount in the hidden line dialog. A click and
        // Escape alike throw it away.
        QVERIFY(!o.box->holdsRefusedAmount());
        QVERIFY(o.box->value().isZero());
        if (auto *line = dynamic_cast<formDETAILTRANSAKSI *>(o.screen.get()))
            QVERIFY(!line->add_ok);
    }
};

QTEST_MAIN(TestRefusedAmount)
#include "tst_refusedamount.moc"
