/*
 * Holds the row layout shared by HISGT0 and the monthly ledger tables: values and insertSql list
 * the same sixteen columns in the same order, columns and read agree on the nine columns read back
 * by position, and referenceIs and otherSource give WHERE fragments that both tables use.
 */
#include "transactions/journal/journalrows.h"

#include "platform/db/dialect.h"
#include "platform/db/queryrows.h"
#include "platform/db/dbvalue.h"

namespace journalrows {

QString source()
{
    // Three characters with a trailing blank; otherSource trims and upper-cases SRC, so this still
    // counts as the journal's own source.
    return QStringLiteral("GL ");
}

QVariantList values(const JournalHeader &header, const JournalLine &line)
{
    // The order must match insertSql: SEQNO gets 0, JENISKB, JENISTR and TK empty strings, and
    // [UPDATE] the server day.
    return {header.reference, header.date, line.accno, line.vaKode, line.rate.toVariant(), line.dc,
            line.tramt.toVariant(), line.trava.toVariant(), line.trdesc, 0, source(), QString(), QString(),
            QString(), header.serverDay, header.userName};
}

QString insertSql(const QString &table)
{
    // UPDATE is bracketed because it is an SQL keyword used as a column name.
    return QStringLiteral("INSERT INTO %1 (REFNO, TRDATE, ACCNO, VA_KODE, RATE, DC, TRAMT, TRAVA, TRDESC, SEQNO, "
                          "SRC, JENISKB, JENISTR, TK, [UPDATE], USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?, ?)").arg(table);
}

QString columns()
{
    // read takes these by position 0 to 8, so the order here and in read must stay the same.
    return QStringLiteral("accno, dc, trdesc, tramt, trava, rate, va_kode, trdate, notrx");
}

QList<JournalLine> read(QueryRows &query, bool withNotrx, QDate *firstDate)
{
    QList<JournalLine> lines;
    while (query.next()) {
        JournalLine l;
        l.accno = dbvalue::toText(query.value(0));
        l.dc = dbvalue::toText(query.value(1));
        l.trdesc = dbvalue::toText(query.value(2));
        l.tramt = MoneyAmount::fromVariant(query.value(3));
        l.trava = MoneyAmount::fromVariant(query.value(4));
        l.rate = MoneyAmount::fromVariant(query.value(5));
        l.vaKode = dbvalue::toText(query.value(6));
        // Only the first row sets firstDate; with no rows it keeps whatever the caller had.
        if (firstDate && lines.isEmpty())
            *firstDate = dbvalue::toDate(query.value(7));
        if (withNotrx)
            l.notrx = query.value(8).toLongLong();
        lines << l;
    }
    return lines;
}

QString referenceIs()
{
    return Dialect::codeEquals(QStringLiteral("refno"));
}

QString otherSource()
{
    // ISNULL turns a NULL SRC into an empty string, which is not 'GL' and so counts as another
    // source.
    return QStringLiteral("ISNULL(UPPER(RTRIM(src)), '') <> 'GL'");
}

} // namespace journalrows
