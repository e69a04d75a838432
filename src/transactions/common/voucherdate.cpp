/*
 * Validates a voucher date box on leaving it: an empty box passes, and so does a valid day inside
 * the working period; anything else is refused through `tell` and reset to the period's first day.
 */
#include "transactions/common/voucherdate.h"

#include "data/appstate.h"
#include "platform/ui/datebox.h"

bool checkVoucherDate(DateBox &box, const std::function<void(const QString &)> &tell)
{
    if (box.isEmpty())
        return true;
    const AppState &state = appState();
    const QDate first = state.periodStartDate();
    // The period ends the day before the next one starts, so a next start of 01/04/2017 gives
    // 31/03/2017.
    const QDate last = state.nextPeriodStart.addDays(-1);
    const QDate day = box.date();
    if (day.isValid() && day >= first && day <= last)
        return true;
    const QString format = QStringLiteral("dd/MM/yyyy");
    tell(box.refusal(QStringLiteral("Range Tanggal harus diantara : ") + first.toString(format) + QStringLiteral(" s/d ")
                     + last.toString(format)));
    box.setDate(first);
    return false;
}
