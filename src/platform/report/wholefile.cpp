#include "platform/report/wholefile.h"

bool WholeFile::finish()
{
    // The last buffered bytes are written here, where a short write is still seen.
    if (!flush() || size() == 0)
        cancelWriting();
    return commit();
}

qint64 WholeFile::writeData(const char *data, qint64 length)
{
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length)
        cancelWriting();
    return written;
}
