/*
 * Drives the year-end closing screen through a scripted message seam, with no real dialogs shown.
 * Each test seeds a 2017 database with one account and a December line in both the ledger and the
 * journal table, sets the application state as start-up would, then opens the form. The seam hands
 * out queued answers to the screen's questions in order and records every message shown. The tests
 * compare those messages first. Then they check the X_TAHUN fiscal start, the account's balances,
 * the December row counts and the screen's labels and button for each outcome: declined,
 * completed, failed part-way, or no readable fiscal start on opening.
 */
#include <QLabel>
#include <QTest>

#include "data/appstate.h"
#include "data/datahelpers.h"
#include "controls/sorvelbutton.h"
#include "platform/db/dbvalue.h"
#include "posting/yearend/formtutuptahun.h"
#include "support/appstatefixture.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "posting/postingfixture.h"

using namespace postingfixture;

namespace {

// Compared verbatim, the CR LF included, so any change to the wording or line break fails the
// test.
const QString firstQuestion =
    QStringLiteral("Apakah Backup dan pindah data sudah dilakukan ?\r\nBila belum harap dilakukan dulu...!");
const QString secondQuestion = QStringLiteral("Yakin untuk Tutup Tahun ?");

void seed(Database &db)
{
    addAccount(db, kas, QStringLiteral("KAS BESAR"), 1, QStringLiteral("1.00"));
    addLine(db, QStringLiteral("[12GT0]"), QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("5.00"),
            QDate(2017, 12, 1));
    addLine(db, QStringLiteral("JOURNAL12"), QStringLiteral("CR1"), kas, QStringLiteral("D"), QStringLiteral("5.00"),
            QDate(2017, 12, 1));
}

// The fiscal-year start the closing moves forward; the seed and a declined or failed closing leave
// it at 1 January 2017.
QDate fiscalStart(Database &db)
{
    return dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3")));
}

// Checks a question's whole presentation, not just its text: title, Yes/No buttons, question icon
// and default button index 1, the No that confirmStyle 292 makes the default.
void compareQuestion(const ui::Message &m, const QString &text)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, QStringLiteral("Kalmera"));
    QCOMPARE(m.buttons, ui::Buttons::YesNo);
    QCOMPARE(m.icon, ui::Icon::Question);
    QCOMPARE(m.defaultButton, 1);
}

} // namespace

// QFETCH and addColumn need the answer list registered as a metatype.
Q_DECLARE_METATYPE(QList<ui::Answer>)

class TestFormTutupTahun : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

    // Period 12 makes the December tables the ones the screen names and counts.
    void openBooks(TestDatabase &t)
    {
        seed(t.db());
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = 12;
        appState().confirmStyle = 292; // Yes/No, question, No the default: as the start-up sets it
    }

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    // Resetting before and after each row keeps yearClosed or periodMonth from leaking from a
    // closed row into the next.
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    // Two questions stand before the closing; any answer but Yes to either changes nothing.
    // After it the screen shows the new fiscal year, the last table emptied, its button off.
    void closing_data()
    {
        addBackendColumn();
        QTest::addColumn<QList<ui::Answer>>("answers");
        QTest::addColumn<bool>("closed");
        // Each row lists only the answers the screen should ask for; a No ends the questions, so
        // no further answer is queued.
        newBackendRows(QStringLiteral("No to the first question"),
                       [](QTestData &row) { row << QList<ui::Answer>{ui::Answer::No} << false; });
        newBackendRows(QStringLiteral("Yes, then No"),
                       [](QTestData &row) { row << QList<ui::Answer>{ui::Answer::Yes, ui::Answer::No} << false; });
        newBackendRows(QStringLiteral("Yes to both"),
                       [](QTestData &row) { row << QList<ui::Answer>{ui::Answer::Yes, ui::Answer::Yes} << true; });
    }
    void closing()
    {
        QFETCH(Backend, backend);
        QFETCH(QList<ui::Answer>, answers);
        QFETCH(bool, closed);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_tutup"), 2017);
        openBooks(t);
        Database &db = t.db();
        ScriptedSeam seam;
        formTUTUPTAHUN screen;
        QVERIFY(showActive(screen));
        QCOMPARE(screen.windowTitle(), QStringLiteral("FORM CLOSING"));
        QCOMPARE(screen.lbl->text(), QStringLiteral("Tahun Fiskal : 01/01/2017"));
        QVERIFY(screen.lbl2->text().isEmpty());
        QVERIFY(screen.cmdPROSES->isEnabled());
        QVERIFY(seam.messages.isEmpty());

        // Answers must be queued before the click, because the seam consumes them in order as each
        // question is asked.
        for (ui::Answer a : answers)
            seam.answer(a);
        QTest::mouseClick(screen.cmdPROSES, Qt::LeftButton);
        // Lets the events queued by the click finish before the messages and the database are
        // read.
        settle();

        // One message per answered question, plus two information messages after a completed
        // closing: 1 for a first No, 2 for Yes then No, 4 for Yes to both.
        QCOMPARE(seam.messages.size(), answers.size() + (closed ? 2 : 0));
        compareQuestion(seam.messages[0], firstQuestion);
        // The second question is only asked after a Yes to the first.
        if (answers.size() > 1)
            compareQuestion(seam.messages[1], secondQuestion);
        if (!closed) {
            QCOMPARE(fiscalStart(db), QDate(2017, 1, 1));
            // PY12 still 1.00 and both December rows present show a declined closing touched no
            // table.
            QCOMPARE(amountOf(db, kas, QStringLiteral("PY12")), QStringLiteral("1.00"));
            QCOMPARE(rowCount(db, QStringLiteral("[12GT0]")) + rowCount(db, QStringLiteral("JOURNAL12")), 2);
            QCOMPARE(screen.lbl->text(), QStringLiteral("Tahun Fiskal : 01/01/2017"));
            QVERIFY(screen.cmdPROSES->isEnabled());
            QVERIFY(!appState().yearClosed);
            return;
        }
        QCOMPARE(seam.messages[2].text, QStringLiteral("TUTUP TAHUN SELESAI...."));
        QCOMPARE(seam.messages[2].icon, ui::Icon::Information);
        QCOMPARE(seam.messages[2].title, QStringLiteral("Kalmera"));
        // The program works in the closed year no more: start again, choose the new year.
        QCOMPARE(seam.messages[3].text, QStringLiteral("Tutup tahun sudah dilakukan.\r\n"
                                                       "Jalankan ulang program dan pilih tahun yang baru ....!"));
        QCOMPARE(seam.messages[3].icon, ui::Icon::Information);
        QCOMPARE(seam.messages[3].title, QStringLiteral("Kalmera"));
        QVERIFY(appState().yearClosed);
        QCOMPARE(fiscalStart(db), QDate(2018, 1, 1));
        // 1.00 brought forward plus twelve months of 1.00 makes 13.00, with every CY month
        // cleared.
        QCOMPARE(amountOf(db, kas, QStringLiteral("PY12")), QStringLiteral("13.00"));
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY12")), QStringLiteral("0.00"));
        QCOMPARE(rowCount(db, QStringLiteral("[12GT0]")) + rowCount(db, QStringLiteral("JOURNAL12")), 0);
        QCOMPARE(screen.lbl->text(), QStringLiteral("Tahun Fiskal : 01/01/2018"));
        // The second label keeps the name of the last table the closing emptied.
        QCOMPARE(screen.lbl2->text(), QStringLiteral("TRANS12"));
        QVERIFY(!screen.cmdPROSES->isEnabled());
        // AppState keeps its year until the period is chosen again.
        QCOMPARE(appState().periodMonth, 12);
    }

    // A closing that fails part-way (here at the last table) shows the error and leaves
    // balances, month tables and the fiscal year as they were; the button stays on.
    void failedClosing_data() { addBackendRows(QStringLiteral("TRANS12 missing")); }
    void failedClosing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_tutup"), 2017);
        openBooks(t);
        Database &db = t.db();
        // With TRANS12 gone, the closing gets through the earlier tables and fails at the last one
        // it empties.
        db.execute(QStringLiteral("DROP TABLE TRANS12"));
        ScriptedSeam seam;
        formTUTUPTAHUN screen;
        QVERIFY(showActive(screen));
        seam.answer(ui::Answer::Yes);
        seam.answer(ui::Answer::Yes);
        QTest::mouseClick(screen.cmdPROSES, Qt::LeftButton);
        settle();

        // Two questions and one critical error, and no completion messages.
        QCOMPARE(seam.messages.size(), 3);
        QCOMPARE(seam.messages[2].icon, ui::Icon::Critical);
        QVERIFY(!appState().yearClosed);
        QCOMPARE(fiscalStart(db), QDate(2017, 1, 1));
        QCOMPARE(amountOf(db, kas, QStringLiteral("PY12")), QStringLiteral("1.00"));
        // CY12 still at 1.00 shows the movements were not cleared, so the balances and the emptied
        // tables were all put back.
        QCOMPARE(amountOf(db, kas, QStringLiteral("CY12")), QStringLiteral("1.00"));
        QCOMPARE(rowCount(db, QStringLiteral("[12GT0]")) + rowCount(db, QStringLiteral("JOURNAL12")), 2);
        QCOMPARE(screen.lbl->text(), QStringLiteral("Tahun Fiskal : 01/01/2017"));
        QVERIFY(screen.lbl2->text().isEmpty());
        QVERIFY(screen.cmdPROSES->isEnabled());
    }

    // Without a readable fiscal-year start the screen says so on opening, and cannot close.
    void fiscalYearUnreadable_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("change");
        newBackendRows(QStringLiteral("no X_TAHUN row"), [](QTestData &row) {
            // Deleting the row and nulling its date column are the two ways the parameter becomes
            // unreadable.
            row << QStringLiteral("DELETE FROM TBLPARAMETER WHERE keterangan = 'X_TAHUN'");
        });
        newBackendRows(QStringLiteral("X_TAHUN without a date"), [](QTestData &row) {
            row << QStringLiteral("UPDATE TBLPARAMETER SET type3 = NULL WHERE keterangan = 'X_TAHUN'");
        });
    }
    void fiscalYearUnreadable()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, change);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema, QStringLiteral("tarvik_test_tutup"), 2017);
        openBooks(t);
        // The change must come before the form is built, because the screen reads X_TAHUN while it
        // is constructed.
        t.db().execute(change);
        ScriptedSeam seam;
        formTUTUPTAHUN screen;
        // The warning is already recorded after construction, before any show or click.
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages[0].text, QStringLiteral("Awal tahun fiskal (parameter X_TAHUN) tidak ada atau bukan tanggal.\n"
                                                       "Tutup tahun tidak bisa dilakukan."));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Exclamation);
        QCOMPARE(seam.messages[0].title, QStringLiteral("Kalmera"));
        QCOMPARE(screen.lbl->text(), QStringLiteral("Tahun Fiskal : "));
        QVERIFY(!screen.cmdPROSES->isEnabled());
    }
};

QTEST_MAIN(TestFormTutupTahun)
#include "tst_formtutuptahun.moc"
