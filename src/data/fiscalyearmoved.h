#pragma once

#include "platform/db/dberror.h"

// A write of the working fiscal year refused: the books' fiscal-year start (X_TAHUN) is no
// longer the one the program started in, because a year-end closing has committed since,
// in this program or in another one on the same books. The month tables belong to the next
// year now. Nothing was written: the write's transaction is rolled back. The screens tell
// the user to start the program again (closedyear::tellRestart).
class FiscalYearMoved : public DbError
{
public:
    FiscalYearMoved()
        : DbError(QStringLiteral("The fiscal year has been closed since the program started: "
                                 "start the program again and choose the new year."))
    {
    }
};
