#include "transactions/common/workrows.h"

#include <algorithm>

#include "data/writetransaction.h"
#include "platform/db/database.h"

namespace workrows {

// Each row on its own, so that a row gone is seen; a list naming an item twice takes its row
// once.
bool take(WriteTransaction &write, const QString &table, const QList<qint64> &notrx)
{
    Database &db = write.db();
    QList<qint64> rows = notrx;
    rows.removeAll(0);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    PreparedStatement remove = db.prepare(QStringLiteral("DELETE FROM %1 WHERE NOTRX = ?").arg(table));
    for (qint64 n : rows) {
        remove.run({n});
        if (remove.rowsAffected() == 0)
            return false;
    }
    return true;
}

QString takenMeanwhileText()
{
    return QStringLiteral("Data jurnal sudah disimpan atau dihapus oleh user lain.\r\n"
                          "Tidak ada yang disimpan, periksa data yang tampil ....!");
}

} // namespace workrows
