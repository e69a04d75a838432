/*
 * Builds the report request for the daily transaction listing from VIEW_GLALL. groupingSettings
 * picks, for each grouping, the group condition, the caption of the heading, the three flag
 * formulas KODEF, KODET and KODEA, and the sort fields. selection builds the record formula from
 * the working month and the optional GL-only source. When limited is set, it adds the date,
 * account and reference terms, each joined with AND.
 */
#include "reports/listings/dailylistingrequest.h"

#include "data/datahelpers.h"
#include "platform/report/formula.h"

namespace {

struct GroupingSettings
{
    const char *condition;
    const char *caption;
    // Exactly one flag is 1 for each grouping: Date sets KODET, Account sets KODEA, and Reference
    // sets KODEF.
    int kodeF, kodeT, kodeA;
    QStringList sortFields;
};

GroupingSettings groupingSettings(DailyListingChoice::Grouping grouping)
{
    const QString refno = QStringLiteral("+{VIEW_GLALL.REFNO}");
    const QString notrx = QStringLiteral("+{VIEW_GLALL.NOTRX}");
    switch (grouping) {
    case DailyListingChoice::Grouping::Account:
        return {"GROUP1;{VIEW_GLALL.accno};ANYCHANGE;A", "Kode Perkiraan", 0, 0, 1, {refno, notrx}};
    case DailyListingChoice::Grouping::Reference:
        return {"GROUP1;{VIEW_GLALL.refno};ANYCHANGE;A", "Nomor Referensi", 1, 0, 0,
                {QStringLiteral("+{VIEW_GLALL.DC}"), QStringLiteral("+{VIEW_GLALL.ACCNO}"), notrx}};
    case DailyListingChoice::Grouping::Date:
        break;
    }
    // Date reaches this line, and so does any value outside the enum.
    return {"GROUP1;{VIEW_GLALL.trdate};ANYCHANGE;A", "Tanggal Transaksi", 0, 1, 0, {refno, notrx}};
}

// A day as the formulas write it: 2017,3,5.
QString formulaDate(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy,M,d"));
}

QString dateTerm(const QDate &from, const QDate &to)
{
    // Without an upper date there is no term, even when the lower date is given.
    if (!to.isValid())
        return QString();
    if (!from.isValid())
        return QStringLiteral("{VIEW_GLALL.trdate} <= DATE(%1)").arg(formulaDate(to));
    if (from == to)
        return QStringLiteral("{VIEW_GLALL.TRDATE} = DATE(%1)").arg(formulaDate(from));
    // For example, 1 to 10 March 2017 gives "{VIEW_GLALL.TRDATE} IN DATE(2017,3,1) TO
    // DATE(2017,3,10)".
    return QStringLiteral("{VIEW_GLALL.TRDATE} IN DATE(%1) TO DATE(%2)").arg(formulaDate(from), formulaDate(to));
}

// The limit of a text field ("ACCNO", "REFNO") by a pair of boxes.
QString textTerm(const QString &field, const QString &from, const QString &to)
{
    const QString name = QStringLiteral("{VIEW_GLALL.%1}").arg(field);
    // As with the dates, an empty upper box drops the whole limit.
    if (to.isEmpty())
        return QString();
    if (from.isEmpty())
        return name + QStringLiteral(" <= ") + Formula::quoted(to);
    if (from == to)
        return name + QStringLiteral(" = ") + Formula::quoted(from);
    // For example, "1101" to "1200" on ACCNO gives a quoted lower and a quoted upper comparison
    // joined by AND.
    return name + QStringLiteral(" >= ") + Formula::quoted(from) + QStringLiteral(" AND ") + name + QStringLiteral(" <= ")
           + Formula::quoted(to);
}

QString selection(const DailyListingChoice &c, const QDate &periodStart)
{
    // Only the month number is compared, not the year.
    QString formula = QStringLiteral("MONTH({VIEW_GLALL.TRDATE}) = MONTH(date(%1))").arg(formulaDate(periodStart));
    if (c.source == DailyListingChoice::Source::GlOnly)
        formula += QStringLiteral(" AND {VIEW_GLALL.src} = 'GL'");
    // When the listing is not limited, the six boxes are ignored entirely.
    if (!c.limited)
        return formula;
    // The terms are tried in the order date, account, reference, and any term that came back empty
    // is skipped.
    for (const QString &term : {dateTerm(c.fromDate, c.toDate), textTerm(QStringLiteral("ACCNO"), c.fromAccount, c.toAccount),
                                textTerm(QStringLiteral("REFNO"), c.fromReference, c.toReference)})
        if (!term.isEmpty())
            formula += QStringLiteral(" AND ") + term;
    return formula;
}

} // namespace

ReportRequest dailyListingRequest(const DailyListingChoice &choice, const QDate &periodStart,
                                  const QStringList &companyFormulas)
{
    const GroupingSettings g = groupingSettings(choice.grouping);
    ReportRequest r;
    r.reportFile = QStringLiteral("TRANSAKSIHARIAN.RPT");
    r.dataFiles = {QStringLiteral("VIEW_GLALL"), QStringLiteral("GM0")};
    r.windowTitle = QStringLiteral("Daftar Transaksi Harian");
    r.formulas = companyFormulas;
    // These formulas follow the company formulas: the heading with the grouping caption, the
    // period text, and the three flags.
    r.formulas << QStringLiteral("judul='Daftar Transaksi Harian (Berdasarkan %1)'").arg(QLatin1String(g.caption))
               << QStringLiteral("Periode = '%1'").arg(formatPeriod(periodStart, false, true, false))
               << QStringLiteral("KODEF = %1").arg(g.kodeF) << QStringLiteral("KODET = %1").arg(g.kodeT)
               << QStringLiteral("KODEA = %1").arg(g.kodeA);
    r.groupCondition = QLatin1String(g.condition);
    r.sortFields = g.sortFields;
    r.selectionFormula = selection(choice, periodStart);
    r.insideMainWindow = true;
    r.extraViewerOption = false;
    return r;
}
