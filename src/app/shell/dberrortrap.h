#pragma once

#include <utility>

#include "app/shell/actiontrap.h"
#include "platform/db/dberror.h"

// Runs a screen's action; a database error it does not handle itself ends the action,
// never the program: its description is shown (critical icon, the program's title) and
// false comes back.
template <typename Action>
bool trapDbError(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const DbError &e) {
        showUnhandledError(e);
        return false;
    }
}

// The trap of the screens that title a database error "Terjadi Kesalahan" (the master-data
// and layout screens): the description with the warning icon; false when the action ended
// in such an error.
template <typename Action>
bool trapDbErrorAsWarning(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const DbError &e) {
        showDbErrorAsWarning(e);
        return false;
    }
}
