#include "core/exactdecimal.h"

#include "core/decimaltext.h"

namespace {

// A bound decimal reads as its text wherever a QVariant of it is asked for text.
[[maybe_unused]] const bool textConversion =
    QMetaType::registerConverter<ExactDecimal, QString>([](const ExactDecimal &number) { return number.text(); });

} // namespace

std::optional<ExactDecimal> ExactDecimal::fromText(const QString &text)
{
    if (!decimaltext::isNumber(text))
        return std::nullopt;
    return ExactDecimal(text.startsWith(QLatin1Char('+')) ? text.mid(1) : text);
}

QVariant ExactDecimal::toVariant() const
{
    return QVariant::fromValue(*this);
}
