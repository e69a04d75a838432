#pragma once

#include <QString>

// The top of the source tree (where ReportGL lives): TARVIK_SOURCE_DIR as ctest sets it,
// else found from this file's place.
QString sourceTree();
