#pragma once

#include <QString>

// The text of a PDF file as `pdftotext -layout` extracts it (poppler-utils), with every run
// of blanks squeezed to one, so a printed row reads "01 KAS T T T". Empty when the tool is
// missing or fails.
QString pdfText(const QString &path);
