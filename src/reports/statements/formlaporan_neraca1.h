/*
 * Declares the balance-sheet screen: a StatementScreen of the Neraca kind with its title text and
 * two options, N1 for the detailed statement and N2 for the summary.
 */
#pragma once

#include "reports/statements/statementscreen.h"

// LAPORAN > NERACA: the balance sheet of the working month.
class formLAPORAN_NERACA1 : public StatementScreen
{
public:
    explicit formLAPORAN_NERACA1(QWidget *parent = nullptr)
        : StatementScreen(StatementBuilder::Kind::Neraca,
                          {QStringLiteral("Neraca "), QStringLiteral("opt_N1"), QStringLiteral("N1 - Detil"),
                           QStringLiteral("opt_N2"), QStringLiteral("N2 - Ringkasan")},
                          parent)
    {
        setObjectName(QStringLiteral("formLAPORAN_NERACA1"));
    }
};
