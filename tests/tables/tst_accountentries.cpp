/*
 * Checks that ChartOfAccounts and CashBankAccounts resolve a typed account number alike on each
 * engine. Each data row gives the typed number, whether it must be found, and the columns it must
 * read back. The fixture writes the same three accounts to GM0 and KB, so one expected description
 * serves as both GM0's DESC and KB's NAME.
 */
#include <QTest>

#include "support/testdatabase.h"
#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"

namespace {

// GM0 and KB hold the same numbers: a mixed-case code, one with every optional column null
// and one with a quote.
void addAccounts(Database &db)
{
    // LEVEL is fixed at 3, and the other four columns are bound.
    const QString gm0 = QStringLiteral("INSERT INTO GM0 (ACCNO, [DESC], VA_KODE, [LEVEL], POSTING) VALUES (?, ?, ?, 3, ?)");
    db.execute(gm0, {QStringLiteral("KAS.01"), QStringLiteral("KAS BESAR"), QStringLiteral("1"), 1});
    // Every bound optional column is null here, so they must read back as empty strings and
    // posting false.
    db.execute(gm0, {QStringLiteral("PIUT.02"), QVariant(), QVariant(), QVariant()});
    // POSTING 0 lets a stored false be told apart from the null of PIUT.02.
    db.execute(gm0, {QStringLiteral("O'BANK"), QStringLiteral("BANK O'HARA"), QStringLiteral("2"), 0});
    const QString kb = QStringLiteral("INSERT INTO KB (ACCNO, [NAME], JENISKB) VALUES (?, ?, ?)");
    db.execute(kb, {QStringLiteral("KAS.01"), QStringLiteral("KAS BESAR"), QStringLiteral("01")});
    db.execute(kb, {QStringLiteral("PIUT.02"), QVariant(), QVariant()});
    db.execute(kb, {QStringLiteral("O'BANK"), QStringLiteral("BANK O'HARA"), QStringLiteral("02")});
}

} // namespace

// What the vouchers, lookups and ledgers read of an account by the number typed: numbers
// compare as codes, a missing number is no account, null columns read as empty or not set.
class TestAccountEntries : public QObject
{
    Q_OBJECT
private slots:
    void entries_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("vaKode");
        QTest::addColumn<bool>("posting");
        QTest::addColumn<QString>("jenisKb");
        // Each case becomes one row per engine; capturing by reference holds because fill runs
        // before newBackendRows returns.
        const auto row = [](const char *name, const QString &typed, bool found, const QString &desc,
                            const QString &vaKode, bool posting, const QString &jenisKb) {
            newBackendRows(QString::fromLatin1(name), [&](QTestData &r) {
                r << typed << found << desc << vaKode << posting << jenisKb;
            });
        };
        row("as stored", "KAS.01", true, "KAS BESAR", "1", true, "01");
        // Lower case and trailing blanks still find the account, and its columns read back as
        // stored.
        row("lower case, trailing blanks", "kas.01  ", true, "KAS BESAR", "1", true, "01");
        // A leading blank is not trimmed away, so this number finds nothing.
        row("leading blank", " KAS.01", false, "", "", false, "");
        row("null columns", "PIUT.02", true, "", "", false, "");
        // The case rule also covers a number with a quote, so o'bank finds O'BANK.
        row("quote in the number", "o'bank", true, "BANK O'HARA", "2", false, "02");
        row("missing", "KAS.99", false, "", "", false, "");
        // An empty number finds no account at all.
        row("empty", "", false, "", "", false, "");
    }
    void entries()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(QString, desc);
        QFETCH(QString, vaKode);
        QFETCH(bool, posting);
        QFETCH(QString, jenisKb);
        // Schema content gives the tables without demo rows.
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // Wrapping the inserts makes a failing insert end the test here, with the driver's
        // message, instead of surfacing as lookup mismatches.
        TARVIK_NO_DBERROR(addAccounts(t.db()));

        const ChartOfAccounts chart(t.db());
        QCOMPARE(chart.exists(typed), found);
        const std::optional<ChartOfAccounts::Entry> account = chart.entry(typed);
        QCOMPARE(account.has_value(), found);
        // The columns are compared only when an account is found; the empty expected values of
        // rows that are not found go unchecked.
        if (account) {
            QCOMPARE(account->desc, desc);
            QCOMPARE(account->vaKode, vaKode);
            QCOMPARE(account->posting, posting);
        }

        const CashBankAccounts cashBank(t.db());
        QCOMPARE(cashBank.exists(typed), found);
        const std::optional<CashBankAccounts::Entry> cashBankAccount = cashBank.entry(typed);
        QCOMPARE(cashBankAccount.has_value(), found);
        if (cashBankAccount) {
            // KB's NAME is checked against the same desc because the fixture writes identical
            // texts to both tables.
            QCOMPARE(cashBankAccount->name, desc);
            QCOMPARE(cashBankAccount->jenisKb, jenisKb);
        }
    }
};

QTEST_MAIN(TestAccountEntries)
#include "tst_accountentries.moc"
