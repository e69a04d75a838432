#pragma once

#include <QString>

namespace dbf {

// The path of `relative` ("GL/GM0.DBF") below `folder`, each of its names found without
// regard to case, as on the file systems the legacy books come from: the exact name when
// it exists, otherwise the one entry that differs only in case. The empty text when there
// is none. `folder` itself is taken as given.
QString findIgnoringCase(const QString &folder, const QString &relative);

} // namespace dbf
