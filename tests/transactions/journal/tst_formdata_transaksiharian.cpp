#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "data/appstate.h"
#include "app/lookup/formbrowse.h"
#include "app/shell/screenregistry.h"
#include "controls/sorvelbutton.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/amountbox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "posting/gl/formposting.h"
#include "support/appstatefixture.h"
#include "support/refusingtrigger.h"
#include "support/isolatedhome.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/journal/formdata_transaksiharian.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journallinesmodel.h"
#include "transactions/journal/journalrows.h"
#include "transactions/journal/journalworktable.h"
#include "transactions/workrowstesting.h"

namespace {

const QString kalmera = QStringLiteral("Kalmera");
const QString otherSource = QStringLiteral("Penginputan GL tidak melalui pilihan ini .....");

// The working month May 2017 on the test database, signed in as ADMIN. Besides the demo
// chart: the currency "U" at 2.50 in May and a posting account kept in it.
void openPeriod(TestDatabase &t)
{
    Database &db = t.db();
    db.execute(QStringLiteral("INSERT INTO VA0 (va_kode, va_nama, va04, va05) VALUES ('U', 'US DOLLAR', 2.4, 2.5)"));
    db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING) "
                              "VALUES ('1203.0001.00', 'PIUTANG VALAS', 3, 'U', 1)"));
    connectAppState(t.settings());
    AppState &s = appState();
    s.periodMonth = 5;
    s.periodYear = 2017;
    s.periodStart = QStringLiteral("01/05/ 2017");
    s.nextPeriodStart = QDate(2017, 6, 1);
    s.ledgerTable = QStringLiteral("[05GT0]");
    s.userName = QStringLiteral("ADMIN");
    s.confirmStyle = 292;
}

void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
}

void enter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
}

// Replaces a field's text by typing, as a user who selects what is there first. Leaving
// the date box sends the focus to the grid first, so a second try may be needed.
void retype(QLineEdit *field, const QString &text)
{
    for (int attempt = 0; attempt < 2 && QApplication::focusWidget() != field; ++attempt) {
        field->setFocus();
        settle();
    }
    QVERIFY(QApplication::focusWidget() == field);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
}

// What the grid shows, one "|"-joined text per row.
QStringList gridRows(const formDATA_TRANSAKSIHARIAN &f)
{
    QStringList out;
    for (int r = 0; r < f.FLEX_GRID->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < JournalLinesModel::ColumnCount; ++c)
            cells << f.FLEX_GRID->text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// REFNO|TRDATE|ACCNO|VA_KODE|RATE|DC|TRAMT|TRAVA|TRDESC|SEQNO|SRC|JENISKB|JENISTR|TK|USERID
// of a table in NOTRX order; [UPDATE] is checked apart.
QStringList tableRows(Database &db, const QString &table)
{
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, "
                                         "SEQNO, SRC, JENISKB, JENISTR, TK, USERID FROM %1 ORDER BY NOTRX").arg(table));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 15; ++c) {
            if (c == 1)
                cells << dbvalue::toDate(q.value(c)).toString(QStringLiteral("dd/MM/yyyy"));
            else if (c == 4 || c == 6 || c == 7)
                cells << MoneyAmount::fromVariant(q.value(c)).toPlainString();
            else
                cells << dbvalue::toText(q.value(c));
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The [UPDATE] days of a table's rows.
QList<QDate> updateDays(Database &db, const QString &table)
{
    QList<QDate> days;
    QueryRows q = db.exec(QStringLiteral("SELECT [UPDATE] FROM %1").arg(table));
    while (q.next())
        days << dbvalue::toDate(q.value(0));
    return days;
}

void compareMessage(const ui::Message &m, const QString &text, ui::Icon icon = ui::Icon::Information)
{
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, icon);
    QCOMPARE(m.title, icon == ui::Icon::Critical ? ui::programTitle() : kalmera);
}

// The screen on its own window, active, as the main window would show it.
struct Screen
{
    Screen()
    {
        form = std::make_unique<formDATA_TRANSAKSIHARIAN>();
        if (!showActive(*form))
            qWarning("journal voucher screen not active");
        settle();
    }
    formDATA_TRANSAKSIHARIAN *operator->() const { return form.get(); }
    formDATA_TRANSAKSIHARIAN &operator*() const { return *form; }

    // Types the reference and the date (ddMMyyyy), leaving each with Tab as a user would.
    void header(const QString &reference, const QString &date)
    {
        retype(form->txtREF, reference);
        tab();
        QTest::keyClick(form->dtpTANGGAL, Qt::Key_Home);
        QTest::keyClicks(form->dtpTANGGAL, date);
        tab();
    }

    // Insert on the grid, the line's fields typed (Enter to go on), "Ok" clicked. An empty
    // D/C keeps what the account proposed.
    void addLine(const QString &account, const QString &description, const QString &dc, const QString &amount)
    {
        form->FLEX_GRID->setFocus();
        QTest::keyClick(form->FLEX_GRID, Qt::Key_Insert);
        settle();
        typeLine(account, description, dc, amount);
        click(form->cmdOK);
    }

    void typeLine(const QString &account, const QString &description, const QString &dc, const QString &amount)
    {
        retype(form->txtACCNO, account);
        enter();
        retype(form->txtKET, description);
        enter();
        if (!dc.isEmpty())
            retype(form->txtDC, dc);
        enter();
        retype(form->tdbTRAVA, amount);
    }

    // Selects a grid row and presses a key on the grid.
    void keyOnRow(int row, Qt::Key key)
    {
        form->FLEX_GRID->setFocus();
        form->FLEX_GRID->selectRow(row);
        QTest::keyClick(form->FLEX_GRID, key);
        settle();
    }

    std::unique_ptr<formDATA_TRANSAKSIHARIAN> form;
};

// The backend and amount columns, one row per engine for each amount.
void addAmountRows(std::initializer_list<const char *> amounts)
{
    addBackendColumn();
    QTest::addColumn<QString>("amount");
    for (const char *a : amounts)
        newBackendRows(QLatin1String(a), [&a](QTestData &r) { r << QString::fromLatin1(a); });
}

// A line "SEWA" in rupiah at rate 1.00, its amount in cents.
JournalLine savedLine(const QString &accno, const QString &dc, qint64 cents)
{
    return JournalLine::inRupiah(accno, dc, MoneyAmount::fromCents(cents), QStringLiteral("SEWA"));
}

// A voucher of May saved on 20 May by ADMIN, as the screen saves one.
void saveVoucher(Database &db, const QString &reference, const QList<JournalLine> &lines)
{
    JournalLedgerTable(db, QStringLiteral("[05GT0]")).save({reference, QDate(2017, 5, 20), QDate(2017, 5, 20), QStringLiteral("ADMIN")},
                                                         lines);
}

// The month's posting from its screen, as the main window shows it, the password typed.
void postMonth()
{
    QMdiArea area;
    auto *posting = new formPOSTING;
    QMdiSubWindow *child = area.addSubWindow(posting);
    QVERIFY(showActive(area));
    child->show();
    posting->txt_password->setFocus();
    QTest::keyClicks(posting->txt_password, QStringLiteral("admin1"));
    QTest::keyClick(posting->txt_password, Qt::Key_Return);
    settle();
}

} // namespace

class TestFormTransaksiHarian : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    void registered()
    {
        QVERIFY(programScreens().contains(QStringLiteral("formDATA_TRANSAKSIHARIAN")));
    }

    void typedVoucher_data();
    void typedVoucher();
    void unbalancedVoucher_data();
    void unbalancedVoucher();
    void reopenedVoucher_data();
    void reopenedVoucher();
    void rateLine_data();
    void rateLine();
    void otherSourceRefused_data();
    void otherSourceRefused();
    void failedSaveKeepsTheLines_data();
    void failedSaveKeepsTheLines();
    void linesSavedMeanwhileAreNotSavedAgain_data();
    void linesSavedMeanwhileAreNotSavedAgain();
    void voucherChangedMeanwhileIsNotSavedOver_data();
    void voucherChangedMeanwhileIsNotSavedOver();
    void headerChecks_data();
    void headerChecks();
    void dateRange_data();
    void dateRange();
    void lineChecks_data();
    void lineChecks();
    void deletingLines_data();
    void deletingLines();
    void cashBankAccountLines_data();
    void cashBankAccountLines();
    void ratelessLineRefused_data();
    void ratelessLineRefused();
    void exactTypedAmounts_data();
    void exactTypedAmounts();
    void amountsBeyondTheBoxRefused_data();
    void amountsBeyondTheBoxRefused();
    void lineOnNeitherSide_data();
    void lineOnNeitherSide();
    void numberLikeDescriptions_data();
    void numberLikeDescriptions();
    void totalBeyondTheRange_data();
    void totalBeyondTheRange();
};

void TestFormTransaksiHarian::typedVoucher_data()
{
    addBackendRows(QStringLiteral("three lines typed, one deleted, saved"));
}

// A voucher typed as a user would: each confirmed line lands in HISGT0 at once; an edit
// rewrites its row; Delete removes it; Save writes the ledger rows and clears the screen.
void TestFormTransaksiHarian::typedVoucher()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    Screen s;

    s.header(QStringLiteral("jv-0501"), QStringLiteral("15052017"));
    QCOMPARE(s->txtREF->text(), QStringLiteral("JV-0501"));
    QCOMPARE(QApplication::focusWidget(), s->FLEX_GRID);
    s.addLine(QStringLiteral("1301000100"), QStringLiteral("setoran kas"), QString(), QStringLiteral("1,500,000.50"));
    QCOMPARE(s->lblACCNO->text(), QStringLiteral("INVENTARIS KANTOR"));
    QCOMPARE(s->lblVALUTA->text(), QStringLiteral("RUPIAH"));
    QCOMPARE(s->lblRATE->text(), QStringLiteral("1.00"));
    s.addLine(QStringLiteral("4101000100"), QStringLiteral("bunga"), QString(), QStringLiteral("1500000.50"));
    // The last one from the keyboard alone: Enter leaves the amount for "Ok", Enter presses it.
    s.keyOnRow(1, Qt::Key_Insert);
    // The frame opens with the previous line's values still in it.
    QCOMPARE(s->txtACCNO->value(), QStringLiteral("4101.0001.00"));
    QCOMPARE(s->txtKET->text(), QStringLiteral("BUNGA"));
    QCOMPARE(s->tdbTRAVA->text(), QStringLiteral("1,500,000.50"));
    s.typeLine(QStringLiteral("5104000100"), QStringLiteral("salah"), QString(), QStringLiteral("99"));
    enter();
    QCOMPARE(QApplication::focusWidget(), s->cmdOK);
    enter();
    QVERIFY(seam.messages.isEmpty());
    QVERIFY(s->frmDATA->isHidden());
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("-99.00"));

    QList<qint64> notrx;
    QueryRows q = db.exec(QStringLiteral("SELECT NOTRX FROM HISGT0 ORDER BY NOTRX"));
    while (q.next())
        notrx << q.value(0).toLongLong();
    QCOMPARE(notrx.size(), 3);
    QCOMPARE(gridRows(*s), QStringList({
        "1301.0001.00|D|SETORAN KAS|1,500,000.50|1,500,000.50|1.00|1|" + QString::number(notrx[0]),
        "4101.0001.00|C|BUNGA|1,500,000.50|1,500,000.50|1.00|1|" + QString::number(notrx[1]),
        "5104.0001.00|C|SALAH|99.00|99.00|1.00|1|" + QString::number(notrx[2])}));

    // The third line is a debit of 99 after all; then it goes.
    s.keyOnRow(2, Qt::Key_Return);
    QVERIFY(s->frmDATA->isVisible());
    QCOMPARE(s->tdbTRAVA->text(), QStringLiteral("99.00"));
    retype(s->txtDC, QStringLiteral("d"));
    click(s->cmdOK);
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("99.00"));
    QCOMPARE(tableRows(db, "HISGT0").at(2), QStringLiteral("JV-0501|15/05/2017|5104.0001.00|1|1.00|D|99.00|99.00|SALAH|0|GL ||||ADMIN"));
    // Editing proposes no D/C: the account that would give "C" leaves the "D" in place.
    s.keyOnRow(2, Qt::Key_Return);
    enter();
    QCOMPARE(QApplication::focusWidget(), s->txtKET);
    QCOMPARE(s->txtDC->text(), QStringLiteral("D"));
    click(s->cmdCANCEL);
    QVERIFY(s->frmDATA->isHidden());
    seam.answer(ui::Answer::Yes);
    s.keyOnRow(2, Qt::Key_Delete);
    compareMessage(seam.messages.last(), QStringLiteral("Hapus Account '5104.0001.00' ?"), ui::Icon::Question);
    QCOMPARE(seam.messages.last().defaultButton, 1);
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    QCOMPARE(tableRows(db, "HISGT0").size(), 2);
    seam.clear();

    const QDate before = db.serverDate().date();
    click(s->btnSAVE);
    const QDate after = db.serverDate().date();

    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    compareMessage(seam.messages[0], QStringLiteral("Simpan Data ? "), ui::Icon::Question);
    QCOMPARE(seam.messages[0].defaultButton, 0);
    QCOMPARE(tableRows(db, "[05GT0]"), QStringList({
        "JV-0501|15/05/2017|1301.0001.00|1|1.00|D|1500000.50|1500000.50|SETORAN KAS|0|GL ||||ADMIN",
        "JV-0501|15/05/2017|4101.0001.00|1|1.00|C|1500000.50|1500000.50|BUNGA|0|GL ||||ADMIN"}));
    for (const QDate &day : updateDays(db, "[05GT0]"))
        QVERIFY(day == before || day == after);
    QVERIFY(tableRows(db, "HISGT0").isEmpty());
    QCOMPARE(s->txtREF->text(), QString());
    QVERIFY(s->dtpTANGGAL->isEmpty());
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0"));
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    QCOMPARE(QApplication::focusWidget(), s->txtREF);
}

void TestFormTransaksiHarian::unbalancedVoucher_data()
{
    addBackendRows(QStringLiteral("one debit line"));
}

// An unbalanced voucher warns before the question; No clears the screen and keeps the work
// rows, which "Load Data Historis" brings back once; Yes then saves it unbalanced.
void TestFormTransaksiHarian::unbalancedVoucher()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0502"), QStringLiteral("02052017"));
    s.addLine(QStringLiteral("5101000100"), QStringLiteral("gaji mei"), QStringLiteral("D"), QStringLiteral("2500"));

    seam.answer(ui::Answer::Ok);
    seam.answer(ui::Answer::No);
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Belum balance ...", "Simpan Data ? "}));
    compareMessage(seam.messages[0], QStringLiteral("Belum balance ..."));
    QVERIFY(tableRows(db, "[05GT0]").isEmpty());
    QCOMPARE(tableRows(db, "HISGT0").size(), 1);
    QVERIFY(s->dtpTANGGAL->isEmpty());
    QCOMPARE(s->dtpTANGGAL->displayText(), QStringLiteral("__/__/____"));
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));

    s.header(QStringLiteral("JV-0502"), QStringLiteral("03052017"));
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    click(s->cmdLOAD);
    click(s->cmdLOAD);
    QCOMPARE(gridRows(*s).size(), 1);
    QVERIFY(gridRows(*s).first().startsWith("5101.0001.00|D|GAJI MEI|2,500.00|2,500.00|1.00|1|"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("2,500.00"));
    seam.clear();

    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Belum balance ...", "Simpan Data ? "}));
    QCOMPARE(tableRows(db, "[05GT0]"),
             QStringList("JV-0502|03/05/2017|5101.0001.00|1|1.00|D|2500.00|2500.00|GAJI MEI|0|GL ||||ADMIN"));
    QVERIFY(tableRows(db, "HISGT0").isEmpty());
}

void TestFormTransaksiHarian::reopenedVoucher_data()
{
    addBackendRows(QStringLiteral("saved voucher of two lines"));
}

// Typing a saved voucher's reference shows its lines (no NO.TRX), date and total; leaving
// the box again with the same reference keeps what was added since; another reference
// opens that one.
void TestFormTransaksiHarian::reopenedVoucher()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    TARVIK_NO_DBERROR(saveVoucher(db, "JV-0503", {savedLine("5102.0001.00", "D", 1234567),
                                                  savedLine("1101.0001.00", "C", 1000000)}));
    ScriptedSeam seam;
    Screen s;

    retype(s->txtREF, QStringLiteral("jv-0503"));
    tab();
    QCOMPARE(s->dtpTANGGAL->date(), QDate(2017, 5, 20));
    QCOMPARE(gridRows(*s), QStringList({"5102.0001.00|D|SEWA|12,345.67|12,345.67|1.00|1|",
                                        "1101.0001.00|C|SEWA|10,000.00|10,000.00|1.00|1|"}));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("2,345.67"));
    tab();
    s.addLine(QStringLiteral("1301000100"), QStringLiteral("kurang"), QString(), QStringLiteral("2345.67"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("4,691.34"));
    s.keyOnRow(2, Qt::Key_Return);
    retype(s->txtDC, QStringLiteral("C"));
    click(s->cmdOK);
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));

    // Editing a line of the saved voucher changes the grid only; it then shows NO.TRX 0.
    s.keyOnRow(0, Qt::Key_Return);
    retype(s->txtKET, QStringLiteral("sewa kantor"));
    click(s->cmdOK);
    QCOMPARE(gridRows(*s).at(0), QStringLiteral("5102.0001.00|D|SEWA KANTOR|12,345.67|12,345.67|1.00|1|0"));
    QCOMPARE(tableRows(db, "HISGT0").size(), 1);

    s->txtREF->setFocus();
    tab();
    QCOMPARE(gridRows(*s).size(), 3);
    retype(s->txtREF, QStringLiteral("JV-0599"));
    tab();
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    QVERIFY(seam.messages.isEmpty());
}

void TestFormTransaksiHarian::rateLine_data()
{
    addBackendRows(QStringLiteral("US DOLLAR at 2.50"));
}

// A line in a currency at rate 2.50: the typed amount is the currency amount (TRAVA, column
// 4), the ledger amount is 2.5 times it (TRAMT, column 3, and the total); an edit starts
// from the currency amount, so the rate is applied once. A currency without rates shows
// no name and rate 0.00.
void TestFormTransaksiHarian::rateLine()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0504"), QStringLiteral("10052017"));
    s.addLine(QStringLiteral("1203000100"), QStringLiteral("piutang"), QString(), QStringLiteral("1000.01"));
    QCOMPARE(s->txtVALUTA->text(), QStringLiteral("U"));
    QCOMPARE(s->lblVALUTA->text(), QStringLiteral("US DOLLAR"));
    QCOMPARE(s->lblRATE->text(), QStringLiteral("2.50"));
    QVERIFY(gridRows(*s).at(0).startsWith("1203.0001.00|D|PIUTANG|2,500.03|1,000.01|2.50|U|"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("2,500.03"));
    QCOMPARE(tableRows(db, "HISGT0"),
             QStringList("JV-0504|10/05/2017|1203.0001.00|U|2.50|D|2500.03|1000.01|PIUTANG|0|GL ||||ADMIN"));

    s.keyOnRow(0, Qt::Key_Return);
    QCOMPARE(s->tdbTRAVA->text(), QStringLiteral("1,000.01"));
    retype(s->tdbTRAVA, QStringLiteral("400"));
    click(s->cmdOK);
    QVERIFY(gridRows(*s).at(0).startsWith("1203.0001.00|D|PIUTANG|1,000.00|400.00|2.50|U|"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("1,000.00"));
    QCOMPARE(tableRows(db, "HISGT0"),
             QStringList("JV-0504|10/05/2017|1203.0001.00|U|2.50|D|1000.00|400.00|PIUTANG|0|GL ||||ADMIN"));

    s.addLine(QStringLiteral("4101000100"), QStringLiteral("selisih"), QString(), QStringLiteral("1000"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    QCOMPARE(tableRows(db, "[05GT0]"), QStringList({
        "JV-0504|10/05/2017|1203.0001.00|U|2.50|D|1000.00|400.00|PIUTANG|0|GL ||||ADMIN",
        "JV-0504|10/05/2017|4101.0001.00|1|1.00|C|1000.00|1000.00|SELISIH|0|GL ||||ADMIN"}));

    // A currency without a row of rates: no name, rate 0.00.
    db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING) "
                              "VALUES ('1204.0001.00', 'PIUTANG EURO', 3, 'E', 1)"));
    s.header(QStringLiteral("JV-0507"), QStringLiteral("10052017"));
    s.keyOnRow(0, Qt::Key_Insert);
    retype(s->txtACCNO, QStringLiteral("1204000100"));
    enter();
    QCOMPARE(s->lblACCNO->text(), QStringLiteral("PIUTANG EURO"));
    QCOMPARE(s->txtVALUTA->text(), QStringLiteral("E"));
    QCOMPARE(s->lblVALUTA->text(), QString());
    QCOMPARE(s->lblRATE->text(), QStringLiteral("0.00"));
}

void TestFormTransaksiHarian::otherSourceRefused_data()
{
    addBackendRows(QStringLiteral("receipt lines after a journal line"));
}

// A reference whose month rows include one of another source is refused when it is typed:
// nothing is shown, the box is emptied and keeps the focus, and nothing can be saved over
// those rows.
void TestFormTransaksiHarian::otherSourceRefused()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    for (const char *src : {"GL ", "REC", "REC"})
        db.execute(QStringLiteral("INSERT INTO [05GT0] (REFNO, TRDATE, ACCNO, DC, TRAMT, TRAVA, SRC) "
                                  "VALUES ('CR05-001', ?, '1101.0001.00', 'D', 5, 5, ?)"),
                   {QDate(2017, 5, 4), QLatin1String(src)});
    const QStringList before = tableRows(db, "[05GT0]");
    ScriptedSeam seam;
    Screen s;

    retype(s->txtREF, QStringLiteral("CR05-001"));
    tab();

    QCOMPARE(seam.texts(), QStringList({otherSource}));
    compareMessage(seam.messages[0], otherSource);
    QCOMPARE(s->txtREF->text(), QString());
    QCOMPARE(QApplication::focusWidget(), s->txtREF);
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    seam.clear();
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Referensi tidak boleh kosong .....!"}));
    QCOMPARE(tableRows(db, "[05GT0]"), before);
}

void TestFormTransaksiHarian::failedSaveKeepsTheLines_data()
{
    addBackendRows(QStringLiteral("second ledger insert refused"));
}

// A save that fails part-way shows the error, leaves the month's table and the work rows as
// they were and keeps the screen's lines for another try.
void TestFormTransaksiHarian::failedSaveKeepsTheLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    db.execute(QStringLiteral("INSERT INTO [05GT0] (REFNO, ACCNO, DC, TRAMT, TRAVA, TRDESC, SRC) "
                              "VALUES ('JV-0505', '1101.0001.00', 'D', 7, 7, 'LAMA', 'GL ')"));
    refuseWrites(db, "[05GT0]", "INSERT", "NEW.TRDESC = 'GAGAL'", "injected failure");
    ScriptedSeam seam;
    Screen s;
    // The saved line comes back first; the new one is refused after it has been rewritten.
    s.header(QStringLiteral("JV-0505"), QStringLiteral("05052017"));
    s.addLine(QStringLiteral("5104000100"), QStringLiteral("gagal"), QString(), QStringLiteral("7"));
    const QStringList ledgerBefore = tableRows(db, "[05GT0]");
    const QStringList screenBefore = gridRows(*s);

    click(s->btnSAVE);

    QCOMPARE(seam.messages.size(), 2);
    QCOMPARE(seam.messages[0].text, QStringLiteral("Simpan Data ? "));
    QCOMPARE(seam.messages[1].icon, ui::Icon::Critical);
    QVERIFY2(seam.messages[1].text.contains("injected failure"), qPrintable(seam.messages[1].text));
    QCOMPARE(tableRows(db, "[05GT0]"), ledgerBefore);
    QCOMPARE(tableRows(db, "HISGT0").size(), 1);
    QCOMPARE(gridRows(*s), screenBefore);
    QCOMPARE(gridRows(*s).size(), 2);
    QCOMPARE(s->txtREF->text(), QStringLiteral("JV-0505"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
}

void TestFormTransaksiHarian::linesSavedMeanwhileAreNotSavedAgain_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("theirs");
    newBackendRows(QStringLiteral("their save while the question is shown"), [](QTestData &r) { r << "save"; });
    newBackendRows(QStringLiteral("their save under another reference while the question is shown"),
                   [](QTestData &r) { r << "save elsewhere"; });
    newBackendRows(QStringLiteral("a line deleted by them while the question is shown"), [](QTestData &r) { r << "delete"; });
    newBackendRows(QStringLiteral("nothing meanwhile, then the voucher again and another one"), [](QTestData &r) { r << "nothing"; });
}

// Two clerks loaded the same unsaved lines; the other saved them while this screen asked
// "Simpan Data ? ", and this screen's save then wrote its stale lines over the other's
// voucher without a word. The save is refused while a line's work row is gone (saved or
// deleted by another program), nothing is written and the screen keeps its lines; their
// save under this screen's reference, which the screen found free, is told as a change and
// the voucher shown as stored. With nothing done meanwhile it saves; the voucher opened
// again with a line added saves again, and so does the next voucher.
void TestFormTransaksiHarian::linesSavedMeanwhileAreNotSavedAgain()
{
    QFETCH(Backend, backend);
    QFETCH(QString, theirs);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0510"), QStringLiteral("10052017"));
    s.addLine(QStringLiteral("1301000100"), QStringLiteral("setoran"), QString(), QStringLiteral("500"));
    s.addLine(QStringLiteral("4101000100"), QStringLiteral("bunga"), QString(), QStringLiteral("500"));
    const QStringList shown = gridRows(*s);
    // The other program loads the reference's work rows too and saves them as SITI, or deletes one.
    seam.whileShown([&] {
        const std::unique_ptr<Database> other = t.openAnother();
        const QList<JournalLine> loaded = JournalWorkTable(*other).lines(QStringLiteral("JV-0510"));
        if (theirs.startsWith("save"))
            JournalLedgerTable(*other, QStringLiteral("[05GT0]"))
                .save({theirs == "save" ? "JV-0510" : "JV-0512", QDate(2017, 5, 11), QDate(2017, 5, 11), "SITI"}, loaded);
        else if (theirs == "delete")
            JournalWorkTable(*other).remove(*loaded.at(1).notrx);
    });
    const QString first = QStringLiteral("JV-0510|10/05/2017|1301.0001.00|1|1.00|D|500.00|500.00|SETORAN|0|GL ||||");
    const QString second = QStringLiteral("JV-0510|10/05/2017|4101.0001.00|1|1.00|C|500.00|500.00|BUNGA|0|GL ||||");
    TARVIK_NO_DBERROR(click(s->btnSAVE));

    if (theirs != "nothing") {
        const QString told = theirs == "save" ? QStringLiteral("Data 'JV-0510' sudah diubah oleh user lain.\r\n"
                                                               "Tidak ada yang disimpan, periksa data yang tampil dan ulangi ....!")
                                              : itemsTakenMeanwhileText();
        QCOMPARE(seam.texts(), QStringList({"Simpan Data ? ", told}));
        compareMessage(seam.messages[1], told);
        const QString theirReference = theirs == "save elsewhere" ? QStringLiteral("JV-0512") : QStringLiteral("JV-0510");
        const QString theirFirst = QString(first).replace("JV-0510|10/05/2017", theirReference + "|11/05/2017") + "SITI";
        const QString theirSecond = QString(second).replace("JV-0510|10/05/2017", theirReference + "|11/05/2017") + "SITI";
        QCOMPARE(tableRows(db, "[05GT0]"), theirs.startsWith("save") ? QStringList({theirFirst, theirSecond}) : QStringList());
        QCOMPARE(tableRows(db, "HISGT0"), theirs.startsWith("save") ? QStringList() : QStringList({first + "ADMIN"}));
        if (theirs == "save")
            QCOMPARE(gridRows(*s), QStringList({"1301.0001.00|D|SETORAN|500.00|500.00|1.00|1|",
                                                "4101.0001.00|C|BUNGA|500.00|500.00|1.00|1|"}));
        else
            QCOMPARE(gridRows(*s), shown);
        QCOMPARE(s->txtREF->text(), QStringLiteral("JV-0510"));
        return;
    }
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    s.header(QStringLiteral("JV-0510"), QStringLiteral("10052017"));
    QCOMPARE(gridRows(*s).size(), 2);
    s.addLine(QStringLiteral("5104000100"), QStringLiteral("biaya"), QStringLiteral("D"), QStringLiteral("25"));
    TARVIK_NO_DBERROR(click(s->btnSAVE));
    s.header(QStringLiteral("JV-0511"), QStringLiteral("11052017"));
    s.addLine(QStringLiteral("5104000100"), QStringLiteral("lain"), QStringLiteral("D"), QStringLiteral("5"));
    TARVIK_NO_DBERROR(click(s->btnSAVE));
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? ", "Belum balance ...", "Simpan Data ? ", "Belum balance ...", "Simpan Data ? "}));
    QCOMPARE(tableRows(db, "[05GT0]"),
             QStringList({first + "ADMIN", second + "ADMIN",
                          "JV-0510|10/05/2017|5104.0001.00|1|1.00|D|25.00|25.00|BIAYA|0|GL ||||ADMIN",
                          "JV-0511|11/05/2017|5104.0001.00|1|1.00|D|5.00|5.00|LAIN|0|GL ||||ADMIN"}));
    QVERIFY(tableRows(db, "HISGT0").isEmpty());
}

void TestFormTransaksiHarian::voucherChangedMeanwhileIsNotSavedOver_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("theirs");   // of the voucher the screen opened, or "save" of a reference it found free
    QTest::addColumn<bool>("typed");       // a line typed before Save
    const struct { const char *name, *theirs; bool typed; } cases[] = {
        {"changed by them while asked, Save without typing", "change", false},
        {"changed by them while asked, a line typed", "change", true},
        {"deleted by them while asked, Save without typing", "delete", false},
        {"deleted by them while asked, a line typed", "delete", true},
        {"a new voucher whose reference they saved while asked", "save", true},
        {"nothing meanwhile", "nothing", false},
    };
    for (const auto &c : cases)
        newBackendRows(QLatin1String(c.name), [&c](QTestData &r) { r << QString::fromLatin1(c.theirs) << c.typed; });
}

// A voucher opened again by its reference was saved over another clerk's change without a
// word: Save replaced the reference's rows by the lines the screen had read, and a voucher
// the other deleted came back. Save now writes only while the reference's rows are stored
// as the screen read them (none, for a reference it found free); otherwise nothing is
// written, the user is told, and the screen shows the voucher as stored (none, the
// reference kept, when deleted) while a typed line stays in HISGT0 for "Load Data Historis".
void TestFormTransaksiHarian::voucherChangedMeanwhileIsNotSavedOver()
{
    QFETCH(Backend, backend);
    QFETCH(QString, theirs);
    QFETCH(bool, typed);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    const QString reference = theirs == "save" ? QStringLiteral("JV-0521") : QStringLiteral("JV-0520");
    if (theirs != "save")
        TARVIK_NO_DBERROR(saveVoucher(db, reference, {savedLine("5102.0001.00", "D", 10000), savedLine("1101.0001.00", "C", 10000)}));
    ScriptedSeam seam;
    Screen s;
    // The reference typed in lower case and the box left: that opens the voucher.
    s.header(reference.toLower(), QStringLiteral("20052017"));
    QCOMPARE(gridRows(*s).size(), theirs == "save" ? 1 : 2);
    if (typed)
        s.addLine(QStringLiteral("5104000100"), QStringLiteral("biaya"), QStringLiteral("D"), QStringLiteral("25"));
    // Another program on a connection of its own changes, deletes or writes the reference's
    // rows with statements of its own (a voucher save would take the reference's work rows
    // along).
    seam.whileShown([&] {
        const std::unique_ptr<Database> other = t.openAnother();
        const QVariant amount = MoneyAmount::fromCents(15000).toVariant();
        const JournalHeader siti{reference, QDate(2017, 5, 20), QDate(2017, 5, 21), QStringLiteral("SITI")};
        if (theirs == "change")
            other->execute(QStringLiteral("UPDATE [05GT0] SET TRAMT = ?, TRAVA = ?, USERID = 'SITI' WHERE REFNO = ?"),
                           {amount, amount, reference});
        else if (theirs == "delete")
            other->execute(QStringLiteral("DELETE FROM [05GT0] WHERE REFNO = ?"), {reference});
        else if (theirs == "save")
            for (const JournalLine &line : {savedLine("5102.0001.00", "D", 15000), savedLine("1101.0001.00", "C", 15000)})
                other->execute(journalrows::insertSql(QStringLiteral("[05GT0]")), journalrows::values(siti, line));
    });
    TARVIK_NO_DBERROR(click(s->btnSAVE));

    const QStringList asked = typed ? QStringList({"Belum balance ...", "Simpan Data ? "}) : QStringList({"Simpan Data ? "});
    if (theirs == "nothing") {
        QCOMPARE(seam.texts(), asked);
        QCOMPARE(tableRows(db, "[05GT0]").size(), 2);
        QCOMPARE(s->txtREF->text(), QString());
        return;
    }
    const bool gone = theirs == "delete";
    const QString told = gone ? "Data '" + reference + "' sudah dihapus oleh user lain ....!"
                              : "Data '" + reference + "' sudah diubah oleh user lain.\r\n"
                                "Tidak ada yang disimpan, periksa data yang tampil dan ulangi ....!";
    QCOMPARE(seam.texts(), asked + QStringList({told}));
    compareMessage(seam.messages.last(), told);
    const QString their = reference + "|20/05/2017|%1|1|1.00|%2|150.00|150.00|SEWA|0|GL ||||%3";
    QCOMPARE(tableRows(db, "[05GT0]"),
             gone ? QStringList() : QStringList({their.arg("5102.0001.00", "D", "SITI"), their.arg("1101.0001.00", "C", "SITI")}));
    const QString typedRow = reference + "|20/05/2017|5104.0001.00|1|1.00|D|25.00|25.00|BIAYA|0|GL ||||ADMIN";
    QCOMPARE(tableRows(db, "HISGT0"), typed ? QStringList({typedRow}) : QStringList());
    QCOMPARE(s->txtREF->text(), reference);
    const QStringList theirGrid{"5102.0001.00|D|SEWA|150.00|150.00|1.00|1|", "1101.0001.00|C|SEWA|150.00|150.00|1.00|1|"};
    QCOMPARE(gridRows(*s), gone ? QStringList(QStringLiteral("|||||||")) : theirGrid);
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    if (!typed)
        return;

    // The typed line comes back from its work row, and the voucher as now shown saves.
    click(s->cmdLOAD);
    QCOMPARE(gridRows(*s).size(), gone ? 1 : 3);
    QVERIFY(gridRows(*s).last().startsWith("5104.0001.00|D|BIAYA|25.00|25.00|1.00|1|"));
    seam.clear();
    TARVIK_NO_DBERROR(click(s->btnSAVE));
    QCOMPARE(seam.texts(), asked);
    QCOMPARE(tableRows(db, "[05GT0]"),
             (gone ? QStringList() : QStringList({their.arg("5102.0001.00", "D", "ADMIN"), their.arg("1101.0001.00", "C", "ADMIN")}))
                 + QStringList({typedRow}));
    QVERIFY(tableRows(db, "HISGT0").isEmpty());
}

void TestFormTransaksiHarian::headerChecks_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("message");
    newBackendRows(QStringLiteral("no reference"), [](QTestData &r) { r << "" << "Referensi tidak boleh kosong .....!"; });
    newBackendRows(QStringLiteral("no date"), [](QTestData &r) { r << "JV-1" << "Tanggal tidak boleh kosong .....!"; });
}

// Insert needs a reference and a date; the first one missing is named and gets the focus.
void TestFormTransaksiHarian::headerChecks()
{
    QFETCH(Backend, backend);
    QFETCH(QString, reference);
    QFETCH(QString, message);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    ScriptedSeam seam;
    Screen s;
    retype(s->txtREF, reference);
    tab();
    s->dtpTANGGAL->clearDate();
    s.keyOnRow(0, Qt::Key_Insert);
    QCOMPARE(seam.texts(), QStringList({message}));
    compareMessage(seam.messages[0], message);
    QVERIFY(s->frmDATA->isHidden());
    QCOMPARE(QApplication::focusWidget(), reference.isEmpty() ? static_cast<QWidget *>(s->txtREF)
                                                              : static_cast<QWidget *>(s->dtpTANGGAL));
}

void TestFormTransaksiHarian::dateRange_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("accepted");   // invalid: refused
    QTest::addColumn<QString>("named");    // the first line of the refusal, naming what was typed
    newBackendRows(QStringLiteral("first day of the month"), [](QTestData &r) { r << "01052017" << QDate(2017, 5, 1) << ""; });
    newBackendRows(QStringLiteral("last day of the month"), [](QTestData &r) { r << "31052017" << QDate(2017, 5, 31) << ""; });
    // Typed over the day the box shows: a two-digit year or a one-digit day stands alone.
    newBackendRows(QStringLiteral("two-digit year"), [](QTestData &r) { r << "15/05/17" << QDate(2017, 5, 15) << ""; });
    newBackendRows(QStringLiteral("one-digit day"), [](QTestData &r) { r << "7/5/17" << QDate(2017, 5, 7) << ""; });
    newBackendRows(QStringLiteral("first day of the next month"), [](QTestData &r) { r << "01062017" << QDate() << ""; });
    newBackendRows(QStringLiteral("same month, another year"), [](QTestData &r) { r << "15052016" << QDate() << ""; });
    // A day that is not a real date was refused with the range alone, which it seemed to lie in.
    newBackendRows(QStringLiteral("no such day"), [](QTestData &r) {
        r << "31042017" << QDate() << "\"31/04/2017\" bukan tanggal.\r\n";
    });
}

// The date must lie in the working month; another is refused with the range, the box then
// holds the first day of the month and keeps the focus. An accepted date leads to the grid,
// shown whole.
void TestFormTransaksiHarian::dateRange()
{
    QFETCH(Backend, backend);
    QFETCH(QString, typed);
    QFETCH(QDate, accepted);
    QFETCH(QString, named);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-1"), typed);
    if (accepted.isValid()) {
        QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
        QCOMPARE(s->dtpTANGGAL->date(), accepted);
        QCOMPARE(s->dtpTANGGAL->text(), accepted.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(QApplication::focusWidget(), s->FLEX_GRID);
        return;
    }
    QCOMPARE(seam.texts(), QStringList({named + "Range Tanggal harus diantara : 01/05/2017 s/d 31/05/2017"}));
    compareMessage(seam.messages[0], seam.messages[0].text);
    QCOMPARE(s->dtpTANGGAL->date(), QDate(2017, 5, 1));
    QCOMPARE(QApplication::focusWidget(), s->dtpTANGGAL);
}

void TestFormTransaksiHarian::lineChecks_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("dc");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    const struct { const char *name, *account, *description, *dc, *amount; QStringList messages; const char *focus; } cases[] = {
        {"non-posting account", "1200000000", "x", "D", "5", {"Error, Non Posting Account .....!"}, "txtACCNO"},
        {"lookup cancelled, then Ok", "9", "x", "D", "5", {"No. Account tidak boleh kosong .....!"}, "txtACCNO"},
        {"no description", "1301000100", "", "D", "5", {"Keterangan tidak boleh kosong .....!"}, "txtKET"},
        {"D/C x is refused, then missed", "1301000100", "x", "x", "5", {"D/C tidak boleh kosong .....!"}, "txtDC"},
        {"amount 0", "1301000100", "x", "D", "0", {"Jumlah tidak boleh kosong (nol)/Negatif .....!"}, "tdbTRAVA"},
        {"negative amount", "1301000100", "x", "D", "-5", {"Jumlah tidak boleh kosong (nol)/Negatif .....!"}, "tdbTRAVA"},
    };
    for (const auto &c : cases)
        newBackendRows(QLatin1String(c.name), [&c](QTestData &r) {
            r << QString(c.account) << QString(c.description) << QString(c.dc) << QString(c.amount) << c.messages
              << QString(c.focus);
        });
}

// The line's checks, each with its message (none for a wrong D/C) and the focus on the
// field at fault; nothing reaches the grid or the work table.
void TestFormTransaksiHarian::lineChecks()
{
    QFETCH(Backend, backend);
    QFETCH(QString, account);
    QFETCH(QString, description);
    QFETCH(QString, dc);
    QFETCH(QString, amount);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-1"), QStringLiteral("02052017"));
    s.keyOnRow(0, Qt::Key_Insert);
    retype(s->txtACCNO, account);
    enter();
    if (QApplication::focusWidget() == s->txtKET) {
        retype(s->txtKET, description);
        enter();
        retype(s->txtDC, dc);
        enter();
        retype(s->tdbTRAVA, amount);
        click(s->cmdOK);
    }
    QCOMPARE(seam.texts(), messages);
    for (const ui::Message &m : seam.messages)
        compareMessage(m, m.text);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(s->frmDATA->isVisible());
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM HISGT0").toInt(), 0);
    if (focus == QLatin1String("txtACCNO"))
        QCOMPARE(s->txtACCNO->value(), QString());
    if (focus == QLatin1String("txtDC"))
        QCOMPARE(s->txtDC->text(), QString());
}

void TestFormTransaksiHarian::deletingLines_data()
{
    addBackendRows(QStringLiteral("two lines"));
}

// Delete asks first (No keeps the line); deleting the only line leaves the empty grid with
// a total of 0.00. The proposed D/C follows the account, in adding only.
void TestFormTransaksiHarian::deletingLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0506"), QStringLiteral("06052017"));
    s.addLine(QStringLiteral("2101000100"), QStringLiteral("hutang"), QString(), QStringLiteral("10"));
    s.addLine(QStringLiteral("4102000100"), QStringLiteral("admin"), QString(), QStringLiteral("4"));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("6.00"));
    QCOMPARE(s.form->lines()->voucher().line(0).dc, QStringLiteral("D"));
    QCOMPARE(s.form->lines()->voucher().line(1).dc, QStringLiteral("C"));

    s.keyOnRow(0, Qt::Key_Delete);
    QCOMPARE(seam.texts(), QStringList({"Hapus Account '2101.0001.00' ?"}));
    QCOMPARE(gridRows(*s).size(), 2);
    seam.answer(ui::Answer::Yes);
    s.keyOnRow(0, Qt::Key_Delete);
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("-4.00"));
    seam.answer(ui::Answer::Yes);
    s.keyOnRow(0, Qt::Key_Delete);
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM HISGT0").toInt(), 0);
    seam.clear();
    s.keyOnRow(0, Qt::Key_Delete);
    s.keyOnRow(0, Qt::Key_Return);
    QVERIFY(seam.messages.isEmpty());
    QVERIFY(s->frmDATA->isHidden());
}

void TestFormTransaksiHarian::cashBankAccountLines_data()
{
    addBackendRows(QStringLiteral("lines on 1111.0101. and 1102.0002."));
}

// Mended: an account the chart holds under ten characters ("1111.0101.") came back from
// the lookup, or from its eight typed characters, without its last dot: the chart has no
// such account, so the line was refused as non-posting and a saved one could not be edited.
// Here such lines are picked and typed, saved, reopened, edited, saved again and posted.
void TestFormTransaksiHarian::cashBankAccountLines()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    QStringList listed;
    seam.onDialog([&](QDialog &dialog) {
        auto &lookup = static_cast<formBROWSE &>(dialog);
        for (int row = 0; row < lookup.FLEXI->model()->rowCount(); ++row)
            listed << lookup.FLEXI->text(row, 0);
        lookup.FLEXI->selectRow(int(listed.indexOf(QStringLiteral("1111.0101."))));
        lookup.cmdOK->click();
        return lookup.result();
    });
    Screen s;
    s.header(QStringLiteral("JV-0508"), QStringLiteral("08052017"));
    s.addLine(QStringLiteral("1111"), QStringLiteral("kas"), QStringLiteral("D"), QStringLiteral("750"));
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    QCOMPARE(listed, QStringList({"1111.0101."}));
    QCOMPARE(s->lblACCNO->text(), QStringLiteral("KAS BESAR 01"));
    s.addLine(QStringLiteral("11020002"), QStringLiteral("bank"), QStringLiteral("C"), QStringLiteral("750"));
    QCOMPARE(seam.dialogTitles.size(), 1);
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    QCOMPARE(tableRows(db, "[05GT0]"), QStringList({
        "JV-0508|08/05/2017|1111.0101.|1|1.00|D|750.00|750.00|KAS|0|GL ||||ADMIN",
        "JV-0508|08/05/2017|1102.0002.|1|1.00|C|750.00|750.00|BANK|0|GL ||||ADMIN"}));
    seam.clear();

    retype(s->txtREF, QStringLiteral("JV-0508"));
    tab();
    QCOMPARE(gridRows(*s), QStringList({"1111.0101.|D|KAS|750.00|750.00|1.00|1|",
                                        "1102.0002.|C|BANK|750.00|750.00|1.00|1|"}));
    for (int row = 0; row < 2; ++row) {
        s.keyOnRow(row, Qt::Key_Return);
        QCOMPARE(s->txtACCNO->value(), row == 0 ? QStringLiteral("1111.0101.") : QStringLiteral("1102.0002."));
        enter();
        QCOMPARE(QApplication::focusWidget(), s->txtKET);
        retype(s->tdbTRAVA, QStringLiteral("900"));
        click(s->cmdOK);
    }
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    QCOMPARE(gridRows(*s), QStringList({"1111.0101.|D|KAS|900.00|900.00|1.00|1|0",
                                        "1102.0002.|C|BANK|900.00|900.00|1.00|1|0"}));
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    QCOMPARE(tableRows(db, "[05GT0]"), QStringList({
        "JV-0508|08/05/2017|1111.0101.|1|1.00|D|900.00|900.00|KAS|0|GL ||||ADMIN",
        "JV-0508|08/05/2017|1102.0002.|1|1.00|C|900.00|900.00|BANK|0|GL ||||ADMIN"}));
    seam.clear();

    postMonth();
    QCOMPARE(seam.texts(), QStringList({"Posting Selesai"}));
    const auto cy05 = [&db](const char *accno) {
        return MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT CY05 FROM GM0 WHERE ACCNO = ?"),
                                                  {QLatin1String(accno)})).toPlainString();
    };
    QCOMPARE(cy05("1111.0101."), QStringLiteral("900.00"));
    QCOMPARE(cy05("1102.0002."), QStringLiteral("-900.00"));
}

void TestFormTransaksiHarian::ratelessLineRefused_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("rates");
    QTest::addColumn<bool>("editing");
    const struct { const char *name; const char *rates; bool editing; } cases[] = {
        {"no row of rates", "", false},
        {"rate 0 in the month", "va04, va05) VALUES ('E', 'EURO', 2, 0)", false},
        {"no rate in the month", "va04) VALUES ('E', 'EURO', 2)", false},
        {"rate 0.004, 0.00 at two places", "va04, va05) VALUES ('E', 'EURO', 2, 0.004)", false},
        {"edited after the month's rate went to 0", "va04, va05) VALUES ('E', 'EURO', 2, 3)", true},
    };
    for (const auto &c : cases)
        newBackendRows(QLatin1String(c.name), [&c](QTestData &r) { r << QString::fromLatin1(c.rates) << c.editing; });
}

// A line in a currency without a rate for the month went in with a ledger amount of 0 and
// no word, so the voucher looked balanced and posted nothing for it. It is refused on Ok,
// naming the currency and the month; nothing reaches the grid or the work table.
void TestFormTransaksiHarian::ratelessLineRefused()
{
    QFETCH(Backend, backend);
    QFETCH(QString, rates);
    QFETCH(bool, editing);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    db.execute(QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], [LEVEL], VA_KODE, POSTING) "
                              "VALUES ('1204.0001.00', 'PIUTANG EURO', 3, 'E', 1)"));
    if (!rates.isEmpty())
        db.execute(QStringLiteral("INSERT INTO VA0 (va_kode, va_nama, ") + rates);
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0508"), QStringLiteral("10052017"));
    if (editing) {
        s.addLine(QStringLiteral("1204000100"), QStringLiteral("piutang"), QString(), QStringLiteral("10"));
        db.execute(QStringLiteral("UPDATE VA0 SET va05 = 0 WHERE va_kode = 'E'"));
        s.keyOnRow(0, Qt::Key_Return);
        retype(s->tdbTRAVA, QStringLiteral("20"));
    } else {
        s.keyOnRow(0, Qt::Key_Insert);
        s.typeLine(QStringLiteral("1204000100"), QStringLiteral("piutang"), QString(), QStringLiteral("10"));
    }
    const QStringList grid = gridRows(*s);
    const QStringList work = tableRows(db, "HISGT0");
    click(s->cmdOK);
    QCOMPARE(seam.texts(), QStringList{"Rate Valuta E bulan 05/2017 masih kosong (nol) .....!"});
    compareMessage(seam.messages[0], seam.messages[0].text);
    QCOMPARE(QApplication::focusWidget(), s->txtACCNO);
    QCOMPARE(s->txtACCNO->value(), QStringLiteral("1204.0001.00"));
    QVERIFY(s->frmDATA->isVisible());
    QCOMPARE(gridRows(*s), grid);
    QCOMPARE(tableRows(db, "HISGT0"), work);
    QCOMPARE(work.size(), editing ? 1 : 0);
}

void TestFormTransaksiHarian::exactTypedAmounts_data()
{
    addAmountRows({"0.01", "70368744177664.01", "90071992547409.93", "99999999999999.99", "999999999999999.99"});
}

// Amounts up to the largest the box takes, typed into a balanced voucher, are saved,
// shown again on reopening and posted to the cent.
void TestFormTransaksiHarian::exactTypedAmounts()
{
    QFETCH(Backend, backend);
    QFETCH(QString, amount);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    const MoneyAmount a = *MoneyAmount::parse(amount);
    const auto cy05 = [&db](const char *accno) {
        return MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT CY05 FROM GM0 WHERE ACCNO = ?"),
                                                  {QLatin1String(accno)}));
    };
    const MoneyAmount debitBefore = cy05("1301.0001.00");
    const MoneyAmount creditBefore = cy05("4101.0001.00");
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0509"), QStringLiteral("09052017"));
    s.addLine(QStringLiteral("1301000100"), QStringLiteral("besar"), QStringLiteral("D"), amount);
    s.addLine(QStringLiteral("4101000100"), QStringLiteral("besar"), QStringLiteral("C"), amount);
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    const QString plain = a.toPlainString();
    QCOMPARE(tableRows(db, "[05GT0]"), QStringList({
        "JV-0509|09/05/2017|1301.0001.00|1|1.00|D|" + plain + "|" + plain + "|BESAR|0|GL ||||ADMIN",
        "JV-0509|09/05/2017|4101.0001.00|1|1.00|C|" + plain + "|" + plain + "|BESAR|0|GL ||||ADMIN"}));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [05GT0] WHERE TRAMT = ?"), {a.toVariant()}).toInt(), 2);
    seam.clear();

    retype(s->txtREF, QStringLiteral("JV-0509"));
    tab();
    const QString shown = a.toGroupedString();
    QCOMPARE(gridRows(*s), QStringList({"1301.0001.00|D|BESAR|" + shown + "|" + shown + "|1.00|1|",
                                        "4101.0001.00|C|BESAR|" + shown + "|" + shown + "|1.00|1|"}));
    QCOMPARE(s->lblTOTAL->text(), QStringLiteral("0.00"));
    s.keyOnRow(0, Qt::Key_Return);
    QCOMPARE(s->tdbTRAVA->value().toPlainString(), plain);
    click(s->cmdCANCEL);

    postMonth();
    QCOMPARE(seam.texts(), QStringList({"Posting Selesai"}));
    QCOMPARE((cy05("1301.0001.00") - debitBefore).toPlainString(), plain);
    QCOMPARE((creditBefore - cy05("4101.0001.00")).toPlainString(), plain);
}

void TestFormTransaksiHarian::amountsBeyondTheBoxRefused_data()
{
    addAmountRows({"1000000000000000.00", "9999999999999999.99", "-9999999999999999.99"});
}

// Amounts the month's table would hold but the line's box does not take are refused when
// the line is confirmed: the box says so and keeps them, and no line reaches the grid or
// the work table.
void TestFormTransaksiHarian::amountsBeyondTheBoxRefused()
{
    QFETCH(Backend, backend);
    QFETCH(QString, amount);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0510"), QStringLiteral("10052017"));
    s.addLine(QStringLiteral("1301000100"), QStringLiteral("besar"), QStringLiteral("D"), amount);
    QCOMPARE(seam.texts(), QStringList{QStringLiteral("Nilai terlalu besar !\r\nNilai harus diantara : "
                                                      "-999,999,999,999,999.99 s/d 999,999,999,999,999.99")});
    QCOMPARE(seam.messages[0].icon, ui::Icon::Exclamation);
    QCOMPARE(seam.messages[0].title, kalmera);
    QVERIFY(s->tdbTRAVA->holdsRefusedAmount());
    QCOMPARE(s->tdbTRAVA->text(), amount);
    QCOMPARE(QApplication::focusWidget(), s->tdbTRAVA);
    QVERIFY(s->frmDATA->isVisible());
    QCOMPARE(gridRows(*s), QStringList(QStringLiteral("|||||||")));
    QVERIFY(tableRows(t.db(), QStringLiteral("HISGT0")).isEmpty());
}

void TestFormTransaksiHarian::lineOnNeitherSide_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("dc");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("messages");
    const QStringList warned{"Belum balance ...", "Simpan Data ? "};
    newBackendRows(QStringLiteral("another letter"), [&](QTestData &r) { r << QStringLiteral("X") << QStringLiteral("10.00") << warned; });
    newBackendRows(QStringLiteral("no side"), [&](QTestData &r) { r << QStringLiteral("") << QStringLiteral("10.00") << warned; });
    newBackendRows(QStringLiteral("credit in lower case"), [&](QTestData &r) {
        r << QStringLiteral("c") << QStringLiteral("0.00") << QStringList{"Simpan Data ? "};
    });
}

// A reopened voucher with a line whose D/C is neither (one brought in from elsewhere) showed
// a total of 0.00 and saved without a word, while CEK UNBALANCE lists it: such a line counts
// on neither side, so the screen shows the difference and warns before saving.
void TestFormTransaksiHarian::lineOnNeitherSide()
{
    QFETCH(Backend, backend);
    QFETCH(QString, dc);
    QFETCH(QString, total);
    QFETCH(QStringList, messages);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    TARVIK_NO_DBERROR(saveVoucher(db, "JV-0520", {savedLine("5102.0001.00", "D", 1000), savedLine("1101.0001.00", dc, 1000)}));
    const QStringList saved = tableRows(db, "[05GT0]");
    ScriptedSeam seam;
    Screen s;
    retype(s->txtREF, QStringLiteral("JV-0520"));
    tab();
    QCOMPARE(gridRows(*s).size(), 2);
    QCOMPARE(s->lblTOTAL->text(), total);
    if (messages.size() > 1)
        seam.answer(ui::Answer::Ok);
    seam.answer(ui::Answer::No);
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), messages);
    QCOMPARE(tableRows(db, "[05GT0]"), saved);
}

void TestFormTransaksiHarian::numberLikeDescriptions_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("description");
    for (const char *d : {"1234567890.1234567", "12345678901234567.5", "-0000000000000001.50"})
        newBackendRows(QLatin1String(d), [&d](QTestData &r) { r << QString::fromLatin1(d); });
}

// Fault: on the embedded engine a description that looked like a long decimal number was
// taken for an amount: saved as a blob that LIKE no longer found, or refused as an overflow.
// It is saved as the text typed, in the work table and in the month's table, and reopens so.
void TestFormTransaksiHarian::numberLikeDescriptions()
{
    QFETCH(Backend, backend);
    QFETCH(QString, description);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0510"), QStringLiteral("10052017"));
    s.addLine(QStringLiteral("1301000100"), description, QStringLiteral("D"), QStringLiteral("100"));
    s.addLine(QStringLiteral("4101000100"), description, QStringLiteral("C"), QStringLiteral("100"));
    QVERIFY2(seam.messages.isEmpty(), qPrintable(seam.texts().join('|')));
    const auto described = [&db, &description](const char *table) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(QLatin1String(table));
        QStringList found;
        found << db.scalar(count + QStringLiteral("TRDESC = ?"), {description}).toString()
              << db.scalar(count + QStringLiteral("TRDESC LIKE ?"), {description.left(5) + QLatin1Char('%')}).toString();
        if (db.backend() == Backend::Sqlite)
            found << db.scalar(count + QStringLiteral("typeof(TRDESC) = 'text'")).toString();
        return found;
    };
    const QStringList both = db.backend() == Backend::Sqlite ? QStringList({"2", "2", "2"}) : QStringList({"2", "2"});
    QCOMPARE(described("HISGT0"), both);

    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList({"Simpan Data ? "}));
    QCOMPARE(described("[05GT0]"), both);
    auto q = db.exec(QStringLiteral("SELECT TRDESC FROM [05GT0]"));
    while (q.next()) {
        QCOMPARE(q.value(0).typeId(), QMetaType::QString);
        QCOMPARE(q.value(0).toString(), description);
    }

    retype(s->txtREF, QStringLiteral("JV-0510"));
    tab();
    QCOMPARE(gridRows(*s), QStringList({"1301.0001.00|D|" + description + "|100.00|100.00|1.00|1|",
                                        "4101.0001.00|C|" + description + "|100.00|100.00|1.00|1|"}));
}


void TestFormTransaksiHarian::totalBeyondTheRange_data()
{
    addBackendColumn();
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("total");   // as shown; empty when it is beyond the range
    newBackendRows(QStringLiteral("ten debits of the largest amount"), [](QTestData &r) { r << 10 << QString(); });
    newBackendRows(QStringLiteral("nine: beyond the column, shown as it is"),
                   [](QTestData &r) { r << 9 << QStringLiteral("89,999,999,999,999,999.91"); });
}

// Ten lines of 9,999,999,999,999,999.99 brought back from the work table showed a total
// of -84,467,440,737,095,516.26: the sum wrapped round. The total stops with the message;
// the lines stay on the screen and in the work table, and the voucher is not saved.
void TestFormTransaksiHarian::totalBeyondTheRange()
{
    QFETCH(Backend, backend);
    QFETCH(int, lines);
    QFETCH(QString, total);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
    openPeriod(t);
    Database &db = t.db();
    const MoneyAmount largest = MoneyAmount::fromCents(999'999'999'999'999'999LL);
    JournalWorkTable work(db);
    for (int i = 0; i < lines; ++i)
        work.insert({QStringLiteral("JV-0509"), QDate(2017, 5, 9), QDate(2017, 5, 9), QStringLiteral("ADMIN")},
                    {QStringLiteral("1101.0001.00"), QStringLiteral("D"), QStringLiteral("SETORAN"), largest, largest,
                     MoneyAmount::fromCents(100), QStringLiteral("1"), std::nullopt});
    const QStringList workBefore = tableRows(db, "HISGT0");
    ScriptedSeam seam;
    Screen s;
    s.header(QStringLiteral("JV-0509"), QStringLiteral("09052017"));
    click(s->cmdLOAD);
    QCOMPARE(gridRows(*s).size(), lines);
    QCOMPARE(s->lblTOTAL->text(), total);
    if (!total.isEmpty()) {
        QVERIFY(seam.messages.isEmpty());
        return;
    }
    const QString overflow = QStringLiteral("Arithmetic overflow error converting expression to data type numeric.");
    QCOMPARE(seam.texts(), QStringList{overflow});
    QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);

    seam.clear();
    click(s->btnSAVE);
    QCOMPARE(seam.texts(), QStringList{overflow});
    QVERIFY(tableRows(db, "[05GT0]").isEmpty());
    QCOMPARE(tableRows(db, "HISGT0"), workBefore);
    QCOMPARE(gridRows(*s).size(), lines);
    QCOMPARE(s->txtREF->text(), QStringLiteral("JV-0509"));
}
QTEST_MAIN(TestFormTransaksiHarian)
#include "tst_formdata_transaksiharian.moc"
