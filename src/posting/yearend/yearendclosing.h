#pragma once

#include <QDate>
#include <QString>
#include <functional>

class Database;
class WriteTransaction;

// Year-end closing of the database the program works on, as one transaction: every GM0
// account's twelve movements (CY01..CY12) added to its balance brought forward (PY12) and
// cleared, the same for the cash/bank accounts of KB (S_01..S_12 into S_00), the thirty-six
// month tables emptied, and the fiscal-year start (X_TAHUN) moved one year on. A NULL
// balance or movement counts as 0. A failure leaves everything as it was.
class YearEndClosing
{
public:
    // Told the name of each month table just before it is emptied ("[01GT0]", "JOURNAL01").
    using TableStep = std::function<void(const QString &table)>;

    explicit YearEndClosing(Database &db, TableStep onTable = {});

    // Closes the fiscal year that starts on fiscalStart; returns the new start, one year on.
    // Throws FiscalYearMoved, closing nothing, when X_TAHUN no longer holds fiscalStart (the
    // year was closed already) or the program works in another year (WriteTransaction).
    QDate close(const QDate &fiscalStart);

private:
    void rollBalances(WriteTransaction &write, const QString &table, const QString &balance, const QString &movementPrefix);
    void empty(WriteTransaction &write, const QString &table);

    Database &m_db;
    TableStep m_onTable;
};
