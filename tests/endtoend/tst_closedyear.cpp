#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QTemporaryDir>

#include "data/writetransaction.h"
#include "tables/writeonce.h"
#include "app/admin/companyparameters.h"
#include "data/appstate.h"
#include "data/datahelpers.h"
#include "data/fiscalyearmoved.h"
#include "controls/sorvelbutton.h"
#include "masterdata/formgl_perkiraan.h"
#include "platform/ui/amountbox.h"
#include "platform/db/dbvalue.h"
#include "platform/ui/datebox.h"
#include "platform/ui/stripedgrid.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/formposting_kb.h"
#include "posting/dbfimport/dbfimport.h"
#include "posting/gl/formposting.h"
#include "posting/gl/glposting.h"
#include "posting/yearend/formtutuptahun.h"
#include "posting/yearend/yearendclosing.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/legacybooks.h"
#include "support/otherprogram.h"
#include "support/programdriver.h"
#include "support/sampledata.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"
#include "tables/monthtables.h"
#include "transactions/cashbank/formpenerimaankb.h"
#include "transactions/cashbank/kbitemsmodel.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/kbvouchertesting.h"
#include "transactions/journal/formdata_transaksiharian.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalline.h"
#include "transactions/journal/journalworktable.h"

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

const QString bunga = QStringLiteral("4101.0001.00");
const QString gaji = QStringLiteral("5101.0001.00");

// The writes of a working year, as the voucher, posting, closing, master-data, parameter and
// import screens make them.
enum class YearWrite {
    JournalSave, CashBankAdd, CashBankChange, CashBankDelete, GlPosting, CashBankPosting, Closing,
    AccountAdd, AccountChange, AccountDelete, CashBankAccountAdd, CashBankAccountChange, CashBankAccountDelete,
    ParametersSave, LegacyImport
};

const struct { YearWrite write; const char *name; } yearWrites[] = {
    {YearWrite::JournalSave, "journal voucher save"},
    {YearWrite::CashBankAdd, "cash/bank voucher added"},
    {YearWrite::CashBankChange, "cash/bank voucher changed"},
    {YearWrite::CashBankDelete, "cash/bank voucher deleted"},
    {YearWrite::GlPosting, "general-ledger posting"},
    {YearWrite::CashBankPosting, "cash/bank posting"},
    {YearWrite::Closing, "closing"},
    {YearWrite::AccountAdd, "account added with its opening balance"},
    {YearWrite::AccountChange, "account's opening balance changed"},
    {YearWrite::AccountDelete, "account deleted"},
    {YearWrite::CashBankAccountAdd, "cash/bank account added with its opening balance"},
    {YearWrite::CashBankAccountChange, "cash/bank account's opening balance changed"},
    {YearWrite::CashBankAccountDelete, "cash/bank account deleted"},
    {YearWrite::ParametersSave, "company parameters saved"},
    {YearWrite::LegacyImport, "legacy GL books imported"},
};

// The bank account the program in January works on: its opening balance of the year and
// January's movement, in the chart of accounts and among the cash/bank accounts.
const QString bca = QStringLiteral("1102.0001.");
const MoneyAmount bcaOpening = MoneyAmount::fromCents(100000);

void giveOpeningBalances(Database &db)
{
    const QVariantList values{bcaOpening.toVariant(), MoneyAmount::fromCents(50000).toVariant(), bca};
    db.execute(QStringLiteral("UPDATE GM0 SET PY12 = ?, CY01 = ? WHERE ACCNO = ?"), values);
    db.execute(QStringLiteral("UPDATE KB SET S_00 = ?, S_01 = ? WHERE ACCNO = ?"), values);
}

// The legacy books' folder, written once.
QString legacyFolder()
{
    static QTemporaryDir folder;
    static const bool written = (legacybooks::writeAll(folder.path(), 2), true);
    Q_UNUSED(written);
    return folder.path();
}

JournalLine journalLine(const QString &accno, const QString &dc, const MoneyAmount &amount)
{
    return JournalLine::inRupiah(accno, dc, amount, QStringLiteral("GAJI DESEMBER"));
}

void saveJournalVoucher(Database &db, const QString &reference, const MoneyAmount &amount)
{
    const JournalHeader header{reference, QDate(kYear, 12, 20), QDate::currentDate(), QStringLiteral("ADMIN")};
    if (JournalLedgerTable(db, MonthTables(12).ledger())
            .save(header, {journalLine(gaji, QStringLiteral("D"), amount), journalLine(bunga, QStringLiteral("C"), amount)})
        != JournalLedgerTable::SaveResult::Saved)
        throw DbError(QStringLiteral("journal voucher not saved"));
}

// A cash receipt of interest in December.
KbVoucherHeader receipt(const QString &number)
{
    return KbVoucherHeader{number, QDate(kYear, 12, 21), QStringLiteral("REC")};
}

QList<DetailFields> interest(const char *amount)
{
    return {kbtest::item("1111.0101.", "4101.0001.00", "D", amount, "BUNGA DESEMBER")};
}

void addReceipt(Database &db, const QString &number, const char *amount)
{
    if (KbVoucherTables(db, 12).add(receipt(number), interest(amount)) != KbWrite::Done)
        throw DbError(QStringLiteral("cash/bank voucher not saved"));
}

// The program that started in December of the year: its working year.
void workInDecember()
{
    AppState &state = appState();
    state.periodOK = true;
    state.periodMonth = 12;
    state.fiscalYearStart = QDate(kYear, 1, 1);
}

// December's vouchers of the year, saved before the closing: a journal voucher and a cash
// receipt (CR1200001).
void saveDecember(Database &db)
{
    saveJournalVoucher(db, QStringLiteral("JVDES"), MoneyAmount::fromCents(250000));
    addReceipt(db, QStringLiteral("CR1200001"), "750.00");
}

// A voucher of the new year's December, saved by a program started in the new year.
void saveNewYearReceipt(Database &db)
{
    AppState &state = appState();
    const QDate workingStart = state.fiscalYearStart;
    state.fiscalYearStart = QDate(kYear + 1, 1, 1);
    addReceipt(db, QStringLiteral("CR1200002"), "50.00");
    state.fiscalYearStart = workingStart;
}

// The row a master-data screen shows, read as the screen reads it when it is clicked.
template <typename Table>
auto rowAsRead(Database &db, const QString &accno)
{
    const auto row = Table(db).account(accno);
    if (!row)
        throw DbError(QStringLiteral("no account ") + accno);
    return *row;
}

// A write of the master-data, parameter and import screens, each with what the screen read
// before the year was closed: the opening balance of January, the fiscal-year start.
void runMasterWrite(YearWrite write, Database &db)
{
    const ChartOfAccounts::Account account{bca, QStringLiteral("BANK BCA GIRO"), 3, QStringLiteral("1"), true};
    const CashBankAccounts::Account cashBank{bca, QStringLiteral("BANK BCA GIRO"), QStringLiteral("02"), {}, {}};
    switch (write) {
    case YearWrite::AccountAdd:
        writeOnce(db, [&](WriteTransaction &w) {
            return ChartOfAccounts(db).add(w, {QStringLiteral("1102.0003."), QStringLiteral("BANK BNI GIRO"), 3,
                                               QStringLiteral("1"), true},
                                           bcaOpening);
        });
        return;
    case YearWrite::AccountChange:
        writeOnce(db, [&](WriteTransaction &w) {
            return ChartOfAccounts(db).change(w, rowAsRead<ChartOfAccounts>(db, bca), account, bcaOpening);
        });
        return;
    case YearWrite::AccountDelete:
        writeOnce(db, [&](WriteTransaction &w) {
            return ChartOfAccounts(db).remove(w, QStringLiteral("1202.0001.00"),
                                              rowAsRead<ChartOfAccounts>(db, QStringLiteral("1202.0001.00")));
        });
        return;
    case YearWrite::CashBankAccountAdd:
        writeOnce(db, [&](WriteTransaction &w) {
            return CashBankAccounts(db).add(
                w, {QStringLiteral("1102.0003."), QStringLiteral("BANK BNI GIRO"), QStringLiteral("02"), {}, {}}, bcaOpening);
        });
        return;
    case YearWrite::CashBankAccountChange:
        writeOnce(db, [&](WriteTransaction &w) {
            return CashBankAccounts(db).change(w, rowAsRead<CashBankAccounts>(db, bca), cashBank, bcaOpening);
        });
        return;
    case YearWrite::CashBankAccountDelete:
        writeOnce(db, [&](WriteTransaction &w) {
            return CashBankAccounts(db).remove(w, QStringLiteral("1102.0002."),
                                               rowAsRead<CashBankAccounts>(db, QStringLiteral("1102.0002.")));
        });
        return;
    case YearWrite::ParametersSave:
        saveCompanyParameters(db, CompanyParameters{QStringLiteral("KALMERA"), QStringLiteral("CABANG DEMO"),
                                                    QStringLiteral("01"), QDate(kYear, 1, 1), {}, {}, {}});
        return;
    case YearWrite::LegacyImport:
        try {
            DbfImport(db, legacyFolder()).runGroup(LegacyGroup::GL);
        } catch (const DbfImportError &e) {
            throw DbError(e.description);
        }
        return;
    default:
        throw DbError(QStringLiteral("not a master-data write"));
    }
}

// One write of the old year's program on its own connection.
void runYearWrite(YearWrite write, Database &db)
{
    switch (write) {
    case YearWrite::JournalSave:
        saveJournalVoucher(db, QStringLiteral("JVAFTER"), MoneyAmount::fromCents(990000));
        return;
    case YearWrite::CashBankAdd:
        addReceipt(db, QStringLiteral("CR1200099"), "123.00");
        return;
    case YearWrite::CashBankChange:
        KbVoucherTables(db, 12).change(receipt(QStringLiteral("CR1200001")), interest("800.00"),
                                       QStringLiteral("CR1200001"));
        return;
    case YearWrite::CashBankDelete:
        KbVoucherTables(db, 12).remove(QStringLiteral("CR1200002"));
        KbVoucherTables(db, 12).remove(QStringLiteral("CR1200001"));
        return;
    case YearWrite::GlPosting:
        GlPosting(db, 12).run();
        return;
    case YearWrite::CashBankPosting:
        CashBankPosting(db, 12, QStringLiteral("01")).run();
        return;
    case YearWrite::Closing:
        YearEndClosing(db).close(QDate(kYear, 1, 1));
        return;
    default:
        runMasterWrite(write, db);
        return;
    }
}

// December's month tables, posted movements and balances, and the fiscal-year start.
QStringList books(Database &db)
{
    const struct { QString table; const char *columns; } parts[] = {
        {MonthTables(12).ledger(), "REFNO, TRAMT, TRAVA"},
        {MonthTables(12).journal(), "REFNO, TRAMT, TRAVA"},
        {MonthTables(12).trans(), "BT_NO, TRAMT, TRAVA"},
        {QStringLiteral("GM0"), "ACCNO, PY12, CY12"},
        {QStringLiteral("KB"), "ACCNO, S_00, S_12"},
    };
    QStringList out;
    for (const auto &part : parts) {
        const QString columns = QString::fromLatin1(part.columns);
        auto q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(columns, part.table));
        while (q.next())
            out << QStringList{part.table, dbvalue::toText(q.value(0)), MoneyAmount::fromVariant(q.value(1)).toPlainString(),
                               MoneyAmount::fromVariant(q.value(2)).toPlainString()}
                       .join(QLatin1Char(' '));
    }
    out << QStringLiteral("X_TAHUN ") + fiscalStart(db).toString(Qt::ISODate);
    return out;
}

// What a write of the old year's program came to: "refused", "written", or the error that
// stopped it.
QString writeOutcome(YearWrite write, Database &db)
{
    try {
        runYearWrite(write, db);
        return QStringLiteral("written");
    } catch (const FiscalYearMoved &) {
        return QStringLiteral("refused");
    } catch (const DbError &e) {
        return e.description();
    }
}

int rowCount(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

// A screen of the program that writes into the working year, and how a user makes it write.
enum class YearScreen {
    JournalVoucher, CashBankVoucher, CashBankVoucherDeleted, GlPosting, CashBankPosting, Closing, AccountOpening
};

} // namespace

// The program stayed in month 12 of a year it had just closed: a second TUTUP TAHUN moved
// the fiscal year on again and December vouchers went into the emptied month tables of the
// new year. Once a closing has committed, nothing opens voucher entry, posting or the
// closing again until the program is started anew.
class TestClosedYear : public QObject
{
    Q_OBJECT
    std::unique_ptr<programdriver::ProgramHome> m_home;
    QPointer<mdiTARVIK> m_window;

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<programdriver::ProgramHome>();
    }
    void cleanupTestCase() { m_home.reset(); }
    void cleanup()
    {
        endProgram(m_window);
        resetAppState();
    }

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

    // A screen whose write finds the year closed by another program tells the user to start
    // the program again, and stays open as it was: the voucher's lines are still there (and
    // in the work table, to be saved once the program is started in the right year), the
    // books are as the closing left them.
    // "Hapus Vcr" looked the voucher up outside its transaction, in the month table the
    // closing had emptied, and said "Tidak ada No.Voucher='CR1200007' yang dapat dihapus";
    // "Ubah" on an account in January wrote its opening balance over the closing's.
    void screensTellToStartAgain_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("messagesBefore");
        const struct { YearScreen screen; const char *name, *form; int month; QStringList before; } cases[] = {
            {YearScreen::JournalVoucher, "journal voucher saved", "formDATA_TRANSAKSIHARIAN", 12, {QStringLiteral("Simpan Data ? ")}},
            {YearScreen::CashBankVoucher, "cash receipt added", "formPENERIMAANKB", 12, {}},
            {YearScreen::CashBankVoucherDeleted, "cash receipt deleted", "formPENERIMAANKB", 12,
             {QStringLiteral("Hapus No.Voucher 'CR1200007' ?")}},
            {YearScreen::GlPosting, "general-ledger posting", "formPOSTING", 12, {}},
            {YearScreen::CashBankPosting, "cash/bank posting", "formPOSTING_KB", 12, {}},
            {YearScreen::Closing, "second closing", "formTUTUPTAHUN", 12,
             {QStringLiteral("Apakah Backup dan pindah data sudah dilakukan ?\r\nBila belum harap dilakukan dulu...!"),
              QStringLiteral("Yakin untuk Tutup Tahun ?")}},
            {YearScreen::AccountOpening, "account's opening balance changed in January", "formGL_PERKIRAAN", 1, {}},
        };
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.name), [&](QTestData &row) {
                row << int(c.screen) << QString::fromLatin1(c.form) << c.month << c.before;
            });
    }
    void screensTellToStartAgain()
    {
        QFETCH(Backend, backend);
        QFETCH(int, screen);
        QFETCH(QString, form);
        QFETCH(int, month);
        QFETCH(QStringList, messagesBefore);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        TARVIK_NO_DBERROR(giveOpeningBalances(db));
        prepareBranch(t.settings());
        ScriptedSeam seam;
        m_window = startProgram(seam, month, kYear);
        QVERIFY(m_window);
        seam.clear();
        const QString cashNumber = QStringLiteral("CR1200007");
        std::function<void()> write;
        std::function<int()> linesShown = [] { return 0; };
        switch (YearScreen(screen)) {
        case YearScreen::JournalVoucher: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("TRANSAKSI HARIAN")));
            auto *f = openForm<formDATA_TRANSAKSIHARIAN>(*m_window, form);
            QVERIFY(f);
            // The voucher's lines typed earlier, kept in the work table, brought back.
            const JournalHeader header{QStringLiteral("JVAFTER"), QDate(kYear, 12, 1), QDate::currentDate(), QStringLiteral("ADMIN")};
            const MoneyAmount amount = MoneyAmount::fromCents(990000);
            TARVIK_NO_DBERROR(JournalWorkTable(db).insert(header, journalLine(gaji, QStringLiteral("D"), amount)));
            TARVIK_NO_DBERROR(JournalWorkTable(db).insert(header, journalLine(bunga, QStringLiteral("C"), amount)));
            typeInto(f->txtREF, header.reference);
            f->dtpTANGGAL->setDate(header.date);
            click(f->cmdLOAD);
            linesShown = [f] { return f->FLEX_GRID->model()->rowCount(); };
            QCOMPARE(linesShown(), 2);
            write = [f, &seam] {
                seam.answer(ui::Answer::Yes);
                click(f->btnSAVE);
            };
            break;
        }
        case YearScreen::CashBankVoucher: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("&Transaksi"), QStringLiteral("Penerimaan Kas/Bank")));
            auto *f = openForm<formPENERIMAANKB>(*m_window, form);
            QVERIFY(f);
            click(f->opt_K);
            QCOMPARE(f->txt_kode->text(), cashNumber.left(4));
            typeInto(f->txt_no, cashNumber.mid(4));
            f->txt_tgl->setDate(receipt(cashNumber).date);
            TARVIK_NO_DBERROR(KbWorkTable(db).insert(receipt(cashNumber), interest("123.00").first()));
            click(f->cmdLOAD);
            linesShown = [f] { return f->items()->rowCount(); };
            QCOMPARE(linesShown(), 1);
            write = [f] { click(f->btn_tambah); };
            break;
        }
        case YearScreen::CashBankVoucherDeleted: {
            TARVIK_NO_DBERROR(addReceipt(db, cashNumber, "123.00"));
            QVERIFY(chooseMenu(*m_window, QStringLiteral("&Transaksi"), QStringLiteral("Penerimaan Kas/Bank")));
            auto *f = openForm<formPENERIMAANKB>(*m_window, form);
            QVERIFY(f);
            click(f->opt_K);
            typeInto(f->txt_no, cashNumber.mid(4));
            write = [f, &seam] {
                seam.answer(ui::Answer::Yes);
                click(f->btn_hapus);
            };
            break;
        }
        case YearScreen::AccountOpening: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("DATA"), QStringLiteral("PERKIRAAN")));
            auto *f = openForm<formGL_PERKIRAAN>(*m_window, form);
            QVERIFY(f);
            clickGridRow(f->FLEXI, int(gridColumn(f->FLEXI, 0).indexOf(bca)));
            QCOMPARE(f->tdbSAWAL->value(), bcaOpening);
            write = [f] { click(f->btn_ubah); };
            break;
        }
        case YearScreen::GlPosting: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("POSTING"), QStringLiteral("POSTING ")));
            auto *f = openForm<formPOSTING>(*m_window, form);
            QVERIFY(f);
            write = [f] {
                f->txt_password->setFocus();
                QTest::keyClicks(f->txt_password, QStringLiteral("admin1"));
                QTest::keyClick(f->txt_password, Qt::Key_Return);
                settle();
            };
            break;
        }
        case YearScreen::CashBankPosting: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("&Sistem"), QStringLiteral("Posting Data")));
            auto *f = openForm<formPOSTING_KB>(*m_window, form);
            QVERIFY(f);
            write = [f] { click(f->cmd_proses); };
            break;
        }
        case YearScreen::Closing: {
            QVERIFY(chooseMenu(*m_window, QStringLiteral("CLOSING"), QStringLiteral("TUTUP TAHUN")));
            auto *f = openForm<formTUTUPTAHUN>(*m_window, form);
            QVERIFY(f);
            write = [f, &seam] {
                seam.answer(ui::Answer::Yes);
                seam.answer(ui::Answer::Yes);
                click(f->cmdPROSES);
            };
            break;
        }
        }
        const int lines = linesShown();
        QCOMPARE(seam.texts(), QStringList());

        // Another program on the same books closes the year meanwhile.
        {
            std::unique_ptr<Database> other = t.openAnother();
            TARVIK_NO_DBERROR(YearEndClosing(*other).close(QDate(kYear, 1, 1)));
        }
        const QStringList closed = books(db);
        const int workRows = rowCount(db, QStringLiteral("HISGT0")) + rowCount(db, QStringLiteral("HISTRANS"));
        write();

        QCOMPARE(seam.texts(), messagesBefore << restartText);
        QCOMPARE(seam.messages.last().icon, ui::Icon::Information);
        QCOMPARE(seam.messages.last().title, QStringLiteral("Kalmera"));
        QCOMPARE(books(db), closed);
        QCOMPARE(fiscalStart(db), QDate(kYear + 1, 1, 1));
        QCOMPARE(rowCount(db, QStringLiteral("HISGT0")) + rowCount(db, QStringLiteral("HISTRANS")), workRows);
        QVERIFY(m_window->openScreen(form));
        QCOMPARE(linesShown(), lines);
    }

    // Program A closed the year while program B, still in it, saved a December journal
    // voucher: B saw only "Simpan Data ?" and its lines went into the new year's emptied
    // [12GT0], which the next December posting counted; two closings at once both went
    // through. Each program knew only of its own closing. Every write of the year reads the
    // fiscal-year start in its own transaction, ordered against a closing on another
    // connection, and refuses once the year has moved on: after the closing committed, and
    // while it runs (the write waits for it, then refuses). Nothing is written.
    // The master-data screens, the parameter screen and the legacy import never held the
    // year: program B, in January on an account of opening balance 1,000 and January
    // movement 500, pressed Ubah after A's closing and put the new year's opening of 1,500
    // back to 1,000 (PY12, and S_00 of the cash/bank account); B's parameters put X_TAHUN
    // back; an import filled the new year's month tables.
    void yearWritesRefusedOnceClosed_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("write");
        QTest::addColumn<bool>("duringClosing");
        for (const auto &w : yearWrites)
            for (bool during : {false, true})
                newBackendRows(QString::fromLatin1(w.name)
                                   + (during ? QStringLiteral(", while the closing runs") : QStringLiteral(", after the closing")),
                               [&](QTestData &row) { row << int(w.write) << during; });
    }
    void yearWritesRefusedOnceClosed()
    {
        QFETCH(Backend, backend);
        QFETCH(int, write);
        QFETCH(bool, duringClosing);
        const auto yearWrite = YearWrite(write);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Demo);
        // The same books closed with nobody else at work: what the closing alone leaves.
        TARVIK_TEST_DATABASE(alone, backend, TestDatabase::Content::Demo);
        workInDecember();
        for (Database *db : {&t.db(), &alone.db()}) {
            TARVIK_NO_DBERROR(giveOpeningBalances(*db));
            TARVIK_NO_DBERROR(saveDecember(*db));
        }
        TARVIK_NO_DBERROR(YearEndClosing(alone.db()).close(QDate(kYear, 1, 1)));
        const bool newYearVoucher = yearWrite == YearWrite::CashBankDelete && !duringClosing;
        if (newYearVoucher)
            TARVIK_NO_DBERROR(saveNewYearReceipt(alone.db()));

        QString outcome;
        if (!duringClosing) {
            TARVIK_NO_DBERROR(YearEndClosing(t.db()).close(QDate(kYear, 1, 1)));
            if (newYearVoucher)
                TARVIK_NO_DBERROR(saveNewYearReceipt(t.db()));
            std::unique_ptr<Database> other = t.openAnother();
            outcome = writeOutcome(yearWrite, *other);
        } else {
            // The other program writes once the closing holds every table but the last.
            std::unique_ptr<Database> monitor = t.openAnother();
            // The old year's program, making its write while the closing runs.
            OtherProgram other(t.settings(), [&](Database &db) { outcome = writeOutcome(yearWrite, db); });
            YearEndClosing closing(t.db(), [&](const QString &table) {
                if (table != MonthTables(12).trans())
                    return;
                other.start();
                other.connected.acquire();
                awaitBlocked(other, *monitor);
            });
            TARVIK_NO_DBERROR(closing.close(QDate(kYear, 1, 1)));
            QVERIFY(other.wait());
            QCOMPARE(other.error, QString());
        }
        QCOMPARE(outcome, QStringLiteral("refused"));
        QCOMPARE(books(t.db()), books(alone.db()));
        QCOMPARE(fiscalStart(t.db()), QDate(kYear + 1, 1, 1));
    }
};

QTEST_MAIN(TestClosedYear)
#include "tst_closedyear.moc"
