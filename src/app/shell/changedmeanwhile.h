#pragma once

#include <QString>

#include "tables/writeresult.h"

// A change or delete that found the row its screen read changed or deleted by another
// program since (ChangedMeanwhile, DeletedMeanwhile): it wrote nothing, and the screen
// shows the row as stored now.
bool changedMeanwhile(WriteResult result);
// What the user is told of it; `code` names the row. A row a screen finds gone when it
// reads it is told as deleted.
QString meanwhileMessage(WriteResult result, const QString &code);
