/*
 * Drives the three listing screens (daily transactions, chart of accounts, layout lines) through
 * their widgets, against a test database for each backend. It reads back what the print button
 * passed to the report layer, using the step texts from reportStepTexts. Each test calls openOn to
 * set the working month in AppState, then builds and shows the screen. It then creates a
 * ScriptedSeam, which records the message boxes, lookup dialog titles and beeps the screen raises
 * instead of showing them. initTestCase sets up an isolated home and points the report program
 * folder at the source tree. cleanup closes previews and resets AppState after every row, so no
 * state leaks into the next test.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "core/moneyamount.h"
#include "data/appstate.h"
#include "app/shell/mditarvik.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/datebox.h"
#include "reports/listings/formlaporan_kodeperkiraan.h"
#include "reports/listings/formlaporan_transaksiharian.h"
#include "reports/listings/formlaporanpemasukan_perincian.h"
#include "reports/reporttesting.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

namespace {

// Adds one GM0 row: the account number and description, the fixed values 2 and "1", the posting
// flag as 1 or 0, then thirteen default MoneyAmount values.
void insertAccount(Database &db, const char *accno, const char *desc, bool posting)
{
    QVariantList values{QString::fromLatin1(accno), QString::fromLatin1(desc), 2, QStringLiteral("1"), posting ? 1 : 0};
    for (int i = 0; i < 13; ++i)
        values << MoneyAmount().toVariant();
    db.insertRow(QStringLiteral("GM0"), values);
}

// The settings of the last print that tell what it selects.
QString stepValue(const QString &name)
{
    // Returns what follows "name = " in the first step text that starts with it, or an empty
    // string when no step matches. Only that first prefix is cut, so "Formulas[3] = Periode =
    // 'Maret 2017'" yields "Periode = 'Maret 2017'".
    const QString prefix = name + QStringLiteral(" = ");
    for (const QString &s : reportStepTexts())
        if (s.startsWith(prefix))
            return s.mid(prefix.size());
    return QString();
}

// A menu entry of the main window by its shown texts ({"PERINCIAN", "CETAK", "PERINCIAN"}).
QAction *menuEntry(mdiTARVIK &w, const QStringList &path)
{
    // Walks the menu bar one level per text in the path. At each level it keeps the last
    // non-separator action whose text matches, reading a doubled ampersand as one so that
    // "PEMASUKAN JUDUL & CATATAN" matches. A level with no match returns null.
    QList<QAction *> actions = w.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        found = nullptr;
        for (QAction *a : actions)
            if (!a->isSeparator() && QString(a->text()).replace("&&", "&") == text)
                found = a;
        if (!found)
            return nullptr;
        // An action with no submenu leaves the next level empty. A path that goes on past a leaf
        // therefore finds nothing.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// The selection the daily screen prints by default for March 2017 with the GL source.
const QString kMarchGl = QStringLiteral("MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2017,3,1)) AND {VIEW_GLALL.src} = 'GL'");

} // namespace

// The three listing screens as a user drives them: their defaults, option handlers, checks
// on leaving a box, and what their print hands to the report control.
class TestListingScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    // Holds the PDF that cashBankAccountRange writes from the last preview in order to read its
    // text.
    QTemporaryDir m_dir;

    // The working month March 2017 on the test database.
    void openOn(const TestDatabase &t)
    {
        // resetAppState comes first so that fields from an earlier test do not survive. The state
        // is then connected to this database's settings before the month fields are set.
        resetAppState();
        connectAppState(t.settings());
        AppState &s = appState();
        // The period start is kept as text with a blank before the year. Together with the next
        // period start of 1 April, it makes 1 to 31 March the range the date boxes accept.
        s.periodStart = QStringLiteral("01/03/ 2017");
        s.nextPeriodStart = QDate(2017, 4, 1);
        s.periodMonth = 3;
        s.periodYear = 2017;
        s.companyName = QStringLiteral("PT TARVIK MULTI FINANCE");
        s.branchTitle = QStringLiteral("CABANG DEMO");
    }

private slots:
    void initTestCase()
    {
        // Created once for the whole run and kept in a member, so it lasts until the test object
        // is destroyed.
        m_home = std::make_unique<IsolatedHome>();
        setReportProgramFolder(sourceTree());
    }
    void cleanup()
    {
        // Closes previews left by any print in the row, so stepValue and lastPreviewPdfText in the
        // next row see only their own print.
        closeReportPreviews();
        resetAppState();
    }

    // Opened and printed at once: GL lines by date; the print goes inside the main window.
    void dailyDefaults_data() { addBackendRows("defaults"); }
    void dailyDefaults()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        // A main window with an MDI area is registered so the print opens its preview there.
        // Exactly one subwindow appears after printing.
        QMainWindow main;
        main.setCentralWidget(new QMdiArea);
        setReportMainWindow(&main);
        formLAPORAN_TRANSAKSIHARIAN f;
        QCOMPARE(f.windowTitle(), QStringLiteral("::: Kalmera Vuradod"));
        QCOMPARE(f.title->text(), QStringLiteral("Transaksi Harian "));
        QVERIFY(f.opt_input_GL->isChecked() && f.opt_tgl->isChecked() && f.opt_semua->isChecked());
        QVERIFY(!f.frmRANGE->isEnabled());
        ScriptedSeam seam;
        clickButton(f.btnCETAKLAPORAN);
        // If any message was raised, its texts are shown in the failure output.
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(stepValue("ReplaceSelectionFormula"), kMarchGl);
        QCOMPARE(stepValue("GroupCondition[0]"), QStringLiteral("GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A"));
        QCOMPARE(stepValue("Formulas[2]"), QStringLiteral("judul='Daftar Transaksi Harian (Berdasarkan Tanggal Transaksi)'"));
        QCOMPARE(stepValue("Formulas[3]"), QStringLiteral("Periode = 'Maret 2017'"));
        // The ParentWindow step names the class of the window that received the preview.
        QCOMPARE(stepValue("ParentWindow"), QStringLiteral("QMainWindow"));
        QCOMPARE(main.findChild<QMdiArea *>()->subWindowList().size(), 1);
        // Unregisters the window before the local main window is destroyed, so later prints do not
        // look for it.
        setReportMainWindow(nullptr);
    }

    // The limits: a date outside the working month is refused and emptied with the focus
    // kept; a lower bound alone sets no limit until the upper box is left; "Semua" empties
    // the boxes and "Batas tertentu" starts again empty in the lower date.
    void dailyLimits_data() { addBackendRows("limits"); }
    void dailyLimits()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        formLAPORAN_TRANSAKSIHARIAN f;
        // The screen must be shown and active so that focus checks and key clicks reach its
        // widgets.
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        f.opt_batastertentu->click();
        QVERIFY(f.frmRANGE->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL1);
        // "01042017" is 1 April, outside March 2017. Tabbing out raises the range message with no
        // icon, an Ok button and an empty title. The box is then emptied and keeps the focus.
        QTest::keyClicks(f.dtpTANGGAL1, "01042017");
        QTest::keyClick(f.dtpTANGGAL1, Qt::Key_Tab);
        QCOMPARE(seam.texts(), QStringList{"Range tanggal harus diantara  : 01/03/2017 s/d 31/03/2017"});
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::None);
        QCOMPARE(seam.messages.at(0).buttons, ui::Buttons::Ok);
        QCOMPARE(seam.messages.at(0).title, QString());
        QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL1);
        QVERIFY(f.dtpTANGGAL1->isEmpty());

        // 5 March is typed, but the upper box has not been left yet. A lower bound alone adds
        // nothing, and the lower reference alone adds nothing either, so the print gives only the
        // default selection.
        QTest::keyClicks(f.dtpTANGGAL1, "05032017");
        f.txtREF1->setText("JV'01");
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), kMarchGl);
        // Closing the preview and showing the screen again gives the focus back to the form before
        // more keys are sent.
        closeReportPreviews();
        QVERIFY(showActive(f));
        f.dtpTANGGAL1->setFocus();
        // Return in the lower date moves the focus to the upper date. settle lets the queued focus
        // change happen before the check.
        QTest::keyClick(f.dtpTANGGAL1, Qt::Key_Return);
        settle();
        QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL2);
        // Leaving the empty upper date fills it with the lower date, 5 March.
        QTest::keyClick(f.dtpTANGGAL2, Qt::Key_Tab);
        QCOMPARE(f.dtpTANGGAL2->date(), QDate(2017, 3, 5));
        // Leaving the empty upper reference copies the lower reference, quote included.
        f.txtREF2->setFocus();
        QTest::keyClick(f.txtREF2, Qt::Key_Tab);
        QCOMPARE(f.txtREF2->text(), QStringLiteral("JV'01"));
        // Both pairs are now equal, which gives "=" terms. The reference is written as 'JV''01'
        // with the quote doubled.
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"),
                 kMarchGl + " AND {VIEW_GLALL.TRDATE} = DATE(2017,3,5) AND {VIEW_GLALL.REFNO} = 'JV''01'");
        // The only message in the whole test is the April refusal from earlier.
        QCOMPARE(seam.messages.size(), 1);

        // "Semua" disables the frame and empties both date boxes and both reference boxes.
        f.opt_semua->click();
        QVERIFY(!f.frmRANGE->isEnabled());
        QVERIFY(f.dtpTANGGAL1->isEmpty() && f.dtpTANGGAL2->isEmpty());
        QVERIFY(f.txtREF1->text().isEmpty() && f.txtREF2->text().isEmpty());
        // Choosing the limits again leaves the upper date empty and puts the focus back in the
        // lower date.
        f.opt_batastertentu->click();
        QVERIFY(f.dtpTANGGAL2->isEmpty());
        QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL1);
    }

    // A date typed as dd/mm/yy (05/03/26 in March 2026) read as no date and was refused with
    // the working month's range, which it lies in. The box takes a two-digit year (this
    // century's) or four digits and shows the day as dd/mm/yyyy; what is no day at all is
    // refused with a first line naming what was typed, the box emptied and the focus kept.
    void dailyTypedDates_data()
    {
        // Each case becomes one row per backend through newBackendRows.
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("day");        // invalid: refused
        QTest::addColumn<QString>("message");  // empty: none
        const QString range = QStringLiteral("Range tanggal harus diantara  : 01/03/2026 s/d 31/03/2026");
        // Two-digit years fall in this century, so 26 is 2026. A year typed in full as 1926 stays
        // in 1926 and gets only the range message. A half-typed year or an impossible day gets the
        // "bukan tanggal" line, a CRLF, then the range. Empty text gets no message.
        const struct { const char *name, *typed; QDate day; QString message; } cases[] = {
            {"two-digit year", "05/03/26", QDate(2026, 3, 5), {}},
            {"one-digit day and month", "5/3/26", QDate(2026, 3, 5), {}},
            {"digits only, two-digit year", "050326", QDate(2026, 3, 5), {}},
            {"four-digit year", "05/03/2026", QDate(2026, 3, 5), {}},
            {"last day, four digits typed alone", "31032026", QDate(2026, 3, 31), {}},
            {"no such day", "31/02/26", QDate(), "\"31/02/26\" bukan tanggal.\r\n" + range},
            {"half-typed year", "05/03/2", QDate(), "\"05/03/2\" bukan tanggal.\r\n" + range},
            {"a day of another month", "05/04/26", QDate(), range},
            {"the same day last century", "05/03/1926", QDate(), range},
            {"empty", "", QDate(), {}},
        };
        for (const auto &c : cases)
            newBackendRows(c.name, [&c](QTestData &row) { row << QString::fromLatin1(c.typed) << c.day << c.message; });
    }
    void dailyTypedDates()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QDate, day);
        QFETCH(QString, message);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        AppState &s = appState();
        // The working month is moved to March 2026 so that a two-digit "26" falls inside it. The
        // month number stays 3 from openOn.
        s.periodStart = QStringLiteral("01/03/ 2026");
        s.nextPeriodStart = QDate(2026, 4, 1);
        s.periodYear = 2026;
        formLAPORAN_TRANSAKSIHARIAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        f.opt_batastertentu->click();
        QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL1);
        QTest::keyClicks(f.dtpTANGGAL1, typed);
        QTest::keyClick(f.dtpTANGGAL1, Qt::Key_Tab);
        settle();
        QCOMPARE(seam.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // No row may beep. A refusal shows only the message.
        QCOMPARE(seam.beeps, 0);
        QCOMPARE(f.dtpTANGGAL1->date(), day);
        // An accepted day is shown as dd/MM/yyyy and the focus moves on. Leaving the upper box
        // copies the day, so the print gives an "=" term. For example, "31032026" prints
        // DATE(2026,3,31).
        if (day.isValid()) {
            QCOMPARE(f.dtpTANGGAL1->text(), day.toString(QStringLiteral("dd/MM/yyyy")));
            QCOMPARE(QApplication::focusWidget(), f.dtpTANGGAL2);
            QTest::keyClick(f.dtpTANGGAL2, Qt::Key_Tab);
            clickButton(f.btnCETAKLAPORAN);
            QCOMPARE(stepValue("ReplaceSelectionFormula"),
                     QStringLiteral("MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2026,3,1)) AND {VIEW_GLALL.src} = 'GL'"
                                    " AND {VIEW_GLALL.TRDATE} = DATE(") + day.toString(QStringLiteral("yyyy,M,d")) + ')');
            return;
        }
        QVERIFY(f.dtpTANGGAL1->isEmpty());
        // A refused date keeps the focus in the lower box. An empty box raises no message, so the
        // focus moves on to the upper date.
        QCOMPARE(QApplication::focusWidget(), message.isEmpty() ? static_cast<QWidget *>(f.dtpTANGGAL2)
                                                                : static_cast<QWidget *>(f.dtpTANGGAL1));
    }

    // The boxes upper-case what is typed; the account lookup (F4) keeps an account GM0 has;
    // grouping by reference sends three sort fields; Escape outside a box closes the screen.
    void dailyBoxesAndGrouping_data() { addBackendRows("boxes"); }
    void dailyBoxesAndGrouping()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        // The only account GM0 holds in this test, so any other number finds nothing in the
        // lookup.
        insertAccount(t.db(), "1101.0001.00", "KAS BESAR", true);
        openOn(t);
        formLAPORAN_TRANSAKSIHARIAN f;
        QVERIFY(showActive(f));
        ScriptedSeam seam;
        f.opt_batastertentu->click();
        QTest::keyClicks(f.txtREF1, "jv01");
        QCOMPARE(f.txtREF1->text(), QStringLiteral("JV01"));
        f.txtACCNO2->setFocus();
        // "9999" matches no account. F4 opens the lookup dialog once, and the box's value is empty
        // afterwards.
        QTest::keyClicks(f.txtACCNO2, "9999");
        QTest::keyClick(f.txtACCNO2, Qt::Key_F4);
        QCOMPARE(seam.dialogTitles, QStringList{"::. appl KALMERA VURADOD"});
        QCOMPARE(f.txtACCNO2->value(), QString());
        // Typing from the start "110100010" and then "0" forms "1101.0001.00", which GM0 holds. F4
        // keeps it without opening the dialog again, so only one dialog title is recorded.
        f.txtACCNO2->setCursorPosition(0);
        QTest::keyClicks(f.txtACCNO2, "110100010");
        QTest::keyClicks(f.txtACCNO2, "0");
        QTest::keyClick(f.txtACCNO2, Qt::Key_F4);
        QCOMPARE(f.txtACCNO2->value(), QStringLiteral("1101.0001.00"));
        QCOMPARE(seam.dialogTitles.size(), 1);
        // Grouping by reference with all sources: no GL term appears. The upper account alone
        // gives "<=", and JV01 in the lower reference box alone adds nothing.
        f.opt_referensi->click();
        f.opt_input_Semua->click();
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"),
                 QStringLiteral("MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2017,3,1)) AND {VIEW_GLALL.ACCNO} <= '1101.0001.00'"));
        // Reference grouping sends three sort fields. The last one is NOTRX, and KODEF is set to
        // 1.
        QCOMPARE(stepValue("SortFields[0]"), QStringLiteral("+{VIEW_GLALL.DC}"));
        QCOMPARE(stepValue("SortFields[2]"), QStringLiteral("+{VIEW_GLALL.NOTRX}"));
        QCOMPARE(stepValue("Formulas[4]"), QStringLiteral("KODEF = 1"));
        // Escape inside a box leaves the screen open. Escape on a radio button closes it.
        QTest::keyClick(f.txtREF1, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        f.opt_tgl->setFocus();
        QTest::keyClick(f.opt_tgl, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // The chart listing: "Semua" at once; "Posting" empties the boxes; a lower account alone
    // selects nothing until the upper box has been left.
    void chartScreen_data() { addBackendRows("chart"); }
    void chartScreen()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        formLAPORAN_KODEPERKIRAAN f;
        QVERIFY(showActive(f));
        QCOMPARE(f.title->text(), QStringLiteral("Kode Perkiraan"));
        ScriptedSeam seam;
        QVERIFY(f.opt_semua->isChecked());
        QVERIFY(!f.frmTERTENTU->isEnabled());
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{GM0.ACCNO} <> ''"));
        QCOMPARE(stepValue("WindowTitle"), QStringLiteral("Daftar Kode Perkiraan"));

        f.opt_tertentu->click();
        QVERIFY(f.frmTERTENTU->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.txtACCNO1);
        // The lower box is filled but not left, and the upper box is empty, so the print selects
        // the fixed '##0' term.
        QTest::keyClicks(f.txtACCNO1, "110100010");
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{GM0.ACCNO} = '##0'"));
        // Leaving the empty upper box copies the lower one. The nine typed digits are formatted as
        // "1101.0001.0", which then prints as an "=" term.
        f.txtACCNO2->setFocus();
        QTest::keyClick(f.txtACCNO2, Qt::Key_Tab);
        QCOMPARE(f.txtACCNO2->value(), QStringLiteral("1101.0001.0"));
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{GM0.ACCNO} = '1101.0001.0'"));

        // "Posting" disables the frame and empties both boxes. The selection then uses the posting
        // flag.
        f.opt_posting->click();
        QVERIFY(!f.frmTERTENTU->isEnabled());
        QVERIFY(f.txtACCNO1->value().isEmpty() && f.txtACCNO2->value().isEmpty());
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{GM0.POSTING} = true"));
        // Returning to the range choice does not bring back the emptied values.
        f.opt_tertentu->click();
        QVERIFY(f.txtACCNO1->value().isEmpty());
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    }

    // Mended: the upper bound typed as a cash/bank account's eight characters ("11020002")
    // lost the dot that closes it, so the range ended before "1102.0002." and the listing
    // left that account and its amounts out without a word.
    void cashBankAccountRange_data()
    {
        // Two rows per backend, one for each screen. Each row gives the expected selection and the
        // lines that must appear, in order, in the preview PDF.
        addBackendColumn();
        QTest::addColumn<bool>("chart");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("shown");
        newBackendRows("LISTING > PERKIRAAN", [](QTestData &r) {
            // The accounts between "1101.0001." and "1102.0002." are three. "1100.0000.00" sorts
            // below the lower bound, while "1102.0003." and "4101.0001.00" sort above the upper
            // bound.
            r << true << "{GM0.ACCNO} >= '1101.0001.' AND {GM0.ACCNO} <= '1102.0002.'"
              << QStringList{"1101.0001. KAS BESAR 01", "1102.0001. BANK BCA GIRO", "1102.0002. BANK MANDIRI GIRO",
                             "Jumlah: 3 perkiraan"};
        });
        newBackendRows("LISTING > TRANSAKSI HARIAN", [](QTestData &r) {
            // Three March lines fall in the range: JV0301 debit 100.00 on 1101.0001., and JV0302
            // debit 250.00 on 1102.0002. and credit 250.00 on 1101.0001. That gives totals of
            // 350.00 debit and 250.00 credit.
            r << false
              << "MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(2017,3,1)) AND {VIEW_GLALL.ACCNO} >= '1101.0001.' "
                 "AND {VIEW_GLALL.ACCNO} <= '1102.0002.'"
              << QStringList{"1101.0001. KAS BESAR 01", "1102.0002. BANK MANDIRI GIRO",
                             "Jumlah seluruhnya (3 baris) 350.00 250.00"};
        });
    }
    void cashBankAccountRange()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, chart);
        QFETCH(QString, formula);
        QFETCH(QStringList, shown);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        // Three posting accounts have eight-digit numbers ending in a dot. 1102.0003. lies just
        // above the upper bound.
        insertAccount(db, "1100.0000.00", "KAS DAN BANK", false);
        insertAccount(db, "1101.0001.", "KAS BESAR 01", true);
        insertAccount(db, "1102.0001.", "BANK BCA GIRO", true);
        insertAccount(db, "1102.0002.", "BANK MANDIRI GIRO", true);
        insertAccount(db, "1102.0003.", "BANK LAIN", true);
        insertAccount(db, "4101.0001.00", "PENDAPATAN BUNGA", true);
        using reporttesting::insertMonthLine;
        // Six March lines in three balanced pairs. Only JV0303 touches 1102.0003., and its account
        // must not appear in either listing.
        insertMonthLine(db, 3, false, "JV0301", 2, "1101.0001.", "D", "100.00", "bunga");
        insertMonthLine(db, 3, false, "JV0301", 2, "4101.0001.00", "C", "100.00", "bunga");
        insertMonthLine(db, 3, false, "JV0302", 9, "1102.0002.", "D", "250.00", "setor");
        insertMonthLine(db, 3, false, "JV0302", 9, "1101.0001.", "C", "250.00", "setor");
        insertMonthLine(db, 3, false, "JV0303", 9, "1102.0003.", "D", "7.00", "lain");
        insertMonthLine(db, 3, false, "JV0303", 9, "4101.0001.00", "C", "7.00", "lain");
        openOn(t);
        formLAPORAN_KODEPERKIRAAN chartScreen;
        formLAPORAN_TRANSAKSIHARIAN dailyScreen;
        QWidget &screen = chart ? static_cast<QWidget &>(chartScreen) : static_cast<QWidget &>(dailyScreen);
        QVERIFY(showActive(screen));
        ScriptedSeam seam;
        AccountBox *from = chart ? chartScreen.txtACCNO1 : dailyScreen.txtACCNO1;
        AccountBox *to = chart ? chartScreen.txtACCNO2 : dailyScreen.txtACCNO2;
        // The daily screen is switched to all sources first, so no GL term joins the selection,
        // and then to its limits.
        if (chart) {
            chartScreen.opt_tertentu->click();
        } else {
            dailyScreen.opt_input_Semua->click();
            dailyScreen.opt_batastertentu->click();
        }
        from->setFocus();
        // Eight digits go into each box. Leaving the box completes them to "1101.0001." and
        // "1102.0002." with the closing dot, as the expected formula shows.
        QTest::keyClicks(from, "11010001");
        QTest::keyClick(from, Qt::Key_Tab);
        to->setFocus();
        QTest::keyClicks(to, "11020002");
        QTest::keyClick(to, Qt::Key_Tab);
        clickButton(chart ? chartScreen.btnCETAKLAPORAN : dailyScreen.btnCETAKLAPORAN);
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(stepValue("ReplaceSelectionFormula"), formula);
        // Writes the last preview to a PDF in the temporary folder and returns its text.
        const QString text = lastPreviewPdfText(m_dir.filePath(QStringLiteral("listing.pdf")));
        // Each expected line is searched for from the end of the previous match, so lines found
        // out of order fail.
        qsizetype at = 0;
        for (const QString &line : shown) {
            const qsizetype found = text.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(line, text)));
            at = found + line.size();
        }
        // The account just above the upper bound must not appear anywhere in the listing.
        QVERIFY2(!text.contains(QStringLiteral("1102.0003.")), qPrintable(text));
    }

    // The layout-lines listing: "Semua" with the first code shown and its box disabled;
    // "Tertentu" enables it and prints the code as typed; no code in TL0 opens all the same.
    void layoutLinesScreen_data() { addBackendRows("layout lines"); }
    void layoutLinesScreen()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        {
            formLAPORANPEMASUKAN_PERINCIAN empty;
            QCOMPARE(empty.txt_kode->count(), 0);
            QCOMPARE(empty.txt_kode->currentText(), QString());
        }
        // RL is inserted before NR, yet the screen shows NR first. The order comes from the screen
        // and not from the insertion.
        t.db().insertRow(QStringLiteral("TL0"), {"RL", "RUGI LABA", "", "", "", "L"});
        t.db().insertRow(QStringLiteral("TL0"), {"NR", "NERACA", "", "", "", "N"});
        formLAPORANPEMASUKAN_PERINCIAN f;
        QVERIFY(showActive(f));
        QCOMPARE(f.title->text(), QStringLiteral("Pemasukan Perincian"));
        QVERIFY(f.opt_semua->isChecked());
        QVERIFY(!f.txt_kode->isEnabled());
        QCOMPARE(f.txt_kode->currentText(), QStringLiteral("NR"));
        ScriptedSeam seam;
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{DT0.RPCODE} <> ''"));
        // The layout-lines print is the one that sends the extra viewer option.
        QCOMPARE(stepValue("ExtraViewerOption"), QStringLiteral("true"));
        QCOMPARE(stepValue("WindowTitle"), QStringLiteral("Daftar Kode Pemasukan Perincian"));
        f.opt_tertentu->click();
        QVERIFY(f.txt_kode->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.txt_kode);
        // The edit text is cleared before typing, so the code is exactly "rl". It prints in lower
        // case, as typed.
        f.txt_kode->setEditText(QString());
        QTest::keyClicks(f.txt_kode, "rl");
        clickButton(f.btnCETAKLAPORAN);
        QCOMPARE(stepValue("ReplaceSelectionFormula"), QStringLiteral("{DT0.RPCODE} = 'rl'"));
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    }

    // The five screens open from their menu entries inside the main window; the two layout
    // screens have no close box.
    void openFromMenus_data()
    {
        addBackendColumn();
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("closeBox");
        // The two layout editing screens are opened without a close button. The three listings
        // have one.
        const struct { const char *name; QStringList path; const char *form; bool closeBox; } screens[] = {
            {"layout titles", {"PERINCIAN", "PEMASUKAN JUDUL & CATATAN"}, "formPEMASUKAN_JUDULCATATAN", false},
            {"layout lines", {"PERINCIAN", "PEMASUKAN PERINCIAN"}, "formPEMASUKAN_PERINCIAN", false},
            {"layout lines listing", {"PERINCIAN", "CETAK", "PERINCIAN"}, "formLAPORANPEMASUKAN_PERINCIAN", true},
            {"chart listing", {"LISTING", "PERKIRAAN"}, "formLAPORAN_KODEPERKIRAAN", true},
            {"daily listing", {"LISTING", "TRANSAKSI HARIAN"}, "formLAPORAN_TRANSAKSIHARIAN", true},
        };
        for (const auto &s : screens)
            newBackendRows(s.name, [&](QTestData &row) { row << s.path << QString(s.form) << s.closeBox; });
    }
    void openFromMenus()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, path);
        QFETCH(QString, form);
        QFETCH(bool, closeBox);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        mdiTARVIK w;
        ScriptedSeam seam;
        QAction *action = menuEntry(w, path);
        // The entry must exist and be enabled. Triggering it must raise no message.
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        // The form is then requested by name. The subwindow's widget must carry that object name,
        // and its close-button flag must match the row.
        QMdiSubWindow *child = w.openScreen(form);
        QVERIFY(child);
        QCOMPARE(child->widget()->objectName(), form);
        QCOMPARE(bool(child->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
    }

    // A failed print shows "<number> - <description>" with the critical icon under the
    // screen's caption, and the screen stays usable.
    void failedPrint_data() { addBackendRows("missing layout"); }
    void failedPrint()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        openOn(t);
        // The folder is restored straight after the print, before any check can return early, so
        // later tests find the report files again.
        setReportProgramFolder(QStringLiteral("/nonexistent"));
        formLAPORAN_KODEPERKIRAAN f;
        ScriptedSeam seam;
        clickButton(f.btnCETAKLAPORAN);
        setReportProgramFolder(sourceTree());
        QCOMPARE(seam.messages.size(), 1);
        // The text is the number, " - ", and the description. The description names the path built
        // from the folder, ReportGL and the report file. The title is the screen's caption, as
        // checked in dailyDefaults.
        QCOMPARE(seam.messages.at(0).text,
                 QStringLiteral("20504 - Unable to open the report file /nonexistent/ReportGL/KODEPERKIRAAN.RPT."));
        QCOMPARE(seam.messages.at(0).icon, ui::Icon::Critical);
        QCOMPARE(seam.messages.at(0).title, QStringLiteral("::: Kalmera Vuradod"));
    }
};

QTEST_MAIN(TestListingScreens)
#include "tst_listingscreens.moc"
