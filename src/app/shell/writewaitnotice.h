#pragma once

#include <QString>

#include "platform/db/writeturn.h"

// A write of the window's thread that waits for another program's write (writeturn) says so:
// the busy cursor and a line in the main window's status bar while it waits, the windows
// repainted about ten times a second while the user's keys and clicks wait their turn; both
// put back when the wait ends.
namespace writewaitnotice {

// The status bar's line while a write waits.
QString waitingText();

// The program's observer of the write turn. A screen shown without the main window gets
// the cursor alone.
void tell(writeturn::Waiting what);

// At start-up: the wait's limit from the program setting [Database] WriteWaitSeconds (whole
// seconds; missing, not a number or not above 0: writeturn::defaultLimitSeconds) and tell()
// as the write turn's observer.
void install();

} // namespace writewaitnotice
