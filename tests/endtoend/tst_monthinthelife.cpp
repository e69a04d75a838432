#include <functional>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "app/data/appstate.h"
#include "app/data/datahelpers.h"
#include "app/shell/reportprinting.h"
#include "controls/sorvelbutton.h"
#include "masterdata/formgl_perkiraan.h"
#include "platform/db/dbvalue.h"
#include "platform/locale/regionalsettings.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/accountbox.h"
#include "posting/cashbankfixture.h"
#include "posting/formbackupdata.h"
#include "posting/formcheckdatatrx.h"
#include "posting/formcheckunbalance2.h"
#include "posting/formposting.h"
#include "posting/formposting_kb.h"
#include "posting/formtutuptahun.h"
#include "posting/formunbalance.h"
#include "program.h"
#include "reports/formlaporan_neraca1.h"
#include "reports/formlaporan_neracasaldo.h"
#include "reports/formlaporan_rugilaba1.h"
#include "reports/statementscreen.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/previewtext.h"
#include "support/programdriver.h"
#include "support/scriptedseam.h"
#include "support/sourcetree.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"

using namespace programdriver;

namespace {

constexpr int kYear = 2017;
constexpr int kMonth = 3;

QDate march(int day)
{
    return QDate(kYear, kMonth, day);
}

// An amount column of an account's row in a table (GM0 by ACCNO, KB by ACCNO, JENISTR by
// JENISTR), as "1234.50".
QString amount(Database &db, const QString &table, const QString &key, const QString &column)
{
    const QString keyColumn = table == QLatin1String("JENISTR") ? QStringLiteral("JENISTR") : QStringLiteral("ACCNO");
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    if (!q.next())
        return QStringLiteral("no row");
    return MoneyAmount::fromVariant(q.value(0)).toPlainString();
}

int rows(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// What the month's vouchers move, account by account (debits plus, credits minus), in GM0
// after the GL posting and, for the cash/bank accounts, in KB after the cash/bank posting.
const struct { const char *accno; const char *movement; } movements[] = {
    {"1101.0002.", "1750000.50"},     {"1102.0001.", "77874999.75"},   {"1102.0003.", "5000000.00"},
    {"1201.0001.00", "22750000.00"},  {"1202.0001.00", "1000000.00"},  {"2101.0001.00", "-6234567.89"},
    {"3101.0001.00", "-100000000.00"}, {"4101.0001.00", "-2500000.00"}, {"4102.0001.00", "-250000.00"},
    {"4102.0002.00", "-750000.50"},   {"5103.0001.00", "1234567.89"},  {"5104.0002.00", "125000.25"},
    {"1101.0001.", "0.00"},           {"5101.0001.00", "0.00"},
};
const char *const cashBankAccounts[] = {"1101.0002.", "1102.0001.", "1102.0003."};

// The text's lines that the pattern matches, to show what a print held when a check fails.
QStringList matching(const QString &text, const QString &pattern)
{
    QStringList out;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

} // namespace

// A month of a branch's books, from new accounts to the year's closing, on each engine:
// the program started as its user starts it, every step on its own screen opened from the
// menus, every message answered through the seam.
class TestMonthInTheLife : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    QPointer<mdiTARVIK> m_window;
    std::unique_ptr<ScriptedSeam> m_seam;
    Database *m_db = nullptr;

    // The messages shown since the last look, each as "title | text"; the record is cleared.
    QStringList takeMessages()
    {
        QStringList out;
        for (const ui::Message &m : m_seam->messages)
            out << m.title + QStringLiteral(" | ") + m.text;
        m_seam->clear();
        return out;
    }
    QString printedText(const QString &name)
    {
        const QString text = lastPreviewPdfText(m_dir->filePath(name + QStringLiteral(".pdf")));
        closeReportPreviews();
        return text;
    }

    void start(int month);
    void addAccounts();
    void addCashBankMasterData();
    void enterVouchers();
    void postCashBank();
    void checkAndPostLedger();
    void printTrialBalance();
    void printStatements();
    void backUp();
    void closeYear();

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<IsolatedHome>();
        registerProgramProcedures();
        setReportProgramFolder(sourceTree());
        // The branches' regional settings, which the start-up checks.
        regional::overrideUserLocale(QLocale(QStringLiteral("en_GB")));
    }
    void cleanupTestCase() { regional::overrideUserLocale(std::nullopt); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_seam = std::make_unique<ScriptedSeam>();
    }
    void cleanup()
    {
        closeReportPreviews();
        endProgram(m_window);
        m_seam.reset();
        m_db = nullptr;
    }

    void wholeMonth_data() { addBackendRows(QStringLiteral("March, then the year closed in December")); }
    void wholeMonth();
};

void TestMonthInTheLife::wholeMonth()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo, QStringLiteral("tarvik_test_month"), kYear);
    m_db = &t.db();
    prepareBranch(t.settings());

    // Each step stops the month at its first failed check.
    const std::function<void()> steps[] = {
        [this] { start(kMonth); },
        [this] { addAccounts(); },
        [this] { addCashBankMasterData(); },
        [this] { enterVouchers(); },
        [this] { postCashBank(); },
        [this] { checkAndPostLedger(); },
        [this] { printTrialBalance(); },
        [this] { printStatements(); },
        [this] { backUp(); },
        [this] { endProgram(m_window); },
        [this] { start(12); },
        [this] { closeYear(); },
    };
    for (const auto &step : steps) {
        step();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMonthInTheLife::start(int month)
{
    m_window = startProgram(*m_seam, month, kYear);
    QVERIFY2(m_window, qPrintable(m_seam->texts().join(QLatin1Char('|')) + QLatin1Char('|') + m_seam->dialogTitles.join(QLatin1Char('|'))));
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(appState().periodMonth, month);
    QCOMPARE(appState().userName, QStringLiteral("ADMIN"));
}

// Four accounts on the chart of accounts screen, typed as a user types them.
void TestMonthInTheLife::addAccounts()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("PERKIRAAN")));
    auto *f = openForm<formGL_PERKIRAAN>(*m_window, QStringLiteral("formGL_PERKIRAAN"));
    QVERIFY(f);
    const struct { const char *digits; const char *desc; } accounts[] = {
        {"11010002", "KAS KECIL"}, {"11020003", "BANK BNI GIRO"},
        {"4102000200", "PENDAPATAN DENDA"}, {"5104000200", "BIAYA FOTOKOPI"}};
    for (const auto &a : accounts) {
        f->txt_kode->setFocus();
        QTest::keyClicks(f->txt_kode, QString::fromLatin1(a.digits));
        f->txt_keterangan->setFocus();
        QTest::keyClicks(f->txt_keterangan, QString::fromLatin1(a.desc));
        f->txt_curr->setFocus();
        QTest::keyClicks(f->txt_curr, QStringLiteral("1"));
        f->txt_level->setFocus();
        QTest::keyClicks(f->txt_level, QStringLiteral("3"));
        clickButton(f->opt_y);
        clickButton(f->btn_tambah);
        QCOMPARE(takeMessages(), QStringList());
    }
    QCOMPARE(queryRows(*m_db, QStringLiteral("SELECT ACCNO, [DESC], POSTING FROM GM0 WHERE ACCNO IN "
                                             "('1101.0002.', '1102.0003.', '4102.0002.00', '5104.0002.00') "
                                             "ORDER BY ACCNO")),
             (QStringList{"1101.0002.|KAS KECIL|1", "1102.0003.|BANK BNI GIRO|1",
                          "4102.0002.00|PENDAPATAN DENDA|1", "5104.0002.00|BIAYA FOTOKOPI|1"}));
    m_window->openScreen(QStringLiteral("formGL_PERKIRAAN"))->close();
}

// A cash/bank type for foreign-currency bank accounts, a petty cash and a bank account, and
// the transaction types of the employee loans paid out and paid back. (The posting counts
// only accounts of the types 01 and 02 as cash or bank.)
void TestMonthInTheLife::addCashBankMasterData()
{
    TransactionGuard guard(*m_db);
    m_db->execute(QStringLiteral("INSERT INTO JENISKB (JENISKB, KETERANGAN, PAKAIGIRO, PAKAIRATE, PAKAIPERIODE) "
                                 "VALUES ('04', 'BANK VALAS', 'Y', 'Y', 'T')"));
    cashbank::cashBankAccount(*m_db, QStringLiteral("1101.0002."), QStringLiteral("KAS KECIL"), QStringLiteral("01"));
    cashbank::cashBankAccount(*m_db, QStringLiteral("1102.0003."), QStringLiteral("BANK BNI GIRO"), QStringLiteral("02"));
    cashbank::transactionType(*m_db, QStringLiteral("11005"), QStringLiteral("PENGEMBALIAN PINJAMAN KARYAWAN"),
                              QStringLiteral("1202.0000.00"), QStringLiteral("1202.9999.99"), QStringLiteral("D"));
    cashbank::transactionType(*m_db, QStringLiteral("21004"), QStringLiteral("PINJAMAN KARYAWAN"),
                              QStringLiteral("1202.0000.00"), QStringLiteral("1202.9999.99"), QStringLiteral("C"));
    guard.commit();
}

// Three journal vouchers, three receipts and a disbursement of three items.
void TestMonthInTheLife::enterVouchers()
{
    using cashbank::item;
    using cashbank::ledgerLine;
    Database &db = *m_db;
    TransactionGuard guard(db);
    ledgerLine(db, kMonth, "JV0301", march(3), "1201.0001.00", "D", "25000000.00");
    ledgerLine(db, kMonth, "JV0301", march(3), "2101.0001.00", "C", "25000000.00");
    ledgerLine(db, kMonth, "JV0302", march(10), "5103.0001.00", "D", "1234567.89");
    ledgerLine(db, kMonth, "JV0302", march(10), "2101.0001.00", "C", "1234567.89");
    ledgerLine(db, kMonth, "JV0303", march(31), "1201.0001.00", "D", "2750000.00");
    ledgerLine(db, kMonth, "JV0303", march(31), "4101.0001.00", "C", "2500000.00");
    ledgerLine(db, kMonth, "JV0303", march(31), "4102.0001.00", "C", "250000.00");
    item(db, kMonth, "KM0301", march(2), "D", "1102.0001.", "3101.0001.00", "100000000.00", "SETORAN MODAL", "02");
    item(db, kMonth, "KM0302", march(15), "D", "1101.0002.", "4102.0002.00", "750000.50", "DENDA TERLAMBAT", "01");
    item(db, kMonth, "KM0302", march(15), "D", "1101.0002.", "1202.0001.00", "1000000.00", "ANGSURAN PINJAMAN",
         "01", "002");
    item(db, kMonth, "KM0303", march(16), "D", "1102.0003.", "1201.0001.00", "5000000.00", "ANGSURAN KONSUMEN", "02");
    item(db, kMonth, "BK0301", march(20), "C", "1102.0001.", "5104.0002.00", "125000.25", "FOTOKOPI", "02");
    item(db, kMonth, "BK0301", march(20), "C", "1102.0001.", "1202.0001.00", "2000000.00", "PINJAMAN KARYAWAN", "02",
         "002");
    item(db, kMonth, "BK0301", march(20), "C", "1102.0001.", "2101.0001.00", "20000000.00", "BAYAR HUTANG", "02", "003");
    guard.commit();
}

// The cash/bank posting, then its unbalance check printing no voucher.
void TestMonthInTheLife::postCashBank()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Sistem"), QStringLiteral("Posting Data")));
    auto *posting = openForm<formPOSTING_KB>(*m_window, QStringLiteral("formPOSTING_KB"));
    QVERIFY(posting);
    QTest::mouseClick(posting->cmd_proses, Qt::LeftButton);
    settle();
    QVERIFY2(takeMessages() == QStringList{QStringLiteral("Kalmera | Proses Selesai ....!")},
             qPrintable(queryRows(*m_db, QStringLiteral("SELECT * FROM tmpERRKB")).join(QLatin1Char('\n'))));
    QVERIFY(!m_window->openScreen(QStringLiteral("formPOSTING_KB")));
    for (const char *accno : cashBankAccounts)
        for (const auto &m : movements)
            if (qstrcmp(m.accno, accno) == 0)
                QCOMPARE(amount(*m_db, QStringLiteral("KB"), QString::fromLatin1(accno), QStringLiteral("S_03")),
                         QString::fromLatin1(m.movement));
    // The types' cash (S_) and bank (B_) totals of the month are whole amounts.
    const struct { const char *type, *column, *total; } totals[] = {
        {"11002", "S_03", "750000.00"}, {"11003", "B_03", "100000000.00"}, {"11005", "S_03", "1000000.00"},
        {"21004", "B_03", "2000000.00"}, {"21004", "S_03", "0.00"}};
    for (const auto &t : totals)
        QCOMPARE(amount(*m_db, QStringLiteral("JENISTR"), QString::fromLatin1(t.type), QString::fromLatin1(t.column)),
                 QString::fromLatin1(t.total));

    QVERIFY(chooseMenu(*m_window, QStringLiteral("&Sistem"), QStringLiteral("Check Unbalance")));
    auto *unbalance = openForm<formUNBALANCE>(*m_window, QStringLiteral("formUNBALANCE"));
    QVERIFY(unbalance);
    QTest::mouseClick(unbalance->cmd_proses, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList());
    const QString text = printedText(QStringLiteral("unbalance"));
    QVERIFY2(text.contains(QStringLiteral("TRANSAKSI KAS/BANK YANG TIDAK BALANCE")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("No. Bukti")), qPrintable(text));
    m_window->openScreen(QStringLiteral("formUNBALANCE"))->close();
}

// The account check and the unbalance check find nothing; the posting fills March.
void TestMonthInTheLife::checkAndPostLedger()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("CEK DATA TRANSAKSI")));
    auto *accounts = openForm<formCHECKDATATRX>(*m_window, QStringLiteral("formCHECKDATATRX"));
    QVERIFY(accounts);
    QTest::mouseClick(accounts->btn_periksa, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Cek Data Transaksi | Data tidak ada yang error")});

    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("CEK UNBALANCE")));
    auto *unbalance = openForm<formCHECKUNBALANCE2>(*m_window, QStringLiteral("formCHECKUNBALANCE2"));
    QVERIFY(unbalance);
    QTest::mouseClick(unbalance->btn_periksa, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Cek Unbalance | Data sudah seimbang")});

    QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("POSTING ")));
    auto *posting = openForm<formPOSTING>(*m_window, QStringLiteral("formPOSTING"));
    QVERIFY(posting);
    posting->txt_password->setFocus();
    QTest::keyClicks(posting->txt_password, QStringLiteral("admin1"));
    QTest::keyClick(posting->txt_password, Qt::Key_Return);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Posting | Posting Selesai")});
    for (const auto &m : movements)
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), QString::fromLatin1(m.accno), QStringLiteral("CY03")),
                 QString::fromLatin1(m.movement));
    QCOMPARE(rows(*m_db, QStringLiteral("ERROR")), 0);
}

// The trial balance of every account: the month's debits equal its credits and are the
// amounts entered.
void TestMonthInTheLife::printTrialBalance()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("LAPORAN"), QStringLiteral("NERACA SALDO")));
    auto *f = openForm<formLAPORAN_NERACASALDO>(*m_window, QStringLiteral("formLAPORAN_NERACASALDO"));
    QVERIFY(f);
    QTest::mouseClick(f->btnCETAKLAPORAN, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList());
    const QString text = printedText(QStringLiteral("neracasaldo"));
    QVERIFY2(text.contains(QStringLiteral("NERACA SALDO")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Periode Maret 2017")), qPrintable(text));
    for (const char *line : {"1101.0002. KAS KECIL 0.00 1,750,000.50 0.00 1,750,000.50",
                             "4102.0002.00 PENDAPATAN DENDA 0.00 0.00 750,000.50 -750,000.50"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(line + QStringLiteral("\n---\n") + text));
    const QStringList total = matching(text, QStringLiteral("Jumlah \\(\\d+ perkiraan\\) [\\d,.]+ [\\d,.]+"));
    QCOMPARE(total.size(), 1);
    QVERIFY2(total.at(0).endsWith(QStringLiteral(" 157,859,568.64 157,859,568.64")), qPrintable(total.at(0)));
}

// The balance sheet balances and the profit and loss gives the same earnings, both from
// the amounts entered.
void TestMonthInTheLife::printStatements()
{
    const struct { const char *menu; const char *form; QStringList lines; } prints[] = {
        {"NERACA", "formLAPORAN_NERACA1",
         {"NERACA", "KAS DAN BANK 84,625,000.25 0.00 84,625,000.25", "PIUTANG 23,750,000.00",
          "AKTIVA 108,375,000.25 0.00 108,375,000.25", "HUTANG USAHA 6,234,567.89", "MODAL DISETOR 100,000,000.00",
          "LABA TAHUN BERJALAN 2,140,432.36", "KEWAJIBAN DAN MODAL 108,375,000.25 0.00 108,375,000.25"}},
        {"RUGI LABA", "formLAPORAN_RUGILABA1",
         {"RUGI LABA", "PENDAPATAN BUNGA 2,500,000.00", "PENDAPATAN ADMINISTRASI 1,000,000.50",
          "BIAYA LISTRIK & TELEPON 1,234,567.89", "BIAYA ALAT TULIS KANTOR 125,000.25",
          "LABA (RUGI) BERSIH 2,140,432.36"}},
    };
    for (const auto &p : prints) {
        QVERIFY(chooseMenu(*m_window, QStringLiteral("LAPORAN"), QString::fromLatin1(p.menu)));
        auto *f = openForm<StatementScreen>(*m_window, QString::fromLatin1(p.form));
        QVERIFY(f);
        QTest::mouseClick(f->btnCETAKLAPORAN, Qt::LeftButton);
        settle();
        QCOMPARE(takeMessages(), QStringList());
        const QString text = printedText(QString::fromLatin1(p.form));
        for (const QString &line : p.lines)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    }
}

// A backup of the branch's database into a folder the user picks.
void TestMonthInTheLife::backUp()
{
    QVERIFY(chooseMenu(*m_window, QStringLiteral("SYSTEM"), QStringLiteral("BACKUP DATA")));
    auto *f = openForm<formBACKUPDATA>(*m_window, QStringLiteral("formBACKUPDATA"));
    QVERIFY(f);
    const QString folder = m_dir->path();
    m_seam->onDialog([folder](QDialog &d) {
        static_cast<QFileDialog &>(d).setDirectory(folder);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(f->cmdBrowse, Qt::LeftButton);
    settle();
    f->txtNMBACKUP->setFocus();
    f->txtNMBACKUP->selectAll();
    QTest::keyClicks(f->txtNMBACKUP, QStringLiteral("maret.bak"));
    QTest::mouseClick(f->cmdBACKUP, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(), QStringList{QStringLiteral("Kalmera | Backup Data %1 telah selesai").arg(appState().baseDatabase)});
    QFile backup(m_dir->filePath(QStringLiteral("MARET.BAK")));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The embedded database's copy is a database file, the server's a pg_dump archive.
    const QByteArray head = backup.read(16);
    QVERIFY2(head.startsWith("SQLite format 3") || head.startsWith("PGDMP"), head.constData());
}

// December: the year closed; every account's year is its balance brought forward, the
// month tables are empty and the fiscal year is the next one.
void TestMonthInTheLife::closeYear()
{
    m_seam->answer(ui::Answer::Yes);
    m_seam->answer(ui::Answer::Yes);
    QVERIFY(chooseMenu(*m_window, QStringLiteral("CLOSING"), QStringLiteral("TUTUP TAHUN")));
    auto *f = openForm<formTUTUPTAHUN>(*m_window, QStringLiteral("formTUTUPTAHUN"));
    QVERIFY(f);
    QTest::mouseClick(f->cmdPROSES, Qt::LeftButton);
    settle();
    QCOMPARE(takeMessages(),
             (QStringList{QStringLiteral("Kalmera | Apakah Backup dan pindah data sudah dilakukan ?\r\n"
                                         "Bila belum harap dilakukan dulu...!"),
                          QStringLiteral("Kalmera | Yakin untuk Tutup Tahun ?"),
                          QStringLiteral("Kalmera | TUTUP TAHUN SELESAI....")}));
    for (const auto &m : movements) {
        const QString accno = QString::fromLatin1(m.accno);
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), accno, QStringLiteral("PY12")), QString::fromLatin1(m.movement));
        QCOMPARE(amount(*m_db, QStringLiteral("GM0"), accno, QStringLiteral("CY03")), QStringLiteral("0.00"));
    }
    for (const char *accno : cashBankAccounts)
        QCOMPARE(amount(*m_db, QStringLiteral("KB"), QString::fromLatin1(accno), QStringLiteral("S_00")),
                 amount(*m_db, QStringLiteral("GM0"), QString::fromLatin1(accno), QStringLiteral("PY12")));
    for (const char *table : {"[03GT0]", "JOURNAL03", "TRANS03"})
        QCOMPARE(rows(*m_db, QString::fromLatin1(table)), 0);
    QCOMPARE(dbvalue::toDate(getParameter(*m_db, QStringLiteral("X_TAHUN"), QStringLiteral("3"))), QDate(2018, 1, 1));
}

QTEST_MAIN(TestMonthInTheLife)
#include "tst_monthinthelife.moc"
