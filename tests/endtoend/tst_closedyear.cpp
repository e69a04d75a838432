#include <QPointer>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "controls/sorvelbutton.h"
#include "platform/db/dbvalue.h"
#include "platform/locale/regionalsettings.h"
#include "posting/yearend/formtutuptahun.h"
#include "support/isolatedhome.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

using namespace programdriver;

namespace {

constexpr int kYear = 2017;

const QString restartText = QStringLiteral("Tutup tahun sudah dilakukan.\r\n"
                                           "Jalankan ulang program dan pilih tahun yang baru ....!");

// The items that open voucher entry, posting and the closing, with the screen each opens.
struct Item
{
    const char *menu;
    const char *item;
    const char *form;
};
const Item lockedItems[] = {
    {"DATA", "TRANSAKSI HARIAN", "formDATA_TRANSAKSIHARIAN"},
    {"&Transaksi", "Penerimaan Kas/Bank", "formPENERIMAANKB"},
    {"&Transaksi", "Pengeluaran Kas/Bank", "formPENERIMAANKB"},
    {"POSTING", "POSTING ", "formPOSTING"},
    {"&Sistem", "Posting Data", "formPOSTING_KB"},
    {"CLOSING", "TUTUP TAHUN", "formTUTUPTAHUN"},
};

QDate fiscalStart(Database &db)
{
    return dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
}

} // namespace

// The program stayed in month 12 of a year it had just closed: a second TUTUP TAHUN moved
// the fiscal year on again and December vouchers went into the emptied month tables of the
// new year. Once a closing has committed, nothing opens voucher entry, posting or the
// closing again until the program is started anew.
class TestClosedYear : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    QPointer<mdiTARVIK> m_window;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        regional::overrideUserLocale(QLocale(QStringLiteral("en_GB")));
    }
    void cleanupTestCase() { regional::overrideUserLocale(std::nullopt); }
    void cleanup() { endProgram(m_window); }

    void closedYearLocksTheProgram_data() { addBackendRows(QStringLiteral("December closed")); }
    void closedYearLocksTheProgram()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_closed"), kYear);
        prepareBranch(t.settings());
        ScriptedSeam seam;
        m_window = startProgram(seam, 12, kYear);
        QVERIFY(m_window);
        seam.clear();
        for (const Item &i : lockedItems)
            QVERIFY2(chooseMenu(*m_window, QLatin1String(i.menu), QLatin1String(i.item)), i.item);
        auto *closing = openForm<formTUTUPTAHUN>(*m_window, QStringLiteral("formTUTUPTAHUN"));
        QVERIFY(closing);
        QCOMPARE(seam.texts(), QStringList());

        seam.answer(ui::Answer::Yes);
        seam.answer(ui::Answer::Yes);
        QTest::mouseClick(closing->cmdPROSES, Qt::LeftButton);
        settle();
        QCOMPARE(seam.texts().mid(2), (QStringList{QStringLiteral("TUTUP TAHUN SELESAI...."), restartText}));
        QCOMPARE(seam.messages.last().icon, ui::Icon::Information);
        QCOMPARE(seam.messages.last().title, QStringLiteral("Kalmera"));
        QCOMPARE(fiscalStart(t.db()), QDate(kYear + 1, 1, 1));

        // The entry and posting screens are closed; the closing shows the new year.
        for (const Item &i : lockedItems)
            QCOMPARE(m_window->openScreen(QLatin1String(i.form)) != nullptr, QLatin1String(i.form) == QLatin1String("formTUTUPTAHUN"));
        seam.clear();
        for (const Item &i : lockedItems) {
            QVERIFY2(!chooseMenu(*m_window, QLatin1String(i.menu), QLatin1String(i.item)), i.item);
            if (QLatin1String(i.form) != QLatin1String("formTUTUPTAHUN"))
                QVERIFY(!m_window->showScreen(QLatin1String(i.form)));
        }
        QCOMPARE(seam.texts(), QStringList(std::size(lockedItems) - 1, restartText));
        QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("PERKIRAAN")));
        QCOMPARE(fiscalStart(t.db()), QDate(kYear + 1, 1, 1));
    }
};

QTEST_MAIN(TestClosedYear)
#include "tst_closedyear.moc"
