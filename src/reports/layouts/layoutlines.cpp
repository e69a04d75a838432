#include "reports/layouts/layoutlines.h"

#include "core/moneyamount.h"
#include "core/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"
#include "platform/db/recordset.h"

namespace {

const QString kPair = Dialect::codeEquals(QStringLiteral("rpcode")) + QStringLiteral(" AND ")
                      + Dialect::codeEquals(QStringLiteral("rpno"));

const QString kSelectGrid = QStringLiteral(R"(
    SELECT rpcode, rpno, [desc], [Level], Judul, startacc, endacc, Sign FROM DT0)");
const QString kOfCode = QStringLiteral(" WHERE ") + Dialect::codeEquals(QStringLiteral("rpcode"));
const QString kGridOrder = QStringLiteral(" ORDER BY rpcode, rpno");

const QString kFind = QStringLiteral(R"(
    SELECT rpno AS kode, [desc] AS ket FROM DT0 WHERE )") + kPair;

const QString kEdited = QStringLiteral(R"(
    SELECT * FROM DT0 WHERE )") + kPair;

const QString kDelete = QStringLiteral(R"(
    DELETE FROM DT0 WHERE )") + kPair;

bool sameKey(const LayoutLines::Key &a, const LayoutLines::Key &b)
{
    return sameCode(a.rpcode, b.rpcode) && sameCode(a.rpno, b.rpno);
}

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

QList<LayoutLines::Line> LayoutLines::gridRows(const QString &filter) const
{
    const bool all = filter == allCodes();
    QueryRows q = m_db.exec(kSelectGrid + (all ? QString() : kOfCode) + kGridOrder,
                            all ? QVariantList() : QVariantList{filter});
    QList<Line> rows;
    while (q.next())
        rows << Line{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1)), dbvalue::toText(q.value(2)),
                     dbvalue::toOptionalInt(q.value(3)), dbvalue::toText(q.value(4)), dbvalue::toText(q.value(5)),
                     dbvalue::toText(q.value(6)), dbvalue::toText(q.value(7))};
    return rows;
}

std::optional<FoundCode> LayoutLines::find(const Key &key) const
{
    QueryRows q = m_db.exec(kFind, {key.rpcode, key.rpno});
    if (!q.next())
        return std::nullopt;
    return FoundCode{dbvalue::toText(q.value(0)), dbvalue::toText(q.value(1))};
}

WriteResult LayoutLines::add(const Line &line)
{
    TransactionGuard transaction(m_db);
    if (find({line.rpcode, line.rpno}))
        return WriteResult::CodeTaken;
    const QVariant zero = MoneyAmount().toVariant();
    m_db.insertRow(QStringLiteral("DT0"), {line.rpcode, line.rpno, line.desc, dbvalue::fromOptional(line.level),
                                           line.judul, line.startacc, line.endacc, line.sign, zero, zero, zero});
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutLines::change(const Key &edited, const Line &line)
{
    TransactionGuard transaction(m_db);
    const Key key{line.rpcode, line.rpno};
    if (!sameKey(key, edited) && find(key))
        return WriteResult::CodeTaken;
    Recordset rs(m_db, kEdited, {edited.rpcode, edited.rpno});
    writeColumns(rs, line);
    rs.update();
    transaction.commit();
    return WriteResult::Done;
}

WriteResult LayoutLines::remove(const Key &key)
{
    TransactionGuard transaction(m_db);
    if (!find(key))
        return WriteResult::NotFound;
    m_db.execute(kDelete, {key.rpcode, trimBlanks(key.rpno)});
    transaction.commit();
    return WriteResult::Done;
}
