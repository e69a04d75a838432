#include <QTest>

#include "data/writetransaction.h"
#include "data/schema.h"
#include "support/refusingtrigger.h"
#include "support/testdatabase.h"
#include "transactions/cashbank/kbvouchertables.h"
#include "transactions/cashbank/kbworktable.h"
#include "transactions/kbvouchertesting.h"

using namespace kbtest;

namespace {

constexpr int kMonth = 3;
const QDate kDay(2017, 3, 14);

const QString kItemRows = QStringLiteral(
    "SELECT BT_NO, TRDATE, NOURUT, KASBANK, LAWAN, DC, SRC, TRDESC, TRAVA, TRAMT, CEK_NO, RATEBUNGA, PERIODE1, "
    "PERIODE2, JENISKB, CASH, TR_POST, EOD, RATE, PU_NO, ACCNO, TR_TYPE, VA_KODE, BK_STAT, KB, KD_CAB, JENISTR, "
    "DUE_DATE FROM TRANS03 ORDER BY BT_NO, NOURUT");
const QString kLegRows = QStringLiteral(
    "SELECT REFNO, TRDATE, NOURUT, ACCNO, DC, TK, RATE, VA_KODE, TRAVA, TRAMT, TRDESC, SRC, JENISKB, TR_POST, "
    "KD_CAB, JENISTR FROM JOURNAL03 ORDER BY NOTRX");

QStringList itemRows(Database &db)
{
    return rows(db, kItemRows, {1, 12, 13, 27}, {8, 9, 11, 18});
}

QStringList legRows(Database &db)
{
    return rows(db, kLegRows, {1}, {6, 8, 9});
}

// A cash receipt with a giro number and a payment period, a bank item on the credit side
// and a plain cash item.
QList<DetailFields> threeItems()
{
    return {item("1111.0101.", "4101.0001.00", "D", "1250000.50", "BUNGA 'MARET'", "GR-001", QDate(2017, 3, 1),
                 QDate(2017, 3, 31)),
            item("1102.0001.", "5101.0001.00", "C", "300000", "GAJI"),
            item("1111.0101.", "4102.0001.00", "D", "0.05", "ADMINISTRASI")};
}

KbVoucherHeader header(const QString &number = QStringLiteral("CR03001"), const QString &src = QStringLiteral("REC"))
{
    return {number, kDay, src};
}

QString describe(KbWrite w)
{
    return QString::number(int(w));
}

} // namespace

class TestKbVoucherTables : public QObject
{
    Q_OBJECT

private slots:
    // Three items: rows "001".."003" with every column as the voucher row table lists it,
    // six legs (cash/bank leg on the item's side, counter leg on the other), the work rows
    // of the number gone, those of another number kept.
    void addWritesRowsAndLegs_data() { addBackendRows(QStringLiteral("three items")); }
    void addWritesRowsAndLegs()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillAccounts(db));
        KbWorkTable work(db);
        TARVIK_NO_DBERROR(work.insert(header(), threeItems().at(0)); work.insert(header("CR03002"), threeItems().at(1)));
        KbWrite result = KbWrite::NotFound;
        TARVIK_NO_DBERROR(result = KbVoucherTables(db, kMonth).add(header(), threeItems()));
        QCOMPARE(describe(result), describe(KbWrite::Done));

        QCOMPARE(itemRows(db), (QStringList{
            "CR03001|14/03/2017|001|1111.0101.|4101.0001.00|D|REC|BUNGA 'MARET'|1250000.50|1250000.50|GR-001|0.00|"
            "01/03/2017|31/03/2017|01|0|0|0|0.00|||||||||<null>",
            "CR03001|14/03/2017|002|1102.0001.|5101.0001.00|C|REC|GAJI|300000.00|300000.00||0.00|<null>|<null>|02|0|0|0|0.00|||||||||<null>",
            "CR03001|14/03/2017|003|1111.0101.|4102.0001.00|D|REC|ADMINISTRASI|0.05|0.05||0.00|<null>|<null>|01|0|0|0|0.00|||||||||<null>"}));
        QCOMPARE(legRows(db), (QStringList{
            "CR03001|14/03/2017|001|1111.0101.|D|1|1.00|1|1250000.50|1250000.50|BUNGA 'MARET'|REC|01|0||",
            "CR03001|14/03/2017|001|4101.0001.00|C|2|1.00|1|1250000.50|1250000.50|BUNGA 'MARET'|REC|01|0||",
            "CR03001|14/03/2017|002|1102.0001.|C|1|1.00|1|300000.00|300000.00|GAJI|REC|02|0||",
            "CR03001|14/03/2017|002|5101.0001.00|D|2|1.00|1|300000.00|300000.00|GAJI|REC|02|0||",
            "CR03001|14/03/2017|003|1111.0101.|D|1|1.00|1|0.05|0.05|ADMINISTRASI|REC|01|0||",
            "CR03001|14/03/2017|003|4102.0001.00|C|2|1.00|1|0.05|0.05|ADMINISTRASI|REC|01|0||"}));
        QCOMPARE(rows(db, "SELECT BT_NO FROM HISTRANS"), QStringList{"CR03002"});
    }

    // An item whose side was stored as "d" (an imported voucher, saved again) got a counter
    // leg on the debit side too: the item's side is read as a code, and the counter leg
    // takes the other one; a side that is neither puts the counter leg on the debit side.
    void counterLegTakesTheOtherSide_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("dc");
        QTest::addColumn<QString>("counter");
        for (const char *dc : {"D", "d", "D "})
            newBackendRows(QStringLiteral("item %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << "C"; });
        for (const char *dc : {"C", "c", "X"})
            newBackendRows(QStringLiteral("item %1").arg(dc), [&](QTestData &r) { r << QString::fromLatin1(dc) << "D"; });
    }
    void counterLegTakesTheOtherSide()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, dc);
        QFETCH(QString, counter);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillAccounts(db));
        DetailFields f = item("1111.0101.", "4101.0001.00", "D", "10.00", "BUNGA");
        f.dc = dc;
        KbWrite result = KbWrite::NotFound;
        TARVIK_NO_DBERROR(result = KbVoucherTables(db, kMonth).add(header(), {f}));
        QCOMPARE(describe(result), describe(KbWrite::Done));
        QCOMPARE(rows(db, "SELECT DC FROM JOURNAL03 WHERE TK = '2'"), QStringList{counter});
    }

    // A number is taken when the month holds its items or only its legs, compared as a code;
    // nothing is written then.
    void addRefusesSavedNumber_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        newBackendRows(QStringLiteral("items saved"), [](QTestData &r) { r << "TRANS03" << "BT_NO"; });
        newBackendRows(QStringLiteral("only legs saved"), [](QTestData &r) { r << "JOURNAL03" << "REFNO"; });
    }
    void addRefusesSavedNumber()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillAccounts(db); db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('cr03001')").arg(table, column)));
        KbVoucherTables tables(db, kMonth);
        std::optional<QString> saved;
        TARVIK_NO_DBERROR(saved = tables.savedNumber("CR03001"));
        QCOMPARE(saved.value_or("none"), QStringLiteral("cr03001"));
        KbWrite result = KbWrite::Done;
        TARVIK_NO_DBERROR(result = tables.add(header(), threeItems()));
        QCOMPARE(describe(result), describe(KbWrite::NumberTaken));
        QCOMPARE(count(db, "TRANS03") + count(db, "JOURNAL03"), 1);
        TARVIK_NO_DBERROR(saved = tables.savedNumber("CR03002"));
        QVERIFY(!saved);
    }

    // A change replaces the loaded voucher's rows and legs; a number nothing holds is saved
    // as new; the number of another saved voucher is refused with nothing written.
    void changeReplacesVoucher_data() { addBackendRows(QStringLiteral("change")); }
    void changeReplacesVoucher()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        KbVoucherTables tables(db, kMonth);
        TARVIK_NO_DBERROR(fillAccounts(db); tables.add(header("CR03001"), threeItems());
                          tables.add(header("CR03009"), {item("1111.0101.", "4101.0001.00", "D", "9", "LAIN")}));
        const QStringList other = rows(db, "SELECT BT_NO, NOURUT FROM TRANS03 WHERE BT_NO = 'CR03009'");

        KbWrite result = KbWrite::NotFound;
        TARVIK_NO_DBERROR(result = tables.change(header("CR03001"), {item("1102.0002.", "5101.0001.00", "C", "75", "GANTI")}, "CR03001"));
        QCOMPARE(describe(result), describe(KbWrite::Done));
        QCOMPARE(rows(db, "SELECT NOURUT, KASBANK, DC, TRAMT FROM TRANS03 WHERE BT_NO = 'CR03001'", {}, {3}),
                 QStringList{"001|1102.0002.|C|75.00"});
        QCOMPARE(rows(db, "SELECT ACCNO, DC FROM JOURNAL03 WHERE REFNO = 'CR03001' ORDER BY NOTRX"),
                 (QStringList{"1102.0002.|C", "5101.0001.00|D"}));
        QCOMPARE(rows(db, "SELECT BT_NO, NOURUT FROM TRANS03 WHERE BT_NO = 'CR03009'"), other);

        TARVIK_NO_DBERROR(result = tables.change(header("CR03009"), threeItems(), "CR03001"));
        QCOMPARE(describe(result), describe(KbWrite::NumberTaken));
        QCOMPARE(rows(db, "SELECT BT_NO, NOURUT FROM TRANS03 WHERE BT_NO = 'CR03009'"), other);

        TARVIK_NO_DBERROR(result = tables.change(header("CR03005"), threeItems(), "CR03001"));
        QCOMPARE(describe(result), describe(KbWrite::Done));
        QCOMPARE(count(db, "TRANS03"), 5);
        QCOMPARE(count(db, "JOURNAL03"), 10);
    }

    // A failure inside a change (the second leg of the new list refused) rolls it back whole:
    // the saved voucher keeps its earlier rows and legs, and its work rows stay.
    void failedChangeKeepsVoucher_data() { addBackendRows(QStringLiteral("leg insert refused")); }
    void failedChangeKeepsVoucher()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        KbVoucherTables tables(db, kMonth);
        TARVIK_NO_DBERROR(fillAccounts(db); tables.add(header(), threeItems());
                          KbWorkTable(db).insert(header(), threeItems().at(1)));
        const QStringList items = itemRows(db);
        const QStringList legs = legRows(db);
        TARVIK_NO_DBERROR(refuseWrites(db, "JOURNAL03", "INSERT", "NEW.TRDESC = 'GAGAL'"));
        QString error;
        try {
            tables.change(header(), {item("1102.0001.", "5101.0001.00", "C", "1", "GAGAL")}, "CR03001");
        } catch (const DbError &e) {
            error = e.description();
        }
        QVERIFY2(error.contains("refused by the test"), qPrintable(error));
        QCOMPARE(itemRows(db), items);
        QCOMPARE(legRows(db), legs);
        QCOMPARE(count(db, "HISTRANS"), 1);
    }

    // Two clerks held the same unsaved items (each loaded the number's work rows): the first
    // save took their work rows, and the second, from its stale screen, booked the same money
    // again without a word. A save goes on only while every work row of its items is still
    // there; one another program saved or deleted meanwhile refuses the save whole, and the
    // work rows stay as they were. Items without work rows are not asked after.
    void itemsTakenMeanwhileAreNotSavedAgain_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("withWorkRows");
        QTest::addColumn<bool>("saved");
        const struct { const char *name; const char *write; const char *theirs; bool withWorkRows; bool saved; } cases[] = {
            {"add, every work row there", "add", "nothing", true, true},
            {"add, an item saved by the other", "add", "save", true, false},
            {"change, an item saved by the other", "change", "save", true, false},
            {"change, an item deleted by the other", "change", "delete", true, false},
            {"add of items without work rows after the other's save", "add", "save", false, true},
        };
        for (const auto &c : cases)
            newBackendRows(QLatin1String(c.name), [&c](QTestData &r) {
                r << QString::fromLatin1(c.write) << QString::fromLatin1(c.theirs) << c.withWorkRows << c.saved;
            });
    }
    void itemsTakenMeanwhileAreNotSavedAgain()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, write);
        QFETCH(QString, theirs);
        QFETCH(bool, withWorkRows);
        QFETCH(bool, saved);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        const QList<DetailFields> items = threeItems().mid(0, 2);
        QList<qint64> workRows;
        TARVIK_NO_DBERROR(fillAccounts(db); KbWorkTable work(db);
                          workRows << work.insert(header(), items.at(0)); workRows << work.insert(header(), items.at(1));
                          work.insert(header("CR03009"), item("1111.0101.", "4101.0001.00", "D", "9", "LAIN"));
                          KbVoucherTables(db, kMonth).add(header("CR03005"), {item("1111.0101.", "4101.0001.00", "D", "5", "LAMA")}));
        // The other program: its screen held the second item alone, saved under another number.
        std::unique_ptr<Database> other;
        TARVIK_NO_DBERROR(other = t.openAnother());
        if (theirs == "save")
            TARVIK_NO_DBERROR(KbVoucherTables(*other, kMonth).add(header("CR03002"), {items.at(1)}, {workRows.at(1)}));
        if (theirs == "delete")
            TARVIK_NO_DBERROR(KbWorkTable(*other).remove(workRows.at(1)));
        const QStringList itemsBefore = itemRows(db);
        const QStringList legsBefore = legRows(db);
        const QString workQuery = QStringLiteral("SELECT BT_NO, TRDESC FROM HISTRANS ORDER BY NOTRX");
        const QStringList workBefore = rows(db, workQuery);

        const QList<qint64> ours = withWorkRows ? workRows : QList<qint64>();
        const QString number = write == "add" ? QStringLiteral("CR03001") : QStringLiteral("CR03005");
        KbVoucherTables tables(db, kMonth);
        KbWrite result = KbWrite::NotFound;
        TARVIK_NO_DBERROR(result = write == "add" ? tables.add(header(number), items, ours)
                                                  : tables.change(header(number), items, number, ours));

        QCOMPARE(result == KbWrite::Done, saved);
        if (!saved) {
            QCOMPARE(itemRows(db), itemsBefore);
            QCOMPARE(legRows(db), legsBefore);
            QCOMPARE(rows(db, workQuery), workBefore);
            QVERIFY(!db.inTransaction());
            return;
        }
        QCOMPARE(rows(db, "SELECT TRDESC FROM TRANS03 WHERE BT_NO = ? ORDER BY NOURUT", {}, {}, {number}),
                 (QStringList{"BUNGA 'MARET'", "GAJI"}));
        QCOMPARE(rows(db, workQuery), QStringList{"CR03009|LAIN"});
    }

    // A screen that opened a voucher wrote over another program's change without a word:
    // "Ubah Vcr" put back the items it had read, after a delete it saved them as new, and
    // "Hapus Vcr" deleted whatever was stored by then. Given the voucher as the screen read
    // it, a change or delete reads the number's items again in its transaction: any
    // difference the screen shows (an item's accounts, side, amount to the cent, description,
    // giro number, an item more or less, the date) refuses it whole with the work rows kept;
    // codes that differ only in case and trailing blanks are no difference. A new number
    // another program saved meanwhile is refused as taken.
    void writtenOnlyAsRead_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<int>("result");
        const struct { const char *name, *theirs; KbWrite result; } cases[] = {
            {"saved again by them as it was", "same", KbWrite::Done},
            {"codes in lower case and with trailing blanks", "codes", KbWrite::Done},
            {"an item's amount a cent more", "amount", KbWrite::ChangedMeanwhile},
            {"an item's cash/bank account", "account", KbWrite::ChangedMeanwhile},
            {"an item's counter account", "counter", KbWrite::ChangedMeanwhile},
            {"an item's side", "side", KbWrite::ChangedMeanwhile},
            {"an item's description", "description", KbWrite::ChangedMeanwhile},
            {"an item's giro number", "giro", KbWrite::ChangedMeanwhile},
            {"the date", "date", KbWrite::ChangedMeanwhile},
            {"an item added", "added", KbWrite::ChangedMeanwhile},
            {"an item removed", "removed", KbWrite::ChangedMeanwhile},
            {"deleted", "deleted", KbWrite::DeletedMeanwhile},
        };
        for (const char *write : {"change", "remove"})
            for (const auto &c : cases)
                newBackendRows(QStringLiteral("%1, %2").arg(QLatin1String(write), QLatin1String(c.name)), [&](QTestData &r) {
                    r << QString::fromLatin1(write) << QString::fromLatin1(c.theirs) << int(c.result);
                });
        newBackendRows(QStringLiteral("add, a new number still free"), [](QTestData &r) { r << "add" << "free" << int(KbWrite::Done); });
        newBackendRows(QStringLiteral("add, a new number saved by them"), [](QTestData &r) {
            r << "add" << "taken" << int(KbWrite::NumberTaken);
        });
    }
    void writtenOnlyAsRead()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, write);
        QFETCH(QString, theirs);
        QFETCH(int, result);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        const QString number = write == "add" ? QStringLiteral("CR03007") : QStringLiteral("CR03001");
        KbVoucherTables tables(db, kMonth);
        std::optional<KbSavedVoucher> asRead;
        TARVIK_NO_DBERROR(fillAccounts(db); if (write != "add") tables.add(header(number), threeItems());
                          asRead = tables.load(number));

        // The other program saves the voucher as it sees it now; this screen then confirms an item.
        QList<DetailFields> their = threeItems();
        KbVoucherHeader theirHeader = header(number);
        if (theirs == "codes") {
            their[0].kb = QStringLiteral("1111.0101. ");
            their[1].dc = QStringLiteral("c");
        } else if (theirs == "amount") {
            their[2].nilai = MoneyAmount::fromCents(6);
        } else if (theirs == "account") {
            their[1].kb = QStringLiteral("1102.0002.");
        } else if (theirs == "counter") {
            their[1].lawan = QStringLiteral("4102.0001.00");
        } else if (theirs == "side") {
            their[1].dc = QStringLiteral("D");
        } else if (theirs == "description") {
            their[2].keterangan = QStringLiteral("ADMINISTRASI BANK");
        } else if (theirs == "giro") {
            their[0].giro = QStringLiteral("GR-002");
        } else if (theirs == "date") {
            theirHeader.date = kDay.addDays(1);
        } else if (theirs == "added") {
            their << item("1111.0101.", "4101.0001.00", "D", "0.01", "LAGI");
        } else if (theirs == "removed") {
            their.removeLast();
        }
        std::unique_ptr<Database> other;
        TARVIK_NO_DBERROR(other = t.openAnother());
        KbVoucherTables theirTables(*other, kMonth);
        if (theirs == "deleted")
            TARVIK_NO_DBERROR(theirTables.remove(number));
        else if (theirs == "taken")
            TARVIK_NO_DBERROR(theirTables.add(theirHeader, their));
        else if (theirs != "free")
            TARVIK_NO_DBERROR(theirTables.change(theirHeader, their, number));
        const DetailFields typed = item("1102.0002.", "5101.0001.00", "C", "1", "KETIK");
        qint64 typedRow = 0;
        TARVIK_NO_DBERROR(typedRow = KbWorkTable(db).insert(header(number), typed));
        const QStringList itemsBefore = itemRows(db);
        const QStringList legsBefore = legRows(db);
        const QString workQuery = QStringLiteral("SELECT BT_NO, TRDESC FROM HISTRANS ORDER BY NOTRX");
        const QStringList workBefore = rows(db, workQuery);

        const QList<DetailFields> ours = (asRead ? asRead->items : QList<DetailFields>()) + QList<DetailFields>{typed};
        KbWrite outcome = KbWrite::NotFound;
        TARVIK_NO_DBERROR(outcome = write == "add"      ? tables.add(header(number), ours, {typedRow})
                                    : write == "change" ? tables.change(header(number), ours, number, {typedRow}, asRead)
                                                        : tables.remove(number, asRead));

        QCOMPARE(describe(outcome), describe(KbWrite(result)));
        QVERIFY(!db.inTransaction());
        if (outcome != KbWrite::Done) {
            QCOMPARE(itemRows(db), itemsBefore);
            QCOMPARE(legRows(db), legsBefore);
            QCOMPARE(rows(db, workQuery), workBefore);
            return;
        }
        const QStringList saved = rows(db, "SELECT TRDESC FROM TRANS03 WHERE BT_NO = ? ORDER BY NOURUT", {}, {}, {number});
        if (write == "remove") {
            QCOMPARE(saved, QStringList());
            QCOMPARE(rows(db, workQuery), workBefore);
            return;
        }
        QCOMPARE(saved.size(), ours.size());
        QCOMPARE(saved.last(), QStringLiteral("KETIK"));
        QCOMPARE(rows(db, workQuery), QStringList());
    }

    // A delete takes the number's rows and legs, also when only legs are left, and keeps its
    // work rows; a number nothing holds deletes nothing.
    void removeDeletesRowsAndLegs_data() { addBackendRows(QStringLiteral("remove")); }
    void removeDeletesRowsAndLegs()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        KbVoucherTables tables(db, kMonth);
        TARVIK_NO_DBERROR(fillAccounts(db); tables.add(header("CR03001"), threeItems());
                          tables.add(header("CR03002"), threeItems());
                          db.execute("DELETE FROM TRANS03 WHERE BT_NO = 'CR03002'");
                          KbWorkTable(db).insert(header("CR03001"), threeItems().at(0)));
        KbWrite result = KbWrite::Done;
        TARVIK_NO_DBERROR(result = tables.remove("CR03003"));
        QCOMPARE(describe(result), describe(KbWrite::NotFound));
        TARVIK_NO_DBERROR(result = tables.remove("cr03001"));
        QCOMPARE(describe(result), describe(KbWrite::Done));
        TARVIK_NO_DBERROR(result = tables.remove("CR03002"));
        QCOMPARE(describe(result), describe(KbWrite::Done));
        QCOMPARE(count(db, "TRANS03") + count(db, "JOURNAL03"), 0);
        QCOMPARE(count(db, "HISTRANS"), 1);
    }

    // A saved voucher reads back in NOURUT order whatever order the rows lie in, with its
    // first row's date and type; empty giro and period read empty.
    void loadReadsItemsInOrder_data() { addBackendRows(QStringLiteral("load")); }
    void loadReadsItemsInOrder()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        KbVoucherTables tables(db, kMonth);
        TARVIK_NO_DBERROR(fillAccounts(db); tables.add(header(), threeItems());
                          db.execute("UPDATE TRANS03 SET NOURUT = '000' WHERE NOURUT = '003'"));
        std::optional<KbSavedVoucher> saved;
        TARVIK_NO_DBERROR(saved = tables.load("cr03001"));
        QVERIFY(saved);
        QCOMPARE(saved->date, kDay);
        QCOMPARE(saved->items.size(), 3);
        QCOMPARE(saved->items.at(0).keterangan, QStringLiteral("ADMINISTRASI"));
        QCOMPARE(saved->jeniskb, QStringLiteral("01"));
        QCOMPARE(saved->items.at(1), threeItems().at(0));
        QCOMPARE(saved->items.at(2).giro, QString());
        QVERIFY(!saved->items.at(2).hasPeriod());
        TARVIK_NO_DBERROR(saved = tables.load("CR03002"));
        QVERIFY(!saved);
    }

    // The work table keeps an item with its giro and period under the number in the boxes;
    // an update rewrites it (also to another number), rows read back in NOTRX order.
    void workRowsRoundTrip_data() { addBackendRows(QStringLiteral("work rows")); }
    void workRowsRoundTrip()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        TARVIK_NO_DBERROR(fillAccounts(db));
        KbWorkTable work(db);
        qint64 first = 0, second = 0;
        TARVIK_NO_DBERROR(first = work.insert(header("BR03001", "DNP"), threeItems().at(0));
                          second = work.insert(header("BR03001", "DNP"), threeItems().at(1)));
        QVERIFY(first > 0 && second > first);
        QCOMPARE(rows(db, "SELECT BT_NO, TRDATE, DC, TRAVA, TRAMT, TRDESC, SRC, KASBANK, LAWAN, RATEBUNGA, JENISKB, "
                          "CEK_NO, PERIODE1, PERIODE2, NOURUT, CASH FROM HISTRANS WHERE NOTRX = ?",
                      {1, 12, 13}, {3, 4, 9}, {first}),
                 QStringList{"BR03001|14/03/2017|D|1250000.50|1250000.50|BUNGA 'MARET'|DNP|1111.0101.|4101.0001.00|"
                             "0.00|01|GR-001|01/03/2017|31/03/2017|<null>|<null>"});
        TARVIK_NO_DBERROR(work.update(first, header("BR03002", "DNP"), threeItems().at(2)));
        QList<KbWorkRow> read;
        TARVIK_NO_DBERROR(read = work.rows("br03001"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).notrx, second);
        TARVIK_NO_DBERROR(read = work.rows("BR03002"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).fields, threeItems().at(2));
        TARVIK_NO_DBERROR({
            work.remove(first);
            WriteTransaction write(db);
            work.removeVoucher(write, "BR03001");
            write.commit();
        });
        QCOMPARE(count(db, "HISTRANS"), 0);
    }
};

QTEST_MAIN(TestKbVoucherTables)
#include "tst_kbvouchertables.moc"
