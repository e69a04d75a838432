/*
 * Writes a PDF through a buffer that is flushed to the file once it passes a megabyte, keeping
 * only each object's byte offset. open writes the header, and reserve hands out object numbers
 * from 1. beginObject records the offset where an object starts, counting flushed and buffered
 * bytes alike. finish appends the cross-reference table and trailer from those offsets. After a
 * failed write nothing more reaches the file, but offsets keep counting, and finish then cancels
 * the file.
 */
#include "platform/report/pdffile.h"

#include <charconv>
#include <cstdio>

namespace {

// Report pages repeat a few operators and strings: zlib's level 3 packs a long listing in the
// time of its fastest level and some 5% smaller; its default level takes a quarter longer
// for 13% less.
constexpr int kCompression = 3;
constexpr qsizetype kBufferSize = 1 << 20;

} // namespace

bool PdfFile::open(const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // A quarter above the flush size, leaving room for bytes appended past the threshold before
    // write flushes.
    m_buffer.reserve(kBufferSize + kBufferSize / 4);
    // A comment of bytes above 127 tells transfer programs the file is binary.
    write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    return true;
}

int PdfFile::reserve()
{
    // Object numbers start at 1: the first reserve returns 1 and its offset sits at index 0.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfFile::beginObject(int number)
{
    // The offset counts bytes already flushed as well, so it is the object's position in the whole
    // file.
    m_offsets[number - 1] = m_flushed + m_buffer.size();
    appendInteger(m_buffer, number);
    m_buffer.append(" 0 obj\n");
}

void PdfFile::endObject()
{
    write("\nendobj\n");
}

void PdfFile::writeStream(int number, QByteArrayView dictionary, QByteArrayView data)
{
    const QByteArray packed = qCompress(reinterpret_cast<const uchar *>(data.data()), data.size(), kCompression);
    // qCompress puts the unpacked size before the zlib stream.
    const QByteArrayView stream = QByteArrayView(packed).sliced(qMin<qsizetype>(4, packed.size()));
    beginObject(number);
    m_buffer.append("<< ");
    m_buffer.append(dictionary);
    m_buffer.append(" /Filter /FlateDecode /Length ");
    appendInteger(m_buffer, stream.size());
    m_buffer.append(" >>\nstream\n");
    // The dictionary went straight into the buffer; write flushes once the stream makes the buffer
    // large enough.
    write(stream);
    write("\nendstream");
    endObject();
}

void PdfFile::write(QByteArrayView bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void PdfFile::flush()
{
    if (m_buffer.isEmpty())
        return;
    // After the first short write no more is written, yet m_flushed still grows, so later offsets
    // stay as they would have been.
    if (!m_failed && m_file.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_flushed += m_buffer.size();
    m_buffer.clear();
}

bool PdfFile::finish(int catalog, int info)
{
    // startxref points here, at the table's first byte.
    const qint64 xref = m_flushed + m_buffer.size();
    QByteArray table = "xref\n0 ";
    appendInteger(table, qint64(m_offsets.size()) + 1);
    // Object 0 heads the free list, so /Size is one more than the number of objects reserved.
    table.append("\n0000000000 65535 f \n");
    write(table);
    char entry[32];
    for (const qint64 offset : m_offsets) {
        // Each entry is exactly 20 bytes: ten offset digits, the generation, the type and the line
        // end. A number reserved but never written (-1) is entered as offset 0.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(qMax<qint64>(0, offset)));
        write(QByteArrayView(entry, 20));
    }
    QByteArray trailer = "trailer\n<< /Size ";
    appendInteger(trailer, qint64(m_offsets.size()) + 1);
    trailer.append(" /Root ");
    appendInteger(trailer, catalog);
    trailer.append(" 0 R /Info ");
    appendInteger(trailer, info);
    trailer.append(" 0 R >>\nstartxref\n");
    appendInteger(trailer, xref);
    trailer.append("\n%%EOF\n");
    write(trailer);
    flush();
    if (m_failed)
        m_file.cancelWriting();
    return m_file.finish();
}

void PdfFile::appendInteger(QByteArray &out, qint64 value)
{
    char digits[24];
    // 24 characters hold any qint64, 19 digits and a sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void PdfFile::appendHundredths(QByteArray &out, qint64 hundredths)
{
    if (hundredths < 0) {
        out.append('-');
        hundredths = -hundredths;
    }
    // At most two decimals, with trailing zeros dropped: -1250 gives -12.5, 305 gives 3.05, 300
    // gives 3.
    appendInteger(out, hundredths / 100);
    const int fraction = int(hundredths % 100);
    if (fraction == 0)
        return;
    out.append('.');
    out.append(char('0' + fraction / 10));
    if (fraction % 10)
        out.append(char('0' + fraction % 10));
}
