/*
 * Key filters for the entry fields. Each maps a typed code to the code the field gets, with 0
 * meaning the key is dropped. Enter becomes a Tab keystroke sent by sendEnterAsTab through
 * appState().shell. The filters that take a reference also write their result back into keyCode.
 * keyDigitsOnly and keyDebitCredit hand the work to screenparts, with sendEnterAsTab as their
 * Enter action.
 */
#include "app/shell/keyfilters.h"

#include "data/appstate.h"
#include "platform/ui/screenparts.h"

namespace {

using screenparts::enterKey;

int enterAsTab(int &keyCode)
{
    // keyCode is zeroed so the Enter itself never reaches the field.
    sendEnterAsTab();
    keyCode = 0;
    return 0;
}

} // namespace

void sendEnterAsTab()
{
    // Without a shell, Enter is still dropped but the focus does not move.
    if (appState().shell)
        appState().shell->sendKeys(QStringLiteral("{TAB}"));
}

int keyNumeric(int &keyCode)
{
    if (keyCode == enterKey)
        return enterAsTab(keyCode);
    // Codes below 32 (Backspace 8, for example) pass. Enter has already been handled above, so it
    // never gets here.
    if (screenparts::isDigit(keyCode) || keyCode < 32)
        return keyCode;
    keyCode = 0;
    return 0;
}

int keyUnsignedAmount(int &keyCode)
{
    // A point passes in any position and any number of times.
    if (keyCode == '.')
        return keyCode;
    return keyNumeric(keyCode);
}

int keyUpper(int &keyCode)
{
    if (keyCode == enterKey)
        return enterAsTab(keyCode);
    keyCode = screenparts::upperCased(keyCode);
    return keyCode;
}

int keyAlpha(int &keyCode)
{
    if (keyCode == enterKey)
        return enterAsTab(keyCode);
    // Subtracting 32 upper-cases ASCII: 'q' (113) becomes 'Q' (81). Letters outside a–z give 0.
    if (keyCode >= 'a' && keyCode <= 'z')
        keyCode -= 32;
    if ((keyCode >= 'A' && keyCode <= 'Z') || keyCode == ' ' || keyCode == screenparts::backspaceKey)
        return keyCode;
    keyCode = 0;
    return 0;
}

int keyNextField(int &keyCode)
{
    if (keyCode == enterKey)
        return enterAsTab(keyCode);
    return keyCode;
}

int keyDigitsOnly(int code)
{
    return screenparts::digitsOnly(code, sendEnterAsTab);
}

int keyDebitCredit(int code)
{
    return screenparts::lettersOnly(code, u"DC", sendEnterAsTab);
}

int keyUpperOnly(int &keyCode)
{
    keyCode = screenparts::upperCased(keyCode);
    return keyCode;
}

QString levelName(int level)
{
    static const char *names[] = {"ADMIN", "REGIONAL", "MANAGER", "SUPERVISOR", "STAF"};
    // Any level outside 0..4 gives an empty string.
    if (level < 0 || level > 4)
        return QString();
    return QLatin1String(names[level]);
}
