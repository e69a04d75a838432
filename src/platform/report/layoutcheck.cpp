/*
 * Warns about number columns of a report layout that are too narrow for the values their fields
 * can hold. widestValue turns a server type name into the most negative value of that type as a
 * MoneyAmount. checkNumberColumns formats that value with each column's number format and measures
 * it in the report font, adding cell padding. It then compares the result with the column width,
 * converted to points.
 */
#include "platform/report/layoutcheck.h"

#include <QRegularExpression>
#include <QtMath>

#include "platform/report/reportfont.h"

namespace {

// Points in a millimetre: a 20 mm column is 20 × 72 / 25.4 ≈ 56.7 points wide.
constexpr qreal kPointsPerMm = 72.0 / 25.4;

// 10 to the power n by repeated multiplication; widestValue caps n at 18, so the result fits an
// int64.
std::int64_t powerOfTen(int n)
{
    std::int64_t v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

} // namespace

std::optional<MoneyAmount> widestValue(const QString &serverType)
{
    static const QRegularExpression numeric(QStringLiteral(R"(^(?:NUMERIC|DECIMAL)\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)$)"));
    const QString type = serverType.trimmed().toUpper();
    const QRegularExpressionMatch m = numeric.match(type);
    if (m.hasMatch()) {
        const int precision = m.captured(1).toInt();
        // An absent scale captures as an empty text, which reads as 0, so NUMERIC(10) has scale 0.
        const int scale = m.captured(2).toInt();
        // An amount holds 16 digits before its point (int64 cents).
        if (precision > 18 || scale > precision || precision - scale > 16)
            return std::nullopt;
        // All digits are nines, negated for the sign's width: NUMERIC(5,2) gives -99999 at scale
        // 2, that is -999.99.
        return MoneyAmount::fromScaled(-(powerOfTen(precision) - 1), scale);
    }
    if (type == QLatin1String("MONEY"))   // -922,337,203,685,477.5808 to cents
        return MoneyAmount::fromCents(-92233720368547758LL);
    if (type == QLatin1String("SMALLMONEY"))   // -214,748.3648 to cents
        return MoneyAmount::fromCents(-21474836);
    if (type == QLatin1String("INT") || type == QLatin1String("INTEGER"))
        return MoneyAmount::fromScaled(-2147483648LL, 0);
    if (type == QLatin1String("SMALLINT"))
        return MoneyAmount::fromScaled(-32768, 0);
    if (type == QLatin1String("TINYINT"))
        return MoneyAmount::fromScaled(255, 0);
    if (type == QLatin1String("BIT"))
        return MoneyAmount::fromScaled(1, 0);
    return std::nullopt;
}

QStringList checkNumberColumns(const ReportLayout &layout,
                               const std::function<QString(const FieldName &)> &serverType)
{
    QStringList warnings;
    ReportTextMeasure measure;
    for (const ReportLayout::Column &c : layout.columns) {
        const auto field = c.value.singleField();
        if (!c.format.isNumber() || !field)
            continue;
        const auto widest = widestValue(serverType(*field));
        if (!widest)
            continue;
        const QString text = c.format.apply(FormulaValue::number(*widest));
        // Both sides are in points: a text measuring 50 pt with padding, against a 15 mm column of
        // about 42.5 pt, warns and reports qCeil(50 / 2.835) = 18 mm.
        const qreal needed = measure.reservedWidth(text, layout.fontSize, false) + 2 * kReportCellPadding;
        if (needed > c.width * kPointsPerMm)
            warnings << QStringLiteral("%1: the column %2 (%3 mm) cannot hold %4, the widest value of %5; it needs %6 mm.")
                            .arg(layout.name, c.heading, QString::number(c.width), text, serverType(*field),
                                 QString::number(qCeil(needed / kPointsPerMm)));
    }
    return warnings;
}
