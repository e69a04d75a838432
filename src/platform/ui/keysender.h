#pragma once

#include <QString>

// Stands for the shell object's key sending: "{TAB}" moves the focus on as a Tab keystroke
// would, "{LEFT}" sends a Left-arrow keystroke to the focused control.
class KeySender
{
public:
    void sendKeys(const QString &keys);
    void sendTab();
    void sendLeft();
};
