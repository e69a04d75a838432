/*
 * Writes and reads back the binary records of a report's temporary files through fixed buffers.
 * SpoolWriter packs values into a 256 KiB buffer and writes it out when the next item would not
 * fit. SpoolReader reads at least 64 KiB at a time and returns pointers into its buffer. A value
 * is a one-byte type tag followed by that type's fields, and the reader must take them in exactly
 * the order the writer put them. A short write or short read throws ReportError through
 * SpoolWriter::fail.
 */
#include "platform/report/spoolfile.h"

#include <QTimeZone>

#include "platform/report/reporterror.h"

void SpoolWriter::putBytes(const char *bytes, qsizetype size)
{
    // Flushing first keeps the bytes already buffered ahead of the new ones in the file.
    if (m_used + size > kBuffer)
        flush();
    // A block larger than the buffer goes straight to the device, and m_flushed counts it so
    // position() stays right.
    if (size > kBuffer) {
        if (m_device.write(bytes, size) != size)
            fail();
        m_flushed += size;
        return;
    }
    // Here the bytes fit: either they fitted already, or the flush emptied the buffer and size is
    // at most kBuffer.
    std::memcpy(m_buffer.data() + m_used, bytes, size_t(size));
    m_used += size;
}

void SpoolWriter::putText(const QString &text)
{
    // The length in UTF-16 code units, then the raw units: "abc" takes 4 bytes plus 6.
    put(qint32(text.size()));
    putBytes(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

// A date-time as its local date and time with the way it counts time, so that it is read
// back as QDataStream gives it back.
void SpoolWriter::putValue(const FormulaValue &value)
{
    // The type tag comes first, so the reader knows which fields follow.
    put(qint8(value.type()));
    switch (value.type()) {
    case FormulaValue::Type::Null:
        break;
    case FormulaValue::Type::Text:
        putText(value.storedText());
        break;
    case FormulaValue::Type::Number:
        // Money is stored as a 64-bit count of cents.
        put(qint64(value.numberValue().cents()));
        break;
    case FormulaValue::Type::Date:
        put(qint64(value.dateValue().toJulianDay()));
        break;
    case FormulaValue::Type::DateTime: {
        const QDateTime d = value.dateTimeValue();
        // The time spec decides what follows: offset seconds for OffsetFromUTC, the zone id text
        // for TimeZone, and nothing for other specs.
        const Qt::TimeSpec spec = d.timeSpec();
        put(qint64(d.date().toJulianDay()));
        put(qint32(d.time().msecsSinceStartOfDay()));
        put(qint8(spec));
        if (spec == Qt::OffsetFromUTC)
            put(qint32(d.offsetFromUtc()));
        else if (spec == Qt::TimeZone)
            putText(QString::fromUtf8(d.timeZone().id()));
        break;
    }
    case FormulaValue::Type::Boolean:
        put(qint8(value.boolValue()));
        break;
    }
}

void SpoolWriter::flush()
{
    // With nothing buffered, the device is not written.
    if (m_used == 0)
        return;
    if (m_device.write(m_buffer.constData(), m_used) != m_used)
        fail();
    m_flushed += m_used;
    m_used = 0;
}

const char *SpoolReader::take(qsizetype bytes)
{
    // When too few unread bytes are left, the used bytes are dropped and at least kBuffer more are
    // read. With 10 bytes left and 100 wanted, it reads max(90, 65536) bytes.
    if (m_buffer.size() - m_at < bytes) {
        m_buffer.remove(0, m_at);
        m_at = 0;
        const qsizetype have = m_buffer.size();
        const qsizetype want = qMax(bytes - have, kBuffer);
        m_buffer.resize(have + want);
        const qint64 got = m_device.read(m_buffer.data() + have, want);
        // Shrinks to what arrived; a read error (-1) counts as nothing read.
        m_buffer.resize(have + qMax<qint64>(0, got));
        // Still short means the file ended in the middle of a value.
        if (m_buffer.size() < bytes)
            SpoolWriter::fail();
    }
    // The pointer stays valid only until the next take, which can move the buffer.
    const char *at = m_buffer.constData() + m_at;
    m_at += bytes;
    return at;
}

QString SpoolReader::getText()
{
    const qint32 size = get<qint32>();
    // A length of zero or less gives an empty text and reads nothing more.
    if (size <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar *>(take(size * qsizetype(sizeof(QChar)))), size);
}

FormulaValue SpoolReader::getValue()
{
    switch (static_cast<FormulaValue::Type>(get<qint8>())) {
    case FormulaValue::Type::Null:
        break;
    case FormulaValue::Type::Text:
        return FormulaValue::text(getText());
    case FormulaValue::Type::Number:
        return FormulaValue::number(MoneyAmount::fromCents(get<qint64>()));
    case FormulaValue::Type::Date:
        return FormulaValue::date(QDate::fromJulianDay(get<qint64>()));
    case FormulaValue::Type::DateTime: {
        // The three fixed parts are taken together so their raw bytes can key the cache. They are
        // copied out before any further take.
        const char *parts = take(sizeof(qint64) + sizeof(qint32) + sizeof(qint8));
        const QByteArray key(parts, sizeof(qint64) + sizeof(qint32) + sizeof(qint8));
        qint64 day = 0;
        qint32 msecs = 0;
        qint8 spec = 0;
        std::memcpy(&day, parts, sizeof day);
        std::memcpy(&msecs, parts + sizeof day, sizeof msecs);
        std::memcpy(&spec, parts + sizeof day + sizeof msecs, sizeof spec);
        const QDate date = QDate::fromJulianDay(day);
        const QTime time = QTime::fromMSecsSinceStartOfDay(msecs);
        // Offset and zone date-times read their extra field after the fixed part, in the order
        // they were written, and are not cached.
        if (spec == Qt::OffsetFromUTC)
            return FormulaValue::dateTime(QDateTime(date, time, Qt::OffsetFromUTC, get<qint32>()));
        if (spec == Qt::TimeZone)
            return FormulaValue::dateTime(QDateTime(date, time, QTimeZone(getText().toUtf8())));
        // Local and UTC date-times are cached by their raw bytes. The cache is dropped whole past
        // 4096 entries.
        auto found = m_dateTimes.constFind(key);
        if (found == m_dateTimes.cend()) {
            if (m_dateTimes.size() > 4096)
                m_dateTimes.clear();
            found = m_dateTimes.insert(key, QDateTime(date, time, static_cast<Qt::TimeSpec>(spec)));
        }
        return FormulaValue::dateTime(*found);
    }
    case FormulaValue::Type::Boolean:
        return FormulaValue::boolean(get<qint8>() != 0);
    }
    // A Null tag, or a tag matching no case, gives a null value.
    return FormulaValue();
}

void SpoolWriter::fail()
{
    throw ReportError(ReportError::DatabaseError, QStringLiteral("Cannot write the report's temporary file."));
}
