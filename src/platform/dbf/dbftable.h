#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/dbf/dbfcodepage.h"

class DbfMemo;

// One column of a DBF table as its header describes it.
struct DbfField
{
    QString name;        // upper case, as the header stores it
    char type = 'C';     // C N F D L I Y T B M, or another letter this reader does not read
    int offset = 0;      // within the record; byte 0 is the deletion flag
    int length = 0;
    int decimals = 0;
    bool binary = false; // Visual FoxPro NOCPTRANS: text kept as bytes, not translated
    int nullBit = -1;    // bit of the null flags that marks the value null, -1: not nullable
};

// Reads a dBase III, FoxPro or Visual FoxPro table record by record. Opening reads the
// header only; records are read as next() reaches them, so a file that ends early is found
// at the record where it ends. Deleted records are skipped. Every damage to the file gives a
// DbfError that says what is wrong.
//
// Values, by the field's type (a value whose null flag is set is a null QVariant):
//   C        text in the table's code page, without the blanks that pad it
//   N, F     the number as exact decimal text ("-12.50", "0.5"); blanks read as "0"
//   D        QDate; a blank date is an invalid (empty) QDate
//   L        bool (blank is false); "?" is null
//   I        int
//   Y        currency as exact decimal text with four decimals
//   T        QDateTime; an empty one is an invalid QDateTime
//   B        double
//   M        the memo's text (from the .FPT or .DBT beside the table); no memo is ""
class DbfTable
{
public:
    // Opens the table and reads its header; throws DbfError when it cannot.
    explicit DbfTable(const QString &path);
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    QString path() const { return m_path; }
    // The table's own columns, in order (the null-flags column is not among them).
    const QList<DbfField> &fields() const { return m_fields; }
    // The column of that name, without regard to case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    // Records the header counts, deleted ones included.
    quint32 recordCount() const { return m_recordCount; }
    int codePage() const { return m_codePage->number; }

    // Moves to the next record that is not deleted; false after the last. Throws DbfError
    // when the file ends inside a record or a record's deletion flag is damaged.
    bool next();
    // Number of the current record, counted from 1 over all records.
    quint32 recordNumber() const { return m_recordNumber; }
    // A value of the current record, held until the field is read again; throws DbfError when
    // it does not read as its type.
    const QVariant &value(int field) const;
    // Whether the field of the current record reads as the value value() gave for it last: its
    // bytes are those it held then, and neither value is null. The lines of one voucher share
    // their reference, date and codes, which a reader need not convert again.
    bool repeats(int field) const;

private:
    void readHeader();
    int readFields(const QByteArray &header, int headerLength);
    void openMemo(bool dBase);
    bool fillBuffer();
    bool isNull(const DbfField &field, const char *record) const;
    QVariant decode(const DbfField &field, const char *bytes) const;
    QVariant memoValue(const DbfField &field, const char *bytes) const;
    [[noreturn]] void fail(const DbfField &field, const QString &what) const;

    QString m_path;
    QFile m_file;
    QList<DbfField> m_fields;
    const dbf::CodePage *m_codePage = nullptr;
    quint32 m_recordCount = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
    int m_nullFlagsOffset = -1;
    int m_nullFlagsLength = 0;
    std::unique_ptr<DbfMemo> m_memo;

    quint32 m_recordNumber = 0;
    QByteArray m_buffer;
    qsizetype m_bufferRecords = 0;
    qsizetype m_bufferIndex = 0;
    const char *m_record = nullptr;
    // The value each field read last and the bytes it came from: a value that repeats from
    // record to record (a date, a code) is not decoded again.
    mutable QByteArray m_lastBytes;
    mutable QList<QVariant> m_lastValues;
    mutable QList<bool> m_lastKnown;
};
