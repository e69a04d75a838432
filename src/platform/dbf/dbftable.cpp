/*
 * Reads a DBF table sequentially. readHeader() validates the fixed header and reads the field
 * descriptors through readFields(). It then sizes the per-field caches, opens the memo file when
 * an M column exists, and leaves the file positioned at the first record. next() walks records
 * through a buffer that fillBuffer() refills up to 64 KiB at a time, skipping deleted records.
 * value() decodes one field of the current record through decode() and caches the value with its
 * bytes, so an unchanged field is not decoded twice; repeats() runs the same test without
 * decoding.
 */
#include "platform/dbf/dbftable.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/dbf/dbferror.h"
#include "platform/dbf/dbfmemo.h"
#include "platform/dbf/dbfpath.h"

namespace {

const int fileHeaderSize = 32;
const int descriptorSize = 32;
const char endOfFields = 0x0D;

// Only these versions carry field flags at descriptor byte 18 and fix B fields at 8 bytes.
bool isVisualFoxPro(uchar version)
{
    return version == 0x30 || version == 0x31 || version == 0x32;
}

// Any other first byte means the file is not taken as a table at all.
bool isKnownVersion(uchar version)
{
    switch (version) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43:
    case 0x63: case 0x83: case 0x8B: case 0x8E: case 0xCB: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

bool isBlank(const char *p, int length)
{
    for (int i = 0; i < length; ++i)
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    return true;
}

// Length of the text without the blanks (or NULs) that pad it on the right.
int trimmedLength(const char *p, int length)
{
    while (length > 0 && (p[length - 1] == ' ' || p[length - 1] == '\0'))
        --length;
    return length;
}

// The characters of an N or F field as exact decimal text: "0" when blank; nullopt when
// they are no plain decimal number.
std::optional<QString> decimalText(const char *p, int length)
{
    // b and e bound the text once blanks are dropped on both sides. For example, in "  -012.50" b
    // starts at '-' and e ends after the last '0'.
    int b = 0;
    const int e = trimmedLength(p, length);
    while (b < e && p[b] == ' ')
        ++b;
    if (b == e)
        return QStringLiteral("0");
    // One character per byte is the most the output can need: a '+' is dropped and leading zeros
    // only shrink it. The text is cut to n at the end.
    QString text(e - b + 1, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype n = 0;
    if (p[b] == '-' || p[b] == '+') {
        if (p[b] == '-')
            out[n++] = u'-';
        ++b;
    }
    const int intStart = b;
    while (b < e && p[b] >= '0' && p[b] <= '9')
        ++b;
    const int intEnd = b;
    int fracStart = b, fracEnd = b;
    if (b < e && p[b] == '.') {
        fracStart = ++b;
        while (b < e && p[b] >= '0' && p[b] <= '9')
            ++b;
        fracEnd = b;
    }
    // Leftover characters make the text no number, for example a second point, a letter or an
    // inner blank. So does having no digit on either side of the point. Both ".5" and "5." pass; a
    // lone "-" does not.
    if (b != e || (intEnd == intStart && fracEnd == fracStart))
        return std::nullopt;
    int i = intStart;
    // Leading zeros are dropped but the last integer digit is kept, so "007.5" gives "7.5" and
    // "000" gives "0". An empty integer part becomes "0", so ".5" gives "0.5".
    while (i + 1 < intEnd && p[i] == '0')
        ++i;
    if (i == intEnd)
        out[n++] = u'0';
    for (; i < intEnd; ++i)
        out[n++] = char16_t(p[i]);
    // Fraction digits are copied as they stand, trailing zeros included, so "12.50" stays "12.50".
    // A point with no digits after it is dropped, so "5." gives "5".
    if (fracEnd > fracStart) {
        out[n++] = u'.';
        for (int f = fracStart; f < fracEnd; ++f)
            out[n++] = char16_t(p[f]);
    }
    text.truncate(n);
    return text;
}

// Exact text of a currency value held in ten-thousandths.
QString currencyText(qint64 units)
{
    const bool negative = units < 0;
    // Negation is done in unsigned arithmetic so the most negative qint64 still yields its
    // magnitude. For example, -1234567 units gives "-123.4567" and 5 units gives "0.0005".
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

// Returns the value of count ASCII digits, or -1 as soon as a byte is not a digit.
int digitsValue(const char *p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// The length a field of this type must have; 0 when any length will do.
int fixedLength(char type, bool foxPro)
{
    switch (type) {
    case 'D': case 'T': case 'Y': return 8;
    case 'L': return 1;
    case 'I': return 4;
    case 'B': return foxPro ? 8 : 0;
    default: return 0;
    }
}

} // namespace

DbfTable::DbfTable(const QString &path) : m_path(path), m_file(path)
{
    // isFile() separates a missing path or a folder from a file that exists but cannot be opened.
    // Only the second case reports QFile's reason.
    if (!QFileInfo(path).isFile())
        throw DbfError(QStringLiteral("File tidak ada."));
    if (!m_file.open(QIODevice::ReadOnly))
        throw DbfError(QStringLiteral("File tidak dapat dibuka: %1").arg(m_file.errorString()));
    readHeader();
}

DbfTable::~DbfTable() = default;

void DbfTable::readHeader()
{
    const qint64 size = m_file.size();
    const QByteArray start = m_file.read(fileHeaderSize);
    if (start.size() < fileHeaderSize)
        throw DbfError(QStringLiteral("File terlalu pendek untuk sebuah tabel."));
    const auto *h = reinterpret_cast<const uchar *>(start.constData());
    if (!isKnownVersion(h[0]))
        throw DbfError(QStringLiteral("File bukan tabel dBase atau FoxPro (byte pertamanya 0x%1).")
                           .arg(h[0], 2, 16, QLatin1Char('0')));
    // The record count is a 32-bit value at byte 4. The header length (byte 8) and record length
    // (byte 10) are 16-bit. All are little-endian.
    m_recordCount = qFromLittleEndian<quint32>(h + 4);
    const int headerLength = qFromLittleEndian<quint16>(h + 8);
    const int recordLength = qFromLittleEndian<quint16>(h + 10);
    // The header must hold the 32 fixed bytes plus at least the end-of-fields mark, and it cannot
    // be longer than the file.
    if (headerLength < fileHeaderSize + 1 || headerLength > size)
        throw DbfError(QStringLiteral("Header menyebut panjangnya %1 byte, tidak muat dalam file sebesar %2 byte.")
                           .arg(headerLength).arg(size));
    m_codePage = dbf::codePageForMark(h[29]);
    if (!m_codePage)
        throw DbfError(QStringLiteral("Code page tabel (tanda 0x%1) tidak dapat dibaca program ini.")
                           .arg(h[29], 2, 16, QLatin1Char('0')));
    // The file is rewound so the whole header, fixed part and descriptors, arrives as one array
    // that readFields() indexes from byte 0.
    m_file.seek(0);
    const QByteArray header = m_file.read(headerLength);
    if (header.size() != headerLength)
        throw DbfError(QStringLiteral("Header tidak dapat dibaca: %1").arg(m_file.errorString()));
    const int needed = readFields(header, headerLength);
    // Each record must at least cover the deletion flag and every field. Extra bytes after the
    // last field are allowed.
    if (recordLength < needed)
        throw DbfError(QStringLiteral("Header menyebut record sepanjang %1 byte, padahal field-fieldnya memerlukan %2.")
                           .arg(recordLength).arg(needed));
    m_headerLength = headerLength;
    m_recordLength = recordLength;
    // The caches can only be sized now that the fields are known. value() and repeats() index them
    // by field number and by record offset.
    m_lastBytes = QByteArray(recordLength, '\0');
    m_lastValues.resize(m_fields.size());
    m_lastKnown.fill(false, m_fields.size());
    // These version bytes look for a .DBT; every other version looks for an .FPT.
    openMemo(h[0] == 0x83 || h[0] == 0x8B || h[0] == 0xCB);
    // Records start right after the header. fillBuffer() reads onward from here and never seeks
    // again.
    m_file.seek(m_headerLength);
}

// Reads the field descriptors; returns the record length they need.
int DbfTable::readFields(const QByteArray &header, int headerLength)
{
    const bool foxPro = isVisualFoxPro(uchar(header.at(0)));
    // offset starts at 1 because record byte 0 is the deletion flag. nextBit hands out null-flag
    // bits in the order columns claim them.
    int pos = fileHeaderSize;
    int offset = 1;
    int nextBit = 0;
    while (true) {
        // The header length comes from the file, so each step checks that the end mark, or a whole
        // 32-byte descriptor, still fits inside it.
        if (pos >= headerLength)
            throw DbfError(QStringLiteral("Daftar field pada header tidak memiliki tanda akhir."));
        if (header.at(pos) == endOfFields)
            break;
        if (pos + descriptorSize > headerLength)
            throw DbfError(QStringLiteral("Daftar field pada header tidak memiliki tanda akhir."));
        const char *d = header.constData() + pos;
        DbfField f;
        // A name is at most 11 bytes and ends at a NUL or at the eleventh byte. Only printable
        // ASCII is accepted.
        const int nameLength = int(qstrnlen(d, 11));
        for (int i = 0; i < nameLength; ++i)
            if (uchar(d[i]) < 0x20 || uchar(d[i]) > 0x7E)
                throw DbfError(QStringLiteral("Field ke-%1 pada header tidak memiliki nama yang sah.").arg(m_fields.size() + 1));
        f.name = QString::fromLatin1(d, nameLength).trimmed().toUpper();
        f.type = d[11];
        f.length = uchar(d[16]);
        f.decimals = uchar(d[17]);
        f.offset = offset;
        const uchar flags = foxPro ? uchar(d[18]) : 0;
        if (f.name.isEmpty())
            throw DbfError(QStringLiteral("Field ke-%1 pada header tidak memiliki nama yang sah.").arg(m_fields.size() + 1));
        if (f.length == 0 || (fixedLength(f.type, foxPro) && f.length != fixedLength(f.type, foxPro)))
            throw DbfError(QStringLiteral("Field %1 (tipe %2) memiliki panjang %3 yang tidak sah.")
                               .arg(f.name, QChar::fromLatin1(f.type)).arg(f.length));
        // The offset advances before the null-flags check, so the hidden column still takes its
        // bytes in the record.
        offset += f.length;
        pos += descriptorSize;
        if (f.type == '0' && (flags & 0x01)) { // the null flags, a column of the system
            m_nullFlagsOffset = f.offset;
            m_nullFlagsLength = f.length;
            continue;
        }
        if (f.type == 'V' || f.type == 'Q')
            ++nextBit; // variable-length columns keep a bit of their own first
        // Only nullable columns take a bit, and they take it after any variable-length bit. If the
        // first column is V and nullable, its own bit is 0 and its null bit is 1.
        if (flags & 0x02)
            f.nullBit = nextBit++;
        f.binary = (flags & 0x04) != 0;
        m_fields << f;
    }
    if (m_fields.isEmpty())
        throw DbfError(QStringLiteral("Header tidak memuat satu field pun."));
    // Every bit handed out must fit in the null-flags column. Nullable columns with no such column
    // fail here, because its length stays 0.
    if (nextBit > 0 && nextBit > m_nullFlagsLength * 8)
        throw DbfError(QStringLiteral("Header menandai lebih banyak kolom boleh null daripada yang dapat ditampung tanda null-nya."));
    return offset;
}

// The memo file beside the table: dBase's .DBT for a dBase table, else FoxPro's .FPT.
void DbfTable::openMemo(bool dBase)
{
    // No memo file is looked for without an M column, so such a table opens even when its memo
    // file is gone.
    bool hasMemo = false;
    for (const DbfField &f : m_fields)
        hasMemo = hasMemo || f.type == 'M';
    if (!hasMemo)
        return;
    const QFileInfo info(m_path);
    // completeBaseName() drops only the last suffix, so "GM0.DBF" gives "GM0.DBT" or "GM0.FPT".
    // The name's case on disk is then found by findIgnoringCase().
    const QString name = info.completeBaseName() + (dBase ? QStringLiteral(".DBT") : QStringLiteral(".FPT"));
    const QString memo = dbf::findIgnoringCase(info.absolutePath(), name);
    if (memo.isEmpty())
        throw DbfError(QStringLiteral("File memo %1 tidak ada.").arg(name));
    m_memo = std::make_unique<DbfMemo>(memo);
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Reads the next stretch of records into the buffer; false when all have been read.
bool DbfTable::fillBuffer()
{
    // The buffer is refilled only when it is used up, so m_recordNumber then equals the number of
    // records already read from the file.
    const quint32 read = m_recordNumber;
    if (read >= m_recordCount)
        return false;
    // A fill takes at most 64 KiB of records and never more than the header's count, but always at
    // least one. For example, 300-byte records come 218 at a time.
    const qint64 wanted = qMin<qint64>(m_recordCount - read, qMax(1, 65536 / m_recordLength));
    m_buffer.resize(wanted * m_recordLength);
    const qint64 got = m_file.read(m_buffer.data(), m_buffer.size());
    // A read that stops inside a record keeps only the whole records. The next fill then gets
    // nothing and throws. A failed read returning -1 also counts as nothing.
    m_bufferRecords = got > 0 ? got / m_recordLength : 0;
    m_bufferIndex = 0;
    if (m_bufferRecords == 0)
        throw DbfError(QStringLiteral("File berakhir di tengah record %1 dari %2: file terpotong.")
                           .arg(read + 1).arg(m_recordCount));
    return true;
}

bool DbfTable::next()
{
    while (true) {
        if (m_bufferIndex >= m_bufferRecords && !fillBuffer()) {
            m_record = nullptr;
            return false;
        }
        m_record = m_buffer.constData() + m_bufferIndex++ * m_recordLength;
        ++m_recordNumber;
        // A space marks a live record and '*' a deleted one, which the loop skips. Any other first
        // byte counts as damage.
        if (m_record[0] == ' ')
            return true;
        if (m_record[0] != '*')
            throw DbfError(QStringLiteral("Record %1 rusak: tanda hapusnya 0x%2.")
                               .arg(m_recordNumber).arg(uchar(m_record[0]), 2, 16, QLatin1Char('0')));
    }
}

bool DbfTable::isNull(const DbfField &field, const char *record) const
{
    // A field without a null bit, or a table without a null-flags column, is never null.
    if (field.nullBit < 0 || m_nullFlagsOffset < 0)
        return false;
    // Bits are counted from the low bit of the first flag byte, so bit 10 is bit 2 of the second
    // byte.
    const uchar byte = uchar(record[m_nullFlagsOffset + field.nullBit / 8]);
    return (byte >> (field.nullBit % 8)) & 1;
}

void DbfTable::fail(const DbfField &field, const QString &what) const
{
    throw DbfError(QStringLiteral("Record %1, field %2: %3").arg(m_recordNumber).arg(field.name, what));
}

QVariant DbfTable::memoValue(const DbfField &field, const char *p) const
{
    quint32 block = 0;
    // A 4-byte memo field holds a binary block number. Longer fields hold the number as decimal
    // text, and all blanks mean no memo.
    if (field.length == 4) {
        block = qFromLittleEndian<quint32>(p);
    } else {
        if (isBlank(p, field.length))
            return QString();
        const auto number = decimalText(p, field.length);
        bool ok = false;
        if (number)
            block = number->toUInt(&ok);
        if (!ok)
            fail(field, QStringLiteral("rujukan memo bukan nomor blok."));
    }
    // Block 0 means no memo and reads as empty text.
    if (block == 0)
        return QString();
    const QByteArray bytes = m_memo->read(block);
    // Binary memos keep their bytes one-to-one as Latin-1 characters; all others go through the
    // table's code page.
    return field.binary ? QString::fromLatin1(bytes) : m_codePage->decode(bytes.constData(), bytes.size());
}

const QVariant &DbfTable::value(int index) const
{
    // A null field returns this shared empty QVariant, which lives for the whole program, so the
    // returned reference stays valid.
    static const QVariant null;
    Q_ASSERT(m_record);
    const DbfField &f = m_fields.at(index);
    if (isNull(f, m_record)) {
        m_lastKnown[index] = false; // the next value repeats no value read
        return null;
    }
    const char *p = m_record + f.offset;
    char *last = m_lastBytes.data() + f.offset;
    // The cache is keyed by the raw bytes. When they equal the bytes of the last decode, the
    // stored value is returned; the same date on consecutive records is decoded only once.
    if (m_lastKnown.at(index) && std::memcmp(p, last, f.length) == 0)
        return m_lastValues.at(index);
    // If decode() throws, the cached bytes and known flag stay as they were, because they are
    // updated only after it returns.
    m_lastValues[index] = decode(f, p);
    std::memcpy(last, p, f.length);
    m_lastKnown[index] = true;
    return m_lastValues.at(index);
}

bool DbfTable::repeats(int index) const
{
    Q_ASSERT(m_record);
    const DbfField &f = m_fields.at(index);
    // This is the same test as the cache check in value(), without the decode. A null field never
    // repeats, and neither does one whose last read was null.
    return m_lastKnown.at(index) && !isNull(f, m_record)
           && std::memcmp(m_record + f.offset, m_lastBytes.constData() + f.offset, f.length) == 0;
}

QVariant DbfTable::decode(const DbfField &f, const char *p) const
{
    switch (f.type) {
    case 'C': {
        const int n = trimmedLength(p, f.length);
        return f.binary ? QString::fromLatin1(p, n) : m_codePage->decode(p, n);
    }
    case 'N':
    case 'F': {
        const auto text = decimalText(p, f.length);
        if (!text)
            fail(f, QStringLiteral("\"%1\" bukan angka.").arg(QString::fromLatin1(p, f.length).trimmed()));
        return *text;
    }
    case 'D': {
        // Blanks or eight '0' characters read as an empty date. Otherwise the bytes are YYYYMMDD,
        // and any date QDate rejects fails the record.
        if (isBlank(p, 8) || std::memcmp(p, "00000000", 8) == 0)
            return QDate();
        const QDate date(digitsValue(p, 4), digitsValue(p + 4, 2), digitsValue(p + 6, 2));
        if (!date.isValid())
            fail(f, QStringLiteral("\"%1\" bukan tanggal.").arg(QString::fromLatin1(p, 8)));
        return date;
    }
    case 'L':
        switch (p[0]) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': case ' ': return false;
        case '?': return QVariant();
        default: fail(f, QStringLiteral("\"%1\" bukan nilai logika.").arg(QChar::fromLatin1(p[0])));
        }
    case 'I':
        return qFromLittleEndian<qint32>(p);
    case 'Y':
        return currencyText(qFromLittleEndian<qint64>(p));
    case 'B':
        // The 8 little-endian bytes are reinterpreted as an IEEE double, bit for bit.
        return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
    case 'T': {
        // A T field holds a Julian day number and the milliseconds since midnight, both as 32-bit
        // little-endian values.
        const qint32 day = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        if (isBlank(p, 8))
            return QDateTime();
        const QDate date = QDate::fromJulianDay(day);
        // A day of 0 or below, or a time past 23:59:59.999, counts as damage rather than as an
        // empty value.
        if (day <= 0 || !date.isValid() || ms < 0 || ms >= 86400000)
            fail(f, QStringLiteral("byte-bytenya bukan tanggal dan jam."));
        return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
    }
    case 'M':
        return memoValue(f, p);
    default:
        // An unknown type fails only when its value is read; the table still opens and its other
        // fields stay readable.
        fail(f, QStringLiteral("tipe %1 tidak dapat dibaca program ini.").arg(QChar::fromLatin1(f.type)));
    }
}
