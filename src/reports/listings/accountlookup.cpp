/*
 * Recognises the lookup gesture, a double-click or an F4 key press, and replaces a box's account
 * with what checkAccount gives, inside trapDbError; unlike the ledger screens, the result is not
 * cut to a length.
 */
#include "reports/listings/accountlookup.h"

#include <QKeyEvent>

#include "app/lookup/codelookup.h"
#include "app/shell/dberrortrap.h"
#include "platform/ui/accountbox.h"

bool isAccountLookupGesture(const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_F4;
}

void lookUpAccount(AccountBox *box)
{
    trapDbError([box] { box->setValue(checkAccount(box->value())); });
}
