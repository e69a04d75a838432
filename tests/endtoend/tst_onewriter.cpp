#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <optional>

#include "controls/sorvelbutton.h"
#include "data/appstate.h"
#include "data/writetransaction.h"
#include "masterdata/formgl_perkiraan.h"
#include "masterdata/formjenistransaksi.h"
#include "masterdata/formmasteraccount.h"
#include "platform/db/writeturn.h"
#include "platform/ui/accountbox.h"
#include "tables/writeonce.h"
#include "masterdata/transactiontypes.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/untypedleglist.h"
#include "posting/cashbankfixture.h"
#include "posting/gl/formposting.h"
#include "posting/gl/glposting.h"
#include "posting/postingfixture.h"
#include "support/appstatefixture.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/otherprogram.h"
#include "support/scriptedseam.h"
#include "support/testdatabase.h"
#include "support/widgethelpers.h"
#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"
#include "transactions/journal/journalledgertable.h"

// Several clerks write one book at once, each from a program of their own: one writer at a
// time per book, so every check that decides a write sees what the last writer committed.

namespace {

// Every call into the program under test goes through the functions of this block.

// A program that waits here waits at most this long, so a test that stops early ends.
constexpr int kDeadlineMs = 180000;

// Where a posting has written its figures and not yet committed them: the GL posting's
// progress after its UPDATE of GM0, the cash/bank posting's step before the type totals.
constexpr int kGlWritten = 100;
const QString kCashBankWritten = QStringLiteral("Posting Data ...!");
// The GL posting screen's progress once the check has summed the month, before it commits.
constexpr int kGlCheckEnd = 90;

// The GL posting of a month as the screen runs it: the check, then the post of what it found.
// False when the check found offending lines (nothing posted).
bool postGl(Database &db, int month, const std::function<void(int)> &progress = {})
{
    return !GlPosting(db, month, progress).run().foundErrors();
}

// The cash/bank posting of a month at a branch office; false when legs were left untyped.
bool postCashBank(Database &db, int month, const std::function<void(const QString &)> &step = {})
{
    CashBankPosting posting(db, month, QStringLiteral("01"));
    posting.setProgress({step, {}});
    return posting.run();
}

// The master screens' deletes of a number typed by the user (no row read by the screen).
WriteResult deleteAccount(Database &db, const QString &accno)
{
    return writeOnce(db, [&](WriteTransaction &w) { return ChartOfAccounts(db).remove(w, accno, std::nullopt); });
}

WriteResult deleteCashBankAccount(Database &db, const QString &accno)
{
    return writeOnce(db, [&](WriteTransaction &w) { return CashBankAccounts(db).remove(w, accno, std::nullopt); });
}

WriteResult deleteType(Database &db, const QString &number)
{
    return TransactionTypes(db).remove(number, std::nullopt);
}

std::optional<TransactionTypes::Type> readType(Database &db, const QString &number)
{
    return TransactionTypes(db).type(number);
}

// The type as the screen read it, saved under another number.
WriteResult renumberType(Database &db, const TransactionTypes::Type &read, const QString &number)
{
    TransactionTypes::Type renumbered = read;
    renumbered.number = number;
    return TransactionTypes(db).change(read, renumbered);
}

// A journal voucher of March saved by the voucher screen: the amount from KAS to MODAL. The
// save runs inside a write of the year that first reads KAS's posted March, as it stands
// when the write begins: whether the month's posting had ended before this write.
bool saveJournalVoucher(Database &db, const QString &refno, const QString &amount, QString &kasPostedSeen)
{
    const MoneyAmount value = *MoneyAmount::parse(amount);
    const JournalHeader header{refno, QDate(2017, 3, 16), QDate::currentDate(), QStringLiteral("CLERK")};
    const QList<JournalLine> lines{
        JournalLine::inRupiah(postingfixture::kas, QStringLiteral("D"), value, QStringLiteral("TAMBAHAN")),
        JournalLine::inRupiah(postingfixture::modal, QStringLiteral("C"), value, QStringLiteral("TAMBAHAN"))};
    WriteTransaction write(db);
    kasPostedSeen = postingfixture::amountOf(db, postingfixture::kas, QStringLiteral("CY03"));
    const bool saved =
        JournalLedgerTable(db, postingfixture::gt).save(header, lines) == JournalLedgerTable::SaveResult::Saved;
    write.commit();
    return saved;
}

// The GL posting screen in a child window, as the main window shows it.
struct PostingScreen
{
    QMdiArea area;
    formPOSTING *form = new formPOSTING;
    QMdiSubWindow *child = nullptr;

    PostingScreen()
    {
        area.resize(800, 600);
        child = area.addSubWindow(form);
        showActive(area);
        child->show();
        form->txt_password->setFocus();
    }
    QProgressBar *progress() const { return form->PrB_proses; }
    // The user types the password and clicks Proses; returns once the screen is done.
    void post(const QString &password)
    {
        QTest::keyClicks(form->txt_password, password);
        QTest::mouseClick(form->btn_proses, Qt::LeftButton);
        settle();
    }
};

// End of the calls into the program.

QString resultName(WriteResult r)
{
    switch (r) {
    case WriteResult::Done: return QStringLiteral("Done");
    case WriteResult::CodeTaken: return QStringLiteral("CodeTaken");
    case WriteResult::NotFound: return QStringLiteral("NotFound");
    case WriteResult::HasBalance: return QStringLiteral("HasBalance");
    case WriteResult::MappedByAcckb: return QStringLiteral("MappedByAcckb");
    case WriteResult::ChangedMeanwhile: return QStringLiteral("ChangedMeanwhile");
    case WriteResult::DeletedMeanwhile: return QStringLiteral("DeletedMeanwhile");
    }
    return QStringLiteral("?");
}

// A program stopped inside its work until the test lets it go on.
struct Pause
{
    QSemaphore reached;
    QSemaphore proceed;

    // In the paused program.
    void here()
    {
        reached.release();
        proceed.tryAcquire(1, kDeadlineMs);
    }
    void letGo() { proceed.release(); }
};

// Until the program stopped at the pause; false when it ended (or the deadline passed) first.
bool awaitPause(Pause &pause, OtherProgram &program)
{
    const QDeadlineTimer deadline(kDeadlineMs);
    while (!deadline.hasExpired()) {
        if (pause.reached.tryAcquire(1, 10))
            return true;
        if (program.isFinished())
            return false;
    }
    return false;
}

// Until every program still running waits for a lock at the same moment (PostgreSQL shows
// it); the embedded engine shows no waiter.
void awaitAllWaiting(const QList<OtherProgram *> &programs, Database &monitor)
{
    if (monitor.backend() != Backend::Postgres)
        return;
    const QDeadlineTimer deadline(kDeadlineMs);
    while (!deadline.hasExpired()) {
        QVariantList running;
        for (OtherProgram *p : programs)
            if (!p->isFinished())
                running << p->serverPid.load();
        if (running.isEmpty())
            return;
        const QString marks = QStringList(running.size(), QStringLiteral("?")).join(QLatin1Char(','));
        const int waiting =
            monitor.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                          "AND pid IN (%1)").arg(marks), running).toInt();
        if (waiting == running.size())
            return;
        QThread::msleep(2);
    }
}

// The books both months' postings write, row by row.
QStringList books(Database &db)
{
    QStringList rows;
    for (const char *sql : {"SELECT * FROM GM0 ORDER BY ACCNO", "SELECT * FROM KB ORDER BY ACCNO",
                            "SELECT * FROM JENISTR ORDER BY JENISTR",
                            "SELECT DC, ACCNO, JENISTR FROM ACCKB ORDER BY DC, ACCNO, JENISTR",
                            "SELECT REFNO, ACCNO, TK, JENISTR FROM JOURNAL03 ORDER BY NOTRX",
                            "SELECT REFNO, ACCNO, TK, JENISTR FROM JOURNAL04 ORDER BY NOTRX"})
        rows << queryRows(db, QString::fromLatin1(sql));
    return rows;
}

const QString kasBesar = QStringLiteral("1101.0001.");
const QString kasKecil = QStringLiteral("1101.0002.");
const QString bunga = QStringLiteral("4101.0001.00");

// Two cash accounts and interest income, none carrying money; an interest type and an
// electricity type that maps no account; March's interest received in KAS BESAR, April's
// in KAS KECIL, on the same day of the month. With `mapped` ACCKB maps interest already.
void seedBooks(Database &db, bool mapped)
{
    TransactionGuard guard(db);
    cashbank::cashBankAccount(db, kasBesar, QStringLiteral("KAS BESAR"), QStringLiteral("01"));
    cashbank::cashBankAccount(db, kasKecil, QStringLiteral("KAS KECIL"), QStringLiteral("01"));
    cashbank::account(db, kasBesar, QStringLiteral("KAS BESAR"));
    cashbank::account(db, kasKecil, QStringLiteral("KAS KECIL"));
    cashbank::account(db, bunga, QStringLiteral("PENDAPATAN BUNGA"));
    cashbank::transactionType(db, QStringLiteral("11001"), QStringLiteral("PENERIMAAN BUNGA"), QStringLiteral("4100."),
                              QStringLiteral("4101.9999.99"), QStringLiteral("D"));
    cashbank::transactionType(db, QStringLiteral("21007"), QStringLiteral("LISTRIK"), QString(), QString(),
                              QStringLiteral("C"));
    if (mapped)
        cashbank::accKb(db, QStringLiteral("D"), bunga, QStringLiteral("PENDAPATAN BUNGA"), QStringLiteral("11001"));
    cashbank::item(db, 3, QStringLiteral("KM001"), QDate(2017, 3, 2), QStringLiteral("D"), kasBesar, bunga,
                   QStringLiteral("100.00"), QStringLiteral("BUNGA MARET"), QStringLiteral("01"));
    cashbank::item(db, 4, QStringLiteral("KM001"), QDate(2017, 4, 2), QStringLiteral("D"), kasKecil, bunga,
                   QStringLiteral("100.00"), QStringLiteral("BUNGA APRIL"), QStringLiteral("01"));
    guard.commit();
    UntypedLegList(db).prepare();
}

QString amount(Database &db, const QString &sql, const QString &key)
{
    QueryRows q = db.exec(sql, {key});
    return q.next() ? MoneyAmount::fromVariant(q.value(0)).toPlainString() : QStringLiteral("no row");
}

// Debits less credits of an account's lines in March's ledger table, leaving out a voucher.
QString marchNet(Database &db, const QString &accno, const QString &leftOut = QString())
{
    MoneyAmount net;
    QueryRows q =
        db.exec(QStringLiteral("SELECT DC, TRAMT FROM [03GT0] WHERE ACCNO = ? AND REFNO <> ?"), {accno, leftOut});
    while (q.next())
        net += q.value(0).toString() == QLatin1String("D") ? MoneyAmount::fromVariant(q.value(1))
                                                           : -MoneyAmount::fromVariant(q.value(1));
    return net.toPlainString();
}

} // namespace

class TestOneWriter : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }
    void init() { resetAppState(); }
    void cleanup() { resetAppState(); }

    void typedDeleteKeepsWhatAPostingWrites_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");     // what is deleted, and which posting writes it
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");    // the delete's answer
        QTest::addColumn<QString>("figure");    // the posting's figure of the row, as read after
        QTest::addColumn<QString>("expected");
        newBackendRows(QStringLiteral("account moved by the GL posting"), [](QTestData &r) {
            r << "GM0" << bunga << "HasBalance" << "SELECT CY03 FROM GM0 WHERE ACCNO = ?" << "-100.00";
        });
        newBackendRows(QStringLiteral("cash/bank account moved by the cash/bank posting"), [](QTestData &r) {
            r << "KB" << kasBesar << "HasBalance" << "SELECT S_03 FROM KB WHERE ACCNO = ?" << "100.00";
        });
        newBackendRows(QStringLiteral("type mapped by the cash/bank posting"), [](QTestData &r) {
            r << "JENISTR" << "11001" << "MappedByAcckb" << "SELECT S_03 FROM JENISTR WHERE JENISTR = ?" << "100.00";
        });
    }
    // Fault: a delete of a typed number (no row read by the screen) checked the balance or the
    // mapping before it waited for the row a running posting had written, then deleted the row
    // with the posting's new figures once the posting committed. The delete's checks run only
    // after the posting has ended: it is refused and the posting's figures stay.
    void typedDeleteKeepsWhatAPostingWrites()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, result);
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(seedBooks(t.db(), false));
        std::unique_ptr<Database> monitor = t.openAnother();

        Pause pause;
        bool posted = false;
        OtherProgram posting(t.settings(), [&](Database &db) {
            if (table == QLatin1String("GM0"))
                posted = postGl(db, 3, [&](int percent) { if (percent == kGlWritten) pause.here(); });
            else
                posted = postCashBank(db, 3, [&](const QString &step) { if (step == kCashBankWritten) pause.here(); });
        });
        WriteResult theirs = WriteResult::Done;
        OtherProgram deleting(t.settings(), [&](Database &db) {
            theirs = table == QLatin1String("GM0") ? deleteAccount(db, key)
                     : table == QLatin1String("KB") ? deleteCashBankAccount(db, key)
                                                    : deleteType(db, key);
        });
        const auto letGo = qScopeGuard([&] { pause.letGo(); });

        posting.start();
        QVERIFY2(awaitPause(pause, posting), qPrintable(QStringLiteral("the posting ended first: ") + posting.error));
        deleting.start();
        deleting.connected.acquire();
        TARVIK_NO_DBERROR(awaitBlocked(deleting, *monitor));
        pause.letGo();
        QVERIFY(posting.wait(QDeadlineTimer(kDeadlineMs)));
        QVERIFY(deleting.wait(QDeadlineTimer(kDeadlineMs)));

        QCOMPARE(posting.error, QString());
        QCOMPARE(deleting.error, QString());
        QVERIFY(posted);
        QCOMPARE(resultName(theirs), result);
        QCOMPARE(amount(*monitor, figure, key), expected);
        if (table == QLatin1String("JENISTR"))
            QCOMPARE(monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM ACCKB WHERE JENISTR = ?"), {key}).toInt(), 1);
    }

    void typedDeleteOnTheScreenWaitsForThePosting_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        newBackendRows(QStringLiteral("DATA > PERKIRAAN during the GL posting"), [](QTestData &r) {
            r << "GM0" << bunga
              << "Kode Perkiraan '" + bunga + "' masih mempunyai saldo\r\nKode Perkiraan tidak dapat dihapus";
        });
        newBackendRows(QStringLiteral("Master Account Kas/Bank during the cash/bank posting"), [](QTestData &r) {
            r << "KB" << kasBesar << "No.Account '" + kasBesar + "' masih mempunyai saldo\r\nNo.Account tidak dapat dihapus";
        });
        newBackendRows(QStringLiteral("Jenis Transaksi Kas/Bank during the cash/bank posting"), [](QTestData &r) {
            r << "JENISTR" << "11001" << "Nomor Urut '11001' masih dipakai di ACCKB\r\nNomor Urut tidak dapat dihapus";
        });
    }
    // The same typed delete made on its screen, as the user makes it: the number typed into
    // the code box, Hapus, Yes. The screen's write waits for the posting (the window is told),
    // then finds the posting's figures and refuses with the screen's own message.
    void typedDeleteOnTheScreenWaitsForThePosting()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, refusal);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(seedBooks(t.db(), false));
        connectAppState(t.settings());
        appState().periodMonth = 3;

        Pause pause;
        bool posted = false;
        OtherProgram posting(t.settings(), [&](Database &db) {
            if (table == QLatin1String("GM0"))
                posted = postGl(db, 3, [&](int percent) { if (percent == kGlWritten) pause.here(); });
            else
                posted = postCashBank(db, 3, [&](const QString &step) { if (step == kCashBankWritten) pause.here(); });
        });
        const auto letGo = qScopeGuard([&] { pause.letGo(); });
        QList<writeturn::Waiting> told;
        writeturn::setObserver([&](writeturn::Waiting w) {
            told << w;
            if (w == writeturn::Waiting::Still && told.count(writeturn::Waiting::Still) == 1)
                pause.letGo();
        });
        const auto noObserver = qScopeGuard([] { writeturn::setObserver({}); });

        std::unique_ptr<MaintenanceScreen> screen;
        if (table == QLatin1String("GM0")) {
            auto *f = new formGL_PERKIRAAN;
            screen.reset(f);
            posting.start();
            QVERIFY(awaitPause(pause, posting));
            f->txt_kode->setValue(key);
        } else if (table == QLatin1String("KB")) {
            auto *f = new formMASTERACCOUNT;
            screen.reset(f);
            posting.start();
            QVERIFY(awaitPause(pause, posting));
            f->txt_kode->setValue(key);
        } else {
            auto *f = new formJENISTRANSAKSI;
            screen.reset(f);
            posting.start();
            QVERIFY(awaitPause(pause, posting));
            f->txt_kode->setText(key);
        }
        ScriptedSeam seam;
        seam.answer(ui::Answer::Yes);
        clickButton(screen->btn_hapus);
        QVERIFY(posting.wait(QDeadlineTimer(kDeadlineMs)));

        QCOMPARE(posting.error, QString());
        QVERIFY(posted);
        QCOMPARE(told.first(), writeturn::Waiting::Began);
        QCOMPARE(told.last(), writeturn::Waiting::Ended);
        QCOMPARE(seam.texts().mid(1), QStringList{refusal});
        const QString stillThere = table == QLatin1String("GM0")  ? QStringLiteral("SELECT COUNT(*) FROM GM0 WHERE ACCNO = ?")
                                   : table == QLatin1String("KB") ? QStringLiteral("SELECT COUNT(*) FROM KB WHERE ACCNO = ?")
                                                                  : QStringLiteral("SELECT COUNT(*) FROM JENISTR WHERE JENISTR = ?");
        QCOMPARE(t.db().scalar(stillThere, {key}).toInt(), 1);
    }

    void twoPostingsAtOnce_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("held");   // the table both postings hold rows of, then update
        newBackendRows(QStringLiteral("GL, March and April"), [](QTestData &r) { r << "GL" << "gm0"; });
        newBackendRows(QStringLiteral("cash/bank, March and April"),
                       [](QTestData &r) { r << "cash/bank" << "jenistr"; });
    }
    // Fault: each posting held the rows it read (GM0's moved accounts, or the types ACCKB maps
    // to) shared, then updated them: two postings of different months holding the same rows
    // waited for each other until the server broke the deadlock, rolling one back with its raw
    // text. The postings take turns and both months are posted as one after the other posts.
    void twoPostingsAtOnce()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, posting);
        QFETCH(QString, held);
        const auto post = [&posting](Database &db, int month) {
            return posting == QLatin1String("GL") ? postGl(db, month) : postCashBank(db, month);
        };
        TARVIK_TEST_DATABASE(alone, backend);
        TARVIK_NO_DBERROR(seedBooks(alone.db(), true); QVERIFY(post(alone.db(), 3)); QVERIFY(post(alone.db(), 4)));
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(seedBooks(t.db(), true));
        std::unique_ptr<Database> monitor = t.openAnother();
        // A third session keeps both postings from updating the table until both hold its rows.
        std::unique_ptr<Database> holder = t.openAnother();

        bool marchPosted = false;
        bool aprilPosted = false;
        OtherProgram march(t.settings(), [&](Database &db) { marchPosted = post(db, 3); });
        OtherProgram april(t.settings(), [&](Database &db) { aprilPosted = post(db, 4); });
        std::optional<TransactionGuard> holding;
        if (backend == Backend::Postgres)
            TARVIK_NO_DBERROR(holding.emplace(*holder);
                              holder->executeNative(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(held)));
        march.start();
        april.start();
        march.connected.acquire();
        april.connected.acquire();
        TARVIK_NO_DBERROR(awaitAllWaiting({&march, &april}, *monitor));
        if (holding)
            TARVIK_NO_DBERROR(holding->commit());
        QVERIFY(march.wait(QDeadlineTimer(kDeadlineMs)));
        QVERIFY(april.wait(QDeadlineTimer(kDeadlineMs)));

        QCOMPARE(march.error, QString());
        QCOMPARE(april.error, QString());
        QVERIFY(marchPosted);
        QVERIFY(aprilPosted);
        QCOMPARE(books(*monitor), books(alone.db()));
    }

    void postingAndRenumberingAtOnce_data() { addBackendRows(QStringLiteral("a type the posting holds renumbered")); }
    // Fault: a renumbering of a type took the table's write lock, then waited for the type's
    // row, which the running cash/bank posting held shared and then had to update with the
    // type totals behind that table lock: a deadlock, one of them rolled back with the
    // server's raw text. The renumbering waits for the posting and then renumbers the type.
    void postingAndRenumberingAtOnce()
    {
        QFETCH(Backend, backend);
        const QString from = QStringLiteral("21007");
        const QString to = QStringLiteral("21017");
        TARVIK_TEST_DATABASE(alone, backend);
        TARVIK_NO_DBERROR(seedBooks(alone.db(), false); QVERIFY(postCashBank(alone.db(), 3));
                          QCOMPARE(resultName(renumberType(alone.db(), *readType(alone.db(), from), to)),
                                   QStringLiteral("Done")));
        TARVIK_TEST_DATABASE(t, backend);
        std::optional<TransactionTypes::Type> read;
        TARVIK_NO_DBERROR(seedBooks(t.db(), false); read = readType(t.db(), from));
        QVERIFY(read);
        std::unique_ptr<Database> monitor = t.openAnother();

        Pause pause;
        bool posted = false;
        OtherProgram posting(t.settings(), [&](Database &db) {
            posted = postCashBank(db, 3, [&](const QString &step) { if (step == kCashBankWritten) pause.here(); });
        });
        WriteResult theirs = WriteResult::NotFound;
        OtherProgram renumbering(t.settings(), [&](Database &db) { theirs = renumberType(db, *read, to); });
        const auto letGo = qScopeGuard([&] { pause.letGo(); });

        posting.start();
        QVERIFY2(awaitPause(pause, posting), qPrintable(QStringLiteral("the posting ended first: ") + posting.error));
        renumbering.start();
        renumbering.connected.acquire();
        TARVIK_NO_DBERROR(awaitBlocked(renumbering, *monitor));
        pause.letGo();
        QVERIFY(posting.wait(QDeadlineTimer(kDeadlineMs)));
        QVERIFY(renumbering.wait(QDeadlineTimer(kDeadlineMs)));

        QCOMPARE(posting.error, QString());
        QCOMPARE(renumbering.error, QString());
        QVERIFY(posted);
        QCOMPARE(resultName(theirs), QStringLiteral("Done"));
        QCOMPARE(books(*monitor), books(alone.db()));
    }

    void voucherSavedWhileTheScreenPosts_data()
    {
        addBackendRows(QStringLiteral("a journal voucher saved at the check's end"));
    }
    // Fault: the GL posting screen summed the month in one transaction (the check) and wrote
    // those sums in another: a voucher another clerk saved in between was committed before
    // the screen said "Posting Selesai" and left out of the posted month. A voucher whose
    // save began before the posting had ended is in the posted figures (or the posting is
    // refused); one whose save had to wait for the posting is left for the next posting.
    void voucherSavedWhileTheScreenPosts()
    {
        using namespace postingfixture;
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR({
            addAccount(t.db(), kas, QStringLiteral("KAS BESAR"), 1);
            addAccount(t.db(), modal, QStringLiteral("MODAL DISETOR"), 1);
            addLine(t.db(), gt, QStringLiteral("JV1"), kas, QStringLiteral("D"), QStringLiteral("1500.25"));
            addLine(t.db(), gt, QStringLiteral("JV1"), modal, QStringLiteral("C"), QStringLiteral("1500.25"));
        });
        const QString unposted = amountOf(t.db(), kas, QStringLiteral("CY03"));
        connectAppState(t.settings());
        appState().userName = QStringLiteral("ADMIN");
        appState().periodMonth = 3;
        std::unique_ptr<Database> monitor = t.openAnother();

        bool saved = false;
        QString kasPostedSeen;
        OtherProgram clerk(t.settings(), [&](Database &db) {
            saved = saveJournalVoucher(db, QStringLiteral("JV2"), QStringLiteral("250.00"), kasPostedSeen);
        });
        bool started = false;
        QString monitorError;
        ScriptedSeam seam;
        PostingScreen screen;
        // At the check's end the clerk saves, and the screen goes on once the save has ended
        // or waits.
        QObject::connect(screen.progress(), &QProgressBar::valueChanged, screen.form, [&](int value) {
            if (value != kGlCheckEnd || started)
                return;
            started = true;
            clerk.start();
            clerk.connected.acquire();
            try {
                awaitBlocked(clerk, *monitor);
            } catch (const DbError &e) {
                monitorError = e.description();
            }
        });
        screen.post(QStringLiteral("admin1"));
        QVERIFY(clerk.wait(QDeadlineTimer(kDeadlineMs)));

        QVERIFY(started);
        QCOMPARE(monitorError, QString());
        QCOMPARE(clerk.error, QString());
        QVERIFY(saved);
        QCOMPARE(monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM [03GT0] WHERE REFNO = 'JV2'")).toInt(), 2);
        QCOMPARE(seam.messages.size(), 1);
        const bool savedFirst = kasPostedSeen == unposted;
        if (savedFirst && seam.messages[0].text != QLatin1String("Posting Selesai")) {
            // Refused: nothing posted.
            QCOMPARE(amountOf(*monitor, kas, QStringLiteral("CY03")), unposted);
            return;
        }
        QCOMPARE(seam.texts(), QStringList(QStringLiteral("Posting Selesai")));
        const QString leftOut = savedFirst ? QString() : QStringLiteral("JV2");
        QCOMPARE(amountOf(*monitor, kas, QStringLiteral("CY03")), marchNet(*monitor, kas, leftOut));
        QCOMPARE(amountOf(*monitor, modal, QStringLiteral("CY03")), marchNet(*monitor, modal, leftOut));
    }
};

QTEST_MAIN(TestOneWriter)
#include "tst_onewriter.moc"
