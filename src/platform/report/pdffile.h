#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

#include "platform/report/wholefile.h"

// A PDF file written object by object straight to disk: only the byte offsets of the
// objects are kept until the cross-reference table closes the file. It is written beside
// its target and takes the target's place only when whole (WholeFile).
class PdfFile
{
public:
    // False when the file cannot be written.
    bool open(const QString &path);
    // A number for an object written later.
    int reserve();
    void beginObject(int number);
    void endObject();
    // An object of its own holding a stream, compressed; `dictionary` holds the stream
    // dictionary's entries beside its length and filter.
    void writeStream(int number, QByteArrayView dictionary, QByteArrayView data);
    void write(QByteArrayView bytes);
    // The cross-reference table and the trailer, then the file takes its target's place;
    // false when anything could not be written, and then the target is as it was.
    bool finish(int catalog, int info);

    // `hundredths` / 100 as the shortest PDF number.
    static void appendHundredths(QByteArray &out, qint64 hundredths);
    static void appendNumber(QByteArray &out, qreal value) { appendHundredths(out, qRound64(value * 100)); }
    static void appendInteger(QByteArray &out, qint64 value);

private:
    void flush();

    WholeFile m_file;
    QByteArray m_buffer;
    qint64 m_flushed = 0;             // bytes already handed to the file
    std::vector<qint64> m_offsets;    // by object number - 1; -1 until written
    bool m_failed = false;
};
