#pragma once

#include "reports/ledgers/ledgerscreen.h"

// LAPORAN > NERACA SALDO: the trial balance of the working month.
class formLAPORAN_NERACASALDO : public LedgerScreen
{
public:
    explicit formLAPORAN_NERACASALDO(QWidget *parent = nullptr)
        : LedgerScreen(ledgerprint::Report::TrialBalance, QStringLiteral("Neraca Saldo "), 20.25, parent)
    {
        setObjectName(QStringLiteral("formLAPORAN_NERACASALDO"));
    }
};
