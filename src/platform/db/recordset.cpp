/*
 * Loads every row of a source into memory at construction and serves them through the cursor index
 * m_pos, writing changes back one row at a time. When the source is a bare name or a simple
 * "SELECT * FROM name" over a base table, the query adds the dialect's row locator as a leading
 * column. Each Row keeps that locator to address its table row in UPDATE, DELETE and re-reads.
 * Other sources are read-only, with fields described from the driver's record. Per-field changed
 * flags decide what update() writes, and moving the cursor first saves a pending new or changed
 * row.
 */
#include "platform/db/recordset.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include "platform/db/dbvalue.h"

namespace {

const QString locatorAlias = QStringLiteral("tarvik_row_locator");
const QString fieldNotFound = QStringLiteral("Item cannot be found in the collection corresponding to the "
                                             "requested name or ordinal.");
const QString rowNotFound = QStringLiteral("Row cannot be located for updating. Some values may have been "
                                           "changed since it was last read.");

QString locatorExpression(const Dialect &dialect)
{
    return dialect.rowLocator();
}

} // namespace

Recordset::Recordset(Database &db, const QString &source, const QVariantList &params) : m_db(db)
{
    // Matches a bracketed name or a plain identifier with only spaces around it, as "[GL Entries]"
    // or "GM0".
    static const QRegularExpression bareName(QStringLiteral(R"(^\s*(\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*$)"));
    // An optional trailing clause must begin with WHERE or ORDER BY. It is captured whole so it
    // can follow the locator query unchanged.
    static const QRegularExpression selectAll(
        QStringLiteral(R"(^\s*SELECT\s+\*\s+FROM\s+(\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)(\s+(?:WHERE|ORDER\s+BY)\b.*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    QString table;
    QString rest;
    QString sql = source;
    if (const auto m = bareName.match(source); m.hasMatch()) {
        table = m.captured(1);
        // If the name turns out to be a view or no table at all, this is the statement that runs
        // read-only.
        sql = QStringLiteral("SELECT * FROM ") + table; // a view, or a missing table's error
    } else if (const auto s = selectAll.match(source); s.hasMatch()) {
        table = s.captured(1);
        rest = s.captured(2);
        // With JOIN, UNION or GROUP BY in the clause, rows need not map to single table rows, so
        // clearing the table keeps the set read-only.
        if (rest.contains(QRegularExpression(QStringLiteral(R"(\b(JOIN|UNION|GROUP\s+BY)\b)"),
                                             QRegularExpression::CaseInsensitiveOption)))
            table.clear();
    }

    bool updatable = false;
    if (!table.isEmpty() && m_db.tableExists(table)) {
        const QList<ColumnInfo> cols = m_db.columns(table);
        const bool isView = cols.isEmpty() ? false : [&] {
            const QString sql = m_db.dialect().isSqlite()
                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE")
                : QStringLiteral("SELECT COUNT(*) FROM information_schema.views WHERE table_schema = current_schema() AND table_name = ?");
            return m_db.scalar(sql, {m_db.dialect().catalogName(table)}).toInt() > 0;
        }();
        if (!isView) {
            m_table = table;
            m_fields = cols;
            updatable = true;
            // "SELECT * FROM GM0 WHERE ACCNO > ?" becomes "SELECT <locator> AS tarvik_row_locator,
            // * FROM <quoted GM0> WHERE ACCNO > ?". The same params bind, and the locator is
            // column 0.
            load(QStringLiteral("SELECT %1 AS %2, * FROM %3%4")
                     .arg(locatorExpression(m_db.dialect()), locatorAlias,
                          m_db.dialect().quoteName(table), rest),
                 params, true);
        }
    }
    // Views, complex statements and unknown tables run the source as given.
    if (!updatable)
        load(sql, params, false);
    // Position 0 is the first row, or eof when nothing was read.
    m_open = true;
    m_pos = 0;
}

void Recordset::load(const QString &sql, const QVariantList &params, bool withLocator)
{
    QueryRows q = m_db.exec(sql, params);
    // With a locator, field i is read from query column i + 1.
    const int offset = withLocator ? 1 : 0;
    // An updatable set already has its fields from the table's catalogue; a read-only one takes
    // them from the query's record.
    if (!withLocator)
        describeFields(q.record());
    while (q.next()) {
        Row row;
        if (withLocator)
            row.locator = q.value(0);
        row.values.resize(m_fields.size());
        row.changed.fill(false, m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values[i] = normalise(i, q.value(i + offset));
        m_rows << row;
    }
}

// Fields of a read-only source. The embedded engine reports dates as text; where the
// driver names the column's table, that table's catalogue tells which fields are dates.
void Recordset::describeFields(const QSqlRecord &record)
{
    m_fields.clear();
    QHash<QString, QList<ColumnInfo>> tables;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        ColumnInfo c;
        c.name = field.name();
        const int type = field.metaType().id();
        if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
            c.kind = ColumnInfo::Kind::DateTime;
        } else if (!field.tableName().isEmpty()) {
            auto it = tables.find(field.tableName());
            // Each named table's catalogue is read once per call and cached in tables.
            if (it == tables.end())
                it = tables.insert(field.tableName(), m_db.columns(field.tableName()));
            // A field found in no catalogue keeps the default kind, so its values pass through
            // normalise unchanged.
            for (const ColumnInfo &source : *it)
                if (source.name.compare(c.name, Qt::CaseInsensitive) == 0)
                    c.kind = source.kind;
        }
        m_fields << c;
    }
}

QVariant Recordset::normalise(int field, const QVariant &raw) const
{
    // NULL stays null whatever the field's kind.
    if (raw.isNull())
        return QVariant();
    if (m_fields.at(field).kind == ColumnInfo::Kind::DateTime)
        return dbvalue::toDateTime(raw);
    return raw;
}

void Recordset::close()
{
    m_open = false;
    m_rows.clear();
    m_pos = 0;
    m_adding = false;
}

void Recordset::saveBeforeMove()
{
    // At bof or eof there is no row to save.
    if (m_pos < 0 || m_pos >= m_rows.size())
        return;
    if (m_adding || m_rows.at(m_pos).changed.contains(true))
        update();
}

void Recordset::moveFirst()
{
    saveBeforeMove();
    m_pos = 0;
}

void Recordset::moveLast()
{
    saveBeforeMove();
    // An empty set gives 0, which eof() reports.
    m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1;
}

void Recordset::moveNext()
{
    saveBeforeMove();
    // The position stops at size(), one past the last row, where eof() is true.
    if (m_pos < m_rows.size())
        ++m_pos;
}

void Recordset::movePrevious()
{
    saveBeforeMove();
    // The position stops at -1, where bof() is true.
    if (m_pos >= 0)
        --m_pos;
}

int Recordset::fieldIndex(const QString &name) const
{
    // Brackets are stripped, so "[DESC]" finds the field DESC.
    const QString bare = QString(name).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Recordset::requireRow() const
{
    if (!m_open)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (m_pos < 0 || m_pos >= m_rows.size())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                     "deleted. Requested operation requires a current record."));
}

void Recordset::requireUpdatable() const
{
    if (!isUpdatable())
        throw DbError(QStringLiteral("Current Recordset does not support updating."));
}

QVariant Recordset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(fieldNotFound);
    return value(index);
}

QVariant Recordset::value(int index) const
{
    requireRow();
    if (index < 0 || index >= m_fields.size())
        throw DbError(fieldNotFound);
    return m_rows.at(m_pos).values.at(index);
}

void Recordset::setValue(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(fieldNotFound);
    setValue(index, value);
}

void Recordset::setValue(int index, const QVariant &value)
{
    requireUpdatable();
    requireRow();
    if (index < 0 || index >= m_fields.size())
        throw DbError(fieldNotFound);
    Row &row = m_rows[m_pos];
    row.values[index] = value;
    // The flag is set even when the value is unchanged, so update() still writes the field.
    row.changed[index] = true;
}

void Recordset::addNew()
{
    requireUpdatable();
    // A pending new row is written before the next one starts; if that write throws, no new row is
    // added.
    if (m_adding)
        update();
    Row row;
    row.values.resize(m_fields.size());
    row.changed.fill(false, m_fields.size());
    m_rows << row;
    m_pos = m_rows.size() - 1;
    m_adding = true;
}

void Recordset::update()
{
    requireUpdatable();
    requireRow();
    Row &row = m_rows[m_pos];
    const Dialect &d = m_db.dialect();
    QStringList names;
    QVariantList values;
    // Only changed fields are written. In a new row, fields never set take the table's defaults.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!row.changed.at(i))
            continue;
        names << d.quoteName(m_fields.at(i).name);
        values << row.values.at(i);
    }
    if (m_adding) {
        QString sql;
        // A new row with no field set is inserted as DEFAULT VALUES.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d.quoteName(m_table));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d.quoteName(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        // PostgreSQL returns the new row's ctid as its locator; the other engine's locator is the
        // inserted row id.
        if (d.isPostgres()) {
            QueryRows q = m_db.exec(sql + QStringLiteral(" RETURNING ctid"), values);
            if (q.next())
                row.locator = q.value(0);
        } else {
            QueryRows q = m_db.exec(sql, values);
            row.locator = q.lastInsertId();
        }
        // This flag clears only after the insert succeeds, so a failed insert leaves the row
        // pending.
        m_adding = false;
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        // The locator binds last, matching the final "?" of the WHERE.
        values << row.locator;
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                .arg(d.quoteName(m_table), sets.join(QLatin1Char(',')),
                                     locatorExpression(d));
        bool found;
        if (d.isPostgres()) {
            // On PostgreSQL an UPDATE gives the row a new ctid, so RETURNING keeps the locator
            // current. No returned row means the old ctid matched nothing.
            QueryRows q = m_db.exec(sql + QStringLiteral(" RETURNING ctid"), values);
            found = q.next();
            if (found)
                row.locator = q.value(0);
        } else {
            // On the other engine, exactly one changed row counts as found.
            found = m_db.execute(sql, values) == 1;
        }
        if (!found)
            throw DbError(rowNotFound);
    }
    // The re-read shows values the table stored, such as defaults, and clears the changed flags.
    // This happens even when nothing was written.
    refreshRow(row);
}

void Recordset::refreshRow(Row &row)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                            .arg(m_db.dialect().quoteName(m_table), locatorExpression(m_db.dialect()));
    QueryRows q = m_db.exec(sql, {row.locator});
    // If the re-read finds no row, the held values stay, but the flags are still cleared.
    if (q.next())
        for (int i = 0; i < m_fields.size(); ++i)
            row.values[i] = normalise(i, q.value(i));
    row.changed.fill(false, m_fields.size());
}

void Recordset::cancelUpdate()
{
    if (m_adding) {
        m_rows.removeLast();
        // Cancelling a new row drops it and leaves the cursor at eof.
        m_pos = m_rows.size();
        m_adding = false;
        return;
    }
    // On an existing row, cancelling discards unsaved changes by re-reading it from the table.
    if (m_pos >= 0 && m_pos < m_rows.size())
        refreshRow(m_rows[m_pos]);
}

void Recordset::deleteCurrent()
{
    requireUpdatable();
    requireRow();
    if (m_adding) {
        // An unsaved new row is not in the table yet, so it is only dropped.
        cancelUpdate();
        return;
    }
    const Row &row = m_rows.at(m_pos);
    const int deleted = m_db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                         .arg(m_db.dialect().quoteName(m_table), locatorExpression(m_db.dialect())),
                                     {row.locator});
    if (deleted != 1)
        throw DbError(rowNotFound);
    // As on the original cursor, the deleted row's place stays current: moveNext() goes
    // on to the row that followed it.
    m_rows.removeAt(m_pos);
    // Deleting the row at index 0 leaves position -1 (bof). The next moveNext() reaches index 0,
    // the row that followed.
    --m_pos;
}
