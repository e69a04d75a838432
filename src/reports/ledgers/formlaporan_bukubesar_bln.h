#pragma once

#include "reports/ledgers/ledgerscreen.h"

// LAPORAN > BUKU BESAR (Bulanan): the general ledger of the working month.
class formLAPORAN_BUKUBESAR_BLN : public LedgerScreen
{
public:
    explicit formLAPORAN_BUKUBESAR_BLN(QWidget *parent = nullptr)
        : LedgerScreen(ledgerprint::Report::MonthLedger, QStringLiteral("Bulanan"), 24, parent)
    {
        setObjectName(QStringLiteral("formLAPORAN_BUKUBESAR_BLN"));
    }
};
