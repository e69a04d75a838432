/*
 * Reads memo texts from the file beside a table by block number. The constructor opens the file
 * and notes its size. It decides whether the file is FoxPro from its suffix alone, then takes the
 * block size from the header: big-endian at byte 6 for FPT, little-endian at byte 20 otherwise,
 * and 512 when that is zero. read() turns a block number into a byte offset and picks one of three
 * layouts: an FPT length word, a dBase IV length mark, or dBase III text up to the end-of-file
 * mark. Every byte is taken through readAt(), which throws on a short read.
 */
#include "platform/dbf/dbfmemo.h"

#include <QFileInfo>
#include <QtEndian>

#include "platform/dbf/dbferror.h"

namespace {

const qint64 headerSize = 512;
// dBase IV marks a block that carries its own length.
const QByteArray dBase4BlockMark("\xFF\xFF\x08\x00", 4);

} // namespace

DbfMemo::DbfMemo(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw DbfError(QStringLiteral("File memo %1 tidak dapat dibuka: %2")
                           .arg(QFileInfo(path).fileName(), m_file.errorString()));
    m_size = m_file.size();
    // The layout follows the name, not the header's content: a file ending in .fpt, in any case of
    // letters, reads as FoxPro.
    m_fox = QFileInfo(path).suffix().compare(QLatin1String("FPT"), Qt::CaseInsensitive) == 0;
    // The header is read only as far as the file goes, so a file shorter than 512 bytes reaches
    // the length check below instead of failing inside readAt().
    const QByteArray header = readAt(0, qMin(m_size, headerSize));
    if (header.size() < 22)
        throw DbfError(QStringLiteral("File memo %1 terlalu pendek untuk memuat headernya.").arg(QFileInfo(path).fileName()));
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    if (m_fox) {
        m_blockSize = qFromBigEndian<quint16>(h + 6);
    } else {
        m_blockSize = qFromLittleEndian<quint16>(h + 20);
        if (m_blockSize == 0)
            m_blockSize = 512; // dBase III keeps no block size: its blocks are 512 bytes
    }
    // Only a FoxPro header can still give zero here, since the dBase branch replaced zero with
    // 512.
    if (m_blockSize == 0)
        throw DbfError(QStringLiteral("File memo %1 tidak menyebut ukuran blok.").arg(QFileInfo(path).fileName()));
}

QByteArray DbfMemo::readAt(qint64 offset, qint64 size)
{
    if (!m_file.seek(offset))
        throw DbfError(QStringLiteral("File memo tidak dapat dibaca: %1").arg(m_file.errorString()));
    QByteArray bytes = m_file.read(size);
    // QFile::read returns fewer bytes at the end of the file, so a short result means the memo
    // runs past what the file holds.
    if (bytes.size() != size)
        throw DbfError(QStringLiteral("File memo berakhir di tengah memo: file terpotong."));
    return bytes;
}

QByteArray DbfMemo::read(quint32 block)
{
    // The offset is computed in 64 bits so a large block number cannot overflow. For example,
    // block 8 with 64-byte blocks starts at 512, the first offset past the header.
    const qint64 offset = qint64(block) * m_blockSize;
    // Block 0 is how a record says it has no memo. The 8 head bytes of the block must also fit
    // inside the file.
    if (block == 0 || offset < headerSize || offset + 8 > m_size)
        throw DbfError(QStringLiteral("Sebuah memo merujuk blok %1, di luar file memo.").arg(block));
    const QByteArray head = readAt(offset, 8);
    const auto *h = reinterpret_cast<const uchar *>(head.constData());
    if (m_fox) {
        const quint32 length = qFromBigEndian<quint32>(h + 4);
        if (offset + 8 + qint64(length) > m_size)
            throw DbfError(QStringLiteral("Memo pada blok %1 melewati akhir file memo.").arg(block));
        return readAt(offset + 8, length);
    }
    if (head.startsWith(dBase4BlockMark)) {
        const quint32 length = qFromLittleEndian<quint32>(h + 4); // the 8 header bytes included
        if (length < 8 || offset + qint64(length) > m_size)
            throw DbfError(QStringLiteral("Memo pada blok %1 melewati akhir file memo.").arg(block));
        // The stored length counts the 8 head bytes, so a length of 20 leaves 12 bytes of text
        // after them.
        return readAt(offset + 8, length - 8);
    }
    // dBase III: the text runs to the first end-of-file mark (or the end of the file).
    QByteArray text;
    // dBase III gives no length, so whole blocks are read until the mark turns up. The last block
    // is cut to whatever remains of the file.
    for (qint64 at = offset; at < m_size; at += m_blockSize) {
        const QByteArray chunk = readAt(at, qMin<qint64>(m_blockSize, m_size - at));
        const qsizetype end = chunk.indexOf('\x1A');
        if (end >= 0)
            return text + chunk.left(end);
        text += chunk;
    }
    return text;
}
