/*
 * Checks that each master and layout table's change and delete write only over a row that still
 * holds what the screen read, and that two clerks giving a row the same key at once store it only
 * once. A Table bundles a key, a seed and a writeOver that reads the row, runs a Meanwhile
 * callback holding another connection's statement, then changes or deletes it; table() picks one
 * by table name. A NewKey bundles a seed and a write that clerk 0 runs inside an open transaction
 * while clerk 1 runs it through an OtherProgram. Every data row runs once per backend through
 * addBackendColumn and newBackendRows, and results are checked by reading the table back on a
 * second connection.
 */
#include <QDeadlineTimer>
#include <QTest>
#include <map>

#include "data/writetransaction.h"
#include "tables/writeonce.h"
#include "core/moneyamount.h"
#include "data/datahelpers.h"
#include "masterdata/cashbanktypes.h"
#include "masterdata/transactiontypes.h"
#include "reports/layouts/layoutlines.h"
#include "reports/layouts/layouttitles.h"
#include "support/gridtesting.h"
#include "support/isolatedhome.h"
#include "support/otherprogram.h"
#include "support/testdatabase.h"
#include "tables/cashbankaccounts.h"
#include "tables/chartofaccounts.h"
#include "tables/users.h"

// A master row or a statement layout row another clerk changed or deleted after a screen read
// it was written over with what the screen had read: the change or delete of the data class
// never looked at the row it wrote over, and a user deleted meanwhile was added again. Each
// table's change and delete take the row as read and write nothing over a row that is no
// longer so, comparing the values as the screen shows them.

Q_DECLARE_METATYPE(WriteResult)

namespace {

using Meanwhile = std::function<void()>;

// One table a screen keeps: the row it reads, then changes (one value edited) or deletes.
struct Table
{
    // Column, or SQL expression, that the checks compare with key after UPPER and RTRIM; for
    // layout lines it joins two columns.
    QString keyColumn;
    // Key of the row writeOver reads, and the value bound into the checks' WHERE clause.
    QString key;
    // Writes the starting rows on the test's own connection; the test calls it before it opens the
    // other connection.
    std::function<void(Database &)> seed;
    // Reads the row as the screen does, lets another program run, then writes over it.
    std::function<WriteResult(Database &, const Meanwhile &, bool remove)> writeOver;
    // Holds of the row once the edit is stored.
    QString edited;
};

// Seeds a second account so the case that changes 1202.0002.00 can show that a write to a
// neighbouring row leaves this one's result at Done.
Table chartOfAccounts()
{
    // The first seeded account, the one writeOver reads.
    const QString key = QStringLiteral("1202.0001.00");
    return {"ACCNO", key,
            [key](Database &db) {
                ChartOfAccounts chart(db);
                // The lambda's value is the second add's result; the first add's result is not
                // returned.
                writeOnce(db, [&](WriteTransaction &w) {
                    // The description is exactly 50 characters, so a data row can change only its
                    // last character and still expect ChangedMeanwhile.
                    chart.add(w, {key, "PIUTANG KARYAWAN KANTOR CABANG JAKARTA SELATAN NO1", 2, "1", true}, std::nullopt);
                    return chart.add(w, {"1202.0002.00", "PIUTANG DIREKSI", 2, "1", true}, std::nullopt);
                });
            },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                ChartOfAccounts chart(db);
                // read is the screen's copy, taken before meanwhile runs; change and remove
                // receive it so the stored row can be compared with it.
                const std::optional<ChartOfAccounts::Account> read = chart.account(key);
                // Here the other connection runs its statement and snapshots the table, between
                // the read and the write.
                meanwhile();
                // Dereferenced without a check: the seed has just stored this key, so the read
                // finds it.
                ChartOfAccounts::Account edit = *read;
                // Level 5 is the edit that the edited condition "[LEVEL] = 5" counts after a Done
                // change.
                edit.level = 5;
                return writeOnce(db, [&](WriteTransaction &w) {
                    // Remove takes the read row as an optional, change takes the read row and the
                    // edited one.
                    return remove ? chart.remove(w, key, read) : chart.change(w, *read, edit, std::nullopt);
                });
            },
            "[LEVEL] = 5"};
}

Table cashBankAccounts()
{
    // The second seeded table's only row, keyed as it stands with a trailing dot.
    const QString key = QStringLiteral("1001.0002.");
    return {"ACCNO", key,
            [key](Database &db) {
                writeOnce(db, [&](WriteTransaction &w) {
                    // Seeded with empty MoneyAmount() values and a null QDate().
                    return CashBankAccounts(db).add(w, {key, "KAS KECIL", "01", MoneyAmount(), QDate()}, MoneyAmount());
                });
            },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                // Same read, meanwhile, edit, write order as the chart of accounts.
                CashBankAccounts accounts(db);
                const std::optional<CashBankAccounts::Account> read = accounts.account(key);
                meanwhile();
                CashBankAccounts::Account edit = *read;
                // The edit the edited condition "JENISKB = '02'" looks for.
                edit.jenisKb = QStringLiteral("02");
                return writeOnce(db, [&](WriteTransaction &w) {
                    return remove ? accounts.remove(w, key, read) : accounts.change(w, *read, edit, std::nullopt);
                });
            },
            "JENISKB = '02'"};
}

Table cashBankTypes()
{
    const QString key = QStringLiteral("02");
    // These type calls take no WriteTransaction and are made outside writeOnce, unlike the account
    // tables.
    return {"JENISKB", key, [key](Database &db) { CashBankTypes(db).add({key, "BANK", "Y", "Y", "T"}); },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                CashBankTypes types(db);
                const std::optional<CashBankTypes::Type> read = types.type(key);
                meanwhile();
                // Delete returns before the edit is built, passing read as the optional it is.
                if (remove)
                    return types.remove(key, read);
                CashBankTypes::Type edit = *read;
                // Only this value is edited, and edited counts rows where it holds.
                edit.pakaiPeriode = QStringLiteral("Y");
                return types.change(*read, edit);
            },
            "PAKAIPERIODE = 'Y'"};
}

Table transactionTypes()
{
    const QString key = QStringLiteral("21001");
    return {"JENISTR", key,
            [key](Database &db) {
                // One seeded type; its writes, like the cash and bank types', take no
                // WriteTransaction.
                TransactionTypes(db).add({key, "BIAYA KANTOR", "T", 2, "C", "5101.0001.01", "5101.9999.99"});
            },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                TransactionTypes types(db);
                const std::optional<TransactionTypes::Type> read = types.type(key);
                meanwhile();
                if (remove)
                    return types.remove(key, read);
                TransactionTypes::Type edit = *read;
                // Level 3, which "[LEVEL] = 3" counts after a Done change.
                edit.level = 3;
                return types.change(*read, edit);
            },
            "[LEVEL] = 3"};
}

// users() is also the fall-through of table(), so it serves the TBLUSER data rows.
Table users()
{
    const QString key = QStringLiteral("USER3");
    return {"namauser", key, [key](Database &db) { Users(db).add(key, QStringLiteral("pass3"), 3); },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                Users users(db);
                // Users is read by name; change and remove below take the read User itself rather
                // than a key.
                const std::optional<Users::User> read = users.user(key);
                meanwhile();
                // The change sets a new password and level 4; edited checks only the level, which
                // the seed stored as 3.
                return remove ? users.remove(*read) : users.change(*read, QStringLiteral("Baru99"), 4);
            },
            "[level] = 4"};
}

// A second title, RL, is seeded so the case that changes another title has a row to touch.
Table layoutTitles()
{
    const QString key = QStringLiteral("NR");
    return {"rpcode", key,
            [key](Database &db) {
                LayoutTitles titles(db);
                // tnote1 holds the note that a case pads with blanks and a case replaces.
                titles.add({key, "NERACA", "CATATAN SATU", "", "", "N"});
                titles.add({"RL", "RUGI LABA", "", "", "", "L"});
            },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                LayoutTitles titles(db);
                const std::optional<LayoutTitles::Title> read = titles.title(key);
                meanwhile();
                if (remove)
                    return titles.remove(key, read);
                LayoutTitles::Title edit = *read;
                edit.tnote3 = QStringLiteral("BARU");
                // change takes the edit first and the read optional second, the reverse of the
                // other tables' order.
                return titles.change(edit, read);
            },
            "tnote3 = 'BARU'"};
}

// A line is named by its code and number: the key column joins them.
Table layoutLines()
{
    // A line is addressed by code and number together.
    const LayoutLines::Key key{QStringLiteral("RL"), QStringLiteral("00010")};
    // The joined key is "RL00010", the form the RPCODE || RPNO checks compare.
    return {"RPCODE || RPNO", key.rpcode + key.rpno,
            [](Database &db) {
                LayoutLines lines(db);
                lines.add({"RL", "00010", "PENDAPATAN", 1, "B", "4100.0000.00", "4199.9999.99", "-"});
                lines.add({"RL", "00020", "BIAYA", 1, "B", "5100.0000.00", "5199.9999.99", "+"});
            },
            [key](Database &db, const Meanwhile &meanwhile, bool remove) {
                LayoutLines lines(db);
                // Looked up by the two-part key, as remove is below.
                const std::optional<LayoutLines::Line> read = lines.line(key);
                meanwhile();
                if (remove)
                    return lines.remove(key, read);
                LayoutLines::Line edit = *read;
                edit.level = 3;
                return lines.change(*read, edit);
            },
            "[LEVEL] = 3"};
}

// Maps the data rows' table names to their Table; any name not listed, in the data that is
// TBLUSER, falls to users().
Table table(const QString &name)
{
    if (name == QLatin1String("TL0"))
        return layoutTitles();
    if (name == QLatin1String("DT0"))
        return layoutLines();
    if (name == QLatin1String("GM0"))
        return chartOfAccounts();
    if (name == QLatin1String("KB"))
        return cashBankAccounts();
    if (name == QLatin1String("JENISKB"))
        return cashBankTypes();
    if (name == QLatin1String("JENISTR"))
        return transactionTypes();
    return users();
}

// A write that gives a row its key (an add, a renumbering change), as two clerks make it at
// once with the same key: the first clerk's write (clerk 0) stays open while the second's
// (clerk 1) runs on a connection of its own.
struct NewKey
{
    // Table name the final count query reads from.
    QString table;
    QString keyColumn;
    QString key;
    std::function<void(Database &)> seed;
    // Runs one clerk's write; the clerk number, 0 or 1, goes into the stored values so the two
    // writes differ.
    std::function<WriteResult(Database &, int clerk)> write;
};

NewKey chartOfAccountsAdd()
{
    const QString key = QStringLiteral("1202.0003.00");
    // The seed writes nothing, so the key is free when both clerks look it up.
    return {"GM0", "ACCNO", key, [](Database &) {},
            [key](Database &db, int clerk) {
                return writeOnce(db, [&](WriteTransaction &w) {
                    // The clerk number shows in the description, and the amount is 100 + clerk
                    // cents: 100 for clerk 0, 101 for clerk 1.
                    return ChartOfAccounts(db).add(w, {key, QStringLiteral("PIUTANG CLERK %1").arg(clerk), 2, "1", true},
                                                   MoneyAmount::fromCents(100 + clerk));
                });
            }};
}

NewKey cashBankAccountsAdd()
{
    const QString key = QStringLiteral("1001.0009.");
    return {"KB", "ACCNO", key, [](Database &) {},
            [key](Database &db, int clerk) {
                return writeOnce(db, [&](WriteTransaction &w) {
                    // Same pattern as the chart of accounts add, with the clerk number in the name
                    // and amount.
                    return CashBankAccounts(db).add(
                        w, {key, QStringLiteral("KAS CLERK %1").arg(clerk), "01", MoneyAmount(), QDate()},
                        MoneyAmount::fromCents(100 + clerk));
                });
            }};
}

// Each clerk gives an account of their own the same new number.
NewKey cashBankAccountsRenumbered()
{
    const QString key = QStringLiteral("1001.0009.");
    return {"KB", "ACCNO", key,
            [](Database &db) {
                // Two accounts are seeded, one for each clerk to renumber.
                for (const char *accno : {"1001.0002.", "1001.0003."})
                    writeOnce(db, [&](WriteTransaction &w) {
                        return CashBankAccounts(db).add(w, {accno, "KAS KECIL", "01", MoneyAmount(), QDate()}, MoneyAmount());
                    });
            },
            [key](Database &db, int clerk) {
                CashBankAccounts accounts(db);
                const std::optional<CashBankAccounts::Account> read
                    = accounts.account(clerk == 0 ? QStringLiteral("1001.0002.") : QStringLiteral("1001.0003."));
                CashBankAccounts::Account edit = *read;
                edit.accno = key;
                // A change that alters the key, made through the same change call as an ordinary
                // edit.
                return writeOnce(db, [&](WriteTransaction &w) { return accounts.change(w, *read, edit, std::nullopt); });
            }};
}

NewKey cashBankTypesAdd()
{
    const QString key = QStringLiteral("07");
    return {"JENISKB", "JENISKB", key, [](Database &) {},
            [key](Database &db, int clerk) {
                // The add takes no WriteTransaction, so no writeOnce wraps it.
                return CashBankTypes(db).add({key, QStringLiteral("GIRO CLERK %1").arg(clerk), "Y", "T", "T"});
            }};
}

NewKey transactionTypesAdd()
{
    const QString key = QStringLiteral("21009");
    return {"JENISTR", "JENISTR", key, [](Database &) {},
            [key](Database &db, int clerk) {
                return TransactionTypes(db).add(
                    {key, QStringLiteral("BIAYA CLERK %1").arg(clerk), "T", 2, "C", "5101.0001.01", "5101.9999.99"});
            }};
}

NewKey transactionTypesRenumbered()
{
    const QString key = QStringLiteral("21009");
    return {"JENISTR", "JENISTR", key,
            [](Database &db) {
                // Seeds 21001 for clerk 0 and 21002 for clerk 1.
                for (const char *number : {"21001", "21002"})
                    TransactionTypes(db).add({number, "BIAYA KANTOR", "T", 2, "C", "5101.0001.01", "5101.9999.99"});
            },
            [key](Database &db, int clerk) {
                TransactionTypes types(db);
                const std::optional<TransactionTypes::Type> read
                    = types.type(clerk == 0 ? QStringLiteral("21001") : QStringLiteral("21002"));
                TransactionTypes::Type edit = *read;
                // Both clerks renumber their own type to 21009.
                edit.number = key;
                return types.change(*read, edit);
            }};
}

NewKey usersAdd()
{
    const QString key = QStringLiteral("USER9");
    return {"TBLUSER", "namauser", key, [](Database &) {},
            [key](Database &db, int clerk) { return Users(db).add(key, QStringLiteral("pass%1").arg(clerk), 3 + clerk); }};
}

NewKey layoutTitlesAdd()
{
    const QString key = QStringLiteral("NR");
    return {"TL0", "rpcode", key, [](Database &) {},
            [key](Database &db, int clerk) {
                // Both clerks add the code NR, differing only in the title.
                return LayoutTitles(db).add({key, QStringLiteral("NERACA CLERK %1").arg(clerk), "", "", "", "N"});
            }};
}

NewKey layoutLinesAdd()
{
    // "RL00030" is the joined code and number the count query matches.
    return {"DT0", "RPCODE || RPNO", "RL00030", [](Database &) {},
            [](Database &db, int clerk) {
                return LayoutLines(db).add(
                    {"RL", "00030", QStringLiteral("BIAYA CLERK %1").arg(clerk), 1, "B", "5100.0000.00", "5199.9999.99", "+"});
            }};
}

NewKey layoutLinesRenumbered()
{
    return {"DT0", "RPCODE || RPNO", "RL00030",
            [](Database &db) {
                LayoutLines lines(db);
                lines.add({"RL", "00010", "PENDAPATAN", 1, "B", "4100.0000.00", "4199.9999.99", "-"});
                lines.add({"RL", "00020", "BIAYA", 1, "B", "5100.0000.00", "5199.9999.99", "+"});
            },
            [](Database &db, int clerk) {
                LayoutLines lines(db);
                const std::optional<LayoutLines::Line> read
                    = lines.line({QStringLiteral("RL"), clerk == 0 ? QStringLiteral("00010") : QStringLiteral("00020")});
                LayoutLines::Line edit = *read;
                edit.rpno = QStringLiteral("00030");
                return lines.change(*read, edit);
            }};
}

// A parameter the books hold no row of yet (the month is stored at the first start of a
// year's books): the second write finds the first's row and writes its value there.
NewKey parameterSaved()
{
    const QString key = QStringLiteral("X_BULAN");
    return {"TBLPARAMETER", "keterangan", key, [](Database &) {},
            [key](Database &db, int clerk) {
                // Clerk 0 stores "03", clerk 1 "04"; saveParameter returns no result, so this
                // write reports Done in every case.
                saveParameter(db, key, QStringLiteral("0%1").arg(3 + clerk), MoneyAmount(), QDate(), QStringLiteral("1"));
                return WriteResult::Done;
            }};
}

NewKey newKey(const QString &name)
{
    // Keys are the data rows' writer names; at() throws for a name not listed, so a misspelt row
    // fails instead of running some other writer.
    const std::map<QString, NewKey (*)()> writers{
        {"GM0 add", chartOfAccountsAdd},           {"KB add", cashBankAccountsAdd},
        {"KB renumbered", cashBankAccountsRenumbered}, {"JENISKB add", cashBankTypesAdd},
        {"JENISTR add", transactionTypesAdd},      {"JENISTR renumbered", transactionTypesRenumbered},
        {"TBLUSER add", usersAdd},                 {"TL0 add", layoutTitlesAdd},
        {"DT0 add", layoutLinesAdd},               {"DT0 renumbered", layoutLinesRenumbered},
        {"TBLPARAMETER saved", parameterSaved},
    };
    return writers.at(name)();
}

QVariant money(qint64 cents)
{
    // Binds an amount given in cents, e.g. money(1250) is 1250 cents, as the variant the
    // statements take.
    return MoneyAmount::fromCents(cents).toVariant();
}

} // namespace

class TestRowsAsRead : public QObject
{
    Q_OBJECT
    std::unique_ptr<IsolatedHome> m_home;

private slots:
    // One IsolatedHome serves all test functions and lives as long as the test object.
    void initTestCase() { m_home = std::make_unique<IsolatedHome>(); }

    // Another program's statement between the read and the write (on its own connection),
    // and how a change and a delete end; anything but Done writes nothing.
    void writeOverRowAsRead_data()
    {
        // Column order must match the order rows are streamed in below.
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<WriteResult>("result");
        const WriteResult done = WriteResult::Done;
        const WriteResult changed = WriteResult::ChangedMeanwhile;
        const WriteResult deleted = WriteResult::DeletedMeanwhile;
        const WriteResult balance = WriteResult::HasBalance;
        // Each case lists the expected result of a change and of a delete separately; for example
        // a month's movement leaves a change Done but makes a delete HasBalance.
        const struct { const char *table, *what, *theirs; QVariantList values; WriteResult change, remove; } cases[] = {
            {"GM0", "nothing changed", "", {}, done, done},
            {"GM0", "description changed", "UPDATE GM0 SET [DESC] = 'CHANGED BY ANOTHER CLERK' WHERE ACCNO = ?",
             {"1202.0001.00"}, changed, changed},
            {"GM0", "the tail of a 50-character description changed",
             "UPDATE GM0 SET [DESC] = 'PIUTANG KARYAWAN KANTOR CABANG JAKARTA SELATAN NO2' WHERE ACCNO = ?",
             {"1202.0001.00"}, changed, changed},
            {"GM0", "opening balance changed", "UPDATE GM0 SET PY12 = ? WHERE ACCNO = ?", {money(1250), "1202.0001.00"},
             changed, changed},
            {"GM0", "posting emptied, shown as a posting account still", "UPDATE GM0 SET POSTING = NULL WHERE ACCNO = ?",
             {"1202.0001.00"}, done, done},
            {"GM0", "a month's movement posted", "UPDATE GM0 SET CY03 = ? WHERE ACCNO = ?", {money(1), "1202.0001.00"},
             done, balance},
            {"GM0", "another account changed", "UPDATE GM0 SET [DESC] = 'X' WHERE ACCNO = ?", {"1202.0002.00"}, done, done},
            {"GM0", "deleted", "DELETE FROM GM0 WHERE ACCNO = ?", {"1202.0001.00"}, deleted, deleted},
            {"KB", "nothing changed", "", {}, done, done},
            {"KB", "name changed", "UPDATE KB SET [NAME] = 'CHANGED BY ANOTHER CLERK' WHERE ACCNO = ?", {"1001.0002."},
             changed, changed},
            {"KB", "facility changed", "UPDATE KB SET FASILITAS = 5000 WHERE ACCNO = ?", {"1001.0002."}, changed, changed},
            {"KB", "opening balance changed", "UPDATE KB SET S_00 = ? WHERE ACCNO = ?", {money(1250), "1001.0002."},
             changed, changed},
            {"KB", "blanks after the name, which the screen trims", "UPDATE KB SET [NAME] = 'KAS KECIL  ' WHERE ACCNO = ?",
             {"1001.0002."}, done, done},
            {"KB", "a month's movement posted", "UPDATE KB SET S_03 = ? WHERE ACCNO = ?", {money(1), "1001.0002."}, done,
             balance},
            {"KB", "deleted", "DELETE FROM KB WHERE ACCNO = ?", {"1001.0002."}, deleted, deleted},
            {"JENISKB", "nothing changed", "", {}, done, done},
            {"JENISKB", "description changed", "UPDATE JENISKB SET KETERANGAN = 'CHANGED' WHERE JENISKB = ?", {"02"},
             changed, changed},
            {"JENISKB", "a flag changed", "UPDATE JENISKB SET PAKAIGIRO = 'T' WHERE JENISKB = ?", {"02"}, changed, changed},
            {"JENISKB", "deleted", "DELETE FROM JENISKB WHERE JENISKB = ?", {"02"}, deleted, deleted},
            {"JENISTR", "nothing changed", "", {}, done, done},
            {"JENISTR", "direction changed", "UPDATE JENISTR SET DC = 'D' WHERE JENISTR = ?", {"21001"}, changed, changed},
            {"JENISTR", "account range changed", "UPDATE JENISTR SET SDACC = '5101.0009.99' WHERE JENISTR = ?", {"21001"},
             changed, changed},
            {"JENISTR", "a total posted", "UPDATE JENISTR SET S_03 = ? WHERE JENISTR = ?", {money(1), "21001"}, done, balance},
            {"JENISTR", "mapped by ACCKB", "INSERT INTO ACCKB (DC, ACCNO, [DESC], JENISTR) VALUES ('C', '5101.0001.01', 'X', ?)",
             {"21001"}, done, WriteResult::MappedByAcckb},
            {"JENISTR", "deleted", "DELETE FROM JENISTR WHERE JENISTR = ?", {"21001"}, deleted, deleted},
            {"TBLUSER", "nothing changed", "", {}, done, done},
            {"TBLUSER", "password changed", "UPDATE TBLUSER SET password = 'X' WHERE namauser = ?", {"USER3"}, changed,
             changed},
            {"TBLUSER", "level changed", "UPDATE TBLUSER SET [level] = 1 WHERE namauser = ?", {"USER3"}, changed, changed},
            {"TBLUSER", "name retyped in lower case", "UPDATE TBLUSER SET namauser = 'user3' WHERE namauser = ?", {"USER3"},
             done, done},
            {"TBLUSER", "deleted", "DELETE FROM TBLUSER WHERE namauser = ?", {"USER3"}, deleted, deleted},
            {"TL0", "nothing changed", "", {}, done, done},
            {"TL0", "title changed", "UPDATE TL0 SET title = 'CHANGED' WHERE rpcode = ?", {"NR"}, changed, changed},
            {"TL0", "a note changed", "UPDATE TL0 SET tnote1 = 'CATATAN DUA' WHERE rpcode = ?", {"NR"}, changed, changed},
            {"TL0", "kind changed", "UPDATE TL0 SET dkode = 'L' WHERE rpcode = ?", {"NR"}, changed, changed},
            {"TL0", "blanks round a note, which the screen trims", "UPDATE TL0 SET tnote1 = ' CATATAN SATU ' WHERE rpcode = ?",
             {"NR"}, done, done},
            {"TL0", "another title changed", "UPDATE TL0 SET title = 'X' WHERE rpcode = ?", {"RL"}, done, done},
            {"TL0", "deleted", "DELETE FROM TL0 WHERE rpcode = ?", {"NR"}, deleted, deleted},
            {"DT0", "nothing changed", "", {}, done, done},
            {"DT0", "description changed", "UPDATE DT0 SET [DESC] = 'CHANGED' WHERE RPCODE = ? AND RPNO = ?",
             {"RL", "00010"}, changed, changed},
            {"DT0", "kind changed", "UPDATE DT0 SET JUDUL = 'D' WHERE RPCODE = ? AND RPNO = ?", {"RL", "00010"}, changed,
             changed},
            {"DT0", "account range changed", "UPDATE DT0 SET ENDACC = '4109.9999.99' WHERE RPCODE = ? AND RPNO = ?",
             {"RL", "00010"}, changed, changed},
            {"DT0", "level emptied", "UPDATE DT0 SET [LEVEL] = NULL WHERE RPCODE = ? AND RPNO = ?", {"RL", "00010"},
             changed, changed},
            {"DT0", "a sign other than + or -, shown as -", "UPDATE DT0 SET SIGN = '*' WHERE RPCODE = ? AND RPNO = ?",
             {"RL", "00010"}, done, done},
            {"DT0", "amounts, which the screen neither shows nor writes", "UPDATE DT0 SET JUMLAH1 = 5 WHERE RPCODE = ? AND RPNO = ?",
             {"RL", "00010"}, done, done},
            {"DT0", "another line of the code changed", "UPDATE DT0 SET [DESC] = 'X' WHERE RPCODE = ? AND RPNO = ?",
             {"RL", "00020"}, done, done},
            {"DT0", "renumbered", "UPDATE DT0 SET RPNO = '00015' WHERE RPCODE = ? AND RPNO = ?", {"RL", "00010"}, deleted,
             deleted},
            {"DT0", "deleted", "DELETE FROM DT0 WHERE RPCODE = ? AND RPNO = ?", {"RL", "00010"}, deleted, deleted},
        };
        // Two rows per case, change then delete, named like "GM0, deleted, delete".
        for (const auto &c : cases)
            for (const bool remove : {false, true})
                newBackendRows(QStringLiteral("%1, %2, %3").arg(c.table, c.what, remove ? "delete" : "change"),
                               [&](QTestData &row) {
                                   // The delete row expects c.remove, the change row c.change.
                                   row << QString(c.table) << QString(c.theirs) << c.values << remove
                                       << (remove ? c.remove : c.change);
                               });
    }
    void writeOverRowAsRead()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, theirs);
        QFETCH(QVariantList, values);
        QFETCH(bool, remove);
        QFETCH(WriteResult, result);
        TARVIK_TEST_DATABASE(t, backend);
        // Qualified with :: because the local QString named table hides the namespace function.
        const Table kept = ::table(table);
        TARVIK_NO_DBERROR(kept.seed(t.db()));
        // A second connection, opened after the seed, runs their statement and makes every check.
        std::unique_ptr<Database> other = t.openAnother();
        // Rows are ordered by the key column so two snapshots compare line by line.
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, kept.keyColumn);
        QStringList theirsLeft;
        // Called by writeOver between its read and its write.
        const Meanwhile meanwhile = [&] {
            // Empty for the "nothing changed" cases, which then only take the snapshot.
            if (!theirs.isEmpty())
                other->execute(theirs, values);
            // Snapshot of the table after their statement and before our write, the state a
            // refused write must leave untouched.
            theirsLeft = queryRows(*other, all);
        };
        // No data row expects NotFound, so if the write never assigns got the compare fails.
        WriteResult got = WriteResult::NotFound;
        TARVIK_NO_DBERROR(got = kept.writeOver(t.db(), meanwhile, remove));
        QCOMPARE(got, result);
        // Every outcome, refused or done, must leave no transaction open.
        QVERIFY(!t.db().inTransaction());
        // UPPER and RTRIM let the key match a row stored in other case or with trailing blanks;
        // e.g. the user renamed to "user3" still counts as USER3.
        const QString row = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(RTRIM(%2)) = ?").arg(table, kept.keyColumn);
        // A refused change or delete must leave the whole table exactly as their statement left
        // it.
        if (result != WriteResult::Done)
            QCOMPARE(queryRows(*other, all), theirsLeft);
        else if (remove)
            QCOMPARE(other->scalar(row, {kept.key}).toInt(), 0);
        else
            QCOMPARE(other->scalar(row + QStringLiteral(" AND ") + kept.edited, {kept.key}).toInt(), 1);
    }

    // Two clerks giving a row the same key at once both stored it: the second looked the key up
    // before the first had committed, found it free and added it again (on PostgreSQL; a
    // parameter, looked up outside any transaction, on both engines). The second now waits for
    // the first and finds the key taken (a parameter: finds the row and writes over it).
    void sameKeyAtOnceStoredOnce_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("writer");
        QTest::addColumn<WriteResult>("second");
        const WriteResult taken = WriteResult::CodeTaken;
        // Every writer but the parameter expects the second clerk to get CodeTaken.
        const struct { const char *writer; WriteResult second; } cases[] = {
            {"GM0 add", taken},     {"KB add", taken},        {"KB renumbered", taken},  {"JENISKB add", taken},
            {"JENISTR add", taken}, {"JENISTR renumbered", taken}, {"TBLUSER add", taken}, {"TL0 add", taken},
            {"DT0 add", taken},     {"DT0 renumbered", taken}, {"TBLPARAMETER saved", WriteResult::Done},
        };
        // One row per writer and backend, named after the writer.
        for (const auto &c : cases)
            newBackendRows(QString::fromLatin1(c.writer), [&](QTestData &row) { row << QString(c.writer) << c.second; });
    }
    void sameKeyAtOnceStoredOnce()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, writer);
        QFETCH(WriteResult, second);
        TARVIK_TEST_DATABASE(t, backend);
        // newKey throws for a writer name it does not list.
        const NewKey w = newKey(writer);
        TARVIK_NO_DBERROR(w.seed(t.db()));
        // Third connection, used to see that the other program is blocked and to count the stored
        // rows.
        std::unique_ptr<Database> monitor = t.openAnother();
        WriteResult first = WriteResult::NotFound;
        WriteResult theirs = WriteResult::NotFound;
        // The other program's connection runs clerk 1's write and stores its result in theirs.
        OtherProgram other(t.settings(), [&](Database &db) { theirs = w.write(db, 1); });
        TARVIK_NO_DBERROR({
            // The first clerk's write is made and not yet committed (the guard it joins commits).
            TransactionGuard open(t.db());
            first = w.write(t.db(), 0);
            other.start();
            other.connected.acquire();
            awaitBlocked(other, *monitor);
            open.commit();
        });
        // Up to 120000 ms, two minutes, for clerk 1 to finish.
        QVERIFY(other.wait(QDeadlineTimer(120000)));
        // An empty error string means the other program raised no database error.
        QCOMPARE(other.error, QString());
        QCOMPARE(first, WriteResult::Done);
        QCOMPARE(theirs, second);
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(RTRIM(%2)) = ?").arg(w.table, w.keyColumn);
        // Whatever each clerk was told, only one row holds the key.
        QCOMPARE(monitor->scalar(stored, {w.key}).toInt(), 1);
    }

    // A layout's add looks its key up inside its own transaction: a key another program added
    // after the screen's check (in another case, with blanks after it) is refused there, and
    // nothing is added.
    void layoutAddRefusesKeyTakenMeanwhile_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("theirs");
        newBackendRows("TL0, the code", [](QTestData &r) {
            // Their code is stored in lower case with a trailing blank, yet must count as NR.
            r << "TL0" << "INSERT INTO TL0 VALUES ('nr ', 'NERACA LAIN', '', '', '', 'N')";
        });
        newBackendRows("DT0, the code and number", [](QTestData &r) {
            // Their number carries a trailing blank and the code is lower case, yet the row must
            // count as RL 00030.
            r << "DT0" << "INSERT INTO DT0 VALUES ('rl', '00030 ', 'LAIN', 1, 'Y', '', '', '+', 0, 0, 0)";
        });
    }
    void layoutAddRefusesKeyTakenMeanwhile()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, theirs);
        TARVIK_TEST_DATABASE(t, backend);
        // Their row is committed on a separate connection before our add runs, as if added after
        // the screen's check.
        t.openAnother()->execute(theirs);
        // Snapshot that a refused add must leave the table matching.
        const QStringList before = queryRows(t.db(), QStringLiteral("SELECT * FROM %1").arg(table));
        // Starts at Done so only a CodeTaken result passes the compare.
        WriteResult result = WriteResult::Done;
        // The add used depends on the data row's table, with our own title or line under the same
        // key.
        TARVIK_NO_DBERROR(result = table == QLatin1String("TL0")
                                       ? LayoutTitles(t.db()).add({"NR", "NERACA", "", "", "", "N"})
                                       : LayoutLines(t.db()).add({"RL", "00030", "MINE", 2, "D", "", "", "-"}));
        QCOMPARE(result, WriteResult::CodeTaken);
        // Nothing was added: the table holds exactly the rows it had before.
        QCOMPARE(queryRows(t.db(), QStringLiteral("SELECT * FROM %1").arg(table)), before);
        QVERIFY(!t.db().inTransaction());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestRowsAsRead)
#include "tst_rowsasread.moc"
