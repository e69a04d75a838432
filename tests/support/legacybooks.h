#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "support/dbfwriter.h"

// The legacy books as the old system kept them: the DBF files of the folders GL and KB with
// the fields the import reads (and a few it does not), for the import tests.
namespace legacybooks {

// Every file, "GL/GM0.DBF" .. "KB/TRANS12.DBF".
QStringList files();
// The fields of a file ("GM0.DBF", "GT05.DBF", "TRANS12.DBF").
QList<DbfWriter::Field> fields(const QString &file);
// Record n of a file: every field holds a value of its own, so a value that lands in
// another column shows; amounts carry odd cents and alternate in sign.
QVariantList record(const QString &file, int n);
// The value of a field in record n.
QVariant value(const QString &file, const QString &field, int n);

// Writes every file below folder ("GL/GM0.DBF", ...), each with the given records; the
// second record of each file is deleted when withDeleted is set. Folder and file names are
// written in lower case when lowerCase is set.
void writeAll(const QString &folder, int records, bool withDeleted = false, bool lowerCase = false);
// Writes one file from a writer filled by the caller.
void write(const QString &folder, const QString &relativePath, const DbfWriter &writer);
DbfWriter writerFor(const QString &file);

} // namespace legacybooks
