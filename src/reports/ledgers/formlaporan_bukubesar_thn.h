#pragma once

#include "reports/ledgers/ledgerscreen.h"

// LAPORAN > BUKU BESAR (Tahunan): the general ledger of the year up to the working month.
class formLAPORAN_BUKUBESAR_THN : public LedgerScreen
{
public:
    explicit formLAPORAN_BUKUBESAR_THN(QWidget *parent = nullptr)
        : LedgerScreen(ledgerprint::Report::YearLedger, QStringLiteral("Tahunan"), 24, parent)
    {
        setObjectName(QStringLiteral("formLAPORAN_BUKUBESAR_THN"));
    }
};
