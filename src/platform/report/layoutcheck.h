#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/moneyamount.h"
#include "platform/report/reportlayout.h"

// The widest value a column of this type holds, in the server's spelling ("NUMERIC(18,2)",
// "INT", "MONEY", ...): its most negative value. nullopt for types whose values are not
// amounts of fixed width (texts, dates, FLOAT) or that are wider than an amount (BIGINT,
// NUMERIC with more than 16 digits before the point).
std::optional<MoneyAmount> widestValue(const QString &serverType);

// Checks that every number column of a layout (a column with a number format showing one
// field) is wide enough for the widest value of its field's type. `serverType` names the
// type of a field, or gives an empty text when it does not know the field. Returns one
// warning per column too narrow, naming the layout, the column and the width it needs.
QStringList checkNumberColumns(const ReportLayout &layout,
                               const std::function<QString(const FieldName &)> &serverType);
