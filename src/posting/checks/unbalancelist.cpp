/*
 * Redefines VIEW_LISTUNBAL for a month from the schema's select, then reads how many references
 * have differing DEBET and KREDIT, and which ones. redefineView must be called first, because both
 * reads go through the view.
 */
#include "posting/checks/unbalancelist.h"

#include "data/schema.h"
#include "platform/db/database.h"
#include "platform/db/dbvalue.h"

namespace unbalancelist {

void redefineView(Database &db, int month)
{
    db.redefineView(QStringLiteral("VIEW_LISTUNBAL"), schema::listUnbalanceViewSelect(month));
}

int countUnbalanced(const Database &db)
{
    // Under SQL comparison, a row whose DEBET or KREDIT is NULL fails DEBET<>KREDIT and is not
    // counted.
    return db.scalar(QStringLiteral("SELECT COUNT(refno) AS TOTALROW FROM VIEW_LISTUNBAL WHERE DEBET<>KREDIT")).toInt();
}

QList<UnbalancedVoucher> unbalanced(const Database &db)
{
    QueryRows q = db.exec(QStringLiteral("SELECT REFNO, DEBET, KREDIT FROM VIEW_LISTUNBAL WHERE DEBET<>KREDIT "
                                         "ORDER BY REFNO"));
    QList<UnbalancedVoucher> vouchers;
    while (q.next())
        vouchers << UnbalancedVoucher{q.value(0), dbvalue::toAmount(q.value(1)), dbvalue::toAmount(q.value(2))};
    return vouchers;
}

} // namespace unbalancelist
