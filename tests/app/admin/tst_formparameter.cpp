/*
 * Qt Test cases for the company parameter screen, each run once per backend through data rows.
 * Each test builds a test database, seeds the parameter keys with addParameters, connects the app
 * state and opens the screen, either through the main window's SYSTEM menu or directly; a
 * ScriptedSeam created just before the save click captures the message boxes it shows. The checks
 * read TBLPARAMETER back through stored, storedStart and rowsOf and compare the session's company
 * fields. init and cleanup reset the app state, so one test's user level or period cannot leak
 * into the next.
 */
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/admin/companyparameters.h"
#include "app/admin/formparameter.h"
#include "data/appstate.h"
#include "data/datahelpers.h"
#include "app/shell/mditarvik.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/accountbox.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/refusingtrigger.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// The fiscal-year start seeded in X_TAHUN, expected back wherever a save must leave it alone.
const QDate yearStart(2017, 1, 1);

// Every key but X_REVACC, which a new database lacks.
void addParameters(Database &db)
{
    // Text keys are saved with an empty amount and date under type "1"; X_TAHUN below is a date
    // under type "3".
    const auto text = [&db](const char *key, const char *value) {
        saveParameter(db, QLatin1String(key), QLatin1String(value), MoneyAmount(), QDate(), QStringLiteral("1"));
    };
    text("X_COMP", "PT. KALMERA");
    text("X_COMPANY", "CABANG JAKARTA");
    text("X_KODE", "KP");
    text("X_PLACC", "3101.0001.00");
    text("X_RETAIN", "3102.0001.00");
    saveParameter(db, QStringLiteral("X_TAHUN"), QString(), MoneyAmount(), yearStart, QStringLiteral("3"));
}

QString stored(Database &db, const QString &key)
{
    // Reads a text key under type "1"; a key with no row is expected to read as an empty string.
    return dbvalue::toText(getParameter(db, key, QStringLiteral("1")));
}

QDate storedStart(Database &db)
{
    // Reads the fiscal-year start under type "3", the same type addParameters wrote it with.
    return dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
}

int rowsOf(Database &db, const QString &key)
{
    // Counts rows rather than reading a value, so a key written once gives 1 and a missing key 0.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLPARAMETER WHERE keterangan = ?"), {key}).toInt();
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

QAction *systemItem(mdiTARVIK &w, const QString &text)
{
    // Walks the menu bar for SYSTEM, then its items for the given text; gives nullptr when either
    // is missing.
    for (QAction *menu : w.menuBar()->actions())
        if (menu->text() == QLatin1String("SYSTEM"))
            for (QAction *item : menu->menu()->actions())
                if (item->text() == text)
                    return item;
    return nullptr;
}

} // namespace

class TestFormParameter : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole test case in initTestCase.
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Resetting before and after each test keeps user level, period and company fields from
    // carrying over.
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // Every level opens the screen from SYSTEM > PARAMETER and sees the stored values; only
    // an ADMIN may change the fiscal-year start, and a save by anyone else writes it back
    // unchanged.
    void openAndSaveByLevel_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("level");
        // Levels 0 to 4, one row per backend and level.
        for (int level = 0; level < 5; ++level)
            newBackendRows(QStringLiteral("level %1").arg(level), [level](QTestData &row) { row << level; });
    }
    void openAndSaveByLevel()
    {
        QFETCH(Backend, backend);
        QFETCH(int, level);
        TARVIK_TEST_DATABASE(t, backend);
        addParameters(t.db());
        connectAppState(t.settings());
        // The user level must be set before the main window is built and the screen opened.
        appState().userLevel = level;
        appState().periodMonth = 3;
        mdiTARVIK w;
        QAction *item = systemItem(w, QStringLiteral("PARAMETER"));
        // The PARAMETER item must exist and be enabled at every level.
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QMdiSubWindow *child = w.mdiArea()->activeSubWindow();
        QVERIFY(child);
        QCOMPARE(child->windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        auto *screen = dynamic_cast<formPARAMETER *>(child->widget());
        QVERIFY(screen);
        QCOMPARE(screen->txtX_COMP->text(), QStringLiteral("PT. KALMERA"));
        QCOMPARE(screen->txtX_COMPANY->text(), QStringLiteral("CABANG JAKARTA"));
        QCOMPARE(screen->txtX_KODE->text(), QStringLiteral("KP"));
        QCOMPARE(screen->dtpX_TAHUN->date(), yearStart);
        // Only level 0 gets an enabled fiscal-year picker.
        QCOMPARE(screen->dtpX_TAHUN->isEnabled(), level == 0);
        QCOMPARE(screen->txtX_PLACC->value(), QStringLiteral("3101.0001.00"));
        QCOMPARE(screen->txtX_RETAIN->value(), QStringLiteral("3102.0001.00"));
        // X_REVACC is not seeded, so its box starts empty.
        QCOMPARE(screen->txtX_REVACC->value(), QString());

        ScriptedSeam seam;
        QTest::mouseClick(screen->cmdSAVE, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Data telah disimpan")});
        QCOMPARE(seam.messages[0].icon, ui::Icon::Information);
        QCOMPARE(seam.messages[0].title, QStringLiteral("Info"));
        // The start date stays as seeded at every level, and X_REVACC now exists as a single row
        // holding an empty value.
        QCOMPARE(storedStart(t.db()), yearStart);
        QCOMPARE(rowsOf(t.db(), QStringLiteral("X_REVACC")), 1);
        QCOMPARE(stored(t.db(), QStringLiteral("X_REVACC")), QString());
        QCOMPARE(stored(t.db(), QStringLiteral("X_COMP")), QStringLiteral("PT. KALMERA"));
    }

    // What is typed is what is stored: names upper-cased with quotes and semicolons kept,
    // outer blanks dropped; the branch code takes letters only; accounts as the box gives
    // them. The company fields of the session follow at once.
    void typedValuesStored_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("expected");
        // expected holds X_COMP, X_COMPANY, X_KODE and X_REVACC in that order; in the last case
        // the code "k1p-.';" keeps only k and p, upper-cased to "KP", and the account
        // "310100010001" comes out as "3101.0001.00".
        const struct { const char *name; const char *company; const char *branch; const char *code; const char *account; QStringList expected; } cases[] = {
            {"lower case upper-cased", "pt. maju", "cabang bogor", "bgr", "310100010", {"PT. MAJU", "CABANG BOGOR", "BGR", "3101.0001.0"}},
            {"quote and semicolon kept", "PT. O'BRIEN; JAYA", "CABANG 'A';B", "KP", "3101", {"PT. O'BRIEN; JAYA", "CABANG 'A';B", "KP", "3101"}},
            {"outer blanks dropped", "  PT. MAJU  ", " CABANG ", "K P ", "", {"PT. MAJU", "CABANG", "K P", ""}},
            {"branch code refuses digits and punctuation", "PT", "C", "k1p-.';", "310100010001", {"PT", "C", "KP", "3101.0001.00"}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << QString::fromLatin1(c.company) << QString::fromLatin1(c.branch) << QString::fromLatin1(c.code)
                    << QString::fromLatin1(c.account) << c.expected;
            });
    }
    void typedValuesStored()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, company);
        QFETCH(QString, branch);
        QFETCH(QString, code);
        QFETCH(QString, account);
        QFETCH(QStringList, expected);
        TARVIK_TEST_DATABASE(t, backend);
        addParameters(t.db());
        // The screen below is built without a main window, straight after the app state is
        // connected.
        connectAppState(t.settings());
        formPARAMETER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        typeInto(screen.txtX_COMP, company);
        typeInto(screen.txtX_COMPANY, branch);
        typeInto(screen.txtX_KODE, code);
        typeInto(screen.txtX_REVACC, account);
        // Return moves focus out of the account box, and settle lets that finish before the save.
        QTest::keyClick(screen.txtX_REVACC, Qt::Key_Return);
        settle();
        QVERIFY(!screen.txtX_REVACC->hasFocus());
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Data telah disimpan")});
        const QStringList saved = {stored(t.db(), QStringLiteral("X_COMP")), stored(t.db(), QStringLiteral("X_COMPANY")),
                                   stored(t.db(), QStringLiteral("X_KODE")), stored(t.db(), QStringLiteral("X_REVACC"))};
        QCOMPARE(saved, expected);
        // The session takes the new names from the save itself, without a reload.
        QCOMPARE(appState().companyName, expected[0]);
        QCOMPARE(appState().branchTitle, expected[1]);
        QCOMPARE(appState().branchCode, expected[2]);

        // Opened again, the screen shows what was stored.
        formPARAMETER again;
        QCOMPARE(again.txtX_COMP->text(), expected[0]);
        QCOMPARE(again.txtX_COMPANY->text(), expected[1]);
        QCOMPARE(again.txtX_REVACC->value(), expected[3]);
    }

    // After a save the next print of the main window carries the new names.
    void nextPrintShowsNewNames_data()
    {
        addBackendRows(QStringLiteral("layout titles"));
    }
    void nextPrintShowsNewNames()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addParameters(t.db());
        connectAppState(t.settings());
        // The session holds the seeded names before the window exists, so the print can only carry
        // the new names if the save updated it.
        loadCompanyParameters();
        appState().periodMonth = 3;
        mdiTARVIK w;
        QStringList formulas;
        // The printer is replaced so the next print only records its formulas.
        w.setReportPrinter([&formulas](const ReportRequest &r) { formulas = r.formulas; });
        auto *screen = dynamic_cast<formPARAMETER *>(w.showScreen(QStringLiteral("formPARAMETER"))->widget());
        QVERIFY(screen);
        ScriptedSeam seam;
        screen->txtX_COMP->setText(QStringLiteral("PT. O'BRIEN BARU"));
        screen->txtX_COMPANY->setText(QStringLiteral("CABANG BOGOR"));
        QTest::mouseClick(screen->cmdSAVE, Qt::LeftButton);
        w.lapPEMASUKANJUDUL_CATATAN();
        // The first two formulas carry company and branch, with the apostrophe in the name kept as
        // typed.
        QCOMPARE(formulas.mid(0, 2), (QStringList{QStringLiteral("Company = 'PT. O'BRIEN BARU'"),
                                                  QStringLiteral("Cabang = 'CABANG BOGOR'")}));
    }

    // A fiscal-year start that is not stored shows an empty picker and is written only when
    // an ADMIN sets it, never from what the picker happens to show.
    void missingFiscalYearStart_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("setByUser");
        QTest::addColumn<QDate>("written");
        newBackendRows(QStringLiteral("ADMIN leaves it"), [](QTestData &row) { row << 0 << false << QDate(); });
        newBackendRows(QStringLiteral("ADMIN sets it"), [](QTestData &row) { row << 0 << true << QDate(2018, 4, 1); });
        newBackendRows(QStringLiteral("MANAGER saves"), [](QTestData &row) { row << 2 << false << QDate(); });
    }
    void missingFiscalYearStart()
    {
        QFETCH(Backend, backend);
        QFETCH(int, level);
        QFETCH(bool, setByUser);
        QFETCH(QDate, written);
        TARVIK_TEST_DATABASE(t, backend);
        addParameters(t.db());
        // Removes the seeded start so the screen opens with none stored.
        t.db().execute(QStringLiteral("DELETE FROM TBLPARAMETER WHERE keterangan = 'X_TAHUN'"));
        connectAppState(t.settings());
        appState().userLevel = level;
        formPARAMETER screen;
        QVERIFY(showActive(screen));
        // An empty picker, not a default date.
        QCOMPARE(screen.dtpX_TAHUN->text().trimmed(), QString());
        if (setByUser) {
            // The picker is focused first and then set, as a user would change it.
            screen.dtpX_TAHUN->setFocus();
            screen.dtpX_TAHUN->setDate(written);
        }
        ScriptedSeam seam;
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        QCOMPARE(seam.texts(), QStringList{QStringLiteral("Data telah disimpan")});
        // A row exists only when an ADMIN set a date; leaving the picker or saving as a manager
        // writes none.
        QCOMPARE(rowsOf(t.db(), QStringLiteral("X_TAHUN")), written.isValid() ? 1 : 0);
        if (written.isValid())
            QCOMPARE(storedStart(t.db()), written);
    }

    // Fault mended: keys written before a failing one stayed written. Now the seven keys
    // are saved together or not at all, and the failure is shown.
    void saveIsAllOrNothing_data()
    {
        addBackendRows(QStringLiteral("X_RETAIN refused"));
    }
    void saveIsAllOrNothing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        addParameters(t.db());
        // Any UPDATE of the X_RETAIN row is refused, so the save fails on a key that already
        // exists.
        refuseWrites(t.db(), QStringLiteral("TBLPARAMETER"), QStringLiteral("UPDATE"), QStringLiteral("NEW.keterangan = 'X_RETAIN'"));
        connectAppState(t.settings());
        loadCompanyParameters();
        formPARAMETER screen;
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        screen.txtX_COMP->setText(QStringLiteral("PT. BARU"));
        QTest::mouseClick(screen.cmdSAVE, Qt::LeftButton);
        // Exactly one message comes up, the critical one; no success message follows it.
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY(seam.messages[0].text.contains(QStringLiteral("refused by the test")));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
        // X_COMP keeps its seeded value and X_REVACC was never created, so none of the save's keys
        // took effect.
        QCOMPARE(stored(t.db(), QStringLiteral("X_COMP")), QStringLiteral("PT. KALMERA"));
        QCOMPARE(rowsOf(t.db(), QStringLiteral("X_REVACC")), 0);
        // The session keeps the old name and the screen stays open after the failure.
        QCOMPARE(appState().companyName, QStringLiteral("PT. KALMERA"));
        QVERIFY(screen.isVisible());
    }
};

QTEST_MAIN(TestFormParameter)
#include "tst_formparameter.moc"
