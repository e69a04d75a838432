#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The memo file beside a table: FoxPro's .FPT (blocks with a type and a length) or dBase's
// .DBT (dBase III: text up to an end-of-file mark; dBase IV: blocks with a length).
class DbfMemo
{
public:
    // Opens the memo file and reads its header; throws DbfError when it cannot.
    explicit DbfMemo(const QString &path);

    // The bytes of the memo that starts at the block; throws DbfError when the block lies
    // outside the file or its length runs past the end.
    QByteArray read(quint32 block);

private:
    QByteArray readAt(qint64 offset, qint64 size);

    QFile m_file;
    qint64 m_size = 0;
    quint32 m_blockSize = 0;
    bool m_fox = false;
};
