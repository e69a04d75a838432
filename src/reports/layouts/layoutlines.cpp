/*
 * Reads and writes table DT0 through parameterized SQL built once from shared pieces. kSelectGrid
 * and lineOf agree on column order, and every read of a whole line goes through both. Each write
 * opens a WriteTransaction and checks the key with find. For a change, and for a delete of the
 * line the screen read, checkAsRead first compares the stored line with that reading. Writes
 * commit only on the path that writes.
 */
#include "reports/layouts/layoutlines.h"

#include "core/moneyamount.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/recordset.h"
#include "tables/rowasread.h"

namespace {

// Binds two parameters, code first and number second, in every query built on it.
const QString kPair = Dialect::codeEquals(QStringLiteral("rpcode")) + QStringLiteral(" AND ")
                      + Dialect::codeEquals(QStringLiteral("rpno"));

// The column order here is the order lineOf reads by index.
const QString kSelectGrid = QStringLiteral(R"(
    SELECT rpcode, rpno, [desc], [Level], Judul, startacc, endacc, Sign FROM DT0)");
const QString kOfCode = QStringLiteral(" WHERE ") + Dialect::codeEquals(QStringLiteral("rpcode"));
const QString kGridOrder = QStringLiteral(" ORDER BY rpcode, rpno");

const QString kLine = kSelectGrid + QStringLiteral(" WHERE ") + kPair;

const QString kFind = QStringLiteral(R"(
    SELECT rpno AS kode, [desc] AS ket FROM DT0 WHERE )") + kPair;

// Every column is selected, so the Recordset can update the row in place.
const QString kEdited = QStringLiteral(R"(
    SELECT * FROM DT0 WHERE )") + kPair;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM DT0 WHERE )") + kPair;

// The line of a row read with kSelectGrid.
LayoutLines::Line lineOf(const QueryRows &q)
{
    // Level goes through toOptionalInt, so NULL becomes none. Every other column becomes text.
    return {dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
            dbvalue::toOptionalInt(q.value(3)), dbvalue::toText(q.value(4)), dbvalue::toText(q.value(5)),
            dbvalue::toText(q.value(6)), dbvalue::toText(q.value(7))};
}

bool plus(const QString &sign)
{
    // Everything but "+", empty included, counts as minus, so "" and "-" compare equal in
    // sameLine.
    return sign == QLatin1String("+");
}

// Writes the key columns too, so a change can move a line to another code or number. The amounts
// are not touched.
void writeColumns(Recordset &rs, const LayoutLines::Line &line)
{
    rs.setValue(QStringLiteral("RPCODE"), line.rpcode);
    rs.setValue(QStringLiteral("RPNO"), line.rpno);
    rs.setValue(QStringLiteral("DESC"), line.desc);
    rs.setValue(QStringLiteral("LEVEL"), dbvalue::fromOptional(line.level));
    rs.setValue(QStringLiteral("JUDUL"), line.judul);
    rs.setValue(QStringLiteral("STARTACC"), line.startacc);
    rs.setValue(QStringLiteral("ENDACC"), line.endacc);
    rs.setValue(QStringLiteral("SIGN"), line.sign);
}

} // namespace

bool LayoutLines::sameKey(const Key &a, const Key &b)
{
    return sameCode(a.rpcode, b.rpcode) && sameCode(a.rpno, b.rpno);
}

bool LayoutLines::sameLine(const Line &a, const Line &b)
{
    return sameKey(a.key(), b.key()) && a.desc == b.desc && a.level == b.level && a.judul == b.judul
           && a.startacc == b.startacc && a.endacc == b.endacc && plus(a.sign) == plus(b.sign);
}

QList<LayoutLines::Line> LayoutLines::gridRows(const QString &filter) const
{
    const bool all = filter == allCodes();
    // For allCodes() the WHERE clause and its parameter are both left out. Any other filter binds
    // one code.
    QueryRows q = m_db.exec(kSelectGrid + (all ? QString() : kOfCode) + kGridOrder,
                            all ? QVariantList() : QVariantList{filter});
    QList<Line> rows;
    while (q.next())
        rows << lineOf(q);
    return rows;
}

std::optional<LayoutLines::Line> LayoutLines::line(const Key &key) const
{
    return rowasread::read(m_db, kLine, {key.rpcode, key.rpno}, lineOf);
}

WriteResult LayoutLines::checkAsRead(const Line &read) const
{
    return rowasread::check(m_db, kLine, {read.rpcode, read.rpno}, lineOf, sameLine, read);
}

std::optional<FoundCode> LayoutLines::find(const Key &key) const
{
    QueryRows q = m_db.exec(kFind, {key.rpcode, key.rpno});
    // Only the first matching row is used.
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

WriteResult LayoutLines::add(const Line &line)
{
    WriteTransaction transaction(m_db);
    // Runs inside the transaction, so the check and the insert happen together; returning here
    // leaves it uncommitted.
    if (find(line.key()))
        return WriteResult::CodeTaken;
    const QVariant zero = MoneyAmount().toVariant();
    // Eleven values in table order; the last three are the amounts, each set to a default
    // MoneyAmount.
    m_db.insertRow(QStringLiteral("DT0"), {line.rpcode, line.rpno, line.desc, dbvalue::fromOptional(line.level),
                                           line.judul, line.startacc, line.endacc, line.sign, zero, zero, zero});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutLines::change(const Line &read, const Line &line)
{
    WriteTransaction transaction(m_db);
    // A line that keeps its own key is never reported as taken.
    if (!sameKey(line.key(), read.key())) {
        if (find(line.key()))
            return WriteResult::CodeTaken;
    }
    if (const WriteResult held = checkAsRead(read); held != WriteResult::Done)
        return held;
    // The row is opened by the old key; writeColumns may then give it a new one.
    Recordset rs(m_db, kEdited, {read.rpcode, read.rpno});
    writeColumns(rs, line);
    rs.update();
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutLines::remove(const Key &key, const std::optional<Line> &read)
{
    WriteTransaction transaction(m_db);
    // A line read under another key is not checked.
    if (read && sameKey(read->key(), key))
        if (const WriteResult held = checkAsRead(*read); held != WriteResult::Done)
            return held;
    if (!find(key))
        return WriteResult::NotFound;
    // The number is bound with its blanks trimmed; the code is bound as passed.
    m_db.execute(kDelete, {key.rpcode, trimBlanks(key.rpno)});
    transaction.commit();
    return WriteResult::Done;
}
