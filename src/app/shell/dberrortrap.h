#pragma once

#include <utility>

#include "app/shell/actiontrap.h"
#include "core/amountoverflow.h"
#include "platform/db/dberror.h"

// Runs a screen's action; a database error it does not handle itself ends the action,
// never the program: its description is shown (critical icon, the program's title) and
// false comes back. A sum beyond the range of an amount ends it the same way, with the
// words of the database's own overflow.
template <typename Action>
bool trapDbError(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const DbError &e) {
        showUnhandledError(e);
    } catch (const AmountOverflow &e) {
        showUnhandledError(DbError(e.message()));
    }
    return false;
}

// The trap of the screens that title a database error "Terjadi Kesalahan" (the master-data
// and layout screens): the description with the warning icon; false when the action ended
// in such an error (or a sum beyond the range of an amount).
template <typename Action>
bool trapDbErrorAsWarning(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const DbError &e) {
        showDbErrorAsWarning(e);
    } catch (const AmountOverflow &e) {
        showDbErrorAsWarning(DbError(e.message()));
    }
    return false;
}
