/*
 * Opens a fresh test database on each backend and checks the layout the schema code produces. The
 * checks cover the column order of the tables the program writes by position, named columns of
 * other tables and views, and the first rows a new database holds. They also cover exact cent
 * storage, the three views over the month tables, the indexes on reference and account columns,
 * and the month table names. The helper functions build the expected column lists in the layout
 * tables' order, with series producing numbered runs such as CY01 to CY12.
 */
#include <QTest>

#include "data/datahelpers.h"
#include "data/passwordscrambler.h"
#include "core/texthelpers.h"
#include "data/schema.h"
#include "platform/db/dbvalue.h"
#include "support/indexcheck.h"
#include "support/sampledata.h"
#include "support/testdatabase.h"

namespace {

// Gives the prefix plus each of from..to as two zero-padded digits; series("S_", 0, 12) yields
// S_00 to S_12, thirteen names.
QStringList series(const QString &prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// The column orders the program writes by position, as the layout tables give them.
QStringList gm0() { return QStringList{"ACCNO", "DESC", "LEVEL", "VA_KODE", "POSTING", "PY12"} + series("CY", 1, 12); }
// 3 + 13 + 6 = 22 columns.
QStringList kb()
{
    return QStringList{"ACCNO", "NAME", "VA_KODE"} + series("S_", 0, 12)
           + QStringList{"KB", "FASILITAS", "OPEN", "CLOSE", "JENISKB", "JENISTR"};
}
QStringList jeniskb() { return {"JENISKB", "KETERANGAN", "PAKAIGIRO", "PAKAIRATE", "PAKAIPERIODE"}; }
// 7 + 13 + 31 + 13 + 31 + 1 = 96 columns.
QStringList jenistr()
{
    return QStringList{"JENISTR", "KETERANGAN", "DARIACC", "SDACC", "JUDUL", "LEVEL", "DC"} + series("S_", 0, 12)
           + series("H_", 1, 31) + series("B_", 0, 12) + series("HB_", 1, 31) + QStringList{"SUDAH"};
}
// Shared by the twelve month ledger tables and HISGT0.
QStringList ledgerLines()
{
    return {"REFNO", "TRDATE", "ACCNO", "VA_KODE", "RATE", "DC", "TRAMT", "TRAVA", "TRDESC", "SEQNO", "SRC",
            "JENISKB", "JENISTR", "TK", "UPDATE", "USERID"};
}
// The journal tables' 16 columns. From SRC on they differ from the ledger lines.
QStringList journalLegs()
{
    return {"REFNO", "TRDATE", "ACCNO", "VA_KODE", "RATE", "DC", "TRAMT", "TRAVA", "TRDESC", "SRC", "KD_CAB",
            "TR_POST", "JENISKB", "JENISTR", "TK", "NOURUT"};
}
// Shared by the twelve voucher tables and HISTRANS.
QStringList voucherItems()
{
    return {"PU_NO", "BT_NO", "CEK_NO", "ACCNO", "TR_TYPE", "TRDATE", "DUE_DATE", "DC", "TRAVA", "TRAMT",
            "TRDESC", "VA_KODE", "RATE", "BK_STAT", "KB", "CASH", "SRC", "TR_POST", "KD_CAB", "EOD",
            "KASBANK", "LAWAN", "JENISTR", "RATEBUNGA", "PERIODE1", "PERIODE2", "JENISKB", "NOURUT"};
}
QStringList tl0() { return {"rpcode", "title", "tnote1", "tnote2", "tnote3", "dkode"}; }
QStringList dt0()
{
    return {"RPCODE", "RPNO", "DESC", "LEVEL", "JUDUL", "STARTACC", "ENDACC", "SIGN", "JUMLAH1", "JUMLAH2", "JUMLAH3"};
}
QStringList acckb() { return {"DC", "ACCNO", "DESC", "JENISTR"}; }

// One name per month; monthly("JOURNAL", "") gives JOURNAL01 to JOURNAL12.
QStringList monthly(const QString &prefix, const QString &suffix)
{
    QStringList tables;
    for (const QString &mm : series(QString(), 1, 12))
        tables << prefix + mm + suffix;
    return tables;
}

using sample::journalLeg;
using sample::ledgerLine;

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private slots:
    // Every order-binding table has exactly its columns in order; NOTRX, where the table
    // has it, is the identity column after them. SQLite keeps the spelling; PostgreSQL
    // stores every name in lower case.
    void columnOrder_data()
    {
        addBackendColumn();
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("notrx");
        // Adds one row per backend for each table group.
        const auto rows = [](const char *what, const QStringList &tables, const QStringList &columns, bool notrx) {
            newBackendRows(QString::fromLatin1(what), [=](QTestData &r) { r << tables << columns << notrx; });
        };
        rows("GM0, 18 columns", {"GM0"}, gm0(), false);
        rows("KB, 22 columns", {"KB"}, kb(), false);
        rows("JENISKB, 5 columns", {"JENISKB"}, jeniskb(), false);
        rows("JENISTR, 96 columns", {"JENISTR"}, jenistr(), false);
        rows("[01GT0] .. [12GT0], 16 columns and NOTRX", monthly("[", "GT0]"), ledgerLines(), true);
        rows("JOURNAL01 .. JOURNAL12, 16 columns and NOTRX", monthly("JOURNAL", ""), journalLegs(), true);
        rows("TRANS01 .. TRANS12, 28 columns", monthly("TRANS", ""), voucherItems(), false);
        rows("HISGT0, 16 columns and NOTRX", {"HISGT0"}, ledgerLines(), true);
        rows("HISTRANS, 28 columns and NOTRX", {"HISTRANS"}, voucherItems(), true);
        rows("TL0, 6 columns", {"TL0"}, tl0(), false);
        rows("DT0, 11 columns", {"DT0"}, dt0(), false);
        rows("ACCKB, 4 columns", {"ACCKB"}, acckb(), false);
    }
    void columnOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, tables);
        QFETCH(QStringList, columns);
        QFETCH(bool, notrx);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        // NOTRX follows the listed columns, and only where the table has it.
        QStringList expected = columns;
        if (notrx)
            expected << QStringLiteral("NOTRX");
        if (backend == Backend::Postgres)
            for (QString &name : expected)
                name = name.toLower();
        for (const QString &table : tables) {
            const QList<ColumnInfo> cols = t.db().columns(table);
            QStringList names;
            // Only NOTRX may be an identity column, and only in tables that have it.
            for (const ColumnInfo &c : cols) {
                names << c.name;
                QCOMPARE(c.identity, notrx && c.name.compare(QLatin1String("NOTRX"), Qt::CaseInsensitive) == 0);
            }
            // On a mismatch the message lists the table's actual columns.
            QVERIFY2(names == expected, qPrintable(table + QStringLiteral(": ") + names.join(QLatin1Char(','))));
        }
    }

    void namedColumnsExist_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        const auto rows = [](const char *table, const QStringList &columns) {
            newBackendRows(QString::fromLatin1(table), [=](QTestData &r) { r << QString::fromLatin1(table) << columns; });
        };
        rows("VA0", QStringList{"va_kode", "va_nama"} + series("va", 1, 12));
        rows("TBLUSER", {"namauser", "password", "level"});
        rows("TBLPARAMETER", {"keterangan", "type1", "type2", "type3"});
        rows("ERROR", {"refno", "trdate", "accno", "dc", "tramt", "trdesc", "Kode"});
        rows("tmpNERACA", {"rpno", "urut", "levels", "tDesc", "judul", "signs", "jumlah1", "jumlah2", "jumlah3"});
        rows("tmpRUGILABA", {"rpno", "urut", "levels", "tDesc", "judul", "signs", "jumlah1", "jumlah2", "jumlah3"});
        rows("VIEW_GLALL", {"REFNO", "TRDATE", "ACCNO", "DC", "SRC", "NOTRX"});
        rows("VIEW_GLJOURNAL", {"REFNO", "TRDATE", "ACCNO", "DC", "TRAMT", "TRDESC", "SRC"});
        rows("VIEW_LISTUNBAL", {"REFNO", "DEBET", "KREDIT"});
    }
    // Checks presence only, ignoring case, order and any extra columns, for tables and views whose
    // columns are read by name.
    void namedColumnsExist()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        const QStringList names = t.db().columnNames(table);
        for (const QString &c : columns)
            QVERIFY2(names.contains(c, Qt::CaseInsensitive), qPrintable(table + QLatin1Char('.') + c));
    }

    // What tarvik-initdb leaves in a new database: the local currency, ADMIN with a
    // scrambled password, X_TAHUN; the work tables made at first use are not there yet.
    void firstContents_data()
    {
        addBackendRows(QStringLiteral("new database"));
    }
    void firstContents()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // One currency, code 1, named RUPIAH.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VA0")).toInt(), 1);
        QCOMPARE(getFieldValue(db, QStringLiteral("VA0"), QStringLiteral("va_kode = ?"), QStringLiteral("va_nama"),
                               {QStringLiteral("1")}).toString(),
                 QStringLiteral("RUPIAH"));
        // Each monthly rate va01..va12 is 1.00, that is 100 cents.
        for (const QString &rate : series(QStringLiteral("va"), 1, 12))
            QCOMPARE(MoneyAmount::fromVariant(getFieldValue(db, QStringLiteral("VA0"), QStringLiteral("va_kode = ?"), rate,
                                                            {QStringLiteral("1")})).cents(),
                     qint64(100));

        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER")).toInt(), 1);
        const QString stored = getFieldValue(db, QStringLiteral("TBLUSER"), QStringLiteral("namauser = ?"),
                                             QStringLiteral("password"), {QStringLiteral("ADMIN")}).toString();
        QVERIFY(!stored.isEmpty());
        // The password is not stored as typed. Trimmed and unscrambled, it gives the first login's
        // password.
        QVERIFY(stored != QStringLiteral("admin1"));
        QCOMPARE(decryptText(trimBlanks(stored), scramblingKey()), QStringLiteral("admin1"));
        // ADMIN has level 0.
        QCOMPARE(getFieldValue(db, QStringLiteral("TBLUSER"), QStringLiteral("namauser = ?"), QStringLiteral("level"),
                               {QStringLiteral("ADMIN")}).toInt(), 0);

        QCOMPARE(dbvalue::toDate(getParameter(db, QStringLiteral("X_TAHUN"), QStringLiteral("3"))), QDate(2017, 1, 1));
        // These tables are created at first use, so none exists yet.
        for (const QString &later : {QStringLiteral("tmpERRKB"), QStringLiteral("TEMP_NERACA"), QStringLiteral("TEMP_RUGILABA")})
            QVERIFY(!db.tableExists(later));
        QVERIFY(!tableHasRows(db, QStringLiteral("GM0")));
    }

    // The work table keeps the cents of the lines being entered, as the month's tables do:
    // a whole-number amount column would drop them before the voucher is saved.
    void amountsKeepTheirCents_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("table");
        newBackendRows(QStringLiteral("HISGT0"), [](QTestData &r) { r << QStringLiteral("HISGT0"); });
        newBackendRows(QStringLiteral("[03GT0]"), [](QTestData &r) { r << QStringLiteral("[03GT0]"); });
        newBackendRows(QStringLiteral("JOURNAL03"), [](QTestData &r) { r << QStringLiteral("JOURNAL03"); });
    }
    void amountsKeepTheirCents()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        const QDate day(2017, 3, 1);
        // The journal tables order their columns differently, so their row comes from journalLeg.
        const QVariantList row = table == QLatin1String("JOURNAL03") ? journalLeg(QStringLiteral("CR0300001"), QStringLiteral("D"), QStringLiteral("1234.56"), day)
                                                                     : ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("1234.56"), day);
        t.db().insertRow(table, row);
        QueryRows q = t.db().exec(QStringLiteral("SELECT TRAMT, TRAVA FROM %1").arg(table));
        QVERIFY(q.next());
        QCOMPARE(MoneyAmount::fromVariant(q.value(0)).toPlainString(), QStringLiteral("1234.56"));
        QCOMPARE(MoneyAmount::fromVariant(q.value(1)).toPlainString(), QStringLiteral("1234.56"));
        // A whole-cent parameter finds the row, so stored and bound amounts compare exactly.
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRAMT = ?").arg(table),
                               {MoneyAmount::fromCents(123456).toVariant()}).toInt(),
                 1);
    }

    // The three views read the journal lines; redefined for month 7 they read [07GT0] and
    // JOURNAL07; VIEW_LISTUNBAL sums each voucher over both tables.
    void viewsWork_data()
    {
        addBackendRows(QStringLiteral("July"));
    }
    void viewsWork()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QDate july(2017, 7, 14);
        // Five rows in all: JV1 has two lines in [07GT0] and one in JOURNAL07, BR0700001 has one
        // in JOURNAL07, and there is one January ledger line.
        db.insertRow(QStringLiteral("[07GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QStringLiteral("100.00"), july));
        db.insertRow(QStringLiteral("[07GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("C"), QStringLiteral("60.00"), july));
        db.insertRow(QStringLiteral("JOURNAL07"), journalLeg(QStringLiteral("JV1"), QStringLiteral("C"), QStringLiteral("40.00"), july));
        db.insertRow(QStringLiteral("JOURNAL07"), journalLeg(QStringLiteral("BR0700001"), QStringLiteral("D"), QStringLiteral("5.00"), july));
        db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV9"), QStringLiteral("D"), QStringLiteral("1.00"), QDate(2017, 1, 2)));

        // VIEW_GLALL sees all five rows, across months and both table kinds.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_GLALL")).toInt(), 5);
        // Only two of the July rows carry source GL.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_GLALL WHERE %1 AND TRDATE >= ? AND TRDATE < ?")
                               .arg(Dialect::codeEquals(QStringLiteral("SRC"))),
                           {QStringLiteral("GL"), QDate(2017, 7, 1), QDate(2017, 8, 1)}).toInt(),
                 2);
        // Before redefinition the count matches the single January line.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_GLJOURNAL")).toInt(), 1);

        // Both views are rebuilt over month 7.
        db.redefineView(QStringLiteral("VIEW_GLJOURNAL"), schema::glJournalViewSelect(7));
        db.redefineView(QStringLiteral("VIEW_LISTUNBAL"), schema::listUnbalanceViewSelect(7));
        // Now the view counts the two [07GT0] rows and the two JOURNAL07 rows.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_GLJOURNAL")).toInt(), 4);
        QueryRows q = db.exec(QStringLiteral("SELECT REFNO, DEBET, KREDIT FROM VIEW_LISTUNBAL ORDER BY REFNO"));
        QVERIFY(q.next());
        // BR0700001 has only its 5.00 debit.
        QCOMPARE(q.value(0).toString(), QStringLiteral("BR0700001"));
        QCOMPARE(MoneyAmount::fromVariant(q.value(1)).cents(), qint64(500));
        QCOMPARE(MoneyAmount::fromVariant(q.value(2)).cents(), qint64(0));
        QVERIFY(q.next());
        // JV1 has a 100.00 debit against 60.00 plus 40.00 of credits across the two tables, so it
        // balances.
        QCOMPARE(q.value(0).toString(), QStringLiteral("JV1"));
        QCOMPARE(MoneyAmount::fromVariant(q.value(1)).cents(), qint64(10000));
        QCOMPARE(MoneyAmount::fromVariant(q.value(2)).cents(), qint64(10000));
        QVERIFY(!q.next());
        // Only BR0700001 is unbalanced.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(refno) AS TOTALROW FROM VIEW_LISTUNBAL WHERE DEBET-KREDIT<>0")).toInt(), 1);
    }

    // Fault: on SQLite the view summed REAL values, so a voucher of 0.10 + 0.20 against
    // 0.30 counted as unbalanced (0.30000000000000004 <> 0.3).
    void unbalanceViewSumsExactly_data()
    {
        addBackendRows(QStringLiteral("odd cents"));
    }
    void unbalanceViewSumsExactly()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QDate day(2017, 1, 9);
        // JV1's debits in cents: 10 + 20 + 123456707 + 1 + 2 + 4 = 123456744.
        for (const char *amount : {"0.10", "0.20", "1234567.07", "0.01", "0.02", "0.04"})
            db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV1"), QStringLiteral("D"), QLatin1String(amount), day));
        // Its credits, in the journal table: 30 + 123456714 = 123456744 cents.
        for (const char *amount : {"0.30", "1234567.14"})
            db.insertRow(QStringLiteral("JOURNAL01"), journalLeg(QStringLiteral("JV1"), QStringLiteral("C"), QLatin1String(amount), day));
        // JV2 balances within the ledger table alone: 0.10 + 0.20 against 0.30.
        db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), QStringLiteral("0.10"), day));
        db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV2"), QStringLiteral("D"), QStringLiteral("0.20"), day));
        db.insertRow(QStringLiteral("[01GT0]"), ledgerLine(QStringLiteral("JV2"), QStringLiteral("C"), QStringLiteral("0.30"), day));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(refno) AS TOTALROW FROM VIEW_LISTUNBAL WHERE DEBET-KREDIT<>0")).toInt(), 0);
        // Both vouchers balance by plain equality too, not only by a zero difference.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEW_LISTUNBAL WHERE DEBET = KREDIT")).toInt(), 2);
        QCOMPARE(MoneyAmount::fromVariant(db.scalar(QStringLiteral("SELECT DEBET FROM VIEW_LISTUNBAL WHERE REFNO = 'JV1'"))).toPlainString(),
                 QStringLiteral("1234567.44"));
    }

    // Each month and work table carries an index on its reference and one on its account,
    // and a code comparison of either column is answered through it.
    void indexesServeCodeComparisons_data() { addBackendRows(QStringLiteral("new database")); }
    // Each month, journal and voucher table, and each of the two history tables, has exactly two
    // indexes. They are named IX_ plus the table name without brackets, one for the account and
    // one for the reference column: BT_NO in voucher tables, REFNO elsewhere.
    void indexesServeCodeComparisons()
    {
        QFETCH(Backend, backend);
        TARVIK_TEST_DATABASE(t, backend);
        Database &db = t.db();
        QStringList tables = monthly("[", "GT0]") + monthly("JOURNAL", "") + monthly("TRANS", "");
        tables << "HISGT0" << "HISTRANS";
        for (const QString &table : tables) {
            QString bare = table;
            bare.remove('[').remove(']');
            const QString reference = bare.startsWith("TRANS") || bare == "HISTRANS" ? "BT_NO" : "REFNO";
            // Expected in the order indexNames gives them, ACCNO before the reference.
            QCOMPARE(indexNames(db, table), QStringList({"IX_" + bare + "_ACCNO", "IX_" + bare + "_" + reference}));
        }
        const struct { const char *table; const char *column; const char *index; } uses[] = {
            {"[05GT0]", "REFNO", "IX_05GT0_REFNO"}, {"[05GT0]", "ACCNO", "IX_05GT0_ACCNO"},
            {"JOURNAL12", "REFNO", "IX_JOURNAL12_REFNO"}, {"TRANS01", "BT_NO", "IX_TRANS01_BT_NO"},
            {"HISGT0", "REFNO", "IX_HISGT0_REFNO"}, {"HISTRANS", "ACCNO", "IX_HISTRANS_ACCNO"}};
        for (const auto &u : uses) {
            // Dialect::codeEquals builds the engine's comparison of a code column against one
            // parameter, and the plan for that query must name the index.
            const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(u.table, Dialect::codeEquals(u.column));
            // Probed with a lower-case value that ends in a blank.
            QVERIFY2(planUsesIndex(db, sql, {"jv-01 "}, u.index), u.index);
        }
    }

    void monthlyNames()
    {
        // Months are two digits. Ledger table names carry their brackets; journal and voucher
        // names do not.
        QCOMPARE(schema::ledgerTableName(3), QStringLiteral("[03GT0]"));
        QCOMPARE(schema::ledgerTableName(12), QStringLiteral("[12GT0]"));
        QCOMPARE(schema::journalTableName(7), QStringLiteral("JOURNAL07"));
        QCOMPARE(schema::transTableName(7), QStringLiteral("TRANS07"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
