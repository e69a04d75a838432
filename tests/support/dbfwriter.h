#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

// Writes small DBF tables for the tests of the DBF reader and the legacy import, as
// dBase III or Visual FoxPro would lay them out (with a .DBT or .FPT memo file when a
// field is a memo).
//
// Values of a record, one per field in order:
//   C      QString (Latin-1 characters) or QByteArray (the bytes as they are stored)
//   N, F   QString with the number's text ("-12.50"), or an int or double
//   D      QDate; an invalid QDate is a blank date; a QString is written as it stands
//          ("20240231", for a damaged date)
//   L      bool
//   I      int
//   Y      QString with up to four decimals ("12.3456")
//   T      QDateTime; an invalid one is an empty date and time
//   B      double
//   M      QString or QByteArray; empty writes no memo
// A null QVariant is a null value on a nullable Visual FoxPro field and blanks otherwise.
class DbfWriter
{
public:
    enum class Format { DBase3, VisualFoxPro };

    struct Field
    {
        QString name;
        char type = 'C';
        int length = 10;
        int decimals = 0;
        bool nullable = false;
    };

    explicit DbfWriter(QList<Field> fields, Format format = Format::VisualFoxPro, uchar codePageMark = 0x03);

    // A field list from "NAME C 10" / "AMT N 18 2" / "D1 D" / "X N 5 0 null" lines.
    static QList<Field> fieldsFrom(const QStringList &specs);

    // Position of a field by name (without regard to case), -1 when there is none.
    int fieldIndexOf(const QString &name) const;
    void addRecord(const QVariantList &values, bool deleted = false);
    int recordCount() const { return m_records.size(); }

    // For tables too large to hold: the header for a number of records and one record's
    // bytes; a file is the header, the records and the end mark "\x1A". Memo fields are not
    // written this way.
    QByteArray header(quint32 recordCount) const;
    QByteArray record(const QVariantList &values, bool deleted = false);

    QByteArray tableBytes() const;
    QByteArray memoBytes() const;
    bool hasMemo() const;
    // Writes the table and, when it has memo fields, the memo file beside it (.FPT or .DBT
    // with the table's base name).
    void write(const QString &path) const;

private:
    QByteArray encodeRecord(const QVariantList &values, bool deleted);
    void encodeValue(QByteArray &record, int offset, const Field &field, const QVariant &value);
    quint32 addMemo(const QByteArray &text);
    int recordLength() const;
    int headerLength() const;
    int nullableCount() const;

    QList<Field> m_fields;
    QList<int> m_offsets;
    Format m_format;
    uchar m_codePageMark;
    QList<QByteArray> m_records;
    QByteArray m_memo;
};
