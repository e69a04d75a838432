#include <QTest>

#include "platform/db/dbvalue.h"
#include "support/refusingtrigger.h"
#include "support/testdatabase.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalworktable.h"

namespace {

const QString ledger = QStringLiteral("[05GT0]");
const QDate voucherDay(2017, 5, 15);
const QDate serverDay(2017, 6, 2);

MoneyAmount money(const char *text)
{
    return *MoneyAmount::parse(QLatin1String(text));
}

JournalHeader header(const QString &reference)
{
    return {reference, voucherDay, serverDay, QStringLiteral("BUDI")};
}

JournalLine line(const char *accno, const char *dc, const char *tramt, const char *trdesc = "BAYAR")
{
    return JournalLine::inRupiah(QLatin1String(accno), QLatin1String(dc), money(tramt), QLatin1String(trdesc));
}

// Every column of a table's rows but the identity, "|"-joined, in NOTRX order. Dates read
// as days, amounts as plain decimals.
QStringList rows(Database &db, const QString &table, const QString &where = QStringLiteral("1=1"))
{
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, "
                                         "SEQNO, SRC, JENISKB, JENISTR, TK, [UPDATE], USERID FROM %1 WHERE %2 "
                                         "ORDER BY NOTRX").arg(table, where));
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 16; ++c) {
            const QVariant v = q.value(c);
            if (c == 1 || c == 14)
                cells << dbvalue::toDate(v).toString(Qt::ISODate);
            else if (c == 4 || c == 6 || c == 7)
                cells << MoneyAmount::fromVariant(v).toPlainString();
            else
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QList<qint64> numbers(Database &db, const QString &table)
{
    QList<qint64> out;
    QueryRows q = db.exec(QStringLiteral("SELECT NOTRX FROM %1 ORDER BY NOTRX").arg(table));
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// A row of another road into the month's table: only its reference and source matter.
void addLedgerRow(Database &db, const QString &refno, const QVariant &src, const char *trdesc = "LAIN")
{
    db.execute(QStringLiteral("INSERT INTO [05GT0] (REFNO, ACCNO, DC, TRAMT, TRAVA, TRDESC, SRC) "
                              "VALUES (?, '2101.0001.00', 'C', 10, 10, ?, ?)"),
               {refno, QLatin1String(trdesc), src});
}

// The identity counter of HISGT0 continues after `last`.
void continueNumbersAfter(Database &db, qint64 last)
{
    if (db.dialect().isSqlite()) {
        db.execute(QStringLiteral("INSERT INTO HISGT0 (REFNO, NOTRX) VALUES ('GAP', ?)"), {last});
        db.execute(QStringLiteral("DELETE FROM HISGT0 WHERE REFNO = 'GAP'"));
    } else {
        db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('hisgt0', 'notrx'), %1)").arg(last));
    }
}

} // namespace

class TestJournalTables : public QObject
{
    Q_OBJECT
private slots:
    // A confirmed line becomes its HISGT0 row with its number read back from the insert;
    // it is rewritten and deleted by that number, also beyond 32 bits; the reference's
    // rows come back in NOTRX order, found without regard to case and trailing blanks.
    void workRows_data()
    {
        addBackendColumn();
        QTest::addColumn<qint64>("after");
        newBackendRows(QStringLiteral("numbers from 1"), [](QTestData &r) { r << qint64(0); });
        newBackendRows(QStringLiteral("numbers past 16 bits"), [](QTestData &r) { r << qint64(40000); });
        newBackendRows(QStringLiteral("numbers past 32 bits"), [](QTestData &r) { r << qint64(4294967296LL); });
    }
    void workRows()
    {
        QFETCH(Backend, backend);
        QFETCH(qint64, after);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        if (after > 0)
            continueNumbersAfter(db, after);
        JournalWorkTable work(db);
        qint64 first = 0, second = 0, other = 0;
        TARVIK_NO_DBERROR({
            first = work.insert(header("JV-01"), line("1101.0001.00", "D", "1000.55"));
            other = work.insert(header("JV-02"), line("1101.0001.00", "D", "7"));
            second = work.insert(header("JV-01"), line("4101.0001.00", "C", "1000.55", "O'NEIL; -- PENDAPATAN"));
        });
        QCOMPARE(first, after + 1);
        QCOMPARE(numbers(db, "HISGT0"), QList<qint64>({after + 1, after + 2, after + 3}));
        QCOMPARE(rows(db, "HISGT0", QStringLiteral("NOTRX = %1").arg(second)),
                 QStringList("JV-01|2017-05-15|4101.0001.00|1|1.00|C|1000.55|1000.55|O'NEIL; -- PENDAPATAN|0|GL ||||"
                             "2017-06-02|BUDI"));

        JournalLine edited = line("5101.0001.00", "D", "250.00", "GAJI");
        edited.rate = money("2.5");
        edited.trava = money("100");
        edited.vaKode = "U";
        TARVIK_NO_DBERROR(work.update(first, {"JV-01", QDate(2017, 5, 16), QDate(2017, 6, 3), "SITI"}, edited));
        QCOMPARE(rows(db, "HISGT0", QStringLiteral("NOTRX = %1").arg(first)),
                 QStringList("JV-01|2017-05-16|5101.0001.00|U|2.50|D|250.00|100.00|GAJI|0|GL ||||2017-06-03|SITI"));

        QList<JournalLine> back;
        TARVIK_NO_DBERROR(back = work.lines("jv-01 "));
        QCOMPARE(back.size(), 2);
        QCOMPARE(back.at(0).notrx, std::optional<qint64>(first));
        QCOMPARE(back.at(0).tramt.toPlainString(), QStringLiteral("250.00"));
        QCOMPARE(back.at(0).trava.toPlainString(), QStringLiteral("100.00"));
        QCOMPARE(back.at(0).rate.toPlainString(), QStringLiteral("2.50"));
        QCOMPARE(back.at(1).notrx, std::optional<qint64>(second));
        QCOMPARE(back.at(1).trdesc, QStringLiteral("O'NEIL; -- PENDAPATAN"));

        TARVIK_NO_DBERROR(work.remove(second));
        TARVIK_NO_DBERROR(work.remove(0));
        QCOMPARE(numbers(db, "HISGT0"), QList<qint64>({first, other}));
    }

    // Save replaces the reference's rows in the month's table by the lines, in order, with
    // the header's date, SEQNO 0, source "GL ", empty JENISKB/JENISTR/TK, the server's day
    // and the user; then the reference's work rows go. Other vouchers stay as they were.
    void saveReplacesTheVoucher_data() { addBackendRows(QStringLiteral("voucher saved over an earlier one")); }
    void saveReplacesTheVoucher()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        addLedgerRow(db, "JV-01", "GL ");
        addLedgerRow(db, "jv-01  ", "GL ");
        addLedgerRow(db, "JV-02", "GL ", "TETAP");
        JournalWorkTable work(db);
        TARVIK_NO_DBERROR({
            work.insert(header("JV-01"), line("1101.0001.00", "D", "1"));
            work.insert(header("JV-02"), line("1101.0001.00", "D", "2"));
        });
        JournalLine foreign = line("1201.0001.00", "D", "2500.00");
        foreign.trava = money("1000");
        foreign.rate = money("2.5");
        foreign.vaKode = "U";
        JournalLine blank = line("", "D", "99");

        JournalLedgerTable::SaveResult result = JournalLedgerTable::SaveResult::OtherSource;
        TARVIK_NO_DBERROR(result = JournalLedgerTable(db, ledger).save(
                              header("JV-01"), {foreign, blank, line("4101.0001.00", "C", "2500.00")}));

        QCOMPARE(result, JournalLedgerTable::SaveResult::Saved);
        QCOMPARE(rows(db, ledger),
                 QStringList({"JV-02||2101.0001.00|<null>|0.00|C|10.00|10.00|TETAP|<null>|GL |<null>|<null>|<null>||<null>",
                              "JV-01|2017-05-15|1201.0001.00|U|2.50|D|2500.00|1000.00|BAYAR|0|GL ||||2017-06-02|BUDI",
                              "JV-01|2017-05-15|4101.0001.00|1|1.00|C|2500.00|2500.00|BAYAR|0|GL ||||2017-06-02|BUDI"}));
        QCOMPARE(rows(db, "HISGT0").size(), 1);
        QVERIFY(rows(db, "HISGT0").first().startsWith("JV-02|"));

        // Saving with no lines left takes the voucher away.
        TARVIK_NO_DBERROR(JournalLedgerTable(db, ledger).save(header("JV-01"), {}));
        QCOMPARE(rows(db, ledger).size(), 1);
    }

    // A reference with a row of another source, wherever that row stands, is refused:
    // nothing is deleted or added, the work rows stay. A source that is "GL" but for
    // blanks and case is the journal voucher's own.
    void saveRefusesAnotherSource_data()
    {
        addBackendColumn();
        QTest::addColumn<QVariantList>("sources");
        QTest::addColumn<bool>("refused");
        const struct { const char *name; QVariantList sources; bool refused; } cases[] = {
            {"receipt line first", {"REC", "GL "}, true},
            {"receipt line after two journal lines", {"GL ", "GL ", "REC"}, true},
            {"disbursement", {"DNP"}, true},
            {"empty source", {"GL ", ""}, true},
            {"no source", {"GL ", QVariant()}, true},
            {"GL without its blank, in lower case", {"gl", "GL "}, false},
        };
        for (const auto &c : cases)
            newBackendRows(QLatin1String(c.name), [&c](QTestData &r) { r << c.sources << c.refused; });
    }
    void saveRefusesAnotherSource()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariantList, sources);
        QFETCH(bool, refused);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        for (const QVariant &src : sources)
            addLedgerRow(db, "JV-09", src);
        TARVIK_NO_DBERROR(JournalWorkTable(db).insert(header("JV-09"), line("1101.0001.00", "D", "5")));
        const QStringList before = rows(db, ledger);
        JournalLedgerTable table(db, ledger);

        JournalLedgerTable::SaveResult result = JournalLedgerTable::SaveResult::Saved;
        TARVIK_NO_DBERROR(result = table.save(header("JV-09"), {line("1101.0001.00", "D", "5")}));

        QCOMPARE(table.hasOtherSource("jv-09"), refused);
        QCOMPARE(result == JournalLedgerTable::SaveResult::OtherSource, refused);
        QCOMPARE(rows(db, ledger) == before, refused);
        QCOMPARE(rows(db, ledger).size(), refused ? sources.size() : 1);
        QCOMPARE(rows(db, "HISGT0").size(), refused ? 1 : 0);
        QCOMPARE(JournalWorkTable(db).hasOtherSource("JV-09"), false);
    }

    // A failure after the delete (an insert the engine refuses) undoes the whole save: the
    // month's table holds the voucher's earlier rows with their numbers, the work rows stay.
    void failedSaveChangesNothing_data() { addBackendRows(QStringLiteral("second insert refused")); }
    void failedSaveChangesNothing()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        addLedgerRow(db, "JV-03", "GL ");
        addLedgerRow(db, "JV-03", "GL ");
        addLedgerRow(db, "JV-04", "GL ");
        TARVIK_NO_DBERROR(JournalWorkTable(db).insert(header("JV-03"), line("1101.0001.00", "D", "5")));
        refuseWrites(db, ledger, "INSERT", "NEW.TRDESC = 'FAIL'", "injected failure");
        const QStringList before = rows(db, ledger);
        const QList<qint64> numbersBefore = numbers(db, ledger);

        QString error;
        try {
            JournalLedgerTable(db, ledger).save(header("JV-03"), {line("1101.0001.00", "D", "5"),
                                                                  line("4101.0001.00", "C", "5", "FAIL")});
        } catch (const DbError &e) {
            error = e.description();
        }

        QVERIFY2(error.contains("injected failure"), qPrintable(error));
        QCOMPARE(rows(db, ledger), before);
        QCOMPARE(numbers(db, ledger), numbersBefore);
        QCOMPARE(rows(db, "HISGT0").size(), 1);
        QVERIFY(!db.inTransaction());
    }

    // A line confirmed under one reference and saved under another kept its work row: the
    // save deleted the rows of the reference it saved under, not those of its lines, so the
    // line could be loaded under the first reference and saved a second time. The save takes
    // its lines' own rows too, in its transaction; other rows stay, a failed save takes none.
    void saveTakesItsLinesWorkRows_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("fails");
        newBackendRows(QStringLiteral("saved"), [](QTestData &r) { r << false; });
        newBackendRows(QStringLiteral("refused by the engine"), [](QTestData &r) { r << true; });
    }
    void saveTakesItsLinesWorkRows()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, fails);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        JournalWorkTable work(db);
        JournalLine moved = line("5101.0001.00", "D", "5", fails ? "FAIL" : "GAJI");
        TARVIK_NO_DBERROR({
            work.insert(header("JV-01"), line("1101.0001.00", "D", "3", "SISA"));
            moved.notrx = work.insert(header("JV-01"), moved);
            work.insert(header("JV-02"), line("4101.0001.00", "C", "5"));
            work.insert(header("JV-03"), line("1101.0001.00", "D", "7", "LAIN"));
        });
        // A line opened from the month's table and edited: it has no work row.
        JournalLine edited = line("4101.0001.00", "C", "5");
        edited.notrx = 0;
        if (fails)
            refuseWrites(db, ledger, "INSERT", "NEW.TRDESC = 'FAIL'", "injected failure");
        const QStringList before = rows(db, "HISGT0");

        QString error;
        try {
            JournalLedgerTable(db, ledger).save(header("JV-02"), {moved, edited});
        } catch (const DbError &e) {
            error = e.description();
        }

        QCOMPARE(error.contains("injected failure"), fails);
        if (fails) {
            QCOMPARE(rows(db, "HISGT0"), before);
            return;
        }
        QCOMPARE(rows(db, "HISGT0"),
                 QStringList({"JV-01|2017-05-15|1101.0001.00|1|1.00|D|3.00|3.00|SISA|0|GL ||||2017-06-02|BUDI",
                              "JV-03|2017-05-15|1101.0001.00|1|1.00|D|7.00|7.00|LAIN|0|GL ||||2017-06-02|BUDI"}));
        QCOMPARE(rows(db, ledger).size(), 2);
    }

    // Two clerks held the same unsaved lines (each loaded the reference's work rows): the
    // first save took their work rows, and the second, from its stale screen, wrote the
    // lines again over the first one's voucher or into another month. A save goes on only
    // while every work row of its lines is still there; one another program saved or
    // deleted meanwhile refuses the save whole, and the work rows stay as they were. Lines
    // without work rows (opened from the month's table) are not asked after. A voucher of more
    // lines than one statement takes is asked after whole, its last line too.
    void linesTakenMeanwhileAreNotSavedAgain_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<bool>("withWorkRows");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("lineCount");
        const struct { const char *name; const char *theirs; bool withWorkRows; bool saved; int lineCount; } cases[] = {
            {"every work row there", "nothing", true, true, 2},
            {"a line saved by the other", "save", true, false, 2},
            {"a line deleted by the other", "delete", true, false, 2},
            {"lines without work rows after the other's save", "save", false, true, 2},
            {"502 lines, every work row there", "nothing", true, true, 502},
            {"502 lines, the last deleted by the other", "delete", true, false, 502},
        };
        for (const auto &c : cases)
            newBackendRows(QLatin1String(c.name), [&c](QTestData &r) {
                r << QString::fromLatin1(c.theirs) << c.withWorkRows << c.saved << c.lineCount;
            });
    }
    void linesTakenMeanwhileAreNotSavedAgain()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(bool, withWorkRows);
        QFETCH(bool, saved);
        QFETCH(int, lineCount);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        QList<JournalLine> lines;
        for (int i = 0; i < lineCount / 2; ++i)
            lines << line("5101.0001.00", "D", "5", "GAJI") << line("1101.0001.00", "C", "5", "KAS");
        JournalWorkTable work(db);
        TARVIK_NO_DBERROR({
            for (JournalLine &l : lines)
                l.notrx = work.insert(header("JV-01"), l);
            work.insert(header("JV-09"), line("1101.0001.00", "D", "7", "LAIN"));
        });
        // The other program: its screen held the last line alone, saved under another reference.
        std::unique_ptr<Database> other;
        TARVIK_NO_DBERROR(other = t.openAnother());
        if (theirs == "save")
            TARVIK_NO_DBERROR(JournalLedgerTable(*other, ledger).save(header("JV-02"), {lines.last()}));
        if (theirs == "delete")
            TARVIK_NO_DBERROR(JournalWorkTable(*other).remove(*lines.last().notrx));
        const QStringList ledgerBefore = rows(db, ledger);
        const QStringList workBefore = rows(db, "HISGT0");
        if (!withWorkRows) {
            for (JournalLine &l : lines)
                l.notrx.reset();
            lines[1].notrx = 0;
        }

        JournalLedgerTable::SaveResult result = JournalLedgerTable::SaveResult::OtherSource;
        TARVIK_NO_DBERROR(result = JournalLedgerTable(db, ledger).save(header("JV-01"), lines));

        QCOMPARE(result == JournalLedgerTable::SaveResult::Saved, saved);
        if (!saved) {
            QCOMPARE(rows(db, ledger), ledgerBefore);
            QCOMPARE(rows(db, "HISGT0"), workBefore);
            QVERIFY(!db.inTransaction());
            return;
        }
        QCOMPARE(rows(db, ledger, QStringLiteral("REFNO = 'JV-01'")).size(), lineCount);
        QCOMPARE(rows(db, "HISGT0"),
                 QStringList({"JV-09|2017-05-15|1101.0001.00|1|1.00|D|7.00|7.00|LAIN|0|GL ||||2017-06-02|BUDI"}));
    }

    // A screen that opened a voucher saved its lines over another program's change to them
    // without a word, and a voucher the other deleted came back: the save replaced whatever
    // the reference held. Given the voucher as the screen read it, the save reads the
    // reference's rows again in its transaction: any difference the screen shows (a line's
    // account, side, amount to the cent, description, a line more or less, the date), or a
    // free reference taken, refuses it whole with its work rows kept; codes that differ only
    // in case and trailing blanks, and who saved, are no difference.
    void savedOnlyAsRead_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<int>("result");
        const int saved = int(JournalLedgerTable::SaveResult::Saved);
        const int changed = int(JournalLedgerTable::SaveResult::ChangedMeanwhile);
        const int deleted = int(JournalLedgerTable::SaveResult::DeletedMeanwhile);
        const struct { const char *name, *theirs; int result; } cases[] = {
            {"saved again by them as it was", "same", saved},
            {"codes in lower case and with trailing blanks", "codes", saved},
            {"a line's amount a cent more", "amount", changed},
            {"a line's currency amount a cent more", "currency amount", changed},
            {"a line's account", "account", changed},
            {"a line's side", "side", changed},
            {"a line's description", "description", changed},
            {"the date", "date", changed},
            {"a line added", "added", changed},
            {"a line removed", "removed", changed},
            {"deleted", "deleted", deleted},
            {"a free reference still free", "free", saved},
            {"a free reference saved by them", "taken", changed},
        };
        for (const auto &c : cases)
            newBackendRows(QLatin1String(c.name), [&c](QTestData &r) { r << QString::fromLatin1(c.theirs) << c.result; });
    }
    void savedOnlyAsRead()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, theirs);
        QFETCH(int, result);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        const bool free = theirs == "free" || theirs == "taken";
        const QString reference = free ? QStringLiteral("JV-07") : QStringLiteral("JV-01");
        JournalLine foreign = line("1201.0001.", "D", "2500.00");
        foreign.trava = money("1000");
        foreign.rate = money("2.5");
        foreign.vaKode = "U";
        const QList<JournalLine> stored = {foreign, line("4101.0001.00", "C", "2500.00")};
        JournalLedgerTable table(db, ledger);
        JournalLedgerTable::Voucher asRead;
        JournalLine typed = line("5101.0001.00", "D", "1", "KETIK");
        TARVIK_NO_DBERROR({
            if (!free)
                table.save(header(reference), stored);
            asRead = table.voucher(reference);
        });

        // The other program saves the voucher as it sees it now; this screen then confirms a line.
        QList<JournalLine> their = stored;
        JournalHeader siti = header(reference);
        siti.userName = QStringLiteral("SITI");
        if (theirs == "codes") {
            their[0].accno = QStringLiteral("1201.0001. ");
            their[0].vaKode = QStringLiteral("u");
            their[1].dc = QStringLiteral("c");
        } else if (theirs == "amount") {
            their[1].tramt = money("2500.01");
        } else if (theirs == "currency amount") {
            their[0].trava = money("1000.01");
        } else if (theirs == "account") {
            their[1].accno = QStringLiteral("4102.0001.00");
        } else if (theirs == "side") {
            their[1].dc = QStringLiteral("D");
        } else if (theirs == "description") {
            their[1].trdesc = QStringLiteral("BAYAR SEWA");
        } else if (theirs == "date") {
            siti.date = voucherDay.addDays(1);
        } else if (theirs == "added") {
            their << line("4101.0001.00", "C", "0.01");
        } else if (theirs == "removed") {
            their.removeLast();
        } else if (theirs == "deleted" || theirs == "free") {
            their.clear();
        }
        std::unique_ptr<Database> other;
        TARVIK_NO_DBERROR(other = t.openAnother());
        if (theirs != "free")
            TARVIK_NO_DBERROR(JournalLedgerTable(*other, ledger).save(siti, their));
        TARVIK_NO_DBERROR(typed.notrx = JournalWorkTable(db).insert(header(reference), typed));
        const QStringList ledgerBefore = rows(db, ledger);
        const QStringList workBefore = rows(db, "HISGT0");

        QList<JournalLine> ours = asRead.lines;
        ours << typed;
        JournalLedgerTable::SaveResult outcome = JournalLedgerTable::SaveResult::OtherSource;
        TARVIK_NO_DBERROR(outcome = table.save(header(reference), ours, asRead));

        QCOMPARE(int(outcome), result);
        QVERIFY(!db.inTransaction());
        if (outcome != JournalLedgerTable::SaveResult::Saved) {
            QCOMPARE(rows(db, ledger), ledgerBefore);
            QCOMPARE(rows(db, "HISGT0"), workBefore);
            return;
        }
        QCOMPARE(rows(db, ledger).size(), ours.size());
        QVERIFY(rows(db, ledger).last().startsWith(reference + "|2017-05-15|5101.0001.00|1|1.00|D|1.00|1.00|KETIK|"));
        QVERIFY(rows(db, "HISGT0").isEmpty());
    }

    // A saved voucher comes back in NOTRX order with its first line's date; its lines
    // carry no work-table number.
    void openedVoucher_data() { addBackendRows(QStringLiteral("two saved lines")); }
    void openedVoucher()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        JournalLedgerTable table(db, ledger);
        TARVIK_NO_DBERROR(table.save(header("JV-05"), {line("5101.0001.00", "D", "12.34"),
                                                       line("1101.0001.00", "C", "12.34")}));
        JournalLedgerTable::Voucher v;
        TARVIK_NO_DBERROR(v = table.voucher("jv-05"));
        QCOMPARE(v.date, voucherDay);
        QCOMPARE(v.lines.size(), 2);
        QCOMPARE(v.lines.at(0).accno, QStringLiteral("5101.0001.00"));
        QCOMPARE(v.lines.at(1).dc, QStringLiteral("C"));
        QCOMPARE(v.lines.at(1).tramt.toPlainString(), QStringLiteral("12.34"));
        QVERIFY(!v.lines.at(0).notrx);
        TARVIK_NO_DBERROR(v = table.voucher("JV-06"));
        QVERIFY(v.lines.isEmpty());
        QVERIFY(!v.date.isValid());
    }
};

QTEST_GUILESS_MAIN(TestJournalTables)
#include "tst_journaltables.moc"
