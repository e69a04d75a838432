#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/db/database.h"

// A client-side, updatable set of rows, as the program's screens use them: every row is
// fetched at open (so the count is known), the cursor walks forwards and backwards, and
// on a bare table or a "SELECT * FROM table ..." the current row can be changed, deleted
// and new rows added; each change reaches the table when it is made (update/deleteCurrent).
class Recordset
{
public:
    // Opens on SQL text (with "?" for the bound values) or a bare table name; throws
    // DbError when the statement fails.
    Recordset(Database &db, const QString &source, const QVariantList &params = {});

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    int position() const { return m_pos; }
    // Moving off a new or changed row writes it first, as update() would.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int index) const { return m_fields.at(index).name; }
    const ColumnInfo &field(int index) const { return m_fields.at(index); }
    // -1 when the recordset has no such field (names compare without case).
    int fieldIndex(const QString &name) const;

    // Values of the current row; dates come as QDateTime on both engines. Asking for a
    // field that does not exist, or reading at the end, throws DbError.
    QVariant value(const QString &name) const;
    QVariant value(int index) const;
    void setValue(const QString &name, const QVariant &value);
    void setValue(int index, const QVariant &value);

    bool isUpdatable() const { return !m_table.isEmpty(); }
    // Starts a new row at the end; update() writes it.
    void addNew();
    // Writes the current row's changes (or the new row) to the table. A row that is no
    // longer in the table (deleted, or on PostgreSQL changed by another statement since it
    // was read) fails with DbError instead of losing the change.
    void update();
    void cancelUpdate();
    // Deletes the current row from the table at once; moveNext() then reaches the row after it.
    void deleteCurrent();

private:
    struct Row
    {
        QVariant locator;
        QVector<QVariant> values;
        QVector<bool> changed;
    };

    void load(const QString &sql, const QVariantList &params, bool withLocator);
    void describeFields(const QSqlRecord &record);
    void saveBeforeMove();
    void requireRow() const;
    void requireUpdatable() const;
    QVariant normalise(int field, const QVariant &raw) const;
    void refreshRow(Row &row);

    Database &m_db;
    QString m_table;       // base table when updatable
    QList<ColumnInfo> m_fields;
    QVector<Row> m_rows;
    qsizetype m_pos = 0;
    bool m_open = false;
    bool m_adding = false;
};
