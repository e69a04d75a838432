#pragma once

#include <QIcon>

// The program's icon: every window of the program carries it (Qt's own logo otherwise
// stands in the title bars of inner windows).
QIcon programIcon();
