/*
 * Tells apart the write results that met another user's change, and words the message for them.
 */
#include "app/shell/changedmeanwhile.h"

bool changedMeanwhile(WriteResult result)
{
    return result == WriteResult::ChangedMeanwhile || result == WriteResult::DeletedMeanwhile;
}

QString meanwhileMessage(WriteResult result, const QString &code)
{
    // Only DeletedMeanwhile gets the deleted wording. Every other result, Done included, gets the
    // changed wording.
    if (result == WriteResult::DeletedMeanwhile)
        return QStringLiteral("Data '%1' sudah dihapus oleh user lain ....!").arg(code);
    return QStringLiteral("Data '%1' sudah diubah oleh user lain.\r\n"
                          "Tidak ada yang disimpan, periksa data yang tampil dan ulangi ....!")
        .arg(code);
}
