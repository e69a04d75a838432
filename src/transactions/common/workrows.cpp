#include "transactions/common/workrows.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

#include "data/writetransaction.h"
#include "platform/db/database.h"

namespace workrows {

// The rows go in one statement per batch, one round trip instead of one a row; every row
// must be there: the rows the statements deleted are counted against the rows asked for. A
// list naming an item twice takes its row once.
bool take(WriteTransaction &write, const QString &table, const QList<qint64> &notrx)
{
    constexpr qsizetype batch = 500; // well under either engine's limit of bound values
    Database &db = write.db();
    QList<qint64> rows = notrx;
    rows.removeAll(0);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (qsizetype from = 0; from < rows.size(); from += batch) {
        const QList<qint64> part = rows.mid(from, batch);
        QStringList marks(part.size(), QStringLiteral("?"));
        QVariantList values;
        for (qint64 n : part)
            values << n;
        PreparedStatement remove =
            db.prepare(QStringLiteral("DELETE FROM %1 WHERE NOTRX IN (%2)").arg(table, marks.join(QLatin1Char(','))));
        remove.run(values);
        if (remove.rowsAffected() != part.size())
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
