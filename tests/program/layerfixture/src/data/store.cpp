// With app/shell/window.h a cycle of two folders, and upward besides.
#include "platform/db/database.h"
#include "app/shell/window.h"
