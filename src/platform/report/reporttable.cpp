/*
 * Reads a table or view through the database into rows of FormulaValue. The reader's constructor
 * matches the wanted field names to the source's columns without regard to case. It runs one
 * SELECT of those columns, or of * when none match, and records each result column's kind. next()
 * then converts each value by that kind. Date-times that arrive as text go through a per-reader
 * cache. readReportTable drains a reader into an in-memory ReportTable.
 */
#include "platform/report/reporttable.h"

#include <QHash>
#include <QSqlRecord>

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

FormulaValue fromUntyped(const QVariant &v)
{
    // Used for columns of kind Other: the variant's own type decides. Integer and floating types
    // become MoneyAmount numbers, and any other type becomes text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return FormulaValue::number(MoneyAmount::fromVariant(v));
    case QMetaType::Bool:
        return FormulaValue::boolean(v.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FormulaValue::dateTime(dbvalue::toDateTime(v));
    default:
        return FormulaValue::text(v.toString());
    }
}

FormulaValue typed(const QVariant &v, ColumnInfo::Kind kind)
{
    // A null or invalid value becomes a null FormulaValue, whatever the column kind.
    if (v.isNull() || !v.isValid())
        return FormulaValue();
    switch (kind) {
    case ColumnInfo::Kind::Text:
        return FormulaValue::text(v.toString());
    case ColumnInfo::Kind::Integer:
    case ColumnInfo::Kind::Decimal:
    case ColumnInfo::Kind::Float:
        return FormulaValue::number(MoneyAmount::fromVariant(v));
    case ColumnInfo::Kind::DateTime:
        return FormulaValue::dateTime(dbvalue::toDateTime(v));
    // A column of unknown kind is converted by the type of the value itself.
    case ColumnInfo::Kind::Other:
        break;
    }
    return fromUntyped(v);
}

} // namespace

int ReportTable::columnIndex(const QString &name) const
{
    // Returns the first match, so of two names that differ only in case, the earlier one wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

struct ReportTableReader::Reading
{
    explicit Reading(QueryRows rows) : query(std::move(rows)) {}
    QueryRows query;
    QVector<ColumnInfo::Kind> kinds;
    // Dates repeat from row to row; each text is turned into a date-time once (the
    // conversion looks the time zone up). Kept small: a listing of many days holds few.
    QHash<QString, FormulaValue> dates;
};

ReportTableReader::ReportTableReader(const Database &db, const QString &source, const QStringList &fields)
    : m_source(source)
{
    // Keyed by lower-case name, so the result record's names find their kinds whatever case the
    // driver returns.
    QHash<QString, ColumnInfo::Kind> kinds;
    QStringList chosen;
    // Chosen columns follow the source's own order, not the order of fields. A column named twice,
    // as "AMT" and "amt", is selected once.
    for (const ColumnInfo &c : db.columns(source)) {
        kinds.insert(c.name.toLower(), c.kind);
        for (const QString &f : fields)
            if (f.compare(c.name, Qt::CaseInsensitive) == 0 && !chosen.contains(c.name)) {
                chosen << c.name;
                break;
            }
    }
    QString list;
    for (const QString &c : std::as_const(chosen))
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + db.dialect().quoteName(c);
    // No field of this table is read (or its columns are not known): every column, as a
    // table of a layout that reads none still has its rows.
    if (list.isEmpty())
        list = QStringLiteral("*");
    m_reading = std::make_unique<Reading>(
        db.exec(QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + db.dialect().quoteName(source)));
    // Names and kinds come from the result record, so with * every returned column gets a kind. A
    // column missing from db.columns gets Other.
    const QSqlRecord record = m_reading->query.record();
    for (int i = 0; i < record.count(); ++i) {
        m_columns << record.fieldName(i);
        m_reading->kinds << kinds.value(record.fieldName(i).toLower(), ColumnInfo::Kind::Other);
    }
}

ReportTableReader::~ReportTableReader() = default;

bool ReportTableReader::next(QVector<FormulaValue> &row)
{
    QueryRows &query = m_reading->query;
    if (!query.next())
        return false;
    const QVector<ColumnInfo::Kind> &kinds = m_reading->kinds;
    // The row is cleared and refilled, so a caller can reuse one vector for every row.
    row.clear();
    row.reserve(kinds.size());
    for (int i = 0; i < kinds.size(); ++i) {
        const QVariant v = query.value(i);
        // Only text values in date-time columns go through the cache.
        if (kinds.at(i) == ColumnInfo::Kind::DateTime && v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            auto found = m_reading->dates.constFind(text);
            if (found == m_reading->dates.cend()) {
                // Past 4096 entries the whole cache is dropped, which keeps its size bounded.
                if (m_reading->dates.size() > 4096)
                    m_reading->dates.clear();
                found = m_reading->dates.insert(text, typed(v, ColumnInfo::Kind::DateTime));
            }
            row << *found;
            continue;
        }
        row << typed(v, kinds.at(i));
    }
    return true;
}

ReportTable readReportTable(const Database &db, const QString &source, const QStringList &fields)
{
    ReportTableReader reader(db, source, fields);
    ReportTable table;
    table.source = source;
    table.columns = reader.columns();
    QVector<FormulaValue> row;
    // One vector is reused, and each row is appended as a copy.
    while (reader.next(row))
        table.rows << row;
    return table;
}
