/*
 * Declares the profit-and-loss screen: a StatementScreen of the RugiLaba kind with its title text
 * and two options, R1 for the detailed statement and R2 for the summary.
 */
#pragma once

#include "reports/statements/statementscreen.h"

// LAPORAN > RUGI LABA: the profit and loss of the working month.
class formLAPORAN_RUGILABA1 : public StatementScreen
{
public:
    explicit formLAPORAN_RUGILABA1(QWidget *parent = nullptr)
        : StatementScreen(StatementBuilder::Kind::RugiLaba,
                          {QStringLiteral("Rugi Laba "), QStringLiteral("opt_R1"), QStringLiteral("R1 - Detil"),
                           QStringLiteral("opt_R2"), QStringLiteral("R2 - Ringkasan")},
                          parent)
    {
        setObjectName(QStringLiteral("formLAPORAN_RUGILABA1"));
    }
};
