/*
 * Reads and writes the layout titles of table TL0 through SQL texts built once when the program
 * loads. Every read turns a row of kColumns into a Title through titleOf. Every write opens a
 * WriteTransaction, runs its checks, and then writes and commits; a check that fails returns
 * before commit. change and remove first pass the title the screen read through checkAsRead, which
 * reads the stored row again and compares it with sameTitle. The texts are written trimmed, while
 * rpcode and dkode are written as given.
 */
#include "reports/layouts/layouttitles.h"

#include "data/datahelpers.h"
#include "core/texthelpers.h"
#include "data/writetransaction.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "tables/rowasread.h"

namespace {

// The column order is fixed: rpcode 0, title 1, dkode 2, tnote1 to tnote3 at 3 to 5. titleOf reads
// the columns by these positions.
const QString kColumns = QStringLiteral("SELECT rpcode, title, dkode, tnote1, tnote2, tnote3 FROM TL0");

const QString kSelectGrid = kColumns + QStringLiteral(" ORDER BY rpcode");

const QString kTitle = kColumns + QStringLiteral(" WHERE ") + Dialect::codeEquals(QStringLiteral("rpcode"));

// The aliases kode and ket name the two columns that find reads into FoundCode.
const QString kFind = QStringLiteral(R"(
    SELECT rpcode AS kode, title AS ket FROM TL0 WHERE )") + Dialect::codeEquals(QStringLiteral("rpcode"));

const QString kCodes = QStringLiteral(R"(
    SELECT rpcode FROM TL0 ORDER BY rpcode)");

const QString kUpdate = QStringLiteral(R"(
    UPDATE TL0 SET title = ?, tnote1 = ?, tnote2 = ?, tnote3 = ?, dkode = ? WHERE )")
                        + Dialect::codeEquals(QStringLiteral("rpcode"));

const QString kDelete = QStringLiteral(R"(
    DELETE FROM TL0 WHERE )") + Dialect::codeEquals(QStringLiteral("rpcode"));

// The title of a row read with kColumns.
LayoutTitles::Title titleOf(const QueryRows &q)
{
    // Columns are mapped to Title's member order, so dkode (column 2) comes last. For example, the
    // row ("A1", "Neraca", "N", "x", "y", "z") gives tnote1 "x" and dkode "N".
    return {dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(3)),
            dbvalue::toText(q.value(4)), dbvalue::toText(q.value(5)), dbvalue::toText(q.value(2))};
}

bool balanceSheet(const QString &dkode)
{
    // Only the exact text "N" counts. "L", an empty text and "n" all count as not balance sheet,
    // so sameTitle treats them as the same kind.
    return dkode == QLatin1String("N");
}

} // namespace

bool LayoutTitles::sameTitle(const Title &a, const Title &b)
{
    // Texts compare after trimBlanks, so " Aktiva " equals "Aktiva". The codes compare through
    // sameCode.
    return sameCode(a.rpcode, b.rpcode) && trimBlanks(a.title) == trimBlanks(b.title)
           && trimBlanks(a.tnote1) == trimBlanks(b.tnote1) && trimBlanks(a.tnote2) == trimBlanks(b.tnote2)
           && trimBlanks(a.tnote3) == trimBlanks(b.tnote3) && balanceSheet(a.dkode) == balanceSheet(b.dkode);
}

QList<LayoutTitles::Title> LayoutTitles::gridRows() const
{
    QList<Title> rows;
    QueryRows q = m_db.exec(kSelectGrid);
    while (q.next())
        rows << titleOf(q);
    return rows;
}

std::optional<LayoutTitles::Title> LayoutTitles::title(const QString &rpcode) const
{
    // This uses the same SQL column list and the same mapping as gridRows, so title() and a grid
    // row read one code the same way.
    return rowasread::read(m_db, kTitle, {rpcode}, titleOf);
}

WriteResult LayoutTitles::checkAsRead(const std::optional<Title> &read, const QString &rpcode) const
{
    // There is nothing to compare when no reading is given or the reading is of another code. That
    // case is Done, and the write goes on to its own checks.
    if (!read || !sameCode(read->rpcode, rpcode))
        return WriteResult::Done;
    // The row is read again by the code as read, then compared with the reading through sameTitle.
    // Any result other than Done goes back to the caller unchanged.
    return rowasread::check(m_db, kTitle, {read->rpcode}, titleOf, sameTitle, *read);
}

bool LayoutTitles::isEmpty() const
{
    return !tableHasRows(m_db, QStringLiteral("TL0"));
}

std::optional<FoundCode> LayoutTitles::find(const QString &rpcode) const
{
    QueryRows q = m_db.exec(kFind, {rpcode});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

QStringList LayoutTitles::codes() const
{
    QStringList out;
    QueryRows q = m_db.exec(kCodes);
    while (q.next())
        out << dbvalue::toText(q.value(0));
    return out;
}

WriteResult LayoutTitles::add(const Title &t)
{
    WriteTransaction transaction(m_db);
    // The check uses the trimmed code, but the insert writes t.rpcode untrimmed. So "A1 " is
    // refused when "A1" exists, and the row is then stored with its blank.
    if (find(trimBlanks(t.rpcode)))
        return WriteResult::CodeTaken;
    m_db.insertRow(QStringLiteral("TL0"), {t.rpcode, trimBlanks(t.title), trimBlanks(t.tnote1), trimBlanks(t.tnote2),
                                           trimBlanks(t.tnote3), t.dkode});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutTitles::change(const Title &t, const std::optional<Title> &read)
{
    WriteTransaction transaction(m_db);
    // The as-read check runs inside the transaction and before the existence check. A row deleted
    // since it was read is therefore reported by checkAsRead, not as NotFound.
    if (const WriteResult held = checkAsRead(read, t.rpcode); held != WriteResult::Done)
        return held;
    if (!find(t.rpcode))
        return WriteResult::NotFound;
    // The values bind to the placeholders in order: title, tnote1, tnote2, tnote3, dkode, and last
    // rpcode for the WHERE clause.
    m_db.execute(kUpdate, {trimBlanks(t.title), trimBlanks(t.tnote1), trimBlanks(t.tnote2), trimBlanks(t.tnote3),
                           t.dkode, t.rpcode});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutTitles::remove(const QString &rpcode, const std::optional<Title> &read)
{
    WriteTransaction transaction(m_db);
    if (const WriteResult held = checkAsRead(read, rpcode); held != WriteResult::Done)
        return held;
    // There is no existence check, so a code that no row has deletes nothing and still returns
    // Done.
    m_db.execute(kDelete, {rpcode});
    transaction.commit();
    return WriteResult::Done;
}
