#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// An exact decimal number of any scale, such as a four-decimal rate of a MONEY column,
// kept as its plain text ("-1234.5678"). Bound to the database as this type (toVariant()),
// it is written as the number it is, never as text: a bound QString is always text.
class ExactDecimal
{
public:
    ExactDecimal() = default;
    // The number of a plain decimal text (an optional sign, digits, an optional point and
    // digits); nullopt for any other text.
    static std::optional<ExactDecimal> fromText(const QString &text);

    // Plain text without a plus sign: "-1234.5678", "0".
    const QString &text() const { return m_text; }
    QVariant toVariant() const;

    bool operator==(const ExactDecimal &) const = default;

private:
    explicit ExactDecimal(QString text) : m_text(std::move(text)) {}
    QString m_text = QStringLiteral("0");
};

Q_DECLARE_TYPEINFO(ExactDecimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(ExactDecimal)
