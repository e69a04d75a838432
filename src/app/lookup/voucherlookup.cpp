/*
 * Looks up a voucher in one month's transaction table. It checks the month, turns the voucher kind
 * into a LIKE pattern on bt_no, and builds the query. It then opens the shared picker and returns
 * its pick, with "cancel" turned into "".
 */
#include "app/lookup/voucherlookup.h"

#include "app/lookup/formbrowsetrx.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/ui/messageseam.h"
#include "tables/monthtables.h"

namespace {

// The voucher numbers a kind lists, as a pattern of bt_no.
QString numberPattern(const QString &prefix)
{
    // "R" becomes "%R%" and so matches the letter anywhere; "CR" becomes "CR%" and matches only as
    // a prefix. Any other kind gives "", and browseVoucher then returns "" without opening the
    // picker.
    if (prefix == QLatin1String("R") || prefix == QLatin1String("D"))
        return QLatin1Char('%') + prefix + QLatin1Char('%');
    if (prefix == QLatin1String("CR") || prefix == QLatin1String("BR") || prefix == QLatin1String("CD")
        || prefix == QLatin1String("BD"))
        return prefix + QLatin1Char('%');
    return QString();
}

} // namespace

QString browseVoucher(const QString &month, const QString &, const QString &prefix)
{
    bool numeric = false;
    const int m = month.toInt(&numeric);
    // A month that is not a number from 1 to 12 is refused with a DbError before any query runs,
    // so the caller handles it like a failed query.
    if (!numeric || m < 1 || m > 12)
        throw DbError(QStringLiteral("Invalid object name 'TRANS%1'.").arg(month));
    const QString pattern = numberPattern(prefix);
    if (pattern.isEmpty())
        return QString();
    formBROWSETRX &picker = formBROWSETRX::instance();
    picker.sql = QStringLiteral("SELECT bt_no, trava, trdesc FROM %1 WHERE %2 ORDER BY bt_no DESC")
                     .arg(MonthTables(m).trans(), Dialect::codeLike(QStringLiteral("bt_no")));
    picker.sqlValues = {pattern};
    picker.openPicker();
    ui::execDialog(picker);
    return picker.nilai == QLatin1String("cancel") ? QString() : picker.nilai;
}
