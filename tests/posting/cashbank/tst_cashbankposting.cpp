#include <QMap>
#include <QTest>

#include "data/writetransaction.h"
#include "core/texthelpers.h"
#include "platform/db/dbvalue.h"
#include "posting/cashbank/acckbmap.h"
#include "posting/cashbank/cashbanklegpass.h"
#include "posting/cashbank/cashbankmonth.h"
#include "posting/cashbank/cashbankposting.h"
#include "posting/cashbank/transactiontypetotals.h"
#include "posting/cashbank/untypedleglist.h"
#include "posting/cashbankfixture.h"
#include "posting/checks/unbalanceprocedure.h"
#include "platform/db/amountrange.h"
#include "posting/gl/accountscratch.h"
#include "support/otherprogram.h"
#include "support/testdatabase.h"
#include "masterdata/transactiontypes.h"
#include "tables/chartofaccounts.h"

using namespace cashbank;

namespace {

QMap<QString, QString> kbMovements(Database &db, int month = kMonth)
{
    QMap<QString, QString> out;
    QueryRows q = db.exec(QStringLiteral("SELECT ACCNO, S_%1 FROM KB").arg(month, 2, 10, QLatin1Char('0')));
    while (q.next())
        out.insert(q.value(0).toString(), MoneyAmount::fromVariant(q.value(1)).toPlainString());
    return out;
}

// "REFNO ACCNO DC AMOUNT TK -> TYPE" for every row of a month table, in entry order.
QStringList typedRows(Database &db, const QString &table)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, ACCNO, DC, TRAMT, TK, JENISTR FROM %1 ORDER BY NOTRX").arg(table));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 -> %6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        MoneyAmount::fromVariant(q.value(3)).toPlainString(), dbvalue::toText(q.value(4)),
                        dbvalue::toText(q.value(5)));
    return out;
}

QStringList accKbRows(Database &db)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT DC, ACCNO, [DESC], JENISTR FROM ACCKB ORDER BY DC, ACCNO, JENISTR"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString());
    return out;
}

// A type's totals as stored: "S=.. B=.. H02=.. HB15=..", days with zero left out.
QMap<QString, QString> storedTotals(Database &db)
{
    QMap<QString, QString> out;
    QueryRows q = db.exec(QStringLiteral("SELECT * FROM JENISTR"));
    while (q.next()) {
        const auto number = [&q](const QString &column) {
            const QVariant v = q.value(column.toLower()).isValid() ? q.value(column.toLower()) : q.value(column);
            return v.isNull() ? QStringLiteral("null") : QString::number(MoneyAmount::fromVariant(v).cents() / 100);
        };
        QStringList parts{QStringLiteral("S=") + number(QStringLiteral("S_03")),
                          QStringLiteral("B=") + number(QStringLiteral("B_03"))};
        for (const QString &prefix : {QStringLiteral("H_"), QStringLiteral("HB_")})
            for (int day = 1; day <= 31; ++day) {
                const QString column = prefix + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
                const QString value = number(column);
                if (value != QLatin1String("0"))
                    parts << QString(column).remove(QLatin1Char('_')) + QLatin1Char('=') + value;
            }
        out.insert(q.value(0).toString(), parts.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList untypedRows(Database &db)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, ACCNO, TRDATE, DC, TRAMT, TRDESC FROM tmpERRKB ORDER BY REFNO"));
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 [%6]")
                   .arg(q.value(0).toString(), q.value(1).toString(),
                        dbvalue::toDate(q.value(2)).toString(Qt::ISODate), q.value(3).toString(),
                        MoneyAmount::fromVariant(q.value(4)).toPlainString(), q.value(5).toString());
    return out;
}

// The tables a posting writes.
const QStringList kPostedTables{"KB", "JOURNAL03", "[03GT0]", "JENISTR", "ACCKB", "tmpERRKB"};

// Something that changes whenever a row of the posted tables is written: on PostgreSQL the
// transaction id of every row version, on the embedded engine a count kept by triggers.
void watchWrites(Database &db)
{
    if (db.dialect().isPostgres())
        return;
    db.execute("CREATE TEMP TABLE row_writes (N INTEGER)");
    db.execute("INSERT INTO row_writes VALUES (0)");
    for (const QString &table : kPostedTables)
        for (const char *event : {"INSERT", "UPDATE", "DELETE"})
            db.execute(QStringLiteral("CREATE TEMP TRIGGER \"w_%1_%2\" AFTER %2 ON main.%3 "
                                      "BEGIN UPDATE row_writes SET N = N + 1; END")
                           .arg(db.dialect().catalogName(table), QLatin1String(event), db.dialect().quoteName(table)));
}

QStringList writeMarks(Database &db)
{
    if (!db.dialect().isPostgres())
        return {db.scalar("SELECT N FROM row_writes").toString()};
    QStringList marks;
    for (const QString &table : kPostedTables) {
        QueryRows q = db.exec(QStringLiteral("SELECT xmin::text FROM %1").arg(table));
        QStringList versions;
        while (q.next())
            versions << q.value(0).toString();
        versions.sort();
        marks << table + QLatin1Char(':') + versions.join(QLatin1Char(','));
    }
    return marks;
}

bool post(Database &db, const QString &branchCode, int *untyped = nullptr)
{
    UntypedLegList(db).prepare();
    CashBankPosting posting(db, kMonth, branchCode);
    const bool done = posting.run();
    if (untyped)
        *untyped = posting.untypedLegs();
    return done;
}


// The types of the legs worked out by windows over the legs themselves: each leg with the
// side and transfer of the last leg of its group (the one entered last: the legs of a group
// share their kind as a code), then the type of its account and that side. The engine's
// statement is checked against it on awkward months.
//   %1 journal  %2 items  %3 cash/bank keys  %4 types  %5/%6 the item's and the leg's amount
const QString kWindowTypes = QStringLiteral(
    "SELECT G.NOTRX, CASE WHEN G.CB = 1 THEN CASE WHEN G.LASTXFER = 1 THEN CASE WHEN G.LASTDC = 'D' THEN '22101' "
    "ELSE '12001' END ELSE '' END ELSE COALESCE(T.JENISTR, '') END "
    "FROM (SELECT L.NOTRX AS NOTRX, L.ACCKEY AS ACCKEY, L.CB AS CB, "
    "FIRST_VALUE(L.DCKEY) OVER W AS LASTDC, FIRST_VALUE(L.XFER) OVER W AS LASTXFER FROM ("
    "SELECT J.NOTRX AS NOTRX, UPPER(RTRIM(J.ACCNO)) AS ACCKEY, UPPER(RTRIM(J.REFNO)) AS REFKEY, "
    "UPPER(RTRIM(J.TK)) AS TKKEY, COALESCE(UPPER(RTRIM(J.DC)), '') AS DCKEY, "
    "CASE WHEN UPPER(RTRIM(J.ACCNO)) IN (SELECT ACCNO FROM %3) THEN 1 ELSE 0 END AS CB, "
    "CASE WHEN UPPER(RTRIM(J.ACCNO)) IN (SELECT ACCNO FROM %3) THEN "
    "(SELECT CASE WHEN UPPER(RTRIM(CASE WHEN UPPER(RTRIM(J.TK)) = '2' THEN I.KASBANK ELSE I.LAWAN END)) "
    "IN (SELECT ACCNO FROM %3) THEN 1 ELSE 0 END "
    "FROM %2 I WHERE UPPER(RTRIM(I.BT_NO)) = UPPER(RTRIM(J.REFNO)) "
    "AND COALESCE(CASE WHEN UPPER(RTRIM(J.TK)) = '2' THEN I.LAWAN ELSE I.KASBANK END, '') = COALESCE(J.ACCNO, '') "
    "AND %5 = %6 AND COALESCE(TRIM(I.TRDESC), '') = COALESCE(TRIM(J.TRDESC), '') "
    "ORDER BY I.NOURUT LIMIT 1) ELSE 0 END AS XFER "
    "FROM %1 J WHERE UPPER(RTRIM(J.TK)) IN ('1', '2')) L "
    "WINDOW W AS (PARTITION BY L.ACCKEY, L.REFKEY, L.TKKEY ORDER BY L.NOTRX DESC)) G "
    "LEFT JOIN %4 T ON T.ACCNO = G.ACCKEY AND T.DC = G.LASTDC");

// NOTRX -> type, of the window statement (before the legs are typed) or as stored.
QMap<qint64, QString> legTypes(Database &db, const QString &sql)
{
    QMap<qint64, QString> out;
    QueryRows q = db.exec(sql);
    while (q.next())
        out.insert(q.value(0).toLongLong(), q.value(1).isNull() ? QStringLiteral("null") : q.value(1).toString());
    return out;
}

// A leg with every text column as given, NULLs included.
void rawLeg(Database &db, const QVariant &refno, const QVariant &accno, const QVariant &dc, const QString &amount,
            const QVariant &desc, const QVariant &tk, const QVariant &jenistr = QString())
{
    db.execute(QStringLiteral("INSERT INTO JOURNAL03 (REFNO, TRDATE, ACCNO, DC, TRAMT, TRDESC, JENISKB, TK, JENISTR) "
                              "VALUES (?, ?, ?, ?, ?, ?, '01', ?, ?)"),
               {refno, march(9), accno, dc, money(amount), desc, tk, jenistr});
}

// Legs whose groups the last-leg rule decides: ties, codes in other case and with trailing
// blanks, NULLs, cash/bank legs of transfers next to legs of other items.
void fillAwkwardMonth(Database &db)
{
    const QVariant null;
    // A counter account credited and debited in one voucher, spelled three ways.
    item(db, kMonth, "KM010", march(3), "D", "1101.0001.", "4800.0002.01", "300.00", "DARI PUSAT", "01");
    item(db, kMonth, "km010 ", march(3), "C", "1101.0001. ", "4800.0002.01 ", "50.00", "KE PUSAT", "01", "002");
    item(db, kMonth, "Km010", march(3), "D", "1101.0001.", "4800.0002.01", "7.00", "DARI PUSAT 2", "01", "003");
    // The last cash leg of KK010 is a transfer, of KK011 a plain disbursement.
    item(db, kMonth, "KK010", march(4), "C", "1101.0001.", "4101.0001.00", "10.00", "BIAYA", "01");
    item(db, kMonth, "KK010", march(4), "C", "1101.0001.", "1102.0001.", "500.00", "SETOR ", "01", "002");
    item(db, kMonth, "KK011", march(4), "C", "1101.0001.", "1102.0001. ", "600.00", " SETOR", "01");
    item(db, kMonth, "KK011", march(4), "C", "1101.0001.", "4101.0001.00", "20.00", "BIAYA", "01", "002");
    // A transfer whose legs no item matches (another amount): not a transfer.
    item(db, kMonth, "KK012", march(4), "C", "1101.0001.", "1102.0001.", "700.00", "SETOR", "01");
    db.execute(QStringLiteral("UPDATE JOURNAL03 SET TRAMT = 701 WHERE REFNO = 'KK012'"));
    // Two items the legs match alike: the first by its number decides.
    item(db, kMonth, "KK013", march(4), "C", "1101.0001.", "4101.0001.00", "30.00", "SAMA", "01", "002");
    item(db, kMonth, "KK013", march(4), "C", "1101.0001.", "1102.0001.", "30.00", "SAMA", "01", "001");
    // NULLs: no voucher number, no account, no side, no description.
    rawLeg(db, null, "4800.0002.01", "D", "1.00", null, "2");
    rawLeg(db, null, "4800.0002.01", "C", "2.00", null, "2");
    rawLeg(db, "KM011", null, "D", "3.00", "X", "2");
    rawLeg(db, "KM011", null, "C", "4.00", "X", "2");
    rawLeg(db, "KM011", "4101.0001.00", null, "5.00", "X", "2");
    rawLeg(db, "KM011", "4101.0001.00", "C", "6.00", "X", "2", null);
    rawLeg(db, "KM011", "4101.0001.00", "d", "6.00", "X", "2", "99999");
    rawLeg(db, "KM012", "4800.0002.01", "C", "8.00", "X", "2");
    rawLeg(db, "KM012", "4800.0002.01", "D", "9.00", "X", "1");
    rawLeg(db, "KM012", "1101.0001.", "D", "8.00", null, "1");
    rawLeg(db, "KM012", "1101.0001.", "C", "8.00", null, "2");
    // A kind with a trailing blank joins the group of its kind.
    rawLeg(db, "KM012", "4800.0002.01", "D", "10.00", "X", "2 ");
    rawLeg(db, "KM013", "4101.0001.00", "C", "12.00", "X", "2");
    rawLeg(db, "KM013", "4101.0001.00", "D", "11.00", "X", "2 ");
    // Keys the engine raises and trims its own way: a lower-case accented letter stays as it
    // is on the embedded engine, a tab is no blank.
    rawLeg(db, "KM014", QStringLiteral("4101.0001.\u00e9 "), "c", "13.00", "X", "2");
    rawLeg(db, "KM014", QStringLiteral("5100\t"), "C", "14.00", "X", "2");
    rawLeg(db, "KM015", QStringLiteral("5100 "), "C", "15.00", "X", "2");
    // Voucher numbers next to each other in key order, a tab apart; an amount too long for a
    // float, stored as its exact text.
    item(db, kMonth, "KK014", march(5), "C", "1101.0001.", "1102.0001.", "40.00", "SETOR", "01");
    item(db, kMonth, "KK014\t", march(5), "C", "1102.0001.", "1101.0001.", "40.00", "SETOR", "01");
    item(db, kMonth, "kk014", march(5), "C", "1101.0001.", "4101.0001.00", "40.00", "SETOR", "01", "002");
    item(db, kMonth, "KK015", march(5), "D", "1102.0001.", "1101.0001.", "12345678901234.56", "SETOR", "02");
    // One group whose account is spelled two ways, the later leg on the other side.
    rawLeg(db, "KM016", "5100", "D", "16.00", "X", "2");
    rawLeg(db, "KM016", "5100 ", "C", "17.00", "X", "2");
}

// Legs spelled every way a typed month may hold them: accounts and sides in other case and
// with trailing blanks, kinds with a trailing blank, other kinds and blank ones, a side that
// is neither, halves that round apart line by line, an amount too long for a float.
void fillSpelledMonth(Database &db)
{
    const QVariant null;
    rawLeg(db, "KM020", "1101.0001. ", "d", "10.25", "X", "1");
    rawLeg(db, "KM020", "1101.0001.", "C", "3.50", "X", "1 ");
    rawLeg(db, "KM021", "1101.0001.", "D", "7.00", "X", "3");
    rawLeg(db, "KM021", "1101.0001.", "D", "1000.00", "X", " ");
    rawLeg(db, "KM021", "1101.0001.", "D", "2000.00", "X", null);
    rawLeg(db, "KM023", "1102.0001.", "X", "5.50", "X", "1");
    rawLeg(db, "KM024", "4101.0001.00", "C", "0.50", "X", "2");
    rawLeg(db, "KM025", "4101.0001.00 ", "c", "0.50", "X", "2 ");
    rawLeg(db, "km025", "4101.0001.00", "C", "0.50", "Y", "2");
    item(db, kMonth, "KM022", march(6), "D", "1101.0001.", "4101.0001.00", "12345678901234.56", "BESAR", "01");
    item(db, kMonth, "BM022", march(6), "D", "1102.0001.", "4800.0002.01", "0.50", "SETENGAH", "02");
}

// ACCKB as "DC|ACCNO|DESC|JENISTR" rows, sorted.
QStringList accKbTable(Database &db)
{
    QStringList out;
    QueryRows q = db.exec(QStringLiteral("SELECT DC, ACCNO, [DESC], JENISTR FROM ACCKB"));
    while (q.next())
        out << QStringList{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                           dbvalue::toText(q.value(3))}.join(QLatin1Char('|'));
    out.sort();
    return out;
}

// ACCKB extended range by range: each type in code order reads the accounts of its range
// alone and claims those not mapped in its direction yet.
QStringList accKbExtendedRangeByRange(Database &db)
{
    QStringList rows = accKbTable(db);
    QSet<QString> claimed;
    for (const QString &row : std::as_const(rows))
        claimed << codeKey(row.section(QLatin1Char('|'), 0, 0)) + QLatin1Char('|') + codeKey(row.section(QLatin1Char('|'), 1, 1));
    QList<QStringList> types;
    QueryRows q = db.exec(QStringLiteral("SELECT JENISTR, DC, DARIACC, SDACC FROM JENISTR "
                                         "WHERE NOT RTRIM(JENISTR) IN ('12001', '22101') ORDER BY JENISTR"));
    while (q.next())
        types << QStringList{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                             dbvalue::toText(q.value(3))};
    for (const QStringList &type : std::as_const(types)) {
        const QString &code = type.at(0);
        const QString side = type.at(1).isNull() ? QStringLiteral("") : type.at(1);
        const QString from = type.at(2).isNull() ? QStringLiteral("") : type.at(2);
        const QString to = type.at(3).isNull() ? QStringLiteral("") : type.at(3);
        for (const FoundCode &account : ChartOfAccounts(db).accountsBetween(AccKbMap::rangeStart(from), to)) {
            const QString key = codeKey(side) + QLatin1Char('|') + codeKey(account.code);
            if (claimed.contains(key))
                continue;
            claimed << key;
            rows << QStringList{side, account.code, QString(account.description).replace(QLatin1Char('\''), QLatin1Char(' ')),
                                code}.join(QLatin1Char('|'));
        }
    }
    rows.sort();
    return rows;
}

const QString kSixQuadrillion = QStringLiteral("6000000000000000.00");

// Every type of the master data with zero totals, then the given ones ("CODE S=.. B=.. ..").
QMap<QString, QString> totalsWith(const QStringList &given)
{
    QMap<QString, QString> totals;
    for (const char *code : {"11001", "11002", "11003", "11004", "12001", "21001", "21002", "21003", "21007", "21008",
                             "21009", "22101"})
        totals.insert(QLatin1String(code), QStringLiteral("S=0 B=0"));
    for (const QString &t : given)
        totals.insert(t.section(QLatin1Char(' '), 0, 0), t.section(QLatin1Char(' '), 1));
    return totals;
}

// "REFNO ACCNO -> TYPE" of every row of a month table, in entry order.
QStringList typesOf(Database &db, const QString &table)
{
    QStringList out;
    auto q = db.exec(QStringLiteral("SELECT REFNO, ACCNO, JENISTR FROM %1 ORDER BY NOTRX").arg(table));
    while (q.next())
        out << QStringLiteral("%1 %2 -> %3").arg(q.value(0).toString(), q.value(1).toString(), dbvalue::toText(q.value(2)));
    return out;
}

} // namespace

class TestCashBankPosting : public QObject
{
    Q_OBJECT
private slots:
    void postsEveryKindOfVoucher_data() { addBackendRows(QStringLiteral("one month at a branch")); }
    void postsEveryKindOfVoucher();
    void headOfficeJoinsOnlyTheInterOfficeAccount_data() { addBackendRows(QStringLiteral("branch code KP")); }
    void headOfficeJoinsOnlyTheInterOfficeAccount();
    void untypedLegStopsBeforeTheTotals_data() { addBackendRows(QStringLiteral("unmapped counter account")); }
    void untypedLegStopsBeforeTheTotals();
    void monthWithoutLegsPostsZeros_data() { addBackendRows(QStringLiteral("empty month")); }
    void monthWithoutLegsPostsZeros();
    void secondRunChangesNothing_data() { addBackendRows(QStringLiteral("run twice")); }
    void secondRunChangesNothing();
    void secondRunWritesNothing_data() { addBackendRows(QStringLiteral("run twice")); }
    void secondRunWritesNothing();
    void lineWithoutSideReadsAsBlankSide_data() { addBackendRows(QStringLiteral("legs and a line with no side")); }
    void lineWithoutSideReadsAsBlankSide();
    void movementsAndTotalsCountEveryLeg_data() { addBackendRows(QStringLiteral("legs spelled every way")); }
    void movementsAndTotalsCountEveryLeg();
    void legsTakeTheTypeOfTheLastLegOfTheirGroup_data();
    void legsTakeTheTypeOfTheLastLegOfTheirGroup();
    void mapTakesTheAccountsOfEachRangeInTurn_data() { addBackendRows(QStringLiteral("awkward ranges")); }
    void mapTakesTheAccountsOfEachRangeInTurn();
    void postingLeavesTheConnectionAsItWas_data() { addBackendRows(QStringLiteral("one month at a branch")); }
    void postingLeavesTheConnectionAsItWas();
    void failedRunLeavesEverythingAsItWas_data() { addBackendRows(QStringLiteral("voucher items missing")); }
    void failedRunLeavesEverythingAsItWas();
    void sidesBeyondOneAmountPost_data() { addBackendRows(QStringLiteral("four vouchers of six quadrillion")); }
    void sidesBeyondOneAmountPost();
    void figureBeyondItsColumnStops_data();
    void figureBeyondItsColumnStops();
    void kindsCompareAsCodes_data();
    void kindsCompareAsCodes();
    void groupTakesTheTypeOfItsLegEnteredLast_data();
    void groupTakesTheTypeOfItsLegEnteredLast();
    void cashOrBankReadsAsACode_data();
    void cashOrBankReadsAsACode();
    void rangeStart_data();
    void rangeStart();
    void wholeHalfEven_data();
    void wholeHalfEven();
    void typeMappedByARunningPostingStays_data() { addBackendRows(QStringLiteral("type deleted during the posting")); }
    void typeMappedByARunningPostingStays();
};

void TestCashBankPosting::postsEveryKindOfVoucher()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01", &untyped)));
    QCOMPARE(untyped, 0);

    // Cash: debits 100.50 + 101.50 + 100.49 + 300 + 2.50 + 3.50, credits 50 + 2.50 + 1,000,000.
    // Bank: debit 1,000,000 (the transfer), credits 2,500,000 + 750 + 10. No legs: 0.
    const QMap<QString, QString> kb{{"1101.0001.", "-999444.01"}, {"1102.0001.", "-1500760.00"},
                                    {"1103.0001.", "0.00"}};
    QCOMPARE(kbMovements(db), kb);
    QCOMPARE(kbMovements(db, 4).value("1101.0001."), QStringLiteral("99.00"));

    const QStringList legs{
        "KM001 1101.0001. D 100.50 1 -> ", "KM001 4101.0001.00 C 100.50 2 -> 11001",
        "KM002 1101.0001. D 101.50 1 -> ", "KM002 4102.0001.00 C 101.50 2 -> 11002",
        "KM002 1101.0001. D 100.49 1 -> ", "KM002 4102.0001.00 C 100.49 2 -> 11002",
        "KM003 1101.0001. D 300.00 1 -> ", "KM003 4800.0002.01 C 300.00 2 -> 21002",
        "KM003 1101.0001. C 50.00 1 -> ", "KM003 4800.0002.01 D 50.00 2 -> 21002",
        "KM004 1101.0001. D 2.50 1 -> ", "KM004 4101.0001.00 C 2.50 2 -> 11001",
        "KM004 1101.0001. D 3.50 1 -> ", "KM004 4101.0001.00 C 3.50 2 -> 11001",
        "KK002 1101.0001. C 2.50 1 -> ", "KK002 4101.0001.00 D 2.50 2 -> 11001",
        "BK001 1102.0001. C 2500000.00 1 -> ", "BK001 5101.0001.00 D 2500000.00 2 -> 21001",
        "BK002 1102.0001. C 750.00 1 -> ", "BK002 5102.0001.00 D 750.00 2 -> 21009",
        "BK003 1102.0001. C 10.00 1 -> ", "BK003 5103.0001.00 D 10.00 2 -> 21007",
        "KK001 1101.0001. C 1000000.00 1 -> 12001", "KK001 1102.0001. D 1000000.00 2 -> 22101"};
    QCOMPARE(typedRows(db, "JOURNAL03"), legs);
    QCOMPARE(typedRows(db, "JOURNAL04"), QStringList({"KM001 1101.0001. D 1.00 1 -> ", "KM001 4101.0001.00 C 1.00 2 -> "}));

    const QStringList lines{"JV001 4800.0002.01 D 5000.00 2 -> 21002", "JV001 1201.0001.00 C 5000.00 2 -> 11004",
                            "JV002 0710.0001.00 D 700.00 2 -> 21003", "JV002 5101.0001.00 C 700.00 2 -> 21001",
                            "JV003 5101.0001.00 D 10.00  -> ", "JV003 1201.0001.00 C 10.00  -> "};
    QCOMPARE(typedRows(db, "[03GT0]"), lines);

    const QStringList acckb{"C 0710.0001.00 R/K CABANG A 21003", "C 4800.0002.01 R/K PUSAT 21002",
                            "C 5101.0001.00 BIAYA GAJI 21001", "C 5102.0001.00 BIAYA SEWA 21009",
                            "C 5103.0001.00 BIAYA LISTRIK 21007", "C 5103.0001.00 BIAYA LISTRIK 21008",
                            "D 1201.0001.00 PIUTANG 11004", "D 4100.0000.00 PENDAPATAN 11001",
                            "D 4101.0001.00 PENDAPATAN BUNGA 11001", "D 4102.0001.00 PENDAPATAN ADM N 11002",
                            "D 4800.0002.01 R/K PUSAT 11003"};
    QCOMPARE(accKbRows(db), acckb);

    // Whole numbers, half to even: 100.50 -> 100, 101.50 -> 102, 100.49 -> 100, 2.50 -> 2,
    // 3.50 -> 4, the refund -2.50 -> -2. In-coming types count credits, out-going ones debits.
    const QMap<QString, QString> totals{
        {"11001", "S=104 B=0 H02=100 H05=4"},
        {"11002", "S=202 B=0 H02=202"},
        {"11003", "S=0 B=0"},
        {"11004", "S=0 B=5000 HB10=5000"},
        {"12001", "S=1000000 B=0 H20=1000000"},
        {"21001", "S=0 B=2499300 HB11=-700 HB15=2500000"},
        {"21002", "S=-250 B=5000 H08=-250 HB10=5000"},
        {"21003", "S=0 B=700 HB11=700"},
        {"21007", "S=0 B=10 HB17=10"},
        {"21008", "S=0 B=0"},
        {"21009", "S=0 B=750 HB16=750"},
        {"22101", "S=1000000 B=0 H20=1000000"}};
    QCOMPARE(storedTotals(db), totals);
    QCOMPARE(untypedRows(db), QStringList());
}

void TestCashBankPosting::headOfficeJoinsOnlyTheInterOfficeAccount()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "kp ")));

    const QStringList lines{"JV001 4800.0002.01 D 5000.00 2 -> 21002", "JV001 1201.0001.00 C 5000.00 2 -> 11004",
                            "JV002 0710.0001.00 D 700.00  -> ", "JV002 5101.0001.00 C 700.00  -> ",
                            "JV003 5101.0001.00 D 10.00  -> ", "JV003 1201.0001.00 C 10.00  -> "};
    QCOMPARE(typedRows(db, "[03GT0]"), lines);
    const QMap<QString, QString> totals = storedTotals(db);
    QCOMPARE(totals.value("21001"), QStringLiteral("S=0 B=2500000 HB15=2500000"));
    QCOMPARE(totals.value("21003"), QStringLiteral("S=0 B=0"));

    // A mark is never taken back: at a branch JV002 joins, and stays joined at the head office.
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "KP")));
    QCOMPARE(typedRows(db, "[03GT0]").at(2), QStringLiteral("JV002 0710.0001.00 D 700.00 2 -> 21003"));
}

void TestCashBankPosting::untypedLegStopsBeforeTheTotals()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db); addUnmappedLeg(db); db.execute("UPDATE JENISTR SET S_03 = 777, H_02 = 7"));
    const QMap<QString, QString> totalsBefore = storedTotals(db);

    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(!post(db, "01", &untyped)));
    QCOMPARE(untyped, 1);
    const QStringList listed{"KM005 9999.0001.00 2017-03-25 C 123.45 [LAIN LAIN]"};
    QCOMPARE(untypedRows(db), listed);
    QCOMPARE(storedTotals(db), totalsBefore);
    // What the run wrote before it stopped stays: movements, types, the map.
    QCOMPARE(kbMovements(db).value("1101.0001."), QStringLiteral("-999320.56"));
    QVERIFY(typedRows(db, "JOURNAL03").contains("KM005 9999.0001.00 C 123.45 2 -> "));
    QVERIFY(typedRows(db, "JOURNAL03").contains("KK001 1102.0001. D 1000000.00 2 -> 22101"));
    QCOMPARE(accKbRows(db).size(), 11);

    // Run again in the same window: the list shows the current errors once.
    TARVIK_NO_DBERROR(QVERIFY(!CashBankPosting(db, kMonth, "01").run()));
    QCOMPARE(untypedRows(db), listed);

    // Once the account is mapped the month posts.
    TARVIK_NO_DBERROR(accKb(db, "D", "9999.0001.00", "LAIN-LAIN", "11002"));
    TARVIK_NO_DBERROR(QVERIFY(CashBankPosting(db, kMonth, "01").run()));
    QCOMPARE(untypedRows(db), QStringList());
    QCOMPARE(storedTotals(db).value("11002"), QStringLiteral("S=325 B=0 H02=202 H25=123"));
}

void TestCashBankPosting::monthWithoutLegsPostsZeros()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db); guard.commit());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    for (const QString &movement : kbMovements(db))
        QCOMPARE(movement, QStringLiteral("0.00"));
    const QMap<QString, QString> totals = storedTotals(db);
    QCOMPARE(totals.size(), 12);
    for (const QString &t : totals)
        QCOMPARE(t, QStringLiteral("S=0 B=0"));
}

void TestCashBankPosting::secondRunChangesNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    const auto snapshot = [&db] {
        return QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                           typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|'),
                           storedTotals(db).values().join('|')};
    };
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    const QStringList first = snapshot();
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QCOMPARE(snapshot(), first);
}

// A run over a month posted already finds every figure in place and writes no row.
void TestCashBankPosting::secondRunWritesNothing()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QStringList before;
    TARVIK_NO_DBERROR(watchWrites(db); before = writeMarks(db));
    TARVIK_NO_DBERROR(QVERIFY(CashBankPosting(db, kMonth, "01").run()));
    QStringList after;
    TARVIK_NO_DBERROR(after = writeMarks(db));
    QCOMPARE(after, before);
}

// A leg or a joined line with no side is typed, and listed when untyped, as one with a blank
// side, whichever way the engine types the month.
void TestCashBankPosting::lineWithoutSideReadsAsBlankSide()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    const QVariant null;
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db); fillMonth(db);
                      rawLeg(db, "KM030", "4101.0001.00", null, "5.00", "X", "2");
                      rawLeg(db, "KM031", "9999.0001.00", null, "6.00", "X", "2");
                      ledgerLine(db, kMonth, "JV004", march(13), "1201.0001.00", QString(), "7.00", "2");
                      guard.commit());
    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(!post(db, "01", &untyped)));
    QCOMPARE(untyped, 1);
    QCOMPARE(untypedRows(db), QStringList{"KM031 9999.0001.00 2017-03-09  6.00 [X]"});
    // Looked up as a blank side: the account's row opposite a debit, else its blank-side row.
    QVERIFY(typedRows(db, "JOURNAL03").contains("KM030 4101.0001.00  5.00 2 -> 11001"));
    QVERIFY(typedRows(db, "[03GT0]").contains("JV004 1201.0001.00  7.00 2 -> 11004"));

    TARVIK_NO_DBERROR(accKb(db, "", "9999.0001.00", "LAIN-LAIN", "21001"));
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QVERIFY(typedRows(db, "JOURNAL03").contains("KM031 9999.0001.00  6.00 2 -> 21001"));
}

// The KB movements and the type totals count every leg as its kind, account and side read,
// each line rounded to a whole number on its own.
void TestCashBankPosting::movementsAndTotalsCountEveryLeg()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db); fillMonth(db); fillSpelledMonth(db);
                      guard.commit());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));

    // Every leg whose kind is not blank, debits less credits, by account.
    QMap<QString, MoneyAmount> movement;
    TransactionTypeTotals totals;
    try {
        QueryRows q = db.exec(QStringLiteral("SELECT ACCNO, DC, TK, TRAMT FROM JOURNAL03"));
        while (q.next()) {
            const QString kind = dbvalue::toText(q.value(2));
            if (kind.isNull() || QString(kind).remove(QLatin1Char(' ')).isEmpty())
                continue;
            const QString side = codeKey(dbvalue::toText(q.value(1)));
            const MoneyAmount amount = MoneyAmount::fromVariant(q.value(3));
            if (side == QLatin1String("D"))
                movement[codeKey(q.value(0).toString())] += amount;
            else if (side == QLatin1String("C"))
                movement[codeKey(q.value(0).toString())] -= amount;
        }
        totals.addMonth(db, QStringLiteral("JOURNAL03"), QStringLiteral("[03GT0]"));
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.description()));
    }
    QMap<QString, QString> expectedMovements;
    for (const QString &account : kbMovements(db).keys())
        expectedMovements.insert(account, movement.value(codeKey(account)).toPlainString());
    QCOMPARE(kbMovements(db), expectedMovements);
    QCOMPARE(kbMovements(db).value("1101.0001."), QStringLiteral("12345677901804.30"));

    // The totals as the engine sums the typed month.
    QMap<QString, QString> expectedTotals;
    QueryRows types = db.exec(QStringLiteral("SELECT JENISTR, DC FROM JENISTR"));
    while (types.next()) {
        const TransactionTypeTotals::Totals sums = totals.totalsFor(types.value(0).toString(), types.value(1).toString());
        QStringList parts{QStringLiteral("S=%1").arg(sums.cash), QStringLiteral("B=%1").arg(sums.bank)};
        for (const auto &[prefix, days] : {std::pair{QStringLiteral("H"), &sums.cashDay}, std::pair{QStringLiteral("HB"), &sums.bankDay}})
            for (int day = 1; day <= 31; ++day)
                if ((*days)[day] != 0)
                    parts << QStringLiteral("%1%2=%3").arg(prefix).arg(day, 2, 10, QLatin1Char('0')).arg((*days)[day]);
        expectedTotals.insert(types.value(0).toString(), parts.join(QLatin1Char(' ')));
    }
    QCOMPARE(storedTotals(db), expectedTotals);
    // The three halves of the 9th round to nothing each.
    QCOMPARE(storedTotals(db).value("11001"), QStringLiteral("S=12345678901339 B=0 H02=100 H05=4 H06=12345678901235"));
}

void TestCashBankPosting::legsTakeTheTypeOfTheLastLegOfTheirGroup_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("typedBefore");   // every leg holds a type it must lose, or NULL
    QTest::addColumn<bool>("cashSides");     // the type table has rows for the cash/bank accounts' sides
    const auto rows = [](const char *name, bool typedBefore, bool cashSides) {
        newBackendRows(QLatin1String(name), [&](QTestData &row) { row << typedBefore << cashSides; });
    };
    rows("awkward groups", false, false);
    rows("awkward groups typed before", true, false);
    rows("awkward groups, cash/bank sides in the type table", false, true);
    rows("awkward groups typed before, cash/bank sides in the type table", true, true);
}

// The engine's statement gives every leg the type the windows over its group give, writes over
// a type that no longer holds (a transfer type, another account's type, NULL) and then finds
// every type in place.
void TestCashBankPosting::legsTakeTheTypeOfTheLastLegOfTheirGroup()
{
    QFETCH(Backend, backend);
    QFETCH(bool, typedBefore);
    QFETCH(bool, cashSides);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db); fillMonth(db); fillAwkwardMonth(db);
                      if (typedBefore) db.execute("UPDATE JOURNAL03 SET JENISTR = CASE NOTRX % 3 WHEN 0 THEN NULL "
                                                  "WHEN 1 THEN '22101' ELSE '11001' END");
                      guard.commit());
    QList<QVariantList> typeRows{
        {"4800.0002.01", "C", "11003", 0}, {"4800.0002.01", "D", "21002", 0}, {"4101.0001.00", "C", "11001", 0},
        {"4101.0001.00", "D", "21005", 0}, {"4101.0001.00", "", "21006", 0},  {"1101.0001.", "D", "11009", 0},
        {"4102.0001.00", "C", "11002", 0}, {"5101.0001.00", "D", "21001", 0}, {"5102.0001.00", "D", "21009", 0},
        {"5103.0001.00", "D", "21007", 0}, {QStringLiteral("4101.0001.\u00e9"), "C", "11004", 0},
        {"5100", "C", "21001", 0}, {"5100", "D", "21009", 0}};
    if (cashSides)
        typeRows << QVariantList{"1101.0001.", "C", "21008", 0} << QVariantList{"1102.0001.", "D", "11009", 0}
                 << QVariantList{"1102.0001.", "C", "21008", 0} << QVariantList{"1101.0001.", "", "21008", 0};
    const QList<QVariantList> cashBankRows{{"1101.0001."}, {"1102.0001."}};
    // On the embedded engine the posting types the legs in one read (the type table as a
    // lookup); on the server the engine's statement does.
    const QSet<QString> cashBankKeys{"1101.0001.", "1102.0001."};
    const auto typeOf = [&typeRows](const QString &account, const QString &side) {
        for (const QVariantList &row : typeRows)
            if (row.at(0).toString() == account && row.at(1).toString() == side)
                return row.at(2).toString();
        return QStringLiteral("");
    };
    const auto typeLegs = [&](WriteTransaction &write, const QString &types, const QString &cashBank) {
        if (db.dialect().isSqlite())
            return CashBankLegPass(db, kMonth, cashBankKeys, typeOf).run(write);
        return CashBankMonth(db, kMonth).typeLegs(write, types, cashBank);
    };
    const Dialect &d = db.dialect();
    const QString amounts[] = {d.exactAddition({QStringLiteral("I.TRAMT")}), d.exactAddition({QStringLiteral("J.TRAMT")})};
    QMap<qint64, QString> expected, typed;
    int written = -1, rewritten = -1;
    try {
        WriteTransaction write(db);
        const QStringList typeColumns{QStringLiteral("DC TEXT"), QStringLiteral("JENISTR TEXT"),
                                      QStringLiteral("UNTYPED SMALLINT")};
        AccountScratch types(db, QStringLiteral("cashbank_types"), typeColumns, typeRows);
        AccountScratch cashBank(db, QStringLiteral("reference_cashbank"), {}, cashBankRows);
        expected = legTypes(db, kWindowTypes.arg(QStringLiteral("JOURNAL03"), QStringLiteral("TRANS03"), cashBank.name(),
                                                 types.name(), amounts[0], amounts[1]));
        written = typeLegs(write, types.name(), cashBank.name());
        typed = legTypes(db, QStringLiteral("SELECT NOTRX, JENISTR FROM JOURNAL03 WHERE UPPER(RTRIM(TK)) IN ('1', '2')"));
        rewritten = typeLegs(write, types.name(), cashBank.name());
        write.commit();
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.description() + QStringLiteral(" [") + e.statement() + QLatin1Char(']')));
    }
    // The month has groups whose legs, each alone, would take other types.
    QVERIFY(expected.values().contains(QStringLiteral("22101")));
    QVERIFY(expected.values().contains(QStringLiteral("12001")));
    QCOMPARE(typed, expected);
    QVERIFY(written > 0);
    QCOMPARE(rewritten, 0);
}

// The accounts of all ranges, read together, are mapped as reading each range alone maps them.
void TestCashBankPosting::mapTakesTheAccountsOfEachRangeInTurn()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    QStringList expected, mapped;
    try {
        TransactionGuard guard(db);
        fillMasterData(db);
        account(db, "4100.0000.0 ", "PENDAPATAN (SPASI)");
        account(db, "4101.0002.aa", "pendapatan kecil");
        account(db, "4101.9999.99", "BATAS ATAS");
        account(db, "4100", "INDUK");
        transactionType(db, "10001", "TERBALIK", "5200", "5100.9999.99", "D");
        transactionType(db, "10002", "SPASI", "4101.0002 ", "4101.0002.zz ", "d");
        transactionType(db, "10003", "TANPA BATAS", "", "", "C");
        db.execute(QStringLiteral("INSERT INTO JENISTR (JENISTR, KETERANGAN, DARIACC, SDACC, DC) VALUES "
                                  "('10004', 'NULL', NULL, NULL, 'C'), ('10005', 'TANPA ARAH', '4100', '4101.9999.99', NULL)"));
        // More ranges than one statement reads, overlapping each other in both directions.
        for (int n = 0; n < 320; ++n)
            transactionType(db, QStringLiteral("3%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("RANGE %1").arg(n),
                            n % 7 == 0 ? QStringLiteral("0710") : QStringLiteral("4101.0001"),
                            n % 5 == 0 ? QStringLiteral("9999.9999.99") : QStringLiteral("4800.0002.01"),
                            n % 2 ? QStringLiteral("D") : QStringLiteral("C"));
        account(db, "9999.9999.9Z", "TERAKHIR");
        transactionType(db, "39999", "SESUDAH 300", "9999.9999.9Z", "9999.9999.9Z", "C");
        AccKbMap map(db);
        map.removeTransferRows();
        expected = accKbExtendedRangeByRange(db);
        map.load();
        map.extend({});
        mapped = accKbTable(db);
        guard.commit();
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.description() + QStringLiteral(" [") + e.statement() + QLatin1Char(']')));
    }
    QVERIFY(expected.contains(QStringLiteral("d|4101.0002.aa|pendapatan kecil|10002")));
    QVERIFY(expected.contains(QStringLiteral("C|9999.9999.9Z|TERAKHIR|39999")));
    QCOMPARE(mapped, expected);
}

// What the posting tunes for its own statements is the connection's own again afterwards.
void TestCashBankPosting::postingLeavesTheConnectionAsItWas()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    const QString settings = db.dialect().isPostgres()
                                 ? QStringLiteral("SELECT current_setting('work_mem') || ' ' || current_setting('jit')")
                                 : QStringLiteral("PRAGMA cache_size");
    QString before, after;
    TARVIK_NO_DBERROR(fill(db); before = db.scalar(settings).toString());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")); after = db.scalar(settings).toString());
    QCOMPARE(after, before);
}

void TestCashBankPosting::failedRunLeavesEverythingAsItWas()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(fill(db); UntypedLegList(db).prepare());
    // The run reads the voucher items after it has written the movements, the marks and the map.
    TARVIK_NO_DBERROR(db.execute("DROP TABLE TRANS03"));
    const QStringList before = QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                                           typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|')};
    bool failed = false;
    try {
        CashBankPosting(db, kMonth, "01").run();
    } catch (const DbError &) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE((QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                          typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|')}),
             before);
    QVERIFY(accKbRows(db).contains("D 1102.0001. BANK BCA 12001"));
}

// Cash/bank posting on the embedded engine refused a month whose cash debits and credits each
// passed the largest amount while every movement and total was in range: the legs add up as
// wide as the server's, and only what is written is held to its column.
void TestCashBankPosting::sidesBeyondOneAmountPost()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    const QString six = kSixQuadrillion;
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db);
                      item(db, kMonth, "KM101", march(2), "D", "1101.0001.", "4101.0001.00", six, "BUNGA", "01");
                      item(db, kMonth, "KM102", march(3), "D", "1101.0001.", "4102.0001.00", six, "ADMINISTRASI", "01");
                      item(db, kMonth, "KK101", march(4), "C", "1101.0001.", "5101.0001.00", six, "GAJI", "01");
                      item(db, kMonth, "KK102", march(5), "C", "1101.0001.", "5102.0001.00", six, "SEWA", "01");
                      guard.commit());
    int untyped = -1;
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01", &untyped)));
    QCOMPARE(untyped, 0);
    const QMap<QString, QString> kb{{"1101.0001.", "0.00"}, {"1102.0001.", "0.00"}, {"1103.0001.", "0.00"}};
    QCOMPARE(kbMovements(db), kb);
    QCOMPARE(storedTotals(db), totalsWith({"11001 S=6000000000000000 B=0 H02=6000000000000000",
                                           "11002 S=6000000000000000 B=0 H03=6000000000000000",
                                           "21001 S=6000000000000000 B=0 H04=6000000000000000",
                                           "21009 S=6000000000000000 B=0 H05=6000000000000000"}));
}

void TestCashBankPosting::figureBeyondItsColumnStops_data()
{
    addBackendColumn();
    QTest::addColumn<QStringList>("vouchers");   // "REFNO DAY D/C COUNTER-ACCOUNT", each of six quadrillion
    QTest::addColumn<QString>("figure");         // what the message names
    newBackendRows(QStringLiteral("the cash account's movement"), [](QTestData &row) {
        row << QStringList{"KM101 2 D 4101.0001.00", "KM102 3 D 4102.0001.00"} << "Mutasi kas/bank 1101.0001.";
    });
    newBackendRows(QStringLiteral("a type's total, the movement in range"), [](QTestData &row) {
        row << QStringList{"KM101 2 D 4101.0001.00", "KM103 2 D 4101.0001.00", "KK101 4 C 5101.0001.00"}
            << "Jumlah jenis transaksi 11001";
    });
}

// A movement or a total that its column cannot hold stops the run with the overflow message
// on both engines, and the run writes nothing. The message named neither the account nor the
// type and did not say that nothing was posted: it names the figure and says so.
void TestCashBankPosting::figureBeyondItsColumnStops()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, vouchers);
    QFETCH(QString, figure);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    const auto snapshot = [&db] {
        return QStringList{kbMovements(db).values().join('|'), typedRows(db, "JOURNAL03").join('|'),
                           typedRows(db, "[03GT0]").join('|'), accKbRows(db).join('|'), storedTotals(db).values().join('|')};
    };
    QStringList before;
    TARVIK_NO_DBERROR({
        TransactionGuard guard(db);
        fillMasterData(db);
        for (const QString &v : vouchers) {
            const QStringList p = v.split(QLatin1Char(' '));
            item(db, kMonth, p.at(0), march(p.at(1).toInt()), p.at(2), "1101.0001.", p.at(3), kSixQuadrillion, "X", "01");
        }
        guard.commit();
        UntypedLegList(db).prepare();
        before = snapshot();
    });
    QString error = QStringLiteral("no error");
    try {
        CashBankPosting(db, kMonth, "01").run();
    } catch (const DbError &e) {
        error = e.description();
    }
    QCOMPARE(error, QStringLiteral("Arithmetic overflow error converting expression to data type numeric.\r\n"
                                   "%1 melebihi batas jumlah 9,999,999,999,999,999.99.\r\n"
                                   "Tidak ada yang diposting ....!")
                        .arg(figure));
    QCOMPARE(snapshot(), before);
}

void TestCashBankPosting::kindsCompareAsCodes_data()
{
    addBackendColumn();
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QString>("movement");          // of the cash account
    QTest::addColumn<QStringList>("legs");          // "REFNO ACCNO -> TYPE"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("totals");        // the types with totals
    QTest::addColumn<QStringList>("unbalance");     // the rows of tmpUNBALANCE
    const QStringList typedLegs{"KM201 1101.0001. -> ", "KM201 4101.0001.00 -> 11001"};
    const QStringList untypedLines{"JV201 1201.0001.00 -> ", "JV201 5101.0001.00 -> "};
    const QStringList typedLines{"JV201 1201.0001.00 -> 11004", "JV201 5101.0001.00 -> 21001"};
    const QStringList legTotals{"11001 S=100 B=0 H09=100"};
    const QStringList allTotals{"11001 S=100 B=0 H09=100", "11004 S=0 B=-9 HB07=-9", "21001 S=0 B=-9 HB07=-9"};
    const QStringList listed{"KM201 100.00 100.00"};
    const auto rows = [&](const char *name, const QVariant &kind, const char *movement, const QStringList &legs,
                          const QStringList &lines, const QStringList &totals, const QStringList &unbalance) {
        newBackendRows(QLatin1String(name), [&](QTestData &row) {
            row << kind << QString::fromLatin1(movement) << legs << lines << totals << unbalance;
        });
    };
    rows("1", QStringLiteral("1"), "100.00", typedLegs, untypedLines, legTotals, listed);
    rows("1 and a blank", QStringLiteral("1 "), "100.00", typedLegs, untypedLines, legTotals, listed);
    rows("2", QStringLiteral("2"), "100.00", typedLegs, typedLines, allTotals, listed);
    rows("2 and a blank", QStringLiteral("2 "), "100.00", typedLegs, typedLines, allTotals, listed);
    const QStringList plainLegs{"KM201 1101.0001. -> ", "KM201 4101.0001.00 -> "};
    rows("a blank", QStringLiteral(" "), "0.00", plainLegs, untypedLines, {}, {});
    rows("empty", QStringLiteral(""), "0.00", plainLegs, untypedLines, {}, {});
    rows("NULL", QVariant(), "0.00", plainLegs, untypedLines, {}, {});
}

// On the embedded engine, whose short columns keep trailing blanks, a journal-voucher line of
// kind "2 " was typed but left out of the type totals, and a voucher of kinds "1 " and "2 "
// was missing from the cash/bank unbalance table: every statement and the one-read pass read
// the kind as a code, the same on both engines.
void TestCashBankPosting::kindsCompareAsCodes()
{
    QFETCH(Backend, backend);
    QFETCH(QVariant, kind);
    QFETCH(QString, movement);
    QFETCH(QStringList, legs);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, unbalance);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db);
                      rawLeg(db, "KM201", "1101.0001.", "D", "100.00", "BUNGA", kind);
                      rawLeg(db, "KM201", "4101.0001.00", "C", "100.00", "BUNGA", kind);
                      ledgerLine(db, kMonth, "JV201", march(7), "1201.0001.00", "D", "9.00");
                      ledgerLine(db, kMonth, "JV201", march(7), "5101.0001.00", "C", "9.00");
                      db.execute("UPDATE [03GT0] SET TK = ?", {kind});
                      guard.commit());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QCOMPARE(kbMovements(db).value("1101.0001."), movement);
    QCOMPARE(typesOf(db, "JOURNAL03"), legs);
    QCOMPARE(typesOf(db, "[03GT0]"), lines);
    QCOMPARE(storedTotals(db), totalsWith(totals));
    QStringList listed;
    TARVIK_NO_DBERROR({
        TransactionGuard guard(db);
        UnbalanceProcedure::fill(db, "JOURNAL03");
        guard.commit();
        auto q = db.exec("SELECT REFNO, DEBET, KREDIT FROM tmpUNBALANCE");
        while (q.next())
            listed << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), MoneyAmount::fromVariant(q.value(1)).toPlainString(),
                                                    MoneyAmount::fromVariant(q.value(2)).toPlainString());
    });
    QCOMPARE(listed, unbalance);
}

void TestCashBankPosting::groupTakesTheTypeOfItsLegEnteredLast_data()
{
    addBackendColumn();
    QTest::addColumn<QStringList>("legs");   // "KIND|SIDE" of two legs on one account, in entry order
    QTest::addColumn<QString>("type");       // both legs' type: that of the leg entered last
    const auto rows = [](const char *name, const QStringList &legs, const char *type) {
        newBackendRows(QLatin1String(name), [&](QTestData &row) { row << legs << QString::fromLatin1(type); });
    };
    rows("2, then 2 and a blank", {"2|C", "2 |D"}, "21002");
    rows("2 and a blank, then 2", {"2 |C", "2|D"}, "21002");
    rows("2, then 2 and a blank, the debit first", {"2|D", "2 |C"}, "11003");
    rows("1, then 1 and a blank", {"1|C", "1 |D"}, "21002");
    rows("2 both", {"2|C", "2|D"}, "21002");
}

// The legs of one voucher, account and kind take the type worked out for the one entered
// last; on the embedded engine a leg of kind "2" counted as later than one of kind "2 ".
void TestCashBankPosting::groupTakesTheTypeOfItsLegEnteredLast()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, legs);
    QFETCH(QString, type);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR({
        TransactionGuard guard(db);
        fillMasterData(db);
        for (const QString &leg : legs)
            rawLeg(db, "KM301", "4800.0002.01", leg.section('|', 1), "8.00", "R/K", leg.section('|', 0, 0));
        guard.commit();
    });
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QCOMPARE(typesOf(db, "JOURNAL03"), QStringList({"KM301 4800.0002.01 -> " + type, "KM301 4800.0002.01 -> " + type}));
}

void TestCashBankPosting::cashOrBankReadsAsACode_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("jeniskb");
    QTest::addColumn<QString>("totals");
    const auto rows = [](const char *jeniskb, const char *totals) {
        newBackendRows(QStringLiteral("[%1]").arg(QLatin1String(jeniskb)), [&](QTestData &row) {
            row << QString::fromLatin1(jeniskb) << QString::fromLatin1(totals);
        });
    };
    rows("01", "S=100 B=0 H02=100");
    rows("01 ", "S=100 B=0 H02=100");
    rows("02", "S=0 B=100 HB02=100");
    rows("02 ", "S=0 B=100 HB02=100");
}

// A leg's JENISKB "01" makes it cash in the type totals, compared as a code: on the
// embedded engine a leg of "01 " counted as bank.
void TestCashBankPosting::cashOrBankReadsAsACode()
{
    QFETCH(Backend, backend);
    QFETCH(QString, jeniskb);
    QFETCH(QString, totals);
    TARVIK_TEST_DATABASE(t, backend);
    Database &db = t.db();
    TARVIK_NO_DBERROR(TransactionGuard guard(db); fillMasterData(db);
                      item(db, kMonth, "KM401", march(2), "D", "1101.0001.", "4101.0001.00", "100.00", "BUNGA", jeniskb);
                      guard.commit());
    TARVIK_NO_DBERROR(QVERIFY(post(db, "01")));
    QCOMPARE(storedTotals(db).value("11001"), totals);
}

void TestCashBankPosting::rangeStart_data()
{
    QTest::addColumn<QString>("dariacc");
    QTest::addColumn<QString>("start");
    QTest::newRow("four characters") << "4100" << "4100";
    QTest::newRow("four and a dot") << "4100." << "4100";
    QTest::newRow("second part blank") << "4100.    .00" << "4100";
    QTest::newRow("whole account") << "4100.0100.00" << "4100.0100";
    QTest::newRow("nine characters") << "4800.0002" << "4800.0002";
    QTest::newRow("empty") << "" << "";
}

void TestCashBankPosting::rangeStart()
{
    QFETCH(QString, dariacc);
    QFETCH(QString, start);
    QCOMPARE(AccKbMap::rangeStart(dariacc), start);
}

void TestCashBankPosting::wholeHalfEven_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("half down to even") << "2.50" << qint64(2);
    QTest::newRow("half up to even") << "3.50" << qint64(4);
    QTest::newRow("negative half to even") << "-2.50" << qint64(-2);
    QTest::newRow("negative half away to even") << "-3.50" << qint64(-4);
    QTest::newRow("100.50") << "100.50" << qint64(100);
    QTest::newRow("101.50") << "101.50" << qint64(102);
    QTest::newRow("below half") << "100.49" << qint64(100);
    QTest::newRow("above half") << "-0.51" << qint64(-1);
    QTest::newRow("beyond 32 bits") << "9999999999999.50" << qint64(10000000000000);
}

void TestCashBankPosting::wholeHalfEven()
{
    QFETCH(QString, amount);
    QFETCH(qint64, whole);
    QCOMPARE(MoneyAmount::parse(amount)->wholeHalfEven(), whole);
}

// Fault: a posting maps the accounts of a type's range to the type (ACCKB) and types the legs
// with it; another clerk deleting the type meanwhile found no mapping yet (the posting had
// not committed) and deleted it, leaving the month's legs and the map on a type that is gone.
// The posting holds the types it reads until it ends: the delete waits, then finds the
// mapping and is refused.
void TestCashBankPosting::typeMappedByARunningPostingStays()
{
    QFETCH(Backend, backend);
    TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
    Database &db = t.db();
    const QString type = QStringLiteral("10001");
    std::optional<TransactionTypes::Type> read;
    TARVIK_NO_DBERROR({
        account(db, QStringLiteral("4101.0001.00"), QStringLiteral("PENDAPATAN"));
        transactionType(db, type, QStringLiteral("PENERIMAAN"), QStringLiteral("4101"), QStringLiteral("4101.9999.99"),
                        QStringLiteral("D"));
        read = TransactionTypes(db).type(type);
    });
    QVERIFY(read.has_value());
    std::unique_ptr<Database> monitor = t.openAnother();
    WriteResult theirs = WriteResult::Done;
    OtherProgram other(t.settings(), [&](Database &theirDb) { theirs = TransactionTypes(theirDb).remove(type, read); });
    TARVIK_NO_DBERROR({
        TransactionGuard posting(db);
        AccKbMap map(db);
        map.load();
        map.extend({});
        other.start();
        other.connected.acquire();
        awaitBlocked(other, *monitor);
        posting.commit();
    });
    QVERIFY(other.wait(QDeadlineTimer(120000)));
    QCOMPARE(other.error, QString());
    QCOMPARE(theirs, WriteResult::MappedByAcckb);
    QCOMPARE(monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM JENISTR WHERE JENISTR = ?"), {type}).toInt(), 1);
    QCOMPARE(monitor->scalar(QStringLiteral("SELECT COUNT(*) FROM ACCKB WHERE JENISTR = ?"), {type}).toInt(), 1);
}

QTEST_MAIN(TestCashBankPosting)
#include "tst_cashbankposting.moc"
