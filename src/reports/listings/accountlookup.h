#pragma once

class AccountBox;
class QEvent;

// The lookup of the account boxes of the listing screens: F4 or a double-click in the box
// replaces its account by what checkAccount gives (the account itself when GM0 has it, the
// one picked in the lookup dialog, or nothing). A database error is shown, never raised.
bool isAccountLookupGesture(const QEvent *event);
void lookUpAccount(AccountBox *box);
