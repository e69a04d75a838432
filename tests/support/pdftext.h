#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The text of a PDF file as `pdftotext -layout` extracts it (poppler-utils), with every run
// of blanks squeezed to one, so a printed row reads "01 KAS T T T". Empty when the tool is
// missing or fails.
QString pdfText(const QString &path);

// One word of a PDF page with its box in points from the page's top left corner, as
// `pdftotext -bbox` gives it.
struct PdfWord
{
    int page = 0;     // 0-based
    QString text;
    QRectF box;
    bool operator==(const PdfWord &) const = default;
};
// Every word of the file in reading order; empty when the tool is missing or fails.
QList<PdfWord> pdfWords(const QString &path);
