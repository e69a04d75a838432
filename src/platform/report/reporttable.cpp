#include "platform/report/reporttable.h"

#include <QHash>
#include <QSqlRecord>

#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace {

FormulaValue fromUntyped(const QVariant &v)
{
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
    case ColumnInfo::Kind::Other:
        break;
    }
    return fromUntyped(v);
}

} // namespace

int ReportTable::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ReportTable readReportTable(const Database &db, const QString &source)
{
    QHash<QString, ColumnInfo::Kind> kinds;
    for (const ColumnInfo &c : db.columns(source))
        kinds.insert(c.name.toLower(), c.kind);
    QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM ") + db.dialect().quoteName(source));
    ReportTable table;
    table.source = source;
    const QSqlRecord record = query.record();
    QVector<ColumnInfo::Kind> columnKinds;
    for (int i = 0; i < record.count(); ++i) {
        table.columns << record.fieldName(i);
        columnKinds << kinds.value(record.fieldName(i).toLower(), ColumnInfo::Kind::Other);
    }
    // Dates repeat from row to row; each text is turned into a date-time once (the
    // conversion looks the time zone up).
    QHash<QString, FormulaValue> dates;
    while (query.next()) {
        QVector<FormulaValue> row;
        row.reserve(columnKinds.size());
        for (int i = 0; i < columnKinds.size(); ++i) {
            const QVariant v = query.value(i);
            if (columnKinds.at(i) == ColumnInfo::Kind::DateTime && v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                auto found = dates.constFind(text);
                if (found == dates.cend())
                    found = dates.insert(text, typed(v, ColumnInfo::Kind::DateTime));
                row << *found;
                continue;
            }
            row << typed(v, columnKinds.at(i));
        }
        table.rows << row;
    }
    return table;
}
