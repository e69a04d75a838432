/*
 * Describes the branch database as data, builds the table and index lists once, and renders them
 * as SQL. Tables and indexes are plain structs: createTableSql and createIndexSql turn them into
 * statements, going through the connection's Dialect for table definitions. The view SELECTs are
 * built from the month table names. createAll runs the tables, then the indexes, then the views
 * inside one WriteTransaction. Names are compared with brackets removed and case ignored, so
 * "[01GT0]", "01gt0" and "01GT0" find the same table.
 */
#include "data/schema.h"

#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"

namespace schema {

namespace {

// Removes every square bracket, not only a surrounding pair, so names can be compared without
// their SQL quoting.
QString bareName(const QString &name)
{
    QString bare = name;
    return bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
}

// Appends one column per number from `from` to `to` inclusive; for example, "CY", 1, 12 adds CY01
// to CY12. If from is greater than to, nothing is added.
void addSeries(QList<Column> &columns, const QString &prefix, int from, int to, const QString &type)
{
    for (int i = from; i <= to; ++i)
        columns << Column{prefix + twoDigits(i), type};
}

// The money type shared by TRAMT and TRAVA in the ledger, journal and item tables and by the
// balance series.
const QString amount = QStringLiteral("NUMERIC(18,2)");

// Columns of each month's [mmGT0] ledger and of HISGT0. NOTRX comes last and carries the IDENTITY
// marker, which createTableSql turns into the dialect's auto-numbered column.
QList<Column> ledgerColumns()
{
    return {{"REFNO", "VARCHAR(15)"}, {"TRDATE", "DATETIME"},   {"ACCNO", "VARCHAR(12)"},
            {"VA_KODE", "CHAR(1)"},   {"RATE", "SMALLMONEY"},   {"DC", "CHAR(1)"},
            {"TRAMT", amount},        {"TRAVA", amount},        {"TRDESC", "VARCHAR(60)"},
            {"SEQNO", "INT"},         {"SRC", "CHAR(3)"},       {"JENISKB", "CHAR(2)"},
            {"JENISTR", "CHAR(5)"},   {"TK", "CHAR(1)"},        {"UPDATE", "DATETIME"},
            {"USERID", "VARCHAR(30)"}, {"NOTRX", "IDENTITY"}};
}

// Differs from the ledger in RATE (MONEY) and a shorter TRDESC. It has KD_CAB, TR_POST and NOURUT
// instead of SEQNO, UPDATE and USERID.
QList<Column> journalColumns()
{
    return {{"REFNO", "VARCHAR(15)"}, {"TRDATE", "DATETIME"}, {"ACCNO", "VARCHAR(12)"},
            {"VA_KODE", "CHAR(1)"},   {"RATE", "MONEY"},      {"DC", "CHAR(1)"},
            {"TRAMT", amount},        {"TRAVA", amount},      {"TRDESC", "VARCHAR(50)"},
            {"SRC", "CHAR(3)"},       {"KD_CAB", "CHAR(1)"},  {"TR_POST", "BIT"},
            {"JENISKB", "CHAR(2)"},   {"JENISTR", "CHAR(5)"}, {"TK", "CHAR(1)"},
            {"NOURUT", "CHAR(3)"},    {"NOTRX", "IDENTITY"}};
}

// Cash/bank item columns for TRANSmm. There is no NOTRX here; only HISTRANS adds one.
QList<Column> transColumns()
{
    return {{"PU_NO", "CHAR(5)"},      {"BT_NO", "VARCHAR(11)"},   {"CEK_NO", "VARCHAR(12)"},
            {"ACCNO", "VARCHAR(12)"},  {"TR_TYPE", "CHAR(2)"},     {"TRDATE", "DATETIME"},
            {"DUE_DATE", "DATETIME"},  {"DC", "CHAR(1)"},          {"TRAVA", amount},
            {"TRAMT", amount},         {"TRDESC", "VARCHAR(50)"},  {"VA_KODE", "CHAR(1)"},
            {"RATE", "SMALLMONEY"},    {"BK_STAT", "CHAR(5)"},     {"KB", "CHAR(1)"},
            {"CASH", "BIT"},           {"SRC", "CHAR(3)"},         {"TR_POST", "BIT"},
            {"KD_CAB", "CHAR(1)"},     {"EOD", "BIT"},             {"KASBANK", "VARCHAR(12)"},
            {"LAWAN", "VARCHAR(12)"},  {"JENISTR", "CHAR(3)"},     {"RATEBUNGA", "SMALLMONEY"},
            {"PERIODE1", "DATETIME"},  {"PERIODE2", "DATETIME"},   {"JENISKB", "CHAR(2)"},
            {"NOURUT", "CHAR(3)"}};
}

// List order is creation order, because createAll creates the tables in exactly this sequence.
QList<Table> buildTables()
{
    QList<Table> t;

    QList<Column> gm0 = {{"ACCNO", "VARCHAR(12)"}, {"DESC", "VARCHAR(50)"}, {"LEVEL", "INT"},
                         {"VA_KODE", "VARCHAR(1)"}, {"POSTING", "BIT"},      {"PY12", amount}};
    addSeries(gm0, "CY", 1, 12, amount);
    t << Table{"GM0", gm0};

    QList<Column> va0 = {{"va_kode", "VARCHAR(1)"}, {"va_nama", "VARCHAR(30)"}};
    addSeries(va0, "va", 1, 12, "MONEY");
    t << Table{"VA0", va0};

    QList<Column> kb = {{"ACCNO", "VARCHAR(10)"}, {"NAME", "VARCHAR(30)"}, {"VA_KODE", "VARCHAR(1)"}};
    // Because the series starts at 0, S_00 to S_12 gives thirteen columns.
    addSeries(kb, "S_", 0, 12, amount);
    kb << Column{"KB", "VARCHAR(1)"} << Column{"FASILITAS", "FLOAT"} << Column{"OPEN", "DATETIME"}
       << Column{"CLOSE", "DATETIME"} << Column{"JENISKB", "VARCHAR(2)"} << Column{"JENISTR", "VARCHAR(5)"};
    t << Table{"KB", kb};

    t << Table{"JENISKB", {{"JENISKB", "VARCHAR(2)"}, {"KETERANGAN", "VARCHAR(30)"},
                           {"PAKAIGIRO", "VARCHAR(1)"}, {"PAKAIRATE", "VARCHAR(1)"},
                           {"PAKAIPERIODE", "VARCHAR(1)"}}};

    QList<Column> jenistr = {{"JENISTR", "VARCHAR(5)"}, {"KETERANGAN", "VARCHAR(40)"},
                             {"DARIACC", "VARCHAR(12)"}, {"SDACC", "VARCHAR(12)"},
                             {"JUDUL", "VARCHAR(1)"},   {"LEVEL", "INT"},
                             {"DC", "VARCHAR(1)"}};
    addSeries(jenistr, "S_", 0, 12, amount);
    // JENISTR gets 13 + 31 + 13 + 31 = 88 amount columns, in the order S_00..S_12, H_01..H_31,
    // B_00..B_12, HB_01..HB_31.
    addSeries(jenistr, "H_", 1, 31, amount);
    addSeries(jenistr, "B_", 0, 12, amount);
    addSeries(jenistr, "HB_", 1, 31, amount);
    jenistr << Column{"SUDAH", "VARCHAR(10)"};
    t << Table{"JENISTR", jenistr};

    t << Table{"TBLUSER", {{"namauser", "VARCHAR(30)"}, {"password", "VARCHAR(20)"}, {"level", "SMALLINT"}}};
    t << Table{"TBLPARAMETER", {{"keterangan", "VARCHAR(20)"}, {"type1", "VARCHAR(100)"},
                                {"type2", "MONEY"}, {"type3", "DATETIME"}}};

    t << Table{"TL0", {{"rpcode", "VARCHAR(2)"}, {"title", "VARCHAR(30)"}, {"tnote1", "VARCHAR(50)"},
                       {"tnote2", "VARCHAR(50)"}, {"tnote3", "VARCHAR(50)"}, {"dkode", "VARCHAR(1)"}}};
    t << Table{"DT0", {{"RPCODE", "VARCHAR(2)"}, {"RPNO", "VARCHAR(5)"}, {"DESC", "VARCHAR(30)"},
                       {"LEVEL", "INT"}, {"JUDUL", "VARCHAR(1)"}, {"STARTACC", "VARCHAR(12)"},
                       {"ENDACC", "VARCHAR(12)"}, {"SIGN", "VARCHAR(1)"}, {"JUMLAH1", amount},
                       {"JUMLAH2", amount}, {"JUMLAH3", amount}}};

    // 36 month tables follow in three runs of twelve: [01GT0] to [12GT0], then JOURNAL01 to
    // JOURNAL12, then TRANS01 to TRANS12.
    for (int m = 1; m <= 12; ++m)
        t << Table{ledgerTableName(m), ledgerColumns()};
    for (int m = 1; m <= 12; ++m)
        t << Table{journalTableName(m), journalColumns()};
    for (int m = 1; m <= 12; ++m)
        t << Table{transTableName(m), transColumns()};

    // Work tables of vouchers being entered; the ledger's amounts keep their cents here too.
    t << Table{"HISGT0", ledgerColumns()};
    QList<Column> histrans = transColumns();
    // HISTRANS is the only table with the trans layout plus NOTRX.
    histrans << Column{"NOTRX", "IDENTITY"};
    t << Table{"HISTRANS", histrans};

    t << Table{"ACCKB", {{"DC", "CHAR(1)"}, {"ACCNO", "VARCHAR(12)"}, {"DESC", "VARCHAR(50)"},
                         {"JENISTR", "CHAR(5)"}}};
    t << Table{"ERROR", {{"refno", "VARCHAR(15)"}, {"trdate", "DATETIME"}, {"accno", "VARCHAR(12)"},
                         {"dc", "CHAR(1)"}, {"tramt", amount}, {"trdesc", "VARCHAR(60)"},
                         {"Kode", "CHAR(1)"}}};

    const QList<Column> statementRaw = {{"rpno", "VARCHAR(5)"}, {"urut", "INT"}, {"levels", "INT"},
                                        {"tDesc", "VARCHAR(50)"}, {"judul", "CHAR(1)"},
                                        {"signs", "CHAR(1)"}, {"jumlah1", amount},
                                        {"jumlah2", amount}, {"jumlah3", amount}};
    // Both statement work tables share the same column list.
    t << Table{"tmpNERACA", statementRaw} << Table{"tmpRUGILABA", statementRaw};
    return t;
}

} // namespace

// The name starts with a digit, so it is returned already bracketed for SQL. bareName strips the
// brackets for comparisons and index names.
QString ledgerTableName(int month)
{
    return QStringLiteral("[") + twoDigits(month) + QStringLiteral("GT0]");
}

QString journalTableName(int month)
{
    return QStringLiteral("JOURNAL") + twoDigits(month);
}

QString transTableName(int month)
{
    return QStringLiteral("TRANS") + twoDigits(month);
}

QList<Table> tables()
{
    // The list of 51 tables is built on the first call. Each call returns a QList copy, which
    // shares its data implicitly.
    static const QList<Table> all = buildTables();
    return all;
}

// A linear search over tables(). An unknown name returns a default Table with an empty name and no
// columns.
Table table(const QString &name)
{
    for (const Table &t : tables()) {
        if (bareName(t.name).compare(bareName(name), Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

QString createTableSql(const Database &db, const Table &table)
{
    const Dialect &d = db.dialect();
    QStringList defs;
    for (const Column &c : table.columns) {
        // IDENTITY is a marker, not a type. The dialect writes the whole column definition for it,
        // name included.
        if (c.type == QLatin1String("IDENTITY"))
            defs << d.identityColumn(c.name);
        else
            defs << d.quoteName(c.name) + QLatin1Char(' ') + d.columnType(c.type);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quoteName(table.name), defs.join(QStringLiteral(", ")));
}

namespace {

// Two indexes per keyed table, the reference column first and then ACCNO, so 38 tables give 76
// indexes. For example, [03GT0] gives IX_03GT0_REFNO and IX_03GT0_ACCNO; the name uses the bare
// table name, while the table field keeps its brackets for SQL.
QList<Index> buildIndexes()
{
    struct Keyed { QString table; QString reference; };
    QList<Keyed> keyed;
    for (int m = 1; m <= 12; ++m)
        keyed << Keyed{ledgerTableName(m), QStringLiteral("REFNO")};
    for (int m = 1; m <= 12; ++m)
        keyed << Keyed{journalTableName(m), QStringLiteral("REFNO")};
    for (int m = 1; m <= 12; ++m)
        keyed << Keyed{transTableName(m), QStringLiteral("BT_NO")};
    keyed << Keyed{QStringLiteral("HISGT0"), QStringLiteral("REFNO")}
          << Keyed{QStringLiteral("HISTRANS"), QStringLiteral("BT_NO")};
    QList<Index> all;
    for (const Keyed &k : keyed) {
        for (const QString &column : {k.reference, QStringLiteral("ACCNO")})
            all << Index{QStringLiteral("IX_%1_%2").arg(bareName(k.table), column), k.table, column};
    }
    return all;
}

} // namespace

QList<Index> indexes()
{
    static const QList<Index> all = buildIndexes();
    return all;
}

QList<Index> indexesOf(const QString &table)
{
    QList<Index> found;
    for (const Index &i : indexes()) {
        if (bareName(i.table).compare(bareName(table), Qt::CaseInsensitive) == 0)
            found << i;
    }
    return found;
}

QString createIndexSql(const Index &index)
{
    // The indexed expression is UPPER(RTRIM(column)), the same form that code comparisons use. The
    // index name, table and column are inserted as they are, with no dialect quoting.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (UPPER(RTRIM(%3)))")
        .arg(index.name, index.table, index.column);
}

QString glJournalViewSelect(int month)
{
    // UNION ALL keeps every line from both tables, including identical ones.
    return QStringLiteral("SELECT REFNO,TRDATE,ACCNO,DC,TRAMT,TRDESC,SRC FROM %1 UNION ALL "
                          "SELECT REFNO,TRDATE,ACCNO,DC,TRAMT,TRDESC,SRC FROM %2")
        .arg(ledgerTableName(month), journalTableName(month));
}

QString listUnbalanceViewSelect(int month)
{
    // One row per reference of the month's journal-voucher lines and cash/bank legs, with the
    // debits and credits of both tables. One grouping pass: the view totals every voucher of
    // the month, so reading both tables once is the least it can cost (the REFNO indexes
    // find one voucher's lines; a sum per reference would look every voucher up in turn,
    // per table). Sums are exact, so that "DEBET<>KREDIT" finds only vouchers that really differ. Lines without
    // a reference add to no voucher: their row shows 0 and 0. A reference is a code: its
    // spellings that differ in case or trailing blanks are one voucher, shown with the lowest.
    const QString side = QStringLiteral("CASE WHEN REFNO IS NOT NULL AND %1 THEN TRAMT END");
    // For example, a ledger line with REFNO "a1" and a 100 debit, and a journal line with REFNO
    // "A1  " and a 100 credit, fall into one group showing DEBET 100 and KREDIT 100. ISNULL gives
    // 0 for a side with no lines, because the CASE yields NULL for them and a sum over only NULLs
    // is NULL.
    return QStringLiteral(
               "SELECT MIN(REFNO) AS REFNO, ISNULL(%3, 0) AS DEBET, ISNULL(%4, 0) AS KREDIT "
               "FROM (SELECT REFNO, DC, TRAMT FROM %1 UNION ALL SELECT REFNO, DC, TRAMT FROM %2) A "
               "GROUP BY UPPER(RTRIM(REFNO))")
        .arg(ledgerTableName(month), journalTableName(month),
             Dialect::exactSum(side.arg(Dialect::debitCondition(QStringLiteral("DC")))),
             Dialect::exactSum(side.arg(Dialect::creditCondition(QStringLiteral("DC")))));
}

// 24 SELECTs: the twelve monthly ledgers first, then the twelve journals. The TRANS tables are not
// included.
QString glAllViewSelect()
{
    QStringList parts;
    const QString cols = QStringLiteral("REFNO,TRDATE,ACCNO,VA_KODE,RATE,DC,TRAMT,TRAVA,TRDESC,SRC,"
                                        "JENISKB,JENISTR,TK,NOTRX");
    for (int m = 1; m <= 12; ++m)
        parts << QStringLiteral("SELECT %1 FROM %2").arg(cols, ledgerTableName(m));
    for (int m = 1; m <= 12; ++m)
        parts << QStringLiteral("SELECT %1 FROM %2").arg(cols, journalTableName(m));
    return parts.join(QStringLiteral(" UNION ALL "));
}

void createAll(Database &db)
{
    // Tables come first because the indexes need them, and the views come last because they read
    // the month tables.
    WriteTransaction guard(db);
    for (const Table &t : tables())
        db.execute(createTableSql(db, t));
    for (const Index &i : indexes())
        db.execute(createIndexSql(i));
    db.execute(QStringLiteral("CREATE VIEW VIEW_GLALL AS ") + glAllViewSelect());
    // The two per-month views are created for month 1.
    db.execute(QStringLiteral("CREATE VIEW VIEW_GLJOURNAL AS ") + glJournalViewSelect(1));
    db.execute(QStringLiteral("CREATE VIEW VIEW_LISTUNBAL AS ") + listUnbalanceViewSelect(1));
    guard.commit();
}

} // namespace schema
