#include <QTest>

#include "platform/db/dbvalue.h"
#include "posting/cashbank/acckbmap.h"
#include "posting/cashbankfixture.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/gl/chartindex.h"
#include "posting/gl/glaccountcheck.h"
#include "posting/checks/postingprocedures.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/checks/unbalancecheck.h"
#include "posting/checks/unbalancelist.h"
#include "posting/cashbank/untypedleglist.h"
#include "support/testdatabase.h"
#include "tables/monthtables.h"
#include "transactions/journal/journalledgertable.h"
#include "transactions/journal/journalvoucher.h"

using namespace cashbank;

// The month's checks and the cash/bank posting each had their own rule for the side of a
// line: an imported leg with DC "d" was a debit to the GL posting but left the cash/bank
// unbalance sums, flipped its type totals and gave a debit transfer leg the credit code.
// Every place now reads DC as a code; one that is neither D nor C keeps its own treatment,
// and every total of a voucher counts it on neither side.
namespace {

// A line's DC, and the side it is on: "debit", "credit" or "neither"; one row per engine
// unless the test reads no database.
void addSideRows(bool onEachEngine = true)
{
    if (onEachEngine)
        addBackendColumn();
    QTest::addColumn<QVariant>("dc");
    QTest::addColumn<QString>("side");
    const auto row = [onEachEngine](const char *name, const QVariant &dc, const char *side) {
        const auto fill = [&](QTestData &r) { r << dc << QString::fromLatin1(side); };
        if (onEachEngine)
            newBackendRows(QString::fromLatin1(name), fill);
        else
            fill(QTest::newRow(name));
    };
    row("D", QStringLiteral("D"), "debit");
    row("d", QStringLiteral("d"), "debit");
    row("D and a blank", QStringLiteral("D "), "debit");
    row("C", QStringLiteral("C"), "credit");
    row("c", QStringLiteral("c"), "credit");
    row("X", QStringLiteral("X"), "neither");
    row("NULL", QVariant(), "neither");
}

// Sets DC of the rows of a month table that `where` picks (engine-neutral SQL, no values).
void setDc(Database &db, const QString &table, const QString &where, const QVariant &dc)
{
    db.execute(QStringLiteral("UPDATE %1 SET DC = ? WHERE %2").arg(table, where), {dc});
}

QString amount(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("NULL") : MoneyAmount::fromVariant(v).toPlainString();
}

QStringList rows(Database &db, const QString &sql)
{
    QStringList out;
    QueryRows q = db.exec(sql);
    while (q.next())
        out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), amount(q.value(1)), amount(q.value(2)));
    return out;
}

QString stored(Database &db, const QString &sql)
{
    return dbvalue::toText(db.scalar(sql));
}

} // namespace

class TestLineSides : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerPostingProcedures(); }

    // VIEW_LISTUNBAL: a debit adds to DEBET, a credit to KREDIT, any other line to neither.
    void glUnbalanceView_data() { addSideRows(); }
    void glUnbalanceView()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(ledgerLine(t.db(), kMonth, "JV001", march(2), "1201.0001.00", "D", "10.00");
                          setDc(t.db(), "[03GT0]", "1 = 1", dc);
                          unbalancelist::redefineView(t.db(), kMonth));
        const QString expected = side == "debit" ? "JV001 10.00 0.00" : side == "credit" ? "JV001 0.00 10.00"
                                                                                         : "JV001 0.00 0.00";
        QCOMPARE(rows(t.db(), "SELECT REFNO, DEBET, KREDIT FROM VIEW_LISTUNBAL"), QStringList{expected});
    }

    // The voucher screens' total of a reopened voucher counted a line whose DC is neither as a
    // credit, so a debit of 10 and such a line of 10 balanced on the screen while CEK
    // UNBALANCE listed the voucher: the total is what the check lists, debits less credits.
    void voucherTotalAgreesWithTheCheck_data() { addSideRows(); }
    void voucherTotalAgreesWithTheCheck()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        JournalVoucher voucher;
        QStringList listed;
        TARVIK_NO_DBERROR({
            ledgerLine(db, kMonth, "JV001", march(2), "1201.0001.00", "D", "10.00");
            ledgerLine(db, kMonth, "JV001", march(2), "5101.0001.00", "D", "10.00");
            setDc(db, "[03GT0]", "ACCNO = '5101.0001.00'", dc);
            for (const JournalLine &line : JournalLedgerTable(db, "[03GT0]").voucher("JV001").lines)
                voucher.append(line);
            unbalancelist::redefineView(db, kMonth);
            for (const UnbalancedVoucher &v : unbalancelist::unbalanced(db))
                listed << QStringLiteral("%1 %2").arg(v.refno.toString(), (v.debet - v.kredit).toPlainString());
        });
        const QString total = side == "debit" ? "20.00" : side == "credit" ? "0.00" : "10.00";
        QCOMPARE(voucher.total().toPlainString(), total);
        QCOMPARE(listed, side == "credit" ? QStringList() : QStringList{"JV001 " + total});
    }

    // tmpUNBALANCE: the same, with an empty sum NULL.
    void cashBankUnbalanceSums_data() { addSideRows(); }
    void cashBankUnbalanceSums()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        TARVIK_NO_DBERROR(leg(t.db(), kMonth, "KM001", march(2), "1101.0001.", "D", "10.00", "KAS", "01", "1");
                          setDc(t.db(), "JOURNAL03", "1 = 1", dc);
                          UnbalanceCheck(t.db(), kMonth).run());
        const QString expected = side == "debit" ? "KM001 10.00 NULL" : side == "credit" ? "KM001 NULL 10.00"
                                                                                         : "KM001 NULL NULL";
        QCOMPARE(rows(t.db(), "SELECT REFNO, DEBET, KREDIT FROM tmpUNBALANCE"), QStringList{expected});
    }

    // The GL account check's movement of a posting account: debits less credits, other
    // lines counted nowhere.
    void glAccountMovement_data() { addSideRows(); }
    void glAccountMovement()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        QList<AccountAmount> movements;
        TARVIK_NO_DBERROR(account(t.db(), "1201.0001.00", "PIUTANG");
                          ledgerLine(t.db(), kMonth, "JV001", march(2), "1201.0001.00", "D", "10.00");
                          setDc(t.db(), "[03GT0]", "1 = 1", dc);
                          movements = GlAccountCheck(accountSideTotals(t.db(), "[03GT0]"), ChartIndex::read(t.db()))
                                          .movements());
        QStringList found;
        for (const AccountAmount &m : movements)
            found << m.accno + QLatin1Char(' ') + m.amount.toPlainString();
        const QStringList expected = side == "debit"    ? QStringList{"1201.0001.00 10.00"}
                                     : side == "credit" ? QStringList{"1201.0001.00 -10.00"}
                                                        : QStringList{};
        QCOMPARE(found, expected);
    }

    // A transfer from the cash to the bank account, its bank leg's DC from the table: the
    // leg's type, the bank account's movement and the two transfer types' totals. A debit
    // leg is the transfer's debit leg ("22101"); any other leg is typed as its credit leg
    // ("12001"), an in-coming type, which counts it plus only when it is a credit.
    void cashBankTransfer_data() { addSideRows(); }
    void cashBankTransfer()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        bool done = false;
        TARVIK_NO_DBERROR({
            TransactionGuard guard(t.db());
            cashBankAccount(t.db(), "1101.0001.", "KAS BESAR", "01");
            cashBankAccount(t.db(), "1102.0001.", "BANK BCA", "02");
            transactionType(t.db(), "12001", "TRANSFER (KREDIT)", "", "", "D");
            transactionType(t.db(), "22101", "TRANSFER (DEBET)", "", "", "C");
            item(t.db(), kMonth, "KK001", march(20), "C", "1101.0001.", "1102.0001.", "1000.00", "SETOR", "01");
            setDc(t.db(), "JOURNAL03", "TK = '2'", dc);
            guard.commit();
        });
        TARVIK_NO_DBERROR(UntypedLegList(t.db()).prepare(); done = CashBankPosting(t.db(), kMonth, "01").run());
        QVERIFY(done);
        const bool debit = side == "debit";
        QCOMPARE(stored(t.db(), "SELECT JENISTR FROM JOURNAL03 WHERE TK = '2'"),
                 debit ? QStringLiteral("22101") : QStringLiteral("12001"));
        QCOMPARE(amount(t.db().scalar("SELECT S_03 FROM KB WHERE ACCNO = '1102.0001.'")),
                 debit ? QStringLiteral("1000.00") : side == "credit" ? QStringLiteral("-1000.00")
                                                                       : QStringLiteral("0.00"));
        // The legs carry the voucher's JENISKB "01": both count as cash (S).
        const QString transferIn = debit ? "1000.00" : side == "credit" ? "2000.00" : "0.00";
        QCOMPARE(rows(t.db(), "SELECT JENISTR, S_03, B_03 FROM JENISTR ORDER BY JENISTR"),
                 QStringList({"12001 " + transferIn + " 0.00",
                              QStringLiteral("22101 ") + (debit ? "1000.00" : "0.00") + " 0.00"}));
    }

    // A counter leg takes its account's type from ACCKB, the row of the opposite side
    // first: a debit leg the account's credit-side type, any other leg its debit-side type.
    void counterLegType_data() { addSideRows(); }
    void counterLegType()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        TARVIK_TEST_DATABASE(t, backend);
        AccKbMap map(t.db());
        TARVIK_NO_DBERROR(accKb(t.db(), "D", "4101.0001.00", "PENDAPATAN BUNGA", "11001");
                          accKb(t.db(), "C", "4101.0001.00", "PENDAPATAN BUNGA", "21005");
                          map.load());
        QCOMPARE(map.lookup(QStringLiteral("4101.0001.00"), dbvalue::toText(dc)),
                 side == "debit" ? QStringLiteral("21005") : QStringLiteral("11001"));
    }

    // A type's totals from its direction: an in-coming type ("D") counts its credit lines
    // plus and every other line minus; any other type counts its debit lines plus.
    void typeTotalsByDirection_data() { addSideRows(false); }
    void typeTotalsByDirection()
    {
        QFETCH(QVariant, dc);
        QFETCH(QString, side);
        const QString code = dbvalue::toText(dc);
        const auto cashOf = [](const QString &lineDc, const QString &direction) {
            TransactionTypeTotals totals;
            CashBankLine line;
            line.day = march(4);
            line.dc = lineDc;
            line.amount = *MoneyAmount::parse(QStringLiteral("10.00"));
            line.jenistr = QStringLiteral("11001");
            line.jeniskb = QStringLiteral("01");
            totals.addLine(line);
            return totals.totalsFor(QStringLiteral("11001"), direction).cash;
        };
        // The line's DC against an in-coming and an out-going type.
        QCOMPARE(cashOf(code, QStringLiteral("D")), side == "credit" ? 10 : -10);
        QCOMPARE(cashOf(code, QStringLiteral("C")), side == "debit" ? 10 : -10);
        // The type's DC with a credit line: only an in-coming type counts it plus.
        QCOMPARE(cashOf(QStringLiteral("C"), code), side == "debit" ? 10 : -10);
    }
};

QTEST_MAIN(TestLineSides)
#include "tst_linesides.moc"
