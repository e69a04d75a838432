#pragma once

#include <QString>
#include <QStringList>

// The last report preview a print opened, as a test reads it.

// Writes the last preview's document to a PDF file at `path` and returns its text (see
// pdfText); empty when no preview is open or the file cannot be written.
QString lastPreviewPdfText(const QString &path);
// Closes every report preview, inside a main window or a window of its own.
void closeReportPreviews();
// The settings the last print made on the report control, as "Name = value" texts.
QStringList reportStepTexts();
