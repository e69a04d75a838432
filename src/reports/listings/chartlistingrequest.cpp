/*
 * Builds the report request for the chart-of-accounts listing of GM0. The selection formula
 * depends on the choice: all accounts, posting accounts only, or a typed range.
 */
#include "reports/listings/chartlistingrequest.h"

#include "platform/report/formula.h"

namespace {

QString selection(const ChartListingChoice &c)
{
    switch (c.accounts) {
    case ChartListingChoice::Accounts::All:
        return QStringLiteral("{GM0.ACCNO} <> ''");
    case ChartListingChoice::Accounts::Posting:
        return QStringLiteral("{GM0.POSTING} = true");
    case ChartListingChoice::Accounts::Range:
        break;
    }
    // Without an upper bound the range gets this fixed formula, whatever the lower bound is.
    if (c.toAccount.isEmpty())
        return QStringLiteral("{GM0.ACCNO} = '##0'");
    if (c.fromAccount.isEmpty())
        return QStringLiteral("{GM0.ACCNO} <= ") + Formula::quoted(c.toAccount);
    // Equal bounds select that one account by equality.
    if (c.fromAccount == c.toAccount)
        return QStringLiteral("{GM0.ACCNO} = ") + Formula::quoted(c.fromAccount);
    // For example, "1101" to "1200" selects accounts from the quoted "1101" up to the quoted
    // "1200", both included.
    return QStringLiteral("{GM0.ACCNO} >= ") + Formula::quoted(c.fromAccount) + QStringLiteral(" AND {GM0.ACCNO} <= ")
           + Formula::quoted(c.toAccount);
}

} // namespace

ReportRequest chartListingRequest(const ChartListingChoice &choice, const QStringList &companyFormulas)
{
    ReportRequest r;
    r.reportFile = QStringLiteral("KODEPERKIRAAN.RPT");
    r.dataFiles = {QStringLiteral("GM0")};
    r.windowTitle = QStringLiteral("Daftar Kode Perkiraan");
    r.formulas = companyFormulas;
    r.selectionFormula = selection(choice);
    r.insideMainWindow = true;
    // The extra viewer option is switched off for this listing.
    r.extraViewerOption = false;
    return r;
}
