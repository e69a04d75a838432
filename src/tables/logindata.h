#pragma once

#include <QString>
#include <optional>

class Database;

// The rows of TBLUSER that the start-up reads: whether a user id is known, its scrambled
// password and its level. User ids compare without regard to case and trailing blanks.
namespace logindata {

bool userExists(Database &db, const QString &userId);
// The stored (scrambled) password, "" when the user has no row.
QString scrambledPassword(Database &db, const QString &userId);
// The user's level, none when the user has no row or the level is null.
std::optional<int> userLevel(Database &db, const QString &userId);

} // namespace logindata
