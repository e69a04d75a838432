/*
 * Builds DBF tables in memory for tests. The constructor fixes each field's byte offset, addRecord
 * encodes a row of values into a fixed-length record, and tableBytes or write join the header, the
 * records and the end mark. Memo values go into a separate growing buffer, and each record stores
 * the block number where its memo starts. memoBytes stamps that buffer's header when it is read
 * out. Visual FoxPro adds per-field offsets, a hidden _NullFlags field with one bit per nullable
 * field, and 263 bytes after the header; dBase III has none of these.
 */
#include "support/dbfwriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <stdexcept>

namespace {

// An FPT memo uses 64-byte blocks and a DBT memo 512-byte blocks. Both start with a 512-byte
// header, so the first memo lands at block 8 in an FPT and block 1 in a DBT.
const int fptBlockSize = 64;
const int dbtBlockSize = 512;
const int memoHeaderSize = 512;

template <typename T>
void putLittle(QByteArray &bytes, int at, T value)
{
    qToLittleEndian<T>(value, bytes.data() + at);
}

template <typename T>
void putBig(QByteArray &bytes, int at, T value)
{
    qToBigEndian<T>(value, bytes.data() + at);
}

// A QByteArray is kept byte for byte; any other value goes through its string form in Latin-1.
QByteArray textBytes(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return value.toString().toLatin1();
}

// "12.3456" as ten-thousandths.
qint64 currencyUnits(const QString &text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const QStringList parts = digits.split(QLatin1Char('.'));
    const qint64 whole = parts.value(0).toLongLong();
    // The fraction is padded or cut to four digits: "12.5" gives 125000 and "12.34567" gives
    // 123456, so "-12.5" becomes -125000.
    const qint64 fraction = parts.value(1).leftJustified(4, QLatin1Char('0')).left(4).toLongLong();
    // Negative values are built downwards, so the lowest currency value fits.
    return negative ? -(whole * 10000) - fraction : whole * 10000 + fraction;
}

} // namespace

DbfWriter::DbfWriter(QList<Field> fields, Format format, uchar codePageMark)
    : m_fields(std::move(fields)), m_format(format), m_codePageMark(codePageMark)
{
    // Offset 1 skips the deletion byte each record starts with. Each later offset is the sum of
    // the lengths before it, so "A C 10" and "B N 5" sit at 1 and 11.
    int offset = 1;
    for (const Field &f : m_fields) {
        m_offsets << offset;
        offset += f.length;
    }
    // The memo buffer starts as its zeroed header, which memoBytes fills in.
    m_memo = QByteArray(memoHeaderSize, '\0');
}

QList<DbfWriter::Field> DbfWriter::fieldsFrom(const QStringList &specs)
{
    QList<Field> fields;
    for (const QString &spec : specs) {
        // The words are the name, a type letter, then an optional length and decimals; a last word
        // "null" makes the field nullable.
        const QStringList p = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Field f;
        f.name = p.at(0);
        f.type = p.at(1).at(0).toLatin1();
        // Fixed-size types take their usual length; any other type takes the third word, and a
        // missing one gives 0.
        switch (f.type) {
        case 'D': case 'T': case 'Y': case 'B': f.length = 8; break;
        case 'L': f.length = 1; break;
        case 'I': f.length = 4; break;
        case 'M': f.length = 4; break;
        default: f.length = p.value(2).toInt();
        }
        // An explicit length overrides even a fixed type's, so "NOTE M 10" gives a 10-character
        // memo pointer.
        if (p.size() > 2 && p.at(2) != QLatin1String("null"))
            f.length = p.at(2).toInt();
        if (p.size() > 3 && p.at(3) != QLatin1String("null"))
            f.decimals = p.at(3).toInt();
        f.nullable = p.last() == QLatin1String("null");
        fields << f;
    }
    return fields;
}

int DbfWriter::fieldIndexOf(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Null flags exist only in Visual FoxPro; a nullable field in a dBase III table is just left
// blank.
int DbfWriter::nullableCount() const
{
    if (m_format != Format::VisualFoxPro)
        return 0;
    int n = 0;
    for (const Field &f : m_fields)
        n += f.nullable ? 1 : 0;
    return n;
}

int DbfWriter::recordLength() const
{
    int length = 1;
    for (const Field &f : m_fields)
        length += f.length;
    const int nullable = nullableCount();
    // The flags take one bit per nullable field, rounded up to whole bytes, so 9 nullable fields
    // add 2 bytes.
    return length + (nullable ? (nullable + 7) / 8 : 0);
}

int DbfWriter::headerLength() const
{
    // _NullFlags gets its own 32-byte descriptor, and the 1 is the 0x0D terminator. Two plain
    // fields in Visual FoxPro give 32 + 64 + 1 + 263 = 360.
    const int fieldCount = m_fields.size() + (nullableCount() ? 1 : 0);
    return 32 + 32 * fieldCount + 1 + (m_format == Format::VisualFoxPro ? 263 : 0);
}

bool DbfWriter::hasMemo() const
{
    for (const Field &f : m_fields)
        if (f.type == 'M')
            return true;
    return false;
}

quint32 DbfWriter::addMemo(const QByteArray &text)
{
    if (m_format == Format::VisualFoxPro) {
        // The block number is taken before appending, so it is where this memo starts.
        const quint32 block = quint32(m_memo.size() / fptBlockSize);
        QByteArray head(8, '\0');
        // Each FPT entry starts with a big-endian word 1 and then the text's length.
        putBig<quint32>(head, 0, 1);
        putBig<quint32>(head, 4, quint32(text.size()));
        m_memo += head + text;
        // Padding to the next block boundary keeps the next memo's block number exact; the outer
        // modulo adds nothing when the buffer is already aligned.
        m_memo += QByteArray((fptBlockSize - m_memo.size() % fptBlockSize) % fptBlockSize, '\0');
        return block;
    }
    const quint32 block = quint32(m_memo.size() / dbtBlockSize);
    // A DBT memo stores no length and ends with two 0x1A bytes instead.
    m_memo += text + QByteArray("\x1A\x1A");
    m_memo += QByteArray((dbtBlockSize - m_memo.size() % dbtBlockSize) % dbtBlockSize, '\0');
    return block;
}

void DbfWriter::encodeValue(QByteArray &record, int offset, const Field &f, const QVariant &value)
{
    char *p = record.data() + offset;
    switch (f.type) {
    case 'C': {
        // Text is cut to the field's length; the rest of the field keeps the spaces the record was
        // filled with.
        const QByteArray bytes = textBytes(value).left(f.length);
        std::copy(bytes.begin(), bytes.end(), p);
        break;
    }
    case 'N':
    case 'F': {
        const QString text = value.typeId() == QMetaType::QString
                                 ? value.toString()
                                 : QString::number(value.toDouble(), 'f', f.decimals);
        // Numbers are right-aligned with spaces and cut to the field's length. A string is taken
        // as it stands, so its decimals are not checked.
        const QByteArray bytes = text.toLatin1().rightJustified(f.length, ' ', true);
        std::copy(bytes.begin(), bytes.end(), p);
        break;
    }
    case 'D':
        if (value.typeId() == QMetaType::QString) {
            // A string date is written as given, so a test can store an impossible date; an
            // invalid QDate writes nothing and leaves the field blank.
            const QByteArray bytes = value.toString().toLatin1().leftJustified(f.length, ' ', true);
            std::copy(bytes.begin(), bytes.end(), p);
        } else if (value.toDate().isValid()) {
            const QByteArray bytes = value.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
            std::copy(bytes.begin(), bytes.end(), p);
        }
        break;
    case 'L':
        *p = value.toBool() ? 'T' : 'F';
        break;
    case 'I':
        putLittle<qint32>(record, offset, value.toInt());
        break;
    case 'Y':
        putLittle<qint64>(record, offset, currencyUnits(value.toString()));
        break;
    case 'T': {
        const QDateTime dt = value.toDateTime();
        // Stored as the Julian day number and the milliseconds since midnight, each a
        // little-endian 32-bit int; an invalid QDateTime stores two zeros.
        putLittle<qint32>(record, offset, dt.isValid() ? qint32(dt.date().toJulianDay()) : 0);
        putLittle<qint32>(record, offset + 4, dt.isValid() ? dt.time().msecsSinceStartOfDay() : 0);
        break;
    }
    case 'B':
        // The double's IEEE bits are stored unchanged, little-endian.
        putLittle<quint64>(record, offset, std::bit_cast<quint64>(value.toDouble()));
        break;
    case 'M': {
        const QByteArray text = textBytes(value);
        // An empty memo takes no block and stores 0.
        const quint32 block = text.isEmpty() ? 0 : addMemo(text);
        // A 4-byte memo field holds the block as a binary integer. A longer one holds it as
        // right-aligned decimal text and stays spaces when there is no memo.
        if (f.length == 4)
            putLittle<quint32>(record, offset, block);
        else if (block)
            std::copy_n(QByteArray::number(block).rightJustified(f.length, ' ').constData(), f.length, p);
        break;
    }
    default:
        throw std::logic_error("DbfWriter: a field type it cannot write");
    }
}

QByteArray DbfWriter::encodeRecord(const QVariantList &values, bool deleted)
{
    // Filling with spaces blanks every text field and the deletion byte before any value is
    // written.
    QByteArray record(recordLength(), ' ');
    record[0] = deleted ? '*' : ' ';
    // The null-flag bytes at the end of the record start zeroed. With no nullable field,
    // flagsOffset equals the record length and the loop does nothing.
    const int flagsOffset = recordLength() - (nullableCount() + 7) / 8;
    for (int i = flagsOffset; i < record.size(); ++i)
        record[i] = '\0';
    int nullBit = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        const QVariant value = values.value(i);
        const bool flagged = f.nullable && m_format == Format::VisualFoxPro;
        // Binary fields are zeroed first, so a null or blank value in them reads as 0 and not as
        // spaces.
        if (f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.type == 'B' || (f.type == 'M' && f.length == 4))
            std::fill_n(record.data() + m_offsets.at(i), f.length, '\0');
        // Bits follow the order of the nullable fields only, so the third nullable field sets bit
        // 2 of the first flag byte.
        if (value.isNull() && flagged)
            record[flagsOffset + nullBit / 8] = char(record.at(flagsOffset + nullBit / 8) | (1 << (nullBit % 8)));
        else if (!value.isNull())
            encodeValue(record, m_offsets.at(i), f, value);
        // nullBit advances for every flagged field, whether or not its value is null.
        nullBit += flagged ? 1 : 0;
    }
    return record;
}

void DbfWriter::addRecord(const QVariantList &values, bool deleted)
{
    m_records << encodeRecord(values, deleted);
}

QByteArray DbfWriter::record(const QVariantList &values, bool deleted)
{
    // The record is not kept, but a memo value is still appended to the memo buffer.
    return encodeRecord(values, deleted);
}

QByteArray DbfWriter::tableBytes() const
{
    // The header's count comes from the kept records, so it matches the bytes that follow.
    QByteArray bytes = header(quint32(m_records.size()));
    for (const QByteArray &r : m_records)
        bytes += r;
    // 0x1A marks the end of the file after the last record.
    bytes += '\x1A';
    return bytes;
}

QByteArray DbfWriter::header(quint32 recordCount) const
{
    const bool fox = m_format == Format::VisualFoxPro;
    QByteArray head(headerLength(), '\0');
    // The first byte is 0x30 for Visual FoxPro, 0x83 for dBase III with a memo and 0x03 for dBase
    // III without one.
    head[0] = char(fox ? 0x30 : (hasMemo() ? 0x83 : 0x03));
    head[1] = char(117); // last changed 2017-03-31
    head[2] = 3;
    head[3] = 31;
    putLittle<quint32>(head, 4, recordCount);
    putLittle<quint16>(head, 8, quint16(headerLength()));
    putLittle<quint16>(head, 10, quint16(recordLength()));
    // Byte 28 is 0x02 only for a Visual FoxPro table with a memo field.
    head[28] = char(fox && hasMemo() ? 0x02 : 0x00);
    head[29] = char(m_codePageMark);
    int pos = 32;
    // Each descriptor is 32 bytes: a name of up to 10 Latin-1 bytes, the type at 11, the record
    // offset at 12 (Visual FoxPro only), then length, decimals and flags.
    auto descriptor = [&](const QString &name, char type, int offset, int length, int decimals, uchar flags) {
        const QByteArray n = name.toLatin1().left(10);
        std::copy(n.begin(), n.end(), head.data() + pos);
        head[pos + 11] = type;
        if (fox)
            putLittle<quint32>(head, pos + 12, quint32(offset));
        head[pos + 16] = char(length);
        head[pos + 17] = char(decimals);
        head[pos + 18] = char(flags);
        pos += 32;
    };
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        descriptor(f.name, f.type, m_offsets.at(i), f.length, f.decimals, fox && f.nullable ? 0x02 : 0x00);
    }
    // The hidden descriptor covers the flag bytes at the end of the record, with type '0' and
    // flags 0x05.
    if (nullableCount())
        descriptor(QStringLiteral("_NullFlags"), '0', recordLength() - (nullableCount() + 7) / 8,
                   (nullableCount() + 7) / 8, 0, 0x05);
    // 0x0D closes the descriptor list; in Visual FoxPro the zeroed 263 bytes follow it.
    head[pos] = 0x0D;
    return head;
}

QByteArray DbfWriter::memoBytes() const
{
    // Works on a copy, so the buffer can keep growing. The first word is the next free block, so a
    // DBT of 1536 bytes gets 3.
    QByteArray memo = m_memo;
    if (m_format == Format::VisualFoxPro) {
        // FPT header numbers are big-endian, with the block size at offset 6; the DBT's next-block
        // word is little-endian.
        putBig<quint32>(memo, 0, quint32(memo.size() / fptBlockSize));
        putBig<quint16>(memo, 6, fptBlockSize);
    } else {
        putLittle<quint32>(memo, 0, quint32(memo.size() / dbtBlockSize));
    }
    return memo;
}

void DbfWriter::write(const QString &path) const
{
    QFile table(path);
    // An error on opening or writing throws instead of returning.
    if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate) || table.write(tableBytes()) < 0)
        throw std::runtime_error("DbfWriter: cannot write " + path.toStdString());
    if (!hasMemo())
        return;
    const QFileInfo info(path);
    const QString suffix = m_format == Format::VisualFoxPro ? QStringLiteral(".FPT") : QStringLiteral(".DBT");
    // The memo sits beside the table with the same complete base name, so "data/cust.dbf" gives
    // "data/cust.FPT".
    QFile memo(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + suffix);
    if (!memo.open(QIODevice::WriteOnly | QIODevice::Truncate) || memo.write(memoBytes()) < 0)
        throw std::runtime_error("DbfWriter: cannot write the memo of " + path.toStdString());
}
