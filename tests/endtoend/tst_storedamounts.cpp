#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/db/amountrange.h"
#include "app/shell/actiontrap.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "data/appstate.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formmasteraccount.h"
#include "platform/db/procedurecommand.h"
#include "platform/ui/accountbox.h"
#include "platform/ui/listeditgrid.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/formposting_kb.h"
#include "posting/checks/unbalancecheck.h"
#include "posting/checks/formcheckunbalance2.h"
#include "posting/gl/formposting.h"
#include "posting/gl/glposting.h"
#include "program/demomonth.h"
#include "program/program.h"
#include "reports/ledgers/formlaporan_neracasaldo.h"
#include "reports/reporttesting.h"
#include "support/appstatefixture.h"
#include "support/foreignamounts.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/previewtext.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/tablerows.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/journal/journalledgertable.h"

// A stored amount that is no number (a foreign tool's text '12abc' on the embedded engine, a
// NUMERIC's Infinity on either) was read as 0.00: the GL posting said "Posting Selesai" with
// the line's account unmoved, NERACA SALDO left the account out, the chart screen showed
// Saldo Awal 0.00 and Ubah wrote 0 over it. Every reading work now stops with words that name
// the table and say the value is no amount, and writes nothing.
namespace {

// The reading works, on the demo books' January.
enum class Path {
    GlCheckLines,      // CEK DATA TRANSAKSI's list
    GlPosting,         // the check and the posting of the month's movements
    CashBankPosting,   // Posting Data
    CashBankUnbalance, // Check Unbalance's run
    TrialBalance,      // prDAFTAR_NRSALDO
    MonthLedger,       // prDAFTAR_BUKUBESAR_BLN
    YearLedger,        // prDAFTAR_BUKUBESAR_THN
    BalanceSheet,      // prDAFTAR_NERACA
    ProfitAndLoss,     // prDAFTAR_RUGILABA
    JournalReopen,     // a saved journal voucher opened again
    CashBankReopen,    // a saved cash/bank voucher opened again
    ChartScreen,       // DATA > PERKIRAAN opened
    CashBankScreen,    // Master Account Kas/Bank opened
};

const int kMonth = 1;
const QString kLedger = QStringLiteral("[01GT0]");
const QString kJournal = QStringLiteral("JOURNAL01");
const QString kKas = QStringLiteral("1111.0101.");
// The rows a value is planted in: the month tables' first line, the accounts' KAS BESAR.
const QString kFirstLine = QStringLiteral("NOTRX = (SELECT MIN(NOTRX) FROM %1)");
const QString kKasRow = QStringLiteral("ACCNO = '1111.0101.'");

QString words(const QString &table, const QString &value)
{
    return QStringLiteral("Tabel %1 memuat nilai \"%2\" yang bukan jumlah uang.").arg(table, value);
}

QList<QStringList> tableRows(Database &db, const QStringList &tables)
{
    QList<QStringList> rows;
    for (const QString &table : tables)
        rows << rowsOf(db, table);
    return rows;
}

// The rows `where` picks in the table (its %1).
QString rowsIn(const QString &where, const QString &table)
{
    return where.contains(QLatin1String("%1")) ? where.arg(table) : where;
}

// Stores the value in the column of the rows `where` picks, as a foreign tool would: the
// server's column is made a NUMERIC without a size first, which holds an infinity.
void plant(Database &db, const QString &table, const QString &column, const QString &where, const QString &value)
{
    if (db.dialect().isPostgres())
        foreignamounts::widenColumn(db, table, column);
    db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(table, column, rowsIn(where, table)), {value});
}

// The value as stored, as text.
QString storedText(Database &db, const QString &table, const QString &column, const QString &where)
{
    return db.scalar(QStringLiteral("SELECT CAST(%2 AS TEXT) FROM %1 WHERE %3").arg(table, column, rowsIn(where, table)))
        .toString();
}

void runPath(Path path, Database &db)
{
    switch (path) {
    case Path::GlCheckLines:
        GlPosting(db, kMonth).offendingLines();
        return;
    case Path::GlPosting:
        GlPosting(db, kMonth).run();
        return;
    case Path::CashBankPosting:
        CashBankPosting(db, kMonth, QStringLiteral("01")).run();
        return;
    case Path::CashBankUnbalance:
        UnbalanceCheck(db, kMonth).run();
        return;
    case Path::TrialBalance:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NRSALDO"), kMonth);
        return;
    case Path::MonthLedger:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_BLN"), kMonth);
        return;
    case Path::YearLedger:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_BUKUBESAR_THN"), kMonth);
        return;
    case Path::BalanceSheet:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_NERACA"), kMonth);
        return;
    case Path::ProfitAndLoss:
        reporttesting::runReportProcedure(db, QStringLiteral("prDAFTAR_RUGILABA"), kMonth);
        return;
    case Path::JournalReopen:
        JournalLedgerTable(db, kLedger).voucher(QStringLiteral("JV01001"));
        return;
    case Path::CashBankReopen:
        KbVoucherTables(db, kMonth).load(QStringLiteral("CR01001"));
        return;
    case Path::ChartScreen:
        formGL_PERKIRAAN();
        return;
    case Path::CashBankScreen:
        formMASTERACCOUNT();
        return;
    }
}

// The description the work stopped with; empty when it ran through.
QString failureOf(Path path, Database &db)
{
    try {
        runPath(path, db);
    } catch (const DbError &e) {
        return e.description();
    } catch (const AmountOverflow &e) {
        return e.message();
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Path)

class TestStoredAmounts : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

    // The demo books with their January saved and posted, and AppState on them in January as
    // the start-up leaves it.
    Database &openBooks(TestDatabase &t)
    {
        DemoMonth(t.db(), 2017, kMonth).run();
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = kMonth;
        appState().periodYear = 2017;
        appState().branchCode = QStringLiteral("01");
        appState().ledgerTable = kLedger;
        appState().periodStart = QStringLiteral("01/01/ 2017");
        appState().fiscalYearStart = QDate(2017, 1, 1);
        appState().command = std::make_unique<ProcedureCommand>(appState().connection.get());
        return *appState().connection;
    }

    // The value each case plants, turn about: a text ("12abc", "Infinity") on the embedded
    // engine, an infinity on the server, whose NUMERIC holds no other text.
    static void addValueRows(const QString &name, int variant, const std::function<void(QTestData &)> &fill)
    {
        static const char *const sqlite[] = {"12abc", "Infinity"};
        static const char *const postgres[] = {"Infinity", "-Infinity"};
        for (Backend b : testBackends()) {
            const QString value = QLatin1String((b == Backend::Sqlite ? sqlite : postgres)[variant % 2]);
            QTestData &row = QTest::newRow(qPrintable(backendName(b) + QStringLiteral(": ") + name));
            row << b << value;
            fill(row);
        }
    }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        setReportProgramFolder(sourceTree());
        registerProgramProcedures();
    }
    void cleanup()
    {
        closeReportPreviews();
        resetAppState();
    }

    // Each reading work stops with the words naming the table that holds the value, opens
    // no dialog, ends its transaction and leaves every table it writes as it was.
    void workStops_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("value");
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("written");
        // Whether the server's column refuses the infinite sum in its own words, before the
        // program reads it, as it refuses a figure beyond its range.
        QTest::addColumn<bool>("serverRefuses");
        const QStringList gl{"ERROR", "GM0"};
        const QStringList cashBank{"KB", kJournal, kLedger, "ACCKB", "JENISTR", "tmpERRKB"};
        const struct
        {
            const char *name;
            Path path;
            QString table;
            const char *column;
            QString where;
            QStringList written;
            bool serverRefuses = false;
        } cases[] = {
            {"CEK DATA TRANSAKSI, a journal line", Path::GlCheckLines, kLedger, "TRAMT", kFirstLine, gl},
            {"GL posting, a journal line", Path::GlPosting, kLedger, "TRAMT", kFirstLine, gl},
            {"GL posting, a cash/bank leg", Path::GlPosting, kJournal, "TRAMT", kFirstLine, gl},
            {"cash/bank posting, a leg", Path::CashBankPosting, kJournal, "TRAMT", kFirstLine, cashBank},
            {"cash/bank posting, an account's movement", Path::CashBankPosting, "KB", "S_01", kKasRow, cashBank},
            {"cash/bank posting, a type's total", Path::CashBankPosting, "JENISTR", "S_01",
             QStringLiteral("JENISTR = '11001'"), cashBank},
            {"Check Unbalance, a cash/bank leg", Path::CashBankUnbalance, kJournal, "TRAMT", kFirstLine,
             {"tmpUNBALANCE"}, true},
            {"NERACA SALDO, a balance brought forward", Path::TrialBalance, "GM0", "PY12", kKasRow, {"tmpNRSALDO"}},
            {"NERACA SALDO, a journal line", Path::TrialBalance, kLedger, "TRAMT", kFirstLine, {"tmpNRSALDO"}},
            {"BUKU BESAR of the month, a cash/bank leg", Path::MonthLedger, kJournal, "TRAMT", kFirstLine,
             {"tmpBUKUBESAR_BLN"}},
            {"BUKU BESAR of the year, a month's movement", Path::YearLedger, "GM0", "CY01", kKasRow,
             {"tmpBUKUBESAR_THN"}},
            {"NERACA, a month's movement", Path::BalanceSheet, "GM0", "CY01", kKasRow, {"tmpNERACA"}},
            {"RUGI LABA, a balance brought forward", Path::ProfitAndLoss, "GM0", "PY12", kKasRow, {"tmpRUGILABA"}},
            {"a journal voucher opened again", Path::JournalReopen, kLedger, "TRAMT", kFirstLine, {}},
            {"a cash/bank voucher opened again", Path::CashBankReopen, "TRANS01", "TRAMT",
             QStringLiteral("BT_NO = 'CR01001'"), {}},
            {"DATA > PERKIRAAN, a balance brought forward", Path::ChartScreen, "GM0", "PY12", kKasRow, {}},
            {"Master Account Kas/Bank, a credit line", Path::CashBankScreen, "KB", "FASILITAS", kKasRow, {}},
        };
        int variant = 0;
        for (const auto &c : cases)
            addValueRows(QString::fromLatin1(c.name), variant++, [&](QTestData &row) {
                row << c.path << c.table << QString::fromLatin1(c.column) << c.where << c.written << c.serverRefuses;
            });
    }
    void workStops()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, value);
        QFETCH(Path, path);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, where);
        QFETCH(QStringList, written);
        QFETCH(bool, serverRefuses);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        ScriptedSeam seam;
        QCOMPARE(failureOf(path, db), QString());
        closeReportPreviews();
        seam.clear();
        TARVIK_NO_DBERROR(plant(db, table, column, where, value));
        QList<QStringList> before;
        TARVIK_NO_DBERROR(before = tableRows(db, written));

        const QString failure = failureOf(path, db);

        // The server refuses an infinite sum as a figure beyond every amount column.
        if (serverRefuses && backend == Backend::Postgres)
            QCOMPARE(failure, QString::fromLatin1(amountrange::overflowText));
        else
            QCOMPARE(failure, words(table, value));
        QVERIFY(seam.dialogTitles.isEmpty());
        QVERIFY(!db.inTransaction());
        // A failed Check Unbalance leaves its table emptied (its first step stays done); every
        // other work leaves what it writes as it was.
        if (path == Path::CashBankUnbalance)
            for (QStringList &rows : before)
                rows.clear();
        TARVIK_NO_DBERROR(QCOMPARE(tableRows(db, written), before));
        TARVIK_NO_DBERROR(QCOMPARE(storedText(db, table, column, where), value));
    }

    // The screens that run a reading work show the words, and nothing else.
    void screenShowsTheWords_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("where");
        const struct
        {
            const char *screen;
            QString table;
            const char *column;
            QString where;
        } cases[] = {
            {"POSTING", kLedger, "TRAMT", kFirstLine},
            {"CEK UNBALANCE", kLedger, "TRAMT", kFirstLine},
            {"Posting Data", kJournal, "TRAMT", kFirstLine},
            {"NERACA SALDO", "GM0", "PY12", kKasRow},
            {"DATA > PERKIRAAN", "GM0", "PY12", kKasRow},
            {"Master Account Kas/Bank", "KB", "S_00", kKasRow},
        };
        int variant = 0;
        for (const auto &c : cases)
            addValueRows(QString::fromLatin1(c.screen), variant++, [&](QTestData &row) {
                row << QString::fromLatin1(c.screen) << c.table << QString::fromLatin1(c.column) << c.where;
            });
    }
    void screenShowsTheWords()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, where);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        const QStringList written{"ERROR", "GM0", "KB", "JENISTR", "ACCKB", "tmpERRKB", kJournal, kLedger};
        TARVIK_NO_DBERROR(plant(db, table, column, where, value));
        QList<QStringList> before;
        TARVIK_NO_DBERROR(before = tableRows(db, written));
        ScriptedSeam seam;

        if (screen == QLatin1String("POSTING")) {
            QMdiArea area;
            auto *form = new formPOSTING;
            area.addSubWindow(form)->show();
            showActive(area);
            QTest::keyClicks(form->txt_password, QStringLiteral("admin1"));
            QTest::mouseClick(form->btn_proses, Qt::LeftButton);
            settle();
        } else if (screen == QLatin1String("CEK UNBALANCE")) {
            formCHECKUNBALANCE2 form;
            showActive(form);
            QTest::mouseClick(form.btn_periksa, Qt::LeftButton);
            settle();
        } else if (screen == QLatin1String("Posting Data")) {
            formPOSTING_KB form;
            showActive(form);
            QTest::mouseClick(form.cmd_proses, Qt::LeftButton);
            settle();
        } else if (screen == QLatin1String("NERACA SALDO")) {
            formLAPORAN_NERACASALDO form;
            showActive(form);
            clickButton(form.btnCETAKLAPORAN);
            settle();
        } else {
            // Opened as the menu opens a screen.
            trapActionError([&] {
                const std::unique_ptr<QWidget> form = screen == QLatin1String("DATA > PERKIRAAN")
                    ? std::unique_ptr<QWidget>(new formGL_PERKIRAAN)
                    : std::unique_ptr<QWidget>(new formMASTERACCOUNT);
            });
        }

        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages[0].text.contains(words(table, value)), qPrintable(seam.messages[0].text));
        QCOMPARE(seam.messages[0].icon, ui::Icon::Critical);
        QVERIFY(!db.inTransaction());
        TARVIK_NO_DBERROR(QCOMPARE(tableRows(db, written), before));
    }

    // Ubah without typing on an account read before its balance brought forward became a
    // value that is no amount wrote the screen's 0.00 over it: it writes nothing now and says
    // why; the value stays as stored.
    void changeWritesNothingOverIt_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        addValueRows(QStringLiteral("DATA > PERKIRAAN"), 1, [](QTestData &row) {
            row << QStringLiteral("DATA > PERKIRAAN") << QStringLiteral("GM0") << QStringLiteral("PY12");
        });
        addValueRows(QStringLiteral("Master Account Kas/Bank"), 0, [](QTestData &row) {
            row << QStringLiteral("Master Account Kas/Bank") << QStringLiteral("KB") << QStringLiteral("S_00");
        });
    }
    void changeWritesNothingOverIt()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        const bool chart = screen == QLatin1String("DATA > PERKIRAAN");
        std::unique_ptr<QWidget> form;
        StripedGrid *grid = nullptr;
        QAbstractButton *ubah = nullptr;
        if (chart) {
            auto *f = new formGL_PERKIRAAN;
            form.reset(f);
            grid = f->FLEXI;
            ubah = f->btn_ubah;
        } else {
            auto *f = new formMASTERACCOUNT;
            form.reset(f);
            grid = f->flexi;
            ubah = f->btn_ubah;
        }
        showActive(*form);
        clickGridRow(grid, int(gridColumn(grid, 0).indexOf(kKas)));
        TARVIK_NO_DBERROR(plant(db, table, column, kKasRow, value));
        QList<QStringList> before;
        TARVIK_NO_DBERROR(before = tableRows(db, {table}));
        ScriptedSeam seam;

        clickButton(ubah);

        TARVIK_NO_DBERROR(QCOMPARE(storedText(db, table, column, kKasRow), value));
        TARVIK_NO_DBERROR(QCOMPARE(tableRows(db, {table}), before));
        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages[0].text.contains(words(table, value)), qPrintable(seam.messages[0].text));
        QVERIFY(!db.inTransaction());
    }

    // A click on the account once its balance brought forward is no amount showed Saldo Awal
    // 0.00. It shows the words and leaves the fields empty, rather than keeping the account
    // shown before under the row clicked; Ubah then writes nothing.
    void clickShowsTheWordsAndEmptiesTheFields_data() { changeWritesNothingOverIt_data(); }
    void clickShowsTheWordsAndEmptiesTheFields()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = openBooks(t);
        const bool chart = screen == QLatin1String("DATA > PERKIRAAN");
        std::unique_ptr<MaintenanceScreen> form;
        StripedGrid *grid = nullptr;
        AccountBox *code = nullptr;
        if (chart) {
            auto *f = new formGL_PERKIRAAN;
            form.reset(f);
            grid = f->FLEXI;
            code = f->txt_kode;
        } else {
            auto *f = new formMASTERACCOUNT;
            form.reset(f);
            grid = f->flexi;
            code = f->txt_kode;
        }
        showActive(*form);
        const auto rowOf = [grid](const QString &accno) { return int(gridColumn(grid, 0).indexOf(accno)); };
        clickGridRow(grid, rowOf(QStringLiteral("1102.0002.")));
        QCOMPARE(code->value(), QStringLiteral("1102.0002."));
        TARVIK_NO_DBERROR(plant(db, table, column, kKasRow, value));
        QList<QStringList> before;
        TARVIK_NO_DBERROR(before = tableRows(db, {table}));
        ScriptedSeam seam;

        clickGridRow(grid, rowOf(kKas));

        QCOMPARE(seam.messages.size(), 1);
        QVERIFY2(seam.messages[0].text.contains(words(table, value)), qPrintable(seam.messages[0].text));
        QCOMPARE(code->value(), QString());
        seam.clear();
        clickButton(form->btn_ubah);
        TARVIK_NO_DBERROR(QCOMPARE(tableRows(db, {table}), before));
        QVERIFY(!db.inTransaction());
    }
};

QTEST_MAIN(TestStoredAmounts)
#include "tst_storedamounts.moc"
