/*
 * Derives connection settings, the period start date and the month code from AppState fields.
 */
#include "data/appstate.h"

ConnectionSettings AppState::baseConnectionSettings() const
{
    return ConnectionSettings{serverName, baseDatabase, loginId, loginPassword};
}

QDate AppState::periodStartDate() const
{
    const QStringList parts = periodStart.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    // Day/month/year are trimmed, so "01/03/ 2017" gives 1 March 2017. A part that is not a number
    // reads as 0, which gives an invalid date.
    return QDate(parts.at(2).trimmed().toInt(), parts.at(1).trimmed().toInt(),
                 parts.at(0).trimmed().toInt());
}

QString AppState::monthCode() const
{
    return QStringLiteral("%1").arg(periodMonth, 2, 10, QLatin1Char('0'));
}

AppState &appState()
{
    static AppState state;
    return state;
}
