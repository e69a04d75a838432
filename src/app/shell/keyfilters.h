#pragma once

#include <QString>

// Key filters of the entry fields. Each takes the code of a typed character and returns
// the code the field is to receive (0: nothing), writing it back into keyCode. Enter (13)
// sends a Tab keystroke through AppState.shell, so the focus moves to the next field, and
// gives 0. Fields run them through KeyPressFilter:
//     KeyPressFilter::install(txtKODE, [](int code) { return keyNumeric(code); });

// Digits 0-9 and control codes below 32 pass; everything else gives 0.
int keyNumeric(int &keyCode);
// keyNumeric and the decimal point ".": the unsigned amount boxes (AmountBox checks the rest).
int keyUnsignedAmount(int &keyCode);
// Every character upper-cased where it has a capital form.
int keyUpper(int &keyCode);
// Letters A-Z (a-z upper-cased), the blank and Backspace pass; everything else gives 0.
int keyAlpha(int &keyCode);

// Digits and Backspace pass, Enter moves on; any other key beeps and is dropped (level,
// currency and period fields). Takes and gives the code as KeyPressFilter does.
int keyDigitsOnly(int code);
// "D" or "C" (typed in either case, given upper-cased), Backspace and control keys pass, Enter
// moves on; any other key beeps and is dropped (the journal line's D/C).
int keyDebitCredit(int code);

// Enter sends the Tab keystroke and gives 0; every other key passes unchanged (masked and
// password boxes).
int keyNextField(int &keyCode);
// Every character upper-cased; Enter passes as it is (search boxes, whose Enter takes the
// dialog's default button).
int keyUpperOnly(int &keyCode);

// "ADMIN", "REGIONAL", "MANAGER", "SUPERVISOR", "STAF" for levels 0 to 4, "" otherwise.
QString levelName(int level);

// Sends the Tab keystroke of Enter through AppState.shell.
void sendEnterAsTab();
