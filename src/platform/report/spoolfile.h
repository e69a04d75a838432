#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <cstring>
#include <type_traits>

#include "platform/report/formulavalue.h"

// Buffered binary writing and reading of a report's temporary files (the sort's runs, the
// printed lines): plain numbers and UTF-16 texts in the machine's own byte order, as the
// same process writes and reads them back. Throws ReportError when the file fails.
class SpoolWriter
{
public:
    explicit SpoolWriter(QIODevice &device) : m_device(device), m_buffer(kBuffer, Qt::Uninitialized) {}
    ~SpoolWriter() = default;
    SpoolWriter(const SpoolWriter &) = delete;
    SpoolWriter &operator=(const SpoolWriter &) = delete;

    template <typename T>
    void put(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_used + qsizetype(sizeof value) > kBuffer)
            flush();
        std::memcpy(m_buffer.data() + m_used, &value, sizeof value);
        m_used += qsizetype(sizeof value);
    }
    void putText(const QString &text);
    void putValue(const FormulaValue &value);
    // Writes what is buffered to the file.
    void flush();
    [[noreturn]] static void fail();
    // Bytes written so far, buffered or not.
    qint64 position() const { return m_flushed + m_used; }

private:
    static constexpr qsizetype kBuffer = 1 << 18;
    // Writes bytes, through the buffer or, past its size, straight to the file.
    void putBytes(const char *bytes, qsizetype size);

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    qint64 m_flushed = 0;
};

class SpoolReader
{
public:
    explicit SpoolReader(QIODevice &device) : m_device(device) {}
    SpoolReader(const SpoolReader &) = delete;
    SpoolReader &operator=(const SpoolReader &) = delete;

    template <typename T>
    T get()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(&value, take(sizeof value), sizeof value);
        return value;
    }
    QString getText();
    FormulaValue getValue();
    // Forgets what is buffered, after the device was moved to another place.
    void reset() { m_buffer.clear(); m_at = 0; }

private:
    const char *take(qsizetype bytes);

    static constexpr qsizetype kBuffer = 1 << 16;
    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    // Date-times read so far: making one from its parts looks the time zone up.
    QHash<QByteArray, QDateTime> m_dateTimes;
};
