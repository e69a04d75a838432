#pragma once

#include <QMap>
#include <QString>

// The top of the source tree (where ReportGL lives): TARVIK_SOURCE_DIR as ctest sets it,
// else found from this file's place.
QString sourceTree();

// The text of every C++ file (.h, .cpp) below a folder, by its path relative to the folder.
QMap<QString, QString> sourceFiles(const QString &root);
